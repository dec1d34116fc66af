/*
 * Turns pointer gestures and arrow keys into live changes of one picked object state. MouseDown
 * chooses a state or a handle and notes the starting values, Drag turns each movement into
 * unrecorded operations, and the release adds the recorded ones that can be undone. Update
 * recomputes the handle points that hit testing and drawing read, so these are as old as the last
 * update. Apart from the undo deque, the first pick of a state stores operations holding its
 * values at that time, which RestoreStartValues reverts and deletes.
 */
#include "framework/game/editor/CEditorLevelMask.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/ISprite.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/editor/CEditorLevelMaskOperationChangeAttribute.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <cmath>
#include <vector>

namespace QVGame {

namespace {

const wchar_t kFontName[] = L"FONT_DEFAULT";
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// The made-up pointer position an arrow key drags from. It must not be negative, because Drag
// reads a negative last position as none.
constexpr int kNudgeFrom = 100;
const QVCommon::Color kGreen{0, 255, 0, 255};
const QVCommon::Color kRed{255, 0, 0, 255};
const QVCommon::Color kBlue{0, 0, 255, 255};

int Whole(float value)
{
    return QVCommon::TruncateToInt(value);
}

QVCommon::Vector2 Middle(const QVCommon::Vector2 &a, const QVCommon::Vector2 &b)
{
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

} // namespace

CEditorLevelMask::CEditorLevelMask(CGameContainer *container, int mode) : CEditorLevelBase(container), m_mode(mode)
{
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        m_font = sprites->GetFontSprite(kFontName);
    SetTopScene();
}

CEditorLevelMask::~CEditorLevelMask()
{
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager()) {
        if (QVCommon::ISprite *font = sprites->FindSprite(kFontName))
            font->Unload();
    }
    // The stored start values are deleted without being reverted, so a dialog closed by Save or
    // Escape keeps the live changes.
    for (StartValues &values : m_startValues) {
        for (auto &entry : values)
            delete entry.second;
        values.clear();
    }
}

bool CEditorLevelMask::HasStartValues(int kind, const std::wstring &path) const
{
    // The maps are indexed by place in kStartKinds, not by kind: kind 4 is found in map 2 and kind
    // 3 in map 3.
    for (int i = 0; i < 4; ++i) {
        if (kStartKinds[i] == kind)
            return m_startValues[i].count(path) != 0;
    }
    return false;
}

void CEditorLevelMask::Start()
{
    if (m_mode == kModeMask) {
        if (CController *controller = GetController())
            controller->SetDebugFlag(CController::kDeveloperView, true);
    } else if (m_container) {
        m_container->PauseScenes();
    }
}

void CEditorLevelMask::Stop()
{
    if (m_mode != kModeMovie)
        return;
    if (m_container)
        m_container->ResumeScenes();
    // Closing in the middle of a blink would otherwise leave the state with whatever alpha the
    // last Update gave it.
    EndHighlight();
}

void CEditorLevelMask::MouseDown(int x, int y, int button, int clicks)
{
    CEditorBase::MouseDown(x, y, button, clicks);
    m_leftButton = button == 0;
    // No last position yet: the first drag event after the press only sets one and moves nothing,
    // and a click without a drag records no step.
    m_lastX = -1;
    m_lastY = -1;
    m_activeHandle = kHandleNone;
    // Handles are tried before states, so a handle lying over another state still acts on the
    // picked one. A press that hits no handle picks anew and may end with nothing selected.
    if (m_mode == kModeMask && m_selected)
        m_activeHandle = HandleAt(x, y);
    if (m_activeHandle == kHandleNone)
        SelectAt(x, y);
    // Must follow the choice above, since it reads the values of the state now selected.
    BeginStep();
}

void CEditorLevelMask::MouseUp(int x, int y, int button, int clicks)
{
    CEditorBase::MouseUp(x, y, button, clicks);
    Drag(x, y, true);
}

void CEditorLevelMask::MouseDrag(int x, int y)
{
    Drag(x, y, false);
}

void CEditorLevelMask::Nudge(int key)
{
    int dx = 0;
    int dy = 0;
    switch (key) {
    case 0: // Left
        dx = -1;
        break;
    case 3: // Right
        dx = 1;
        break;
    case 1: // Up
        dy = -1;
        break;
    case 2: // Down
        dy = 1;
        break;
    default:
        return;
    }
    // The button and handle of the last press still apply: after a left press on the hint handle,
    // an arrow key moves the hint point by one pixel and not the state.
    m_lastX = kNudgeFrom;
    m_lastY = kNudgeFrom;
    BeginStep();
    Drag(kNudgeFrom + dx, kNudgeFrom + dy, true);
}

bool CEditorLevelMask::SelectAt(int x, int y)
{
    // Has to come before the new pick and before its alpha is read. Picking a blinking state
    // again, say at alpha 100 of 255, would otherwise remember 100 as its full alpha.
    EndHighlight();
    CObject *object = nullptr;
    if (m_scene)
        object = m_mode == kModeMask ? m_scene->GetObjectAt(x, y) : m_scene->GetObjectAtEx(x, y);
    m_selected = object ? object->GetCurrentState() : nullptr;
    if (!m_selected)
        return false;
    int r = 0, g = 0, b = 0, a = 255;
    m_selected->GetColor(r, g, b, a);
    m_rememberedAlpha = static_cast<float>(a);
    RememberStartValues(m_selected);
    return true;
}

void CEditorLevelMask::RememberStartValues(CObjectState *state)
{
    const std::wstring &key = state->GetPathText();
    for (int i = 0; i < 4; ++i) {
        if (m_mode != kModeMask && kStartKinds[i] != CEditorLevelMaskOperationChangeAttribute::kPosition)
            continue;
        // A state picked again keeps its first entry, so the values of the first pick are the ones
        // restored.
        if (m_startValues[i].count(key))
            continue;
        auto *operation = new CEditorLevelMaskOperationChangeAttribute(this);
        // The zero deltas make this a record of the present values, kept for its Revert. It writes
        // no text, so a restore acts on the live state alone.
        operation->SetData(state, kStartKinds[i], 0.0f, 0.0f, false);
        m_startValues[i][key] = operation;
    }
}

void CEditorLevelMask::RestoreStartValues()
{
    for (StartValues &values : m_startValues) {
        for (auto &entry : values)
            entry.second->Revert();
    }
    // With the maps emptied, the next pick of a state stores its values afresh.
    for (StartValues &values : m_startValues) {
        for (auto &entry : values)
            delete entry.second;
        values.clear();
    }
}

// Needs a selected state, which the callers test for. The colour is read back so that red, green
// and blue stay as they are, and an alpha already in place sets nothing.
void CEditorLevelMask::SetSelectedAlpha(int alpha)
{
    int r = 0, g = 0, b = 0, a = 255;
    m_selected->GetColor(r, g, b, a);
    if (alpha != a)
        m_selected->SetColor(r, g, b, alpha);
}

void CEditorLevelMask::EndHighlight()
{
    // Mode 0 never touches the alpha, so there the selection is simply dropped.
    if (m_mode == kModeMovie && m_selected)
        SetSelectedAlpha(Whole(m_rememberedAlpha));
    m_selected = nullptr;
}

void CEditorLevelMask::Update(int ms)
{
    m_time += ms;
    ComputeHandles();
    if (m_mode == kModeMovie && m_selected) {
        // One blink a second, swinging between 0 and 1. For a remembered alpha of 200 the state
        // gets 100 at 0 ms, 200 at 250 ms and about 0 at 750 ms.
        const float wave = std::sin(static_cast<float>(m_time) * kPi * 0.002f) * 0.5f + 0.5f;
        SetSelectedAlpha(QVCommon::TruncateToInt(wave * m_rememberedAlpha));
    }
}

void CEditorLevelMask::ComputeHandles()
{
    if (!m_selected)
        return;
    QVCommon::Vector2 corners[4];
    m_selected->GetScreenQuad(corners, true);
    for (int i = 0; i < 4; ++i) {
        m_handles[i] = corners[i];
        // Midpoint 4 + i follows corner i: 5 lies between corners 1 and 2, 6 between 2 and 3, and
        // the remainder closes the ring, putting 7 between 3 and 0.
        m_handles[4 + i] = Middle(corners[i], corners[(i + 1) % 4]);
    }
    float cx = 0, cy = 0, w = 0, h = 0;
    m_selected->GetScreenBounds(cx, cy, w, h, true);
    const int hintX = m_selected->GetHintX();
    const int hintY = m_selected->GetHintY();
    // A hint counts from the top left of the screen bounds. With a centre of (400, 300), a size of
    // 100 by 60 and a hint of (10, 20), the handle is at (360, 290); with no hint set it sits at
    // the centre.
    if (hintX == kUnsetValue && hintY == kUnsetValue)
        m_handles[kHandleHint] = {cx, cy};
    else
        m_handles[kHandleHint] = {static_cast<float>(hintX) + cx - w * 0.5f, static_cast<float>(hintY) + cy - h * 0.5f};
}

int CEditorLevelMask::HandleAt(int x, int y) const
{
    // Each handle answers within 8 pixels to either side, a square of 17. On a small state these
    // squares overlap, and the order of this list decides, the corner first.
    for (int handle : {kHandleCorner, kHandleWidth, kHandleHeight, kHandleHint}) {
        const int hx = Whole(m_handles[handle].x);
        const int hy = Whole(m_handles[handle].y);
        if (hx - kHandleReach <= x && x <= hx + kHandleReach && hy - kHandleReach <= y && y <= hy + kHandleReach)
            return handle;
    }
    return kHandleNone;
}

void CEditorLevelMask::ScreenToLocal(int &x, int &y) const
{
    if (!m_selected)
        return;
    std::vector<CTransformParams> chain;
    m_selected->CollectTransforms(chain, true);
    QVCommon::QvTransform transform;
    // Undoes position, angle and scale level by level, from the end of the chain to its start. For
    // a single unturned level at double scale, a drag of 10 screen pixels becomes 5 local ones.
    for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
        // A level drawn at zero size has no local movement to give.
        if (level->scaleX == 0.0f || level->scaleY == 0.0f) {
            x = 0;
            y = 0;
            return;
        }
        transform.Translate(-level->x, -level->y);
        transform.RotateRad(-level->angle * kPi / 180.0f);
        transform.Scale(1.0f / level->scaleX, 1.0f / level->scaleY);
    }
    float mappedX = 0, mappedY = 0;
    transform.GetMatrix().Apply(static_cast<float>(x), static_cast<float>(y), mappedX, mappedY);
    // Positions are truncated, not their differences, so lost fractions do not add up while the
    // transform stays the same: at double scale 100, 101 and 102 map to 50, 50 and 51.
    x = Whole(mappedX);
    y = Whole(mappedY);
}

// The direction from the centre to a point in radians, from 0 up to a full turn, growing
// counterclockwise on a screen whose y runs down: above is 0, left a quarter turn, below a half,
// right three quarters. A point straight above or below is handled apart to avoid dividing by
// zero, and the centre itself counts as above.
float CEditorLevelMask::Bearing(float centerX, float centerY, float x, float y)
{
    const float dx = x - centerX;
    const float dy = y - centerY;
    float a = 0.0f;
    if (dx == 0.0f)
        a = dy > 0.0f ? kHalfPi : 4.712389f;
    else if (dx > 0.0f)
        a = std::atan(dy / dx);
    else
        a = std::atan(dy / dx) + kPi;
    float r = -a - kHalfPi;
    if (r < 0.0f)
        r += kTwoPi;
    if (r > kTwoPi)
        r -= kTwoPi;
    return r;
}

float CEditorLevelMask::TurnDegrees(int x, int y) const
{
    float cx = 0, cy = 0, w = 0, h = 0;
    m_selected->GetScreenBounds(cx, cy, w, h, true);
    const float before = Bearing(cx, cy, static_cast<float>(m_lastX), static_cast<float>(m_lastY));
    const float after = Bearing(cx, cy, static_cast<float>(x), static_cast<float>(y));
    float degrees = (after - before) * 180.0f / kPi;
    // Takes the short way round when the drag crosses the zero direction: from 350 to 10 degrees
    // the difference is -340, which becomes 20.
    if (degrees > 180.0f)
        degrees -= 360.0f;
    else if (degrees <= -180.0f)
        degrees += 360.0f;
    return degrees;
}

void CEditorLevelMask::Change(int kind, float deltaX, float deltaY, bool record)
{
    auto *operation = new CEditorLevelMaskOperationChangeAttribute(this);
    operation->SetData(m_selected, kind, deltaX, deltaY, record);
    // Execute takes the operation over and deletes an unrecorded one, so it must not be used
    // afterwards.
    Execute(operation, record);
}

void CEditorLevelMask::BeginStep()
{
    if (!m_selected)
        return;
    // All four kinds are read because the gesture's kind is settled only in Drag. Rows are indexed
    // by the kind itself, which leaves row 0 unused.
    for (int kind = 1; kind < 5; ++kind)
        CEditorLevelMaskOperationChangeAttribute::ReadValues(m_selected, kind, m_stepFrom[kind]);
}

void CEditorLevelMask::RecordStep(int kind)
{
    auto *operation = new CEditorLevelMaskOperationChangeAttribute(this);
    operation->SetStep(m_selected, kind, m_stepFrom[kind], true);
    // The state already has these values, so executing mainly adds the rewrite of the scene text
    // and the undo entry.
    Execute(operation, true);
}

// Every drag event moves the state live by the movement since the last one;
// the release (record) moves it by its own last bit and then records the
// whole gesture as one step, so that an undo puts the state back where the
// press found it.
void CEditorLevelMask::Drag(int x, int y, bool record)
{
    using Op = CEditorLevelMaskOperationChangeAttribute;
    if (m_lastX >= 0 && m_lastY >= 0 && m_selected) {
        const float dx = static_cast<float>(x - m_lastX);
        const float dy = static_cast<float>(y - m_lastY);
        int localX = x, localY = y, lastLocalX = m_lastX, lastLocalY = m_lastY;
        // Both ends go through the same transform before the state changes, so its position
        // cancels out and the turn and scale remain. At zero scale both ends become 0 and the size
        // stays put.
        ScreenToLocal(localX, localY);
        ScreenToLocal(lastLocalX, lastLocalY);
        const float localDx = static_cast<float>(localX) - static_cast<float>(lastLocalX);
        const float localDy = static_cast<float>(localY) - static_cast<float>(lastLocalY);
        struct Movement {
            int kind;
            float dx, dy;
        };
        Movement moves[2] = {};
        int count = 1;
        if (!m_leftButton) {
            // The turn travels in the first value, where the angle is read and set; the handle
            // plays no part in it.
            moves[0] = {Op::kAngle, TurnDegrees(x, y), 0.0f};
        } else {
            switch (m_activeHandle) {
            case kHandleHint:
                // Screen movement is used as it is, because ComputeHandles adds the hint to the
                // screen bounds without scaling it.
                moves[0] = {Op::kHint, dx, dy};
                break;
            case kHandleWidth:
                moves[0] = {Op::kSize, localDx, 0.0f};
                break;
            case kHandleHeight:
                moves[0] = {Op::kSize, 0.0f, localDy};
                break;
            case kHandleCorner:
                moves[0] = {Op::kPosition, 0.0f, 0.0f};
                moves[1] = {Op::kSize, localDx, localDy};
                count = 2;
                break;
            default:
                moves[0] = {Op::kPosition, dx, dy};
                break;
            }
        }
        // Every movement goes live before any is recorded, because RecordStep takes the state's
        // present values as the end of the step.
        for (int i = 0; i < count; ++i)
            Change(moves[i].kind, moves[i].dx, moves[i].dy, false);
        for (int i = 0; record && i < count; ++i)
            RecordStep(moves[i].kind);
    }
    m_lastX = x;
    m_lastY = y;
}

std::wstring CEditorLevelMask::GetStatusText() const
{
    if (m_mode == kModeMask)
        return L"Mask editor: " + (m_selected ? m_selected->GetPathText() : std::wstring());
    if (!m_selected)
        return L"Movie editor: ";
    float x = 0, y = 0;
    m_selected->GetScreenPosition(x, y);
    return L"Movie editor: " + m_selected->GetPathText() + L" " + std::to_wstring(Whole(x)) + L"," +
           std::to_wstring(Whole(y));
}

void CEditorLevelMask::DrawOverlay(QVCommon::Graphics *g)
{
    g->SetColor(kGreen);
    for (int i = 0; i < 4; ++i) {
        const QVCommon::Vector2 &a = m_handles[i];
        const QVCommon::Vector2 &b = m_handles[(i + 1) % 4];
        g->DrawLine(Whole(a.x), Whole(a.y), Whole(b.x), Whole(b.y));
    }
    const int hx = Whole(m_handles[kHandleHint].x);
    const int hy = Whole(m_handles[kHandleHint].y);
    g->DrawLine(hx - kHandleReach, hy - kHandleReach, hx + kHandleReach, hy + kHandleReach);
    g->DrawLine(hx - kHandleReach, hy + kHandleReach, hx + kHandleReach, hy - kHandleReach);
    // Only mode 0 lets a press grab handles, so only there are they drawn as squares.
    if (m_mode != kModeMask)
        return;
    for (int handle : {kHandleCorner, kHandleWidth, kHandleHeight, kHandleHint}) {
        // The handle of the last press stays red after the release, until the next press.
        g->SetColor(handle == m_activeHandle ? kRed : kBlue);
        g->FillRect(Whole(m_handles[handle].x) - 4, Whole(m_handles[handle].y) - 4, 8, 8);
    }
}

void CEditorLevelMask::Draw(QVCommon::Graphics *g, float)
{
    if (m_selected)
        DrawOverlay(g);
    // The overlay may have left blue or red set, so green is chosen again for the status line.
    g->SetColor(kGreen);
    if (!m_font)
        return;
    QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase();
    const int x = app && !app->IsWideScreen() ? 181 : 10;
    m_font->DrawTextInRect(g, QVCommon::Rect{x, 10, 800, 1000}, GetStatusText(), -1, -1, -1, 0.4f, false, true);
}

} // namespace QVGame
