#pragma once
// A splash video: fades in over 1000 ms while its clip starts, plays until
// its player reports the end (played out, skipped with its button or by a
// click), then fades out over 1000 ms; the player is paused when the
// fade-out ends. A clip that cannot play (no file, or the video layer
// cannot open it) ends after the fade-in, with a log line, so that the
// sequence never waits for it.
#include "framework/game/dialogs/LogoItemBase.h"

#include <memory>
#include <string>

namespace QVGame {

class CVideoPlayerBase;

class LogoItemVideo : public LogoItemBase {
public:
    static constexpr int kFadeMs = 1000;
    // The rectangle every splash clip is played in.
    static constexpr int kClipWidth = 1378;
    static constexpr int kClipHeight = 812;

    // clip: a movie resource id or a file path.
    explicit LogoItemVideo(const std::wstring &clip);
    ~LogoItemVideo() override;
    LogoItemVideo(const LogoItemVideo &) = delete;
    LogoItemVideo &operator=(const LogoItemVideo &) = delete;

    int GetKind() override { return kVideo; }
    void Start() override { SetState(kFadingIn, kFadeMs); }
    void Skip() override { SetState(kFadingOut, kFadeMs); }
    // The phase, then the player; an ended player fades the item out.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g, int width, int height) override;
    void SetState(int state, int ms) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;

    CVideoPlayerBase *GetPlayer() const { return m_player.get(); }

protected:
    void OnPhaseEnded() override;

private:
    // No file, no video layer, or a clip the video layer cannot open.
    bool CannotPlay();

    std::wstring m_clip;
    std::unique_ptr<CVideoPlayerBase> m_player;
};

} // namespace QVGame
