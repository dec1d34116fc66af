/*
 * Runs one diary page through a timed state machine and draws it as a single picture. Show starts
 * the fade-in, Update counts the state's timer down and moves on when it reaches zero, and Close
 * starts the way out. The alpha of the fades and the path of the flight both derive from the same
 * remaining share of the timer, so they stay in step. Draw first renders the record into the
 * page's own target, then draws that target with the current transform and alpha.
 */
#include "framework/game/play/book/CBookFlyingPage.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/game/play/book/book_sound.h"
#include "framework/game/play/scene_sound.h"

#include <numbers>

namespace QVGame {

namespace {

// Long enough for the sprite manager to let the picture go at once.
constexpr int kUnloadIdleTime = 1000000;

} // namespace

CBookFlyingPage::CBookFlyingPage(const CBookRecordDescription &description, bool fly)
    : m_fly(fly), m_record(std::make_unique<CBookPageRecord>(description))
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    QVCommon::Rect visible;
    if (application) {
        if (const QVCommon::Rect *rect = application->GetVisibleRect())
            visible = *rect;
        m_startX = static_cast<float>(application->GetScreenWidth()) * 0.5f;
        m_startY = static_cast<float>(application->GetScreenHeight()) * 0.5f;
    }
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    // Without a sprite manager or a visible area that has a size, m_target stays null: Draw then
    // shows nothing, while the states still run.
    if (sprites && visible.width > 0 && visible.height > 0)
        m_target = sprites->GetRenderTargetSprite(L"page_fly" + description.Id, visible.width, visible.height, true);
}

CBookFlyingPage::~CBookFlyingPage()
{
    QVCommon::UnloadControlSprite(m_target);
}

void CBookFlyingPage::Enter(int state, int duration)
{
    m_state = state;
    m_duration = m_remaining = duration;
}

void CBookFlyingPage::Show()
{
    if (m_state == kIdle)
        Enter(kAppearing, kFadeTime);
}

void CBookFlyingPage::Finish()
{
    // Update calls this on every tick with no time left, not just once, so the idle, shown and
    // finished states must pass through unchanged.
    if (m_state == kAppearing) {
        Enter(kShown, 0);
    } else if (m_state == kFlying) {
        Enter(kFinished, 0);
    } else if (m_state == kFading) {
        Enter(kFinished, 0);
        if (m_target)
            m_target->AddIdleTime(kUnloadIdleTime);
    }
}

float CBookFlyingPage::Remaining() const
{
    // The zero duration of the shown and finished states gives 0 here instead of a division by
    // zero.
    return m_duration > 0 ? static_cast<float>(m_remaining) / static_cast<float>(m_duration) : 0.0f;
}

void CBookFlyingPage::Update(int ms)
{
    // Clamped because the test below is for exactly 0: with 40 ms left, a tick of 100 must give 0,
    // as -60 would never finish the state.
    if (m_remaining > 0)
        m_remaining = m_remaining - ms < 0 ? 0 : m_remaining - ms;
    if (m_remaining == 0)
        Finish();
    // The state is read after Finish, so the tick that ends the fade-in already sets 255. Within
    // it, 75 of 300 ms left gives 0.75 * 255, cut to 191.
    switch (m_state) {
    case kAppearing:
        m_alpha = static_cast<int>((1.0f - Remaining()) * 255.0f);
        break;
    case kShown:
        m_alpha = 255;
        break;
    case kFlying:
    case kFading:
        m_alpha = static_cast<int>(Remaining() * 255.0f);
        break;
    default:
        m_alpha = 0;
        break;
    }
}

void CBookFlyingPage::Close()
{
    if (m_state != kShown)
        return;
    if (m_fly) {
        Enter(kFlying, kFlightTime);
        PlaySceneSound(L"global_paper_close", kBookSoundX);
    } else {
        Enter(kFading, kFadeTime);
    }
}

QVCommon::QvTransform CBookFlyingPage::GetTransform() const
{
    QVCommon::QvTransform transform;
    if (m_state != kFlying) {
        transform.Translate(m_startX, m_startY);
        return transform;
    }
    const float u = Remaining();
    const float t = 1.0f - u;
    // Halfway, with 750 of 1500 ms left, u and t are both 0.5: the scale is 0.5 + 0.1 * 0.5 =
    // 0.55, the turn 180 degrees, and a start at x 512 has moved to 276.
    const float scale = u + kEndScale * t;
    transform.Scale(scale, scale);
    transform.RotateRad(kEndRotation * t * std::numbers::pi_v<float> / 180.0f);
    transform.Translate(m_startX * u + kEndX * t, m_startY * u + kEndY * t);
    return transform;
}

void CBookFlyingPage::Draw(QVCommon::Graphics *g)
{
    if (m_state == kIdle || m_state == kFinished || !m_target)
        return;
    // A target that cannot be drawn into keeps last frame's picture.
    if (QVCommon::Graphics *page = m_target->BeginRender()) {
        m_record->DrawCentered(page, 1.0f);
        m_target->EndRender();
    }
    g->SetColorizeImages(true);
    // The alpha is applied to the finished picture, the record having been drawn at full strength,
    // so overlapping items fade as one and do not show through each other.
    g->SetColor(QVCommon::Color(255, 255, 255, m_alpha));
    QVCommon::QvTransform transform = GetTransform();
    m_target->DrawWithTransform(g, &transform, 0.0f, 0.0f);
    g->SetColorizeImages(false);
}

} // namespace QVGame
