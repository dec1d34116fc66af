#pragma once
// The caption bar of the play screen: a band across the top of the screen on
// which short messages from the string table appear one at a time. A caption
// slides down, stays for a time that depends on its length and slides back
// up; a click dismisses the one shown; requests queue behind it. A key with
// no text of its own but numbered texts ("KEY.1", "KEY.2", ...) shows them in
// turn, one run-wide counter per key. The layout comes from the "BlackBar"
// section of the game information.
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/game/flow/BlackBarTextItem.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteFont;
}

namespace QVGame {

class BlackBarTextBase : public QVCommon::IMouseTarget, public QVCommon::IUpdateable, public QVCommon::IDrawable {
public:
    BlackBarTextBase();
    virtual ~BlackBarTextBase();
    BlackBarTextBase(const BlackBarTextBase &) = delete;
    BlackBarTextBase &operator=(const BlackBarTextBase &) = delete;

    void MouseMove(int, int) override {}
    void MouseDown(int, int, int, int) override {}
    // Dismisses the caption shown, wherever the click is.
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int, int) override {}

    // Queues the caption of a string key. A game's bar shows the picture of
    // the image id beside it and keeps it for ms when that is above 0; this
    // bar uses neither.
    virtual void ShowTextWithImage(const std::wstring &key, const std::wstring &imageId, int ms);
    // The caption of a key whose picture has the key's own id.
    virtual void ShowText(const std::wstring &key);
    virtual void Clear();

    // What scene scripts ask for: recorded in the service trace, then shown
    // for the number of ms. The second text is not a picture id.
    void ShowText(const std::wstring &key, const std::wstring &second, int number);
    // The play screen's notices; the second text is not used.
    void ShowText(const std::wstring &key, const std::wstring &second);

    // Runs the first caption; a caption that has slid out leaves the queue.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;

    // A shown caption slides out, unless a repeated request asked to swallow this click.
    virtual void SkipCaption();

    const std::vector<std::unique_ptr<BlackBarTextItem>> &GetCaptions() const { return m_captions; }
    int GetMargin() const { return m_margin; }
    int GetWidth() const { return m_width; }
    bool HasClickGuard() const { return m_clickGuard; }

protected:
    QVCommon::CSpriteFont *m_font = nullptr;
    QVCommon::Color m_backColor;
    QVCommon::Color m_textColor;
    int m_width = 0;
    int m_textWidth = 0;
    int m_margin = 0;
    bool m_clickGuard = false;
    std::vector<std::unique_ptr<BlackBarTextItem>> m_captions;
};

// The key a caption request shows: the key itself when the string table has
// it, else its next numbered variant (cycling from 1), else the key.
std::wstring NextCaptionKey(const std::wstring &key);

} // namespace QVGame
