/*
 * Couples the phases of a splash item to a video player. SetState starts and pauses the player,
 * Update advances the phase first and then the player, and a player that has ended triggers the
 * fade-out. Mouse input goes to the player alone, so a click ends the item only through the
 * player's own end.
 */
#include "framework/game/dialogs/LogoItemVideo.h"

#include "engine/core/log.h"
#include "framework/common/sprites/CSpriteVideoBase.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CVideoPlayerBase.h"

namespace QVGame {

LogoItemVideo::LogoItemVideo(const std::wstring &clip) : m_clip(clip)
{
    const QVCommon::Rect rect(0, 0, kClipWidth, kClipHeight);
    m_player.reset(CurrentStaffCreator().CreateVideoPlayer(clip, clip, false, rect, nullptr));
    // The fallback keeps m_player non-null, which the other methods rely on without a check.
    if (!m_player)
        m_player = std::make_unique<CVideoPlayerBase>(clip, clip, false, rect, nullptr);
}

// Defined here because unique_ptr needs the complete player type to delete it, and the header only
// declares that type.
LogoItemVideo::~LogoItemVideo() = default;

void LogoItemVideo::SetState(int state, int ms)
{
    const int before = m_state;
    LogoItemBase::SetState(state, ms);
    // An ignored request leaves the state as it was and must not play or pause the clip again.
    if (before == m_state)
        return;
    if (m_state == kFadingIn)
        m_player->Play();
    else if (m_state == kFinished)
        m_player->Pause(false);
}

bool LogoItemVideo::CannotPlay()
{
    QVCommon::CSpriteVideoBase *sprite = m_player->GetSprite();
    return !m_player->IsClipAvailable() || !sprite || !sprite->EnsureLoaded();
}

void LogoItemVideo::OnPhaseEnded()
{
    if (m_state == kFadingIn) {
        // The shown phase has no duration: its countdown stays at 0 and this method does nothing
        // for kShown, so the item waits for the player's end.
        SetState(kShown, 0);
        if (CannotPlay()) {
            logMessage("[LogoItemVideo::Update] The clip %ls cannot play; the splash goes on without it.",
                       m_clip.c_str());
            Skip();
        }
    } else if (m_state == kFadingOut) {
        SetState(kFinished, 0);
    }
}

void LogoItemVideo::Update(int ms)
{
    LogoItemBase::Update(ms);
    m_player->Update(ms);
    // This repeats on each update once the player has ended; SetState ignores it during the
    // fade-out, so the countdown is not reset.
    if (IsStarted() && m_player->IsEnded())
        Skip();
}

void LogoItemVideo::Draw(QVCommon::Graphics *g, int width, int height)
{
    const int opacity = BeginDraw(g, width, height);
    if (opacity >= 0)
        m_player->Draw(g, static_cast<float>(opacity) / 255.0f, true);
}

void LogoItemVideo::MouseMove(int x, int y)
{
    m_player->MouseMove(x, y);
}

void LogoItemVideo::MouseDown(int x, int y, int button, int clicks)
{
    m_player->MouseDown(x, y, button, clicks);
}

void LogoItemVideo::MouseUp(int x, int y, int button, int clicks)
{
    m_player->MouseUp(x, y, button, clicks);
}

void LogoItemVideo::MouseDrag(int x, int y)
{
    m_player->MouseDrag(x, y);
}

} // namespace QVGame
