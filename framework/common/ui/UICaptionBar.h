#pragma once
// A caption strip of three images (left cap, stretched middle, right cap,
// from a base id with "_LEFT", "_MID" and "_RIGHT") behind a text revealed
// letter by letter; the strip grows with the revealed text. Not a widget:
// its owner updates and draws it.
#include <string>

namespace QVCommon {

class CSpriteFont;
class CSpriteImage;
class Graphics;

class UICaptionBar {
public:
    UICaptionBar(const std::wstring &text, const std::wstring &base);
    ~UICaptionBar();
    UICaptionBar(const UICaptionBar &) = delete;
    UICaptionBar &operator=(const UICaptionBar &) = delete;

    // Shrinks the text scale so that a line fits the middle image; it never
    // grows back. The owner calls it after setting the font.
    void UpdateLayout();
    // Advances the reveal.
    void Update(int ms);
    void Draw(Graphics *g, CSpriteFont *textFont, int x, int y);

    std::wstring shownText;
    std::wstring fullText;
    CSpriteImage *leftImage;
    CSpriteImage *middleImage;
    CSpriteImage *rightImage;
    CSpriteFont *font = nullptr;
    float revealRate = 0.02f; // letters per millisecond
    float textScale = 1.0f;
    int elapsed = 0;
    int justification = 0;
    int alignment = 0; // 0: the bar centres the line itself
};

} // namespace QVCommon
