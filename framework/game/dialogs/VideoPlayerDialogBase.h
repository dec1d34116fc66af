#pragma once
// The dialog "VideoPlayer": plays its queued clips one after the other over
// the dimmed screen, each through its own video player (so skip button,
// click-to-skip and subtitles work inside it), and closes itself after the
// last one has ended. Its owner keeps it and may show it again: every
// showing plays the whole list from the first clip.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CVideoPlayerBase;
struct CVideoPlayerSettings;

class VideoPlayerDialogBase : public CGameDialogBase {
public:
    explicit VideoPlayerDialogBase(IGameDialogListener *listener);
    ~VideoPlayerDialogBase() override;

    // Starts the next clip once the current one has ended.
    virtual void PlayNext();
    // A player for the clip (through the staff creator) in the rectangle
    // (null or 0 x 0: the whole screen), with the settings when given (taken
    // over). The second argument is not used.
    virtual void QueueVideo(const std::wstring &clip, int unused, const QVCommon::Rect *rect,
                            CVideoPlayerSettings *settings);

    void OnAddedToManager() override;
    using CGameDialogBase::Update;
    // The fade, the current clip (passed over when it cannot play), the
    // next clip; closes when none is left.
    void Update(int ms) override;
    // Pauses the clip shown and drops the rest of the list.
    void Close(bool immediately) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void MouseDrag(int px, int py) override;

    CVideoPlayerBase *GetCurrent() const { return m_current; }
    const std::vector<std::unique_ptr<CVideoPlayerBase>> &GetPlayers() const { return m_players; }
    size_t GetWaitingCount() const { return m_playList.size(); }

private:
    CVideoPlayerBase *m_current = nullptr;
    std::vector<std::unique_ptr<CVideoPlayerBase>> m_players;
    std::vector<CVideoPlayerBase *> m_playList;
};

} // namespace QVGame
