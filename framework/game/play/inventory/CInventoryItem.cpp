/*
 * Runs one inventory item through its life: flying in, resting, hovering, being taken, held and
 * returned. Init or Load must run first to fetch the sprites and compute the scales. A move that
 * needs a flight builds a CFlyPath and copies its duration into stateTime; Update counts that down
 * and makes the closing state change at zero, while Recompute steers the path to the pointer or
 * the cell. Drawing is split by state: Draw covers what sits in the cell, DrawFlyingIn the
 * incoming flight, and DrawHeld the item on its way to, at or from the pointer.
 */
#include "framework/game/play/inventory/CInventoryItem.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryCell.h"
#include "framework/game/scene/CScene.h"
#include "framework/common/sprites/CSpriteFont.h"

#include <algorithm>

namespace QVGame {

namespace {

constexpr int kLeftButton = 0;
constexpr int kTravelPanelTime = 3000;
constexpr int kItemMessageSender = 3;
constexpr int kTutorialMessage = 6;
constexpr int kMinigameMessage = 1;

} // namespace

CInventoryItem::CInventoryItem(CInventoryCell *ownerCell, const std::wstring &name) : cell(ownerCell), itemName(name) {}

// Leaves the taken list alone; CInventoryCell::Erase sees to that before the delete.
CInventoryItem::~CInventoryItem()
{
    QVCommon::UnloadControlSprite(image);
    QVCommon::UnloadControlSprite(font);
}

// Puts the item at rest at (0, 0) with no count, so a loaded item starts the same way as a new
// one. Its cell supplies the position and the count afterwards.
void CInventoryItem::Init(int itemType, const std::wstring &objectName, const std::wstring &textId,
                          const std::wstring &icon, int newCellW, int newCellH, int newCursorW, int newCursorH,
                          int objectX, int objectY)
{
    type = itemType;
    objName = objectName;
    displayId = textId;
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    displayText = texts ? texts->GetText(textId) : textId;
    const PanelSettings settings(L"Inventory");
    if (QVCommon::SpriteManager *manager = QVCommon::GetSpriteManager()) {
        font = manager->GetFontSprite(settings.Text(L"Font"));
        image = icon.empty() ? nullptr : manager->GetImageSprite(icon, true, true);
    }
    tooltipColor = settings.Color(L"TooltipColor");
    countColor = settings.Color(L"CountColor");
    x = y = pointerX = pointerY = 0;
    state = kResting;
    stateTime = animTime = 0;
    alpha = lift = 255;
    count = max = -1;
    cellW = newCellW;
    cellH = newCellH;
    cursorW = newCursorW;
    cursorH = newCursorH;
    objX = objectX;
    objY = objectY;
    FitInCell();
}

// Shrinks the picture to the cell and cursor boxes but never enlarges it. A 200x100 picture with
// cellH 50 gets cellW 200 * 50 / 100 = 100 and cellScale 0.5. The width thus comes from the
// picture, not from the value given to Init. Without a picture cellW becomes 0 and both scales
// stay 1.
void CInventoryItem::FitInCell()
{
    int w = 0, h = 0;
    PictureSize(w, h);
    if (h <= cellH)
        cellW = w;
    else if (h > 0)
        cellW = w * cellH / h;
    cellScale = cursorScale = 1.0f;
    if (w > 0 && h > 0) {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        cellScale = std::min({1.0f, static_cast<float>(cellW) / fw, static_cast<float>(cellH) / fh});
        cursorScale = std::min({1.0f, static_cast<float>(cursorW) / fw, static_cast<float>(cursorH) / fh});
    }
}

void CInventoryItem::PictureSize(int &w, int &h) const
{
    w = h = 0;
    if (image)
        image->GetCellSize(&w, &h);
}

void CInventoryItem::PlaySound(const wchar_t *event, int screenX) const
{
    if (QVCommon::g_soundController)
        QVCommon::g_soundController->PlaySound(event, screenX);
}

// Shared by SetState and StartTake. From here until the return flight ends, the item counts as
// taken.
void CInventoryItem::EnterTaking(int time)
{
    state = kTaking;
    stateTime = time;
    cell->GetInventory()->SetTaken(this, true);
    SetDirty(true);
}

// A request outside the listed moves returns before SetDirty and changes nothing. A held item
// cannot go straight to rest: it has to pass through kReturning, whose end takes it off the taken
// list. The time is used for flights and ignored for hover and rest.
void CInventoryItem::SetState(int request, int time)
{
    if (state == kResting && request == kHovered) {
        state = kHovered;
        stateTime = kHoverTime;
    } else if ((state == kResting || state == kHovered) && request == kTaking) {
        if (state == kHovered)
            PlaySound(L"global_item_pickup_inv", x);
        EnterTaking(time);
    } else if (state == kResting && (request == kFlyingIn || request == kFlyingInFromRect)) {
        state = request;
        stateTime = time;
    } else if (state == kHovered && request == kResting) {
        state = kResting;
        // Draw divides by kHoverTime, so a fade of 125 starts at 180 * 125 / 250 = 90, half the
        // full lift.
        stateTime = kHoverFadeTime;
    } else if (state == kTaking && request == kHeld) {
        flight.reset();
        state = kHeld;
        stateTime = 0;
    } else if (state == kHeld && request == kReturning) {
        PlaySound(L"global_item_cancel", pointerX);
        state = kReturning;
        stateTime = time;
    } else if (state == kReturning && request == kResting) {
        PlaySound(L"global_item_drop", x);
        flight.reset();
        state = kResting;
        stateTime = 0;
        cell->GetInventory()->SetTaken(this, false);
    } else if ((state == kFlyingIn || state == kFlyingInFromRect) && request == kResting) {
        PlaySound(L"global_item_drop", x);
        flight.reset();
        state = kResting;
        stateTime = 0;
    } else {
        return;
    }
    SetDirty(true);
}

void CInventoryItem::ReplaceFlight(QVCommon::Point start, QVCommon::Point end, float startScale, float endScale,
                                   float speed)
{
    flight = std::make_unique<CFlyPath>(start, end, startScale, endScale, speed);
}

// Without animation a resting or hovered item gets a time of 0, so the next Update makes it held.
void CInventoryItem::StartTake(bool animate)
{
    if (state == kTaking)
        return;
    if (animate)
        ReplaceFlight({x, y}, cell->GetInventory()->GetPointer(), cellScale, cursorScale, kTakeSpeed);
    else
        flight.reset();
    // Has to be checked before EnterTaking changes the state; that call bypasses SetState and its
    // copy of this sound.
    if (state == kHovered)
        PlaySound(L"global_item_pickup_inv", x);
    if (state == kResting || state == kHovered)
        EnterTaking(flight ? flight->GetDuration() : 0);
}

// Only a held item starts back, and it stays on the taken list until Update ends the return
// through SetState.
void CInventoryItem::ReturnToCell(bool animate)
{
    if (state == kReturning)
        return;
    if (animate)
        ReplaceFlight(cell->GetInventory()->GetPointer(), {x, y}, cursorScale, cellScale, kReturnSpeed);
    else
        flight.reset();
    if (state != kHeld)
        return;
    PlaySound(L"global_item_cancel", pointerX);
    stateTime = flight ? flight->GetDuration() : 0;
    state = kReturning;
    SetDirty(true);
}

// The flight is built first, as its duration sets stateTime and with it the moment of landing.
int CInventoryItem::FlyFromObject()
{
    ReplaceFlight({objX, objY}, {x, y}, 1.0f, cellScale, kFlyInSpeed);
    SetState(kFlyingIn, flight->GetDuration());
    return flight->GetDuration();
}

int CInventoryItem::FlyFromRect(const QVCommon::Rect &rect)
{
    int w = 0, h = 0;
    PictureSize(w, h);
    // Fits the picture inside the rectangle without enlarging it: 200x200 in a rectangle 100 wide
    // and 50 high gives min(1, 0.25, 0.5) = 0.25.
    float s = 1.0f;
    if (w > 0 && h > 0)
        s = std::min({1.0f, static_cast<float>(rect.height) / static_cast<float>(h),
                      static_cast<float>(rect.width) / static_cast<float>(w)});
    const QVCommon::Point start(rect.x + rect.width / 2 - static_cast<int>(static_cast<float>(w) * s * 0.5f),
                                rect.y + rect.height / 2 - static_cast<int>(static_cast<float>(h) * s * 0.5f));
    ReplaceFlight(start, {x, y}, s, cellScale, kFlyInSpeed);
    SetState(kFlyingInFromRect, flight->GetDuration());
    return flight->GetDuration();
}

// The timer, not the position of the flight, ends a leg. With 300 left and steps of 16, the 19th
// update clamps it to 0 and changes the state in that same call.
void CInventoryItem::Update(int ms)
{
    animTime += ms;
    if (stateTime > 0)
        stateTime = std::max(0, stateTime - ms);
    if (stateTime == 0) {
        if (state == kTaking) {
            flight.reset();
            state = kHeld;
            SetDirty(true);
        } else if (state == kReturning || state == kFlyingIn || state == kFlyingInFromRect) {
            SetState(kResting, 0);
        }
    }
    // Comes after the state change, so a finished flight is already gone and only the pointer is
    // refreshed.
    Recompute(ms);
}

void CInventoryItem::Recompute(int ms)
{
    const QVCommon::Point pointer = cell->GetInventory()->GetPointer();
    pointerX = pointer.x;
    pointerY = pointer.y;
    if (!flight)
        return;
    // A pointer or cell position of (0, 0) counts as not yet known: the flight is then neither
    // aimed nor stepped, though stateTime goes on counting down.
    if (state == kTaking && !(pointerX == 0 && pointerY == 0))
        flight->SetTarget(pointer);
    else if ((state == kReturning || state == kFlyingIn || state == kFlyingInFromRect) && !(x == 0 && y == 0))
        flight->SetTarget({x, y});
    else
        return;
    flight->Step(ms);
    SetDirty(false);
}

QVCommon::Rect CInventoryItem::GetRect() const
{
    return {x - cellW / 2, y - cellH / 2, cellW, cellH};
}

// An item in flight or held cannot be hit, so a click cannot take it again. A width of 100 at x
// 200 hits from 150 to 250.
bool CInventoryItem::HitTest(int px, int py) const
{
    if (state != kResting && state != kHovered)
        return false;
    const QVCommon::Rect r = GetRect();
    return px >= r.x && px <= r.x + r.width && py >= r.y && py <= r.y + r.height;
}

// An item still fading out can be hovered again, which restarts the rise. The inventory's own
// HitTest must agree to enter the hover, but is not asked in order to keep it.
void CInventoryItem::MouseMove(int px, int py)
{
    if (state == kHovered && !HitTest(px, py)) {
        SetState(kResting, 0);
    } else if (state == kResting && HitTest(px, py) && cell->GetInventory()->HitTest(px, py)) {
        state = kHovered;
        stateTime = kHoverTime;
        SetDirty(true);
    }
}

void CInventoryItem::MouseDown(int px, int py, int button, int)
{
    if ((state != kResting && state != kHovered) || button != kLeftButton || !HitTest(px, py))
        return;
    CGameContainer *container = cell->GetInventory()->GetContainer();
    const CScene *top = container ? container->GetActiveScenes().GetFromTop(0) : nullptr;
    const std::wstring topName = top ? top->GetName() : std::wstring();
    if (type == kOrdinary) {
        if (container)
            container->ClearCursor(true);
        StartTake(true);
        if (container) {
            // Reads like kitchen.3_piece, or .3_piece with no active scene. It is a local, so a
            // receiver must not keep the pointer.
            const std::wstring taken = topName + L"." + cell->GetName();
            container->SendMessage(kItemMessageSender, kTutorialMessage, 0, 0, &taken, nullptr);
            container->SendMessage(kItemMessageSender, kMinigameMessage, 0, 0, &taken, nullptr);
        }
        return;
    }
    if (!container)
        return;
    CChangeSceneMode mode(1, x + cellW / 2, y + cellH / 2);
    mode.openFlags &= ~1;
    // When the scene on top has a cell of its own here and is not the one clicked, it is left
    // before the new scene opens.
    if (cell->GetInventory()->FindCell(topName) && cell->GetName() != topName)
        container->ReturnToPreviousScene();
    if (CHudBase *hud = container->GetHud())
        hud->ShowPanelFor(kTravelPanelTime);
    container->ChangeScene(cell->GetName(), nullptr, nullptr, &mode);
}

void CInventoryItem::DrawPicture(QVCommon::Graphics *g, float px, float py, float scale, int opacity,
                                 int timeMs) const
{
    if (!image || !g)
        return;
    g->SetColorizeImages(true);
    g->SetColor({255, 255, 255, std::clamp(opacity, 0, 255)});
    QVCommon::QvTransform transform;
    transform.Scale(scale, scale);
    image->DrawAnimTransformed(g, &transform, timeMs, px, py);
    // Off again, or images drawn later would be tinted with the colour left set here.
    g->SetColorizeImages(false);
}

void CInventoryItem::Draw(QVCommon::Graphics *g, float a)
{
    if (state != kResting && state != kHovered && state != kFlyingIn && state != kFlyingInFromRect)
        return;
    if (IsDirty())
        Recompute(0);
    lift = 0;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // With a at 1, alpha climbs from 0 to 180 as the hover begins, falls from 90 to 0 as it ends,
    // then jumps to 255 at rest. On a lifted item it drives the lift and the count text, while the
    // picture itself stays at full opacity.
    if (state == kResting || state == kHovered) {
        if (state == kResting)
            alpha = stateTime < 1 ? static_cast<int>(255.0f * a)
                                  : static_cast<int>(180.0f * a * static_cast<float>(stateTime) / kHoverTime);
        else
            alpha = stateTime < 1 ? static_cast<int>(180.0f * a)
                                  : static_cast<int>((1.0f - static_cast<float>(stateTime) / kHoverTime) * 180.0f * a);
        lift = type == kOrdinary ? alpha : 0;
        if (IsLifted()) {
            // At the full lift of 180 the picture rises 180 * 30 / 255, about 21, and its scale
            // grows by about 0.21.
            if (lift > 0)
                DrawPicture(g, fx, fy - static_cast<float>(lift) * 30.0f / 255.0f,
                            cellScale + static_cast<float>(lift) * 0.3f / 255.0f, static_cast<int>(255.0f * a), animTime);
            else if (lift == 0)
                DrawPicture(g, fx, fy, cellScale, static_cast<int>(255.0f * a), animTime);
        } else {
            DrawPicture(g, fx, fy, cellScale, alpha, 0);
        }
    } else if (count > 1) {
        // The newcomer is still in the air, so its picture is also drawn in the cell to stand for
        // the rest of the stack.
        alpha = static_cast<int>(255.0f * a);
        DrawPicture(g, fx, fy, cellScale, alpha, 0);
    }
    DrawCount(g);
}

void CInventoryItem::DrawCount(QVCommon::Graphics *g) const
{
    // Leaves out the item still in flight: a count of 3 with max 5 shows 2/5, and a first item
    // shows nothing until it lands.
    const int n = state == kFlyingIn || state == kFlyingInFromRect ? count - 1 : count;
    if (n <= 0 || max <= 0 || !font || !g)
        return;
    g->SetColor({countColor.r, countColor.g, countColor.b, std::clamp(alpha, 0, 255)});
    const std::wstring text = std::to_wstring(n) + L"/" + std::to_wstring(max);
    font->DrawText(g, text, x - cellW / 2, y + cellH / 2, cellW, 0, QVCommon::CSpriteFont::AlignTop, 0.6f, true);
}

void CInventoryItem::DrawTooltip(QVCommon::Graphics *g)
{
    if (state != kHovered || !font || !g)
        return;
    const int opacity = stateTime < 1 ? 255 : 255 - static_cast<int>(static_cast<float>(stateTime) / kHoverTime * 255.0f);
    int ty = y - 6;
    int w = 0, h = 0;
    PictureSize(w, h);
    const int half = static_cast<int>(static_cast<float>(h) * cursorScale / 2.0f);
    // For a tall cursor picture the text moves up: half 120 with y 690 and pointerY 700 gives
    // min(684, 540) = 540.
    if (half > 100)
        ty = std::min(ty, pointerY - half - 40);
    // The 0.65 must match the scale passed to DrawText, or the text is off centre.
    const int tx = x - static_cast<int>(static_cast<float>(font->GetStringWidth(displayText)) * 0.65f / 2.0f);
    g->SetColor({tooltipColor.r, tooltipColor.g, tooltipColor.b, opacity});
    font->DrawText(g, displayText, tx, ty, -1, -1, QVCommon::CSpriteFont::AlignTop, 0.65f, true);
}

void CInventoryItem::DrawFlyingIn(QVCommon::Graphics *g)
{
    if ((state == kFlyingIn || state == kFlyingInFromRect) && flight)
        DrawPicture(g, flight->GetX(), flight->GetY(), flight->GetScale(), alpha, animTime);
}

// Draw skips these states, so the item is not shown in its cell at the same time.
void CInventoryItem::DrawHeld(QVCommon::Graphics *g)
{
    if ((state == kTaking || state == kReturning) && flight)
        DrawPicture(g, flight->GetX(), flight->GetY(), flight->GetScale(), 255, animTime);
    else if (state == kHeld)
        DrawPicture(g, static_cast<float>(pointerX), static_cast<float>(pointerY), cursorScale, 255, animTime);
}

// State, position and flight are not written, so an item saved while held comes back resting. The
// text id is stored instead of the text, so Load looks it up anew.
void CInventoryItem::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    // Left out for ordinary items, as Load falls back to kOrdinary.
    if (type != kOrdinary)
        node->SetInt(L"Type", type);
    node->SetString(L"Obj", objName);
    node->SetString(L"Dn", displayId);
    node->SetString(L"Icon", image ? image->GetName() : std::wstring());
    node->SetInt(L"CellW", cellW);
    node->SetInt(L"CellH", cellH);
    node->SetInt(L"CurW", cursorW);
    node->SetInt(L"CurH", cursorH);
    node->SetInt(L"ObjX", objX);
    node->SetInt(L"ObjY", objY);
}

void CInventoryItem::Load(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    Init(node->GetInt(L"Type", kOrdinary), node->GetString(L"Obj"), node->GetString(L"Dn"), node->GetString(L"Icon"),
         node->GetInt(L"CellW"), node->GetInt(L"CellH"), node->GetInt(L"CurW"), node->GetInt(L"CurH"),
         node->GetInt(L"ObjX"), node->GetInt(L"ObjY"));
    SetLoaded(true);
}

} // namespace QVGame
