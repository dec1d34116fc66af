#pragma once
// A splash text, centred in its rectangle: fades in over 250 ms (playing its
// sound, when it has one), stays 2000 ms and fades out over 1000 ms; a click
// fades it out over 250 ms.
#include "framework/common/graphics/geometry.h"
#include "framework/game/dialogs/LogoItemBase.h"

#include <string>

namespace QVCommon {
class CSpriteFont;
}

namespace QVGame {

class LogoItemText : public LogoItemBase {
public:
    static constexpr int kFadeInMs = 250;
    static constexpr int kShowMs = 2000;
    static constexpr int kFadeOutMs = 1000;
    static constexpr int kSkipFadeMs = 250;

    // textKey: a string id of the text library.
    LogoItemText(const std::wstring &fontId, const std::wstring &textKey, const QVCommon::Rect &rect);

    int GetKind() override { return kText; }
    void Start() override { SetState(kFadingIn, kFadeInMs); }
    void Skip() override { SetState(kFadingOut, kSkipFadeMs); }
    void Draw(QVCommon::Graphics *g, int width, int height) override;
    void SetState(int state, int ms) override;
    void MouseUp(int, int, int, int) override { Skip(); }
    // A sound event played when the text starts fading in.
    virtual void SetSound(const std::wstring &eventName) { m_sound = eventName; }

    const std::wstring &GetText() const { return m_text; }

protected:
    void OnPhaseEnded() override;

private:
    QVCommon::CSpriteFont *m_font = nullptr;
    std::wstring m_text;
    std::wstring m_sound;
    QVCommon::Rect m_rect;
};

} // namespace QVGame
