/*
 * Plays a list of clips, one player at a time, and closes when the list runs out. m_players owns
 * the players for the dialog's whole life, while m_playList and m_current only point into it and
 * are set up anew at each showing. Update drives the sequence: it advances the current clip, drops
 * it if it cannot play, lets PlayNext start another and then decides whether to close. Drawing and
 * mouse input go to the base dialog first and then to the current player.
 */
#include "framework/game/dialogs/VideoPlayerDialogBase.h"

#include "engine/core/log.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/flow/CVideoPlayerSettings.h"

namespace QVGame {

VideoPlayerDialogBase::VideoPlayerDialogBase(IGameDialogListener *listener)
    : CGameDialogBase(L"VideoPlayer", listener, false)
{
}

VideoPlayerDialogBase::~VideoPlayerDialogBase() = default;

void VideoPlayerDialogBase::QueueVideo(const std::wstring &clip, int, const QVCommon::Rect *rect,
                                       CVideoPlayerSettings *settings)
{
    const QVCommon::Rect place = rect ? *rect : QVCommon::Rect();
    std::unique_ptr<CVideoPlayerBase> player(CurrentStaffCreator().CreateVideoPlayer(clip, clip, false, place, nullptr));
    // When the staff creator supplies no player, the framework's own is used, so the queue never
    // holds null.
    if (!player)
        player = std::make_unique<CVideoPlayerBase>(clip, clip, false, place, nullptr);
    if (settings)
        player->ApplySettings(settings);
    // A clip queued during a showing is not part of the running play list; it joins at the next
    // showing.
    m_players.push_back(std::move(player));
}

void VideoPlayerDialogBase::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    // A clip paused by an earlier Close may not have ended, and PlayNext would then refuse to
    // start the first one.
    m_current = nullptr;
    m_playList.clear();
    for (const auto &player : m_players)
        m_playList.push_back(player.get());
    PlayNext();
}

void VideoPlayerDialogBase::PlayNext()
{
    if (m_playList.empty() || (m_current && !m_current->IsEnded()))
        return;
    m_current = m_playList.front();
    m_playList.erase(m_playList.begin());
    m_current->Play();
}

void VideoPlayerDialogBase::Update(int ms)
{
    CGameDialogBase::Update(ms);
    if (m_current)
        m_current->Update(ms);
    // A clip that cannot play would never end: the list goes on without it.
    if (m_current && !m_current->IsEnded() && !m_current->IsClipAvailable()) {
        logMessage("[VideoPlayerDialog::Update] The clip %ls cannot play; the list goes on without it.",
                   m_current->GetClipName().c_str());
        m_current->Pause(false);
        // Without a current clip PlayNext may go on at once. The clip it starts is checked in the
        // next Update, so at most one clip is dropped per call.
        m_current = nullptr;
    }
    PlayNext();
    // Tested after PlayNext, so the end of one clip does not close the dialog while another is
    // waiting. With nothing queued, the first Update closes it.
    if (!m_current || m_current->IsEnded())
        Close(false);
}

void VideoPlayerDialogBase::Close(bool immediately)
{
    CGameDialogBase::Close(immediately);
    if (m_current)
        m_current->Pause(false);
    // With the list empty, an Update that still comes after closing cannot start another clip.
    // m_current stays set, so Draw can go on showing the paused clip.
    m_playList.clear();
}

void VideoPlayerDialogBase::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    if (m_current)
        m_current->Draw(g, GetVisibility(), true);
}

void VideoPlayerDialogBase::MouseMove(int px, int py)
{
    CGameDialogBase::MouseMove(px, py);
    if (m_current)
        m_current->MouseMove(px, py);
}

void VideoPlayerDialogBase::MouseDown(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseDown(px, py, button, clicks);
    if (m_current)
        m_current->MouseDown(px, py, button, clicks);
}

void VideoPlayerDialogBase::MouseUp(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseUp(px, py, button, clicks);
    if (m_current)
        m_current->MouseUp(px, py, button, clicks);
}

void VideoPlayerDialogBase::MouseDrag(int px, int py)
{
    CGameDialogBase::MouseDrag(px, py);
    if (m_current)
        m_current->MouseDrag(px, py);
}

} // namespace QVGame
