#pragma once
// The story's text on a scroll: it rises into a window from below while the
// text opens, stands while it is read and leaves through the window's top
// when it closes. A text taller than the window rolls up during the middle
// half of its owner's state, so that its end comes into view. Two tiles of
// the scroll's picture leapfrog behind the text and move with it, so that
// the window is always covered.
//
// States: 0 closed, 1 opening, 2 open, 3 closing.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
class UILabel;
} // namespace QVCommon

namespace Game {

class MinigameStory;

// The numbers a story game may choose for its scroll; the defaults are the
// street's.
struct StoryScrollLayout {
    int labelWidth = 622;
    float labelScale = 1.0f;
    int firstOffsetX = 365;
    int firstOffsetY = 770;
    // How far right of the window's left edge the tiles stand.
    int tileInset = 10;
    // How far below the window's bottom the closed text waits.
    int restBelow = 20;
    // Where the text is drawn across.
    int labelX = 365;
};

class CStoryScrollText {
public:
    enum State { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };
    static constexpr int kLabelHeight = 1250;
    static constexpr const wchar_t *kFont = L"FONT_SCURLOCK";

    // The owner's state timer paces the rolling of long texts.
    CStoryScrollText(const MinigameStory &owner, const std::wstring &tileImage, const QVCommon::Rect &textWindow,
                     const StoryScrollLayout &layout);
    ~CStoryScrollText();
    CStoryScrollText(const CStoryScrollText &) = delete;
    CStoryScrollText &operator=(const CStoryScrollText &) = delete;

    // The text of the id (the id itself when the strings lack it); the
    // font is loaded at once.
    void SetText(const std::wstring &textId);
    // Only when closed.
    void Open(int ms);
    // Only when open; the text leaves from where it stands.
    void Close(int ms);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha);
    // The tiles leapfrog so that their strip covers the window.
    void LayoutBackTiles();

    int RestY() const { return window.y + window.height + m_layout.restBelow; }
    // The label's y for this frame.
    int LabelY() const;
    QVCommon::CFxSprite *TileA() const { return tileA.get(); }
    QVCommon::CFxSprite *TileB() const { return tileB.get(); }
    QVCommon::UILabel &Label() const { return *label; }

    std::wstring text;
    QVCommon::Rect window;
    int textHeight = 0;
    int step = 0;
    int savedLabelX = 0;
    int savedLabelY = 0;
    int state = kClosed;
    int timer = 0;
    int duration = 0;
    int bottomMargin = 0;

private:
    // Whether the open text rolls at the owner's remaining time r of f.
    bool Rolling() const;
    void MoveTilesUp(int by);

    const MinigameStory &m_owner;
    StoryScrollLayout m_layout;
    std::unique_ptr<QVCommon::CFxSprite> tileA;
    std::unique_ptr<QVCommon::CFxSprite> tileB;
    std::unique_ptr<QVCommon::UILabel> label;
};

} // namespace Game
