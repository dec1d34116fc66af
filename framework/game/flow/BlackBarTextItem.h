#pragma once
// One caption of the caption bar: it waits, slides down from the top edge
// over 500 ms, stays for a time that grows with its length, and slides back
// up over 500 ms. Its band's height is measured on its first draw.
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {
class CSpriteFont;
class Graphics;
} // namespace QVCommon

namespace QVGame {

class BlackBarTextItem {
public:
    enum State { kWaiting = 0, kSlidingIn = 1, kSlidingOut = 2, kShown = 3, kDone = 4 };
    static constexpr int kSlideMs = 500;
    static constexpr int kMinShowMs = 2000;
    static constexpr int kMaxShowMs = 10000;
    static constexpr int kCharactersPerSecond = 15;

    // text: what the key stands for; margin and the widths come from the bar.
    BlackBarTextItem(const std::wstring &key, const std::wstring &text, QVCommon::CSpriteFont *font, int width,
                     int margin, int textWidth);

    // The time a text of that many characters stays: 1000 / 15 ms a
    // character, within 2000..10000 ms.
    static int ShowTimeFor(size_t characters);

    void Update(int ms);
    void Draw(QVCommon::Graphics *g, const QVCommon::Color &backColor, const QVCommon::Color &textColor);
    // A shown caption starts sliding out.
    void SlideOut();

    int GetState() const { return m_state; }
    const std::wstring &GetKey() const { return m_key; }
    const std::wstring &GetText() const { return m_text; }
    int GetShowTime() const { return m_showTime; }
    int GetTimeLeft() const { return m_timeLeft; }
    int GetOffset() const { return m_offset; }
    int GetBandHeight() const { return m_bandRect.height; }

private:
    void SetPhase(int state, int ms);
    void MeasureBand(QVCommon::Graphics *g);

    int m_state = kWaiting;
    int m_timeLeft = 0;
    int m_timeTotal = 0;
    int m_showTime;
    QVCommon::CSpriteFont *m_font;
    std::wstring m_text;
    std::wstring m_key;
    int m_offset = 0;
    QVCommon::Rect m_bandRect;
    QVCommon::Rect m_textRect;
};

} // namespace QVGame
