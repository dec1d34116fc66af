/*
 * Keeps the cursor's kind, lean, fade and position, and turns them into either a drawn picture or
 * an application cursor id. Show and SetAngle only record state; Update advances the fade, derives
 * m_alpha from it and reads the mouse, and Draw paints from the result. m_customCursors picks the
 * output: when set, Draw paints; when clear, Draw returns at once and SetCursorKind sends an id.
 * The walk-away direction is looked up from m_angle in two places, for ids and for pictures, and
 * both must keep the same degree ranges.
 */
#include "framework/game/flow/CursorImplBase.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/ApplyProfileSettings.h"
#include "framework/game/flow/CGameAppBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVGame {

namespace {

CursorImplBase *g_gameCursor = nullptr;

// The order is fixed: Kind indexes the first five entries directly and ArrowImageIndex the six
// after them, so a reordering must change those enums too.
const wchar_t *const kImageIds[CursorImplBase::kImageCount] = {
    L"IMAGE_CURSOR_POINTER",
    L"IMAGE_CURSOR_HAND",
    L"IMAGE_CURSOR_ZOOM",
    L"IMAGE_CURSOR_GEARS",
    L"IMAGE_CURSOR_ASK",
    L"IMAGE_CURSOR_CHANGE_SCENE_UP",
    L"IMAGE_CURSOR_CHANGE_SCENE_UP_LEFT",
    L"IMAGE_CURSOR_CHANGE_SCENE_UP_RIGHT",
    L"IMAGE_CURSOR_CHANGE_SCENE_DOWN",
    L"IMAGE_CURSOR_CHANGE_SCENE_LEFT",
    L"IMAGE_CURSOR_CHANGE_SCENE_RIGHT",
};

enum ArrowImageIndex { kUp = 5, kUpLeft = 6, kUpRight = 7, kDown = 8, kLeft = 9, kRight = 10 };

bool GameIsOnTop()
{
    QVCommon::Stage *stage = GetStage();
    return stage && stage->GetTopName() == L"Game";
}

} // namespace

CursorImplBase::CursorImplBase(bool drivesApplicationCursor) : m_drivesApplicationCursor(drivesApplicationCursor)
{
    for (int i = 0; i < kImageCount; ++i)
        m_images[i] = QVCommon::GetControlImage(kImageIds[i]);
    if (!drivesApplicationCursor)
        return;
    EnableCustomCursor(true);
    // The player's choice reaches the one cursor that drives the application's.
    SetGameCursorProfileHook([this](bool custom) {
        // Draw reads this flag, so painting stops or starts together with the switch below.
        // Turning custom cursors off gives id 0 until the next SetCursorKind sends the id of its
        // kind.
        m_customCursors = custom;
        EnableCustomCursor(custom);
    });
}

CursorImplBase::~CursorImplBase()
{
    // The hook holds a pointer to this object, so it must go first, or a later profile change
    // would call into a destroyed cursor.
    if (m_drivesApplicationCursor)
        SetGameCursorProfileHook(nullptr);
    for (QVCommon::CSpriteImage *image : m_images)
        QVCommon::UnloadControlSprite(image);
    if (g_gameCursor == this)
        g_gameCursor = nullptr;
}

int CursorImplBase::ParseCursorKind(const std::wstring &name)
{
    static const wchar_t *const names[] = {L"Pointer", L"Hand", L"Zoom", L"Gears", L"Ask", L"GoAway"};
    for (int kind = 0; kind < 6; ++kind) {
        if (name == names[kind])
            return kind;
    }
    return kPointer;
}

void CursorImplBase::SetCursorKind(int kind)
{
    m_kind = kind >= kPointer && kind <= kGoAway ? kind : kPointer;
    if (m_kind == kHand || m_kind == kZoom)
        m_angle = -30;
    else if (m_kind != kGoAway)
        m_angle = 0;
    // SetAngle does not tell the application, so a walk-away direction must be set before this
    // call for the id to match it.
    if (!m_customCursors && m_drivesApplicationCursor) {
        if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
            application->SetCursor(ApplicationCursorId(m_kind, GetArrowIndex()));
    }
}

// Angles are not wrapped: those below 15, negative ones included, and those from 345 up give 3,
// the up arrow. These are not picture indexes: 90 degrees gives 2 here but kRight, 10, in
// ArrowImage.
int CursorImplBase::GetArrowIndex() const
{
    if (m_kind != kGoAway)
        return 0;
    if (m_angle >= 15 && m_angle <= 59)
        return 6;
    if (m_angle >= 60 && m_angle <= 104)
        return 2;
    if (m_angle >= 105 && m_angle <= 254)
        return 4;
    if (m_angle >= 255 && m_angle <= 299)
        return 1;
    if (m_angle >= 300 && m_angle <= 344)
        return 5;
    return 3;
}

// Kinds 0 to 4 look up their id. Anything else is taken as an arrow: indexes 1 to 6 become ids 3
// to 8, and any other index gives 2.
int CursorImplBase::ApplicationCursorId(int kind, int arrowIndex)
{
    static const int kKindIds[] = {0, 1, 9, 10, 11};
    if (kind >= kPointer && kind < kGoAway)
        return kKindIds[kind];
    return arrowIndex >= 1 && arrowIndex <= 6 ? arrowIndex + 2 : 2;
}

void CursorImplBase::EnableCustomCursor(bool enable)
{
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase()) {
        application->SetSoftwareCursor(enable);
        application->SetCursor(enable ? kSoftwareCursorId : 0);
    }
}

void CursorImplBase::StartFade(int from, int to)
{
    if (m_fadeState == from) {
        m_fadeRemaining = m_fadeTotal = kFadeMs;
    } else {
        // The part already faded becomes the part left to undo, so the alpha does not jump: a
        // cursor appearing with 300 ms left is at 70 percent, and disappearing with 700 ms left it
        // is at 70 percent still.
        m_fadeRemaining = kFadeMs - m_fadeRemaining;
        if (m_fadeRemaining < 0)
            m_fadeRemaining = 100;
        m_fadeTotal = kFadeMs;
    }
    m_fadeState = to;
}

void CursorImplBase::Show(bool visible)
{
    if (visible) {
        if (m_fadeState == kHidden || m_fadeState == kDisappearing)
            StartFade(kHidden, kAppearing);
    } else if (GameIsOnTop()) {
        if (m_fadeState == kShown || m_fadeState == kAppearing)
            StartFade(kShown, kDisappearing);
    }
}

void CursorImplBase::HideAtOnce()
{
    if (m_fadeState != kShown)
        return;
    m_fadeState = kHidden;
    m_fadeRemaining = m_fadeTotal = 0;
    // Set here as well as in Update, so that a Draw before the next tick does not use the old
    // alpha.
    m_alpha = 0;
}

void CursorImplBase::ShowAtOnce()
{
    if (m_fadeState != kHidden)
        return;
    m_fadeState = kShown;
    m_fadeRemaining = m_fadeTotal = 0;
    m_alpha = 255;
}

void CursorImplBase::Update(int ms)
{
    m_elapsed += ms;
    // The application calls every 10 ms; the fade counts its calls.
    m_fadeRemaining = std::max(0, m_fadeRemaining - 10);
    // A finished fade settles before the alpha is computed, so the divisions below run only while
    // m_fadeTotal is kFadeMs, not 0. A full fade takes 100 calls, whatever ms says.
    if (m_fadeRemaining == 0 && (m_fadeState == kAppearing || m_fadeState == kDisappearing)) {
        m_fadeState = m_fadeState == kAppearing ? kShown : kHidden;
        m_fadeTotal = 0;
    }
    switch (m_fadeState) {
    case kHidden:
        m_alpha = 0;
        break;
    case kAppearing:
        m_alpha = static_cast<int>((1.0f - static_cast<float>(m_fadeRemaining) / m_fadeTotal) * 255.0f);
        break;
    case kDisappearing:
        m_alpha = static_cast<int>(static_cast<float>(m_fadeRemaining) / m_fadeTotal * 255.0f);
        break;
    default:
        m_alpha = 255;
        break;
    }
    if (m_drivesApplicationCursor) {
        if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase()) {
            mouseX = application->GetMouseX();
            mouseY = application->GetMouseY();
        }
    }
}

// The ranges do not overlap, so at most one matches; without a match the up arrow with base 0
// stays. Draw turns the picture by base minus angle: 45 degrees gives kUpRight with base 40, so a
// turn of -5 degrees.
void CursorImplBase::ArrowImage(int *index, int *baseAngle) const
{
    struct Range {
        int low, high, index, base;
    };
    static const Range ranges[] = {{15, 59, kUpRight, 40}, {60, 104, kRight, 90}, {105, 254, kDown, 180},
                                   {255, 299, kLeft, 270}, {300, 344, kUpLeft, 320}};
    *index = kUp;
    *baseAngle = 0;
    for (const Range &range : ranges) {
        if (m_angle >= range.low && m_angle <= range.high) {
            *index = range.index;
            *baseAngle = range.base;
        }
    }
}

void CursorImplBase::Draw(QVCommon::Graphics *g, float alphaFactor)
{
    if (!m_customCursors)
        return;
    const bool busy = (m_modifiers & kBusy) != 0 && GameIsOnTop();
    int index = m_kind;
    int baseAngle = 0;
    if (m_kind == kGoAway)
        ArrowImage(&index, &baseAngle);
    if (busy)
        index = kPointer;
    QVCommon::CSpriteImage *image = m_images[index];
    if (!image)
        return;
    int celWidth = image->GetWidth();
    int celHeight = image->GetHeight();
    if (image->GetColumns() >= 2)
        celWidth /= image->GetColumns();
    if (image->GetRows() > 1)
        celHeight /= image->GetRows();

    const float centreX = 0.5f * celWidth;
    const float centreY = 0.5f * celHeight;
    float anchorX = centreX;
    float anchorY = centreY;
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // The direction comes from scene data and may lie anywhere in the int range.
    float rotation = static_cast<float>(baseAngle) - static_cast<float>(m_angle);
    // Tested before the kind, which stays set while busy: otherwise a busy walk-away cursor would
    // give the pointer picture the arrow's pulse and offsets.
    if (busy) {
        rotation = 0.0f;
        alphaFactor *= 0.45f;
    } else if (m_kind == kHand || m_kind == kZoom) {
        // The point held on the mouse lies on the left edge, 27 percent of the height down, and
        // the picture leans about it.
        anchorX = 0.0f;
        anchorY = 0.27f * celHeight;
    } else if (m_kind == kGoAway) {
        // Half a sine wave every 1500 ms: s runs from 0 to 1 and back, so the scale goes from 0.8
        // to 1 and the offset from 0 to 25 whole pixels, both peaking at 750 ms.
        const double t = (m_elapsed % 1500) * std::numbers::pi / 1500.0;
        const float s = static_cast<float>(std::sin(t));
        const float pulse = s * 0.2f + 0.8f;
        const float pulseOffset = static_cast<float>(static_cast<int>(s * 25.0f));
        scale = pulse;
        anchorX = anchorY = 0.0f;
        switch (index) {
        case kUp:
        case kDown:
            anchorY = celHeight * pulse;
            offsetY = -50.0f;
            break;
        case kUpRight:
            offsetX = -pulseOffset;
            offsetY = pulseOffset;
            break;
        case kRight:
            anchorX = celWidth * pulse;
            offsetX = pulseOffset - 180.0f;
            break;
        case kLeft:
            anchorX = celWidth * pulse;
            offsetX = pulseOffset - 100.0f;
            break;
        default: // up-left
            offsetX = offsetY = pulseOffset;
            break;
        }
    }

    // The picture is drawn centred on the transform's origin. Its anchor is
    // moved there first, so that the picture leans and pulses about its
    // anchor and the anchor, wherever the picture leans, lands on the pointer.
    QVCommon::QvTransform transform;
    transform.Translate(centreX - anchorX, centreY - anchorY);
    transform.Scale(scale, scale);
    transform.RotateRad(rotation * std::numbers::pi_v<float> / 180.0f);
    transform.Translate(mouseX + offsetX, mouseY + offsetY);

    // The current colour counts only if colorizing was already on; otherwise the base is opaque
    // white. A fully shown busy cursor drawn with alphaFactor 1 then gets 255 * 0.45, cut to 114.
    const bool wasColorizing = g->GetColorizeImages();
    QVCommon::Color colour{255, 255, 255, 255};
    if (wasColorizing)
        colour = *g->GetColor();
    // The current colour's alpha is multiplied by the cursor's, kept in range.
    colour.a = std::clamp(static_cast<int>(colour.a * (m_alpha * alphaFactor) / 255.0f), 0, 255);
    g->SetColor(colour);
    g->SetColorizeImages(true);
    if (image->GetColumns() * image->GetRows() > 1)
        image->DrawAnimTransformed(g, &transform, m_elapsed, 0.0f, 0.0f);
    else
        image->DrawTransform(g, &transform, 0.0f, 0.0f);
    g->SetColorizeImages(false);
}

CursorImplBase *GetGameCursor()
{
    return g_gameCursor;
}

// Only the pointer is stored: the cursor it replaces is not deleted, and null unregisters.
void SetGameCursor(CursorImplBase *cursor)
{
    g_gameCursor = cursor;
}

QVCommon::Point GameCursorPosition()
{
    const CursorImplBase *cursor = GetGameCursor();
    return cursor ? QVCommon::Point(cursor->mouseX, cursor->mouseY) : QVCommon::Point();
}

} // namespace QVGame
