#pragma once
// One message of the game's message bar: a strip of three pictures that
// slides down from the top edge of the screen with the text on it, stays for
// a time that grows with the text's length and slides back up. A message
// that replaces one cut short grows in from nine tenths of its height
// instead, and the cut-short one shrinks to nine tenths. A portrait may slide
// in from the right screen edge beside the text.
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {
class CSpriteFont;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class BlackBarCaption {
public:
    enum State {
        kNew = 0,
        kSlidingIn = 1,
        kGrowingIn = 2,
        kSlidingOut = 3,
        kShrinkingOut = 4,
        kShown = 5,
        kFinished = 6
    };
    static constexpr int kSlideMs = 500;
    static constexpr int kResizeMs = 250;
    // The text never takes more of the strip than this, fitted when taller.
    static constexpr int kMaxTextHeight = 100;

    // Where the bar and its text lie; the strip spans the visible part of the screen.
    struct Layout {
        int screenWidth = 0;
        int margin = 0;
        int textWidth = 0;
        int stripX = 0;
        int stripWidth = 0;
        int rightScreenMargin = 0;
    };

    // ms above 0 replaces the time the text's length gives.
    BlackBarCaption(const std::wstring &key, const std::wstring &text, QVCommon::CSpriteFont *font,
                    const Layout &layout, int ms);

    // A ready picture stands at the right screen edge and narrows the text.
    void SetPortrait(QVCommon::CSpriteImage *portrait);
    // The bar moves a caption into a state of its own timing.
    void Start(int state, int ms);

    void Update(int ms);
    void Draw(QVCommon::Graphics *g, const QVCommon::Color &textColor);

    int GetState() const { return m_state; }
    int GetTimeLeft() const { return m_time; }
    int GetDuration() const { return m_duration; }
    int GetOffset() const { return m_offset; }
    float GetProgress() const { return m_progress; }
    const std::wstring &GetKey() const { return m_key; }
    const std::wstring &GetText() const { return m_text; }
    const QVCommon::Rect &GetTextRect() const { return m_textRect; }
    QVCommon::CSpriteImage *GetPortrait() const { return m_portrait; }
    int GetPortraitX() const { return m_portraitX; }

private:
    void MeasureText(QVCommon::Graphics *g, float scale);
    // The offset between nine tenths of the text height and all of it.
    int ResizedOffset() const;
    void DrawStrip(QVCommon::Graphics *g) const;

    int m_state = kNew;
    int m_time = 0;
    int m_fullTime = 0;
    int m_duration;
    QVCommon::CSpriteFont *m_font;
    std::wstring m_text;
    std::wstring m_key;
    int m_screenWidth;
    int m_stripX;
    int m_stripWidth;
    int m_rightScreenMargin;
    int m_offset = 0;
    QVCommon::Rect m_textRect;
    float m_progress = 0.0f;
    QVCommon::CSpriteImage *m_portrait = nullptr;
    int m_portraitX = 0;
    QVCommon::CSpriteImage *m_left;
    QVCommon::CSpriteImage *m_tile;
    QVCommon::CSpriteImage *m_right;
};

} // namespace Game
