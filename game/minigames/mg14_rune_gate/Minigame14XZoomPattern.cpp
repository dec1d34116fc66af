/*
 * Builds a rune gate close-up from its table row and the subclass's lists, then runs its drawing,
 * its first caption and its way out. The constructor sizes the frame first and shifts the listed
 * positions by its origin, so later code works in screen coordinates. After that the base class's
 * state, timer and photoStep steer the rest: Update shows the caption once the state is open,
 * OnSolved fades the arrow in and turns a hotspot into the exit, and OnHotspotClicked starts the
 * closing. The arrow's alpha is both its look and the lock on that exit.
 */
#include "game/minigames/mg14_rune_gate/Minigame14XZoomPattern.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/mg14_rune_gate/rune_gate_actions.h"

#include <cmath>

namespace Game {

namespace {

constexpr int kFrameTop = 90;
const QVCommon::Point kPhotoStart(230, 800);
const QVCommon::Point kPhotoRest(230, 130);
const QVCommon::Point kPhotoAside(-308, 240);
const QVCommon::Point kPhotoShow(380, 140);
constexpr float kArrowAngle = 0.01f;

using Order = std::array<int, Minigame14XZoomBase::kMaxRunes>;

// RuneGateCloseUpValues finds a row by its number less one, so the rows must stay in number order.
// Entries an Order does not list are 0; Order{-1} sets just the first to -1. Row 1 takes its size
// from slot 0, and row 6 has no runes, arrow or photo.
const CloseUpValues kCloseUps[] = {
    {1, 0, 0, 1, 3, 3, Order{1, 2, 0}, 5, {228, 218}, 0, 270, L"BBT_14X_Z1_FIRST", true, {-19, -19}, false, 500},
    {2, 700, 500, -1, 3, 3, Order{2, 0, 1}, 8, {332, 257}, 1, 0, L"BBT_14X_Z2_FIRST", true, {-21, -20}, true, 0},
    {3, 700, 500, -1, 3, 3, Order{0, 2, 1}, 8, {32, 180}, 2, 280, L"BBT_14X_Z3_FIRST", true, {-23, -16}, true, 0},
    {4, 700, 500, -1, 3, 3, Order{1, 0, 2}, 21, {296, 191}, 0, 10, L"BBT_14X_Z4_FIRST", true, {-22, -22}, true, 0},
    {5, 700, 500, -1, 8, 8, Order{-1}, 4, {359, 243}, 0, 30, L"BBT_14X_Z5_FIRST", true, {-21, -22}, true, 0},
    {6, 700, 500, -1, 0, 1, Order{-1}, -1, {0, 0}, 0, 0, L"BBT_14X_Z6_FIRST", false, {0, 0}, true, 0},
};

} // namespace

// A number out of range is clamped: 0 gives the first row, 4 gives index 3 and 9 gives index 5,
// the last. The result refers into the constant table, so a close-up can keep it.
const CloseUpValues &RuneGateCloseUpValues(int number)
{
    const int count = static_cast<int>(std::size(kCloseUps));
    return kCloseUps[number < 1 ? 0 : number > count ? count - 1 : number - 1];
}

Minigame14XZoomPattern::Minigame14XZoomPattern(QVGame::MinigameBase *zoomOwner, int number,
                                               const std::vector<CloseUpPicture> &pictures,
                                               const std::vector<CloseUpRune> &runeRows,
                                               const std::vector<ZoomHotspot> &hotspotRows, std::vector<int> drawing)
    : Minigame14XZoomBase(zoomOwner), values(RuneGateCloseUpValues(number)), drawOrder(std::move(drawing))
{
    order = values.order;
    runeCount = values.runeCount;
    requiredCount = values.requiredCount;
    // Pictures past the last sprite slot are dropped. Positions have to wait, because the origin
    // may depend on the size of a picture made here.
    for (size_t slot = 0; slot < pictures.size() && slot < sprites.size(); ++slot) {
        const CloseUpPicture &row = pictures[slot];
        auto sprite = std::make_unique<QVCommon::CFxSprite>(row.image, row.additive);
        sprite->SetAlpha(row.alpha);
        if (row.pivoted)
            sprite->SetCenter(row.pivotX, row.pivotY);
        if (row.scale != 1.0f)
            sprite->SetScale(row.scale, row.scale);
        if (row.pulse.rise > 0)
            sprite->RunAction(EndlessPulse(row.pulse.rise, row.pulse.wait, row.pulse.low, row.pulse.fall));
        sprites[slot] = std::move(sprite);
    }
    int width = values.width, height = values.height;
    if (width == 0 && values.backSlot >= 0 && Slot(values.backSlot)) {
        width = Slot(values.backSlot)->GetWidth();
        height = Slot(values.backSlot)->GetHeight();
    }
    // Centred across with a fixed top: on a screen 1000 wide, a frame 700 wide starts at x = 150,
    // y = 90.
    origin = {(QVGame::CurrentMinigameScreen().width - width) / 2, kFrameTop};
    frameRect = {origin.x, origin.y, width, height};
    for (size_t slot = 0; slot < pictures.size() && slot < sprites.size(); ++slot)
        sprites[slot]->SetPosition(origin.x + pictures[slot].x, origin.y + pictures[slot].y);
    border.reset(QVGame::CurrentStaffCreator().CreateZoomBorder(width, height));
    if (border)
        border->SetTransform(static_cast<float>(origin.x), static_cast<float>(origin.y), 1.0f, 1.0f);
    for (size_t index = 0; index < runeRows.size() && index < runes.size(); ++index) {
        const CloseUpRune &row = runeRows[index];
        const bool size = row.capKind == ZoomRune::kCapByRect;
        // A rectangle's size is not a place and must not be shifted. The kNoPoint pair must also
        // reach ZoomRune unchanged: with an origin x of 150, -99 would become 51 and pass for a
        // real point.
        const bool none = row.extraX == ZoomRune::kNoPoint && row.extraY == ZoomRune::kNoPoint;
        const int extraX = size || none ? row.extraX : origin.x + row.extraX;
        const int extraY = size || none ? row.extraY : origin.y + row.extraY;
        runes[index] = std::make_unique<ZoomRune>(row.image, row.capKind, origin.x + row.runeX, origin.y + row.runeY,
                                                  origin.x + row.capX, origin.y + row.capY, extraX, extraY);
        runes[index]->enabled = row.enabled;
        runes[index]->capHitMode = row.capHitMode;
        capSounds.push_back(row.capSound);
    }
    if (QVCommon::CFxSprite *arrow = Arrow()) {
        arrow->SetAlpha(0.0f);
        arrow->SetAngle(kArrowAngle);
    }
    // Draw places the arrow from this anchor each time, which overrides the position given in its
    // picture row.
    wobbleAnchor = {origin.x + values.arrowAnchor.x, origin.y + values.arrowAnchor.y};
    for (size_t index = 0; index < hotspotRows.size() && index < hotspots.size(); ++index) {
        hotspots[index] = hotspotRows[index];
        hotspots[index].x += origin.x;
        hotspots[index].y += origin.y;
    }
    // Only photo set-up may follow this return; close-up 6 leaves here with photo null.
    if (!values.hasPhoto)
        return;
    const std::wstring stem = L"IMAGE_14_X_MG_ZOOM" + std::to_wstring(values.number) + L"_PHOTO";
    photo = std::make_unique<QVCommon::CFxSprite>(stem, false);
    photo->SetPosition(kPhotoStart.x, kPhotoStart.y);
    auto *highlight = new QVCommon::CFxSprite(stem + L"_ACT", false);
    highlight->SetAlpha(0.0f);
    highlight->SetPosition(values.photoHighlightOffset.x, values.photoHighlightOffset.y);
    photo->AddChild(highlight);
    photoRestPoint = kPhotoRest;
    photoAsidePoint = kPhotoAside;
    photoShowPoint = kPhotoShow;
}

QVCommon::CFxSprite *Minigame14XZoomPattern::Arrow() const
{
    return values.arrowSlot >= 0 ? Slot(values.arrowSlot) : nullptr;
}

void Minigame14XZoomPattern::ShowFirstText()
{
    ShowCaption(values.firstText);
    introShown = true;
}

void Minigame14XZoomPattern::Update(int ms)
{
    // The base goes first, so a close-up that turns open in this step gets its caption at once.
    // ShowFirstText sets introShown, which stops the caption from coming again on the next update.
    Minigame14XZoomBase::Update(ms);
    if (state == kOpen && !introShown)
        ShowFirstText();
}

void Minigame14XZoomPattern::DrawPhoto(QVCommon::Graphics *g, float alpha) const
{
    if (photo)
        photo->DrawWithAlpha(g, true, alpha);
}

void Minigame14XZoomPattern::Draw(QVCommon::Graphics *g, float alpha)
{
    if (state == kClosed)
        return;
    const float a = Fade() * alpha;
    // The sine runs from -1 to 1, so an anchor at x = 400 makes the arrow swing between 397 and
    // 403.
    if (QVCommon::CFxSprite *arrow = Arrow())
        arrow->SetPositionF(static_cast<float>(wobbleAnchor.x) + kArrowWobble * std::sin(fastPhase),
                            static_cast<float>(wobbleAnchor.y));
    Sway();
    DrawDarkening(g, a);
    // In these steps the photo lies behind the pictures; in steps 2 to 4 it is drawn after the
    // border, on top. Both times it is drawn outside the frame's clip, so it can cross the frame's
    // edge.
    if (photoStep == 0 || photoStep == 1 || photoStep == 5)
        DrawPhoto(g, a);
    const QVCommon::Rect savedClip = g->GetClipRect();
    if (values.clipped)
        g->SetClipRectR(frameRect);
    // The list's order is the stacking order, with the last entry on top. Entry 5 draws slot 5 and
    // entry 102 draws rune 2, so picture slots must stay below 100. A slot without a picture is
    // skipped.
    for (const int entry : drawOrder) {
        if (entry >= kRuneEntry)
            DrawRune(g, entry - kRuneEntry, a);
        else if (QVCommon::CFxSprite *sprite = Slot(entry))
            sprite->DrawWithAlpha(g, true, a);
    }
    DrawOnTop(g, a);
    if (values.clipped)
        g->SetClipRectR(savedClip);
    DrawBorder(g, a);
    if (photoStep >= 2 && photoStep <= 4)
        DrawPhoto(g, a);
}

void Minigame14XZoomPattern::OnSolved()
{
    if (QVCommon::CFxSprite *arrow = Arrow()) {
        // For close-up 1 the sequence lasts 1000 + 500 + 500 = 2000 ms. The extra wait comes after
        // the fade, so it lengthens the action without delaying the arrow.
        auto *appear = new QVCommon::FxSpriteActionSequence();
        appear->AddAction(new QVCommon::FxSpriteActionWait(kArrowWaitMs));
        appear->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kArrowFadeMs));
        if (values.arrowExtraWaitMs > 0)
            appear->AddAction(new QVCommon::FxSpriteActionWait(values.arrowExtraWaitMs));
        arrow->RunAction(appear);
    }
    // The ways of close-ups 1 to 4 are all wrong now but the marked one.
    if (values.number <= 4)
        SetWayTexts(L"BBT_14X_ZOOM_WRONG_WAY");
    ZoomHotspot &exit = hotspots[static_cast<size_t>(values.exitHotspot)];
    exit.active = true;
    exit.kind = 1;
    exit.cursorAngle = values.exitAngle;
    FlashAllRunes();
    PlaySound(L"s_14x_runes_right", CentreX());
}

void Minigame14XZoomPattern::SetWayTexts(const wchar_t *text)
{
    for (int index = 0; index < 3; ++index)
        SetHotspotText(index, text);
}

void Minigame14XZoomPattern::OnRuneChanged(int index, int change)
{
    // A null sound means a silent cap. The index is checked because capSounds has just one entry
    // for each rune that was made.
    if (change == kCapRemoved && index >= 0 && index < static_cast<int>(capSounds.size()) && capSounds[static_cast<size_t>(index)])
        PlaySound(capSounds[static_cast<size_t>(index)], CentreX());
    else if (change == kTriedBeforeReveal)
        ShowCaption(L"BBT_14X_FLASH_RUNE");
}

void Minigame14XZoomPattern::OnHotspotClicked(int index)
{
    Minigame14XZoomBase::OnHotspotClicked(index);
    QVCommon::CFxSprite *arrow = Arrow();
    // Once the state is kClosing, a further click fails this test and cannot restart the timer.
    // The exit opens slightly before the fade ends, as soon as the alpha passes 0.9. Without an
    // arrow this path does not leave.
    if (index == values.exitHotspot && state == kOpen && arrow && arrow->GetAlpha() > kArrowShown) {
        state = kClosing;
        timer = kExitCloseMs;
    }
}

void Minigame14XZoomPattern::MoveLater(QVCommon::CFxSprite *sprite, int waitMs, int dx, int dy, int ms)
{
    auto *move = new QVCommon::FxSpriteActionMoveTo(static_cast<float>(dx), static_cast<float>(dy), ms, true);
    sprite->RunAction(waitMs > 0 ? AfterWait(waitMs, move) : move);
}

void Minigame14XZoomPattern::MoveAndFadeLater(QVCommon::CFxSprite *sprite, int waitMs, int dx, int dy, int ms)
{
    // Both parts get the same ms, so the sprite turns fully transparent just as it arrives.
    auto *together = new QVCommon::FxSpriteActionParallel();
    together->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(dx), static_cast<float>(dy), ms, true));
    together->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, ms));
    sprite->RunAction(AfterWait(waitMs, together));
}

void Minigame14XZoomPattern::FadeLater(QVCommon::CFxSprite *sprite, int waitMs, float alpha, int ms)
{
    sprite->RunAction(AfterWait(waitMs, new QVCommon::FxSpriteActionFadeTo(alpha, ms)));
}

} // namespace Game
