#pragma once
// A splash picture: fades in over 1000 ms, stays its show time, fades out
// over 1000 ms; a click starts the fade-out. A picture that cannot load
// still runs its timings over the black screen.
#include "framework/game/dialogs/LogoItemBase.h"

#include <string>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class LogoItemImage : public LogoItemBase {
public:
    static constexpr int kFadeMs = 1000;

    // name: an image resource id, or a picture file when isResourceId is false.
    LogoItemImage(const std::wstring &name, bool isResourceId, int showTime);
    ~LogoItemImage() override;
    LogoItemImage(const LogoItemImage &) = delete;
    LogoItemImage &operator=(const LogoItemImage &) = delete;

    int GetKind() override { return kPicture; }
    void Start() override { SetState(kFadingIn, kFadeMs); }
    void Skip() override { SetState(kFadingOut, kFadeMs); }
    // Centred on the area.
    void Draw(QVCommon::Graphics *g, int width, int height) override;
    void MouseUp(int, int, int, int) override { Skip(); }

    QVCommon::CSpriteImage *GetImage() const { return m_image; }

protected:
    void OnPhaseEnded() override;

private:
    QVCommon::CSpriteImage *m_image = nullptr;
    int m_showTime;
};

} // namespace QVGame
