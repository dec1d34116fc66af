#pragma once
// The one-line text entry: a blinking caret, a selection made with the
// mouse or the shift key, word selection by double click, word jumps with
// the control key, cut, copy and paste through the system clipboard, one
// level of undo (a second undo redoes), a mask character for hidden input,
// limits in characters and pixels, and horizontal scrolling that keeps the
// caret in view. Not a widget: its owner places it, forwards pointer and key
// events, updates and draws it, and answers its listener's questions. Without
// a listener every question gets the listener's default answer.
//
// Control characters arrive as characters: 3 copy, 22 paste, 24 cut, 26 undo.
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/WidgetInterfaces.h"

#include <string>

namespace QVCommon {

class CSpriteFont;

class IUITextboxListener {
public:
    // Return was pressed.
    virtual void OnTextEntered(int, const std::wstring &) {}
    // A key (not a character) reached the box.
    virtual bool AcceptKey(int, int) { return true; }
    // A character is typed or pasted.
    virtual bool AcceptChar(int, wchar_t) { return true; }
    // After every key or character: false undoes its whole effect.
    virtual bool CanAddChar(int, const std::wstring &) { return true; }

protected:
    ~IUITextboxListener() = default;
};

class UITextboxBase : public IMouseTarget, public IUpdateable, public IDrawableAlpha, public IKeyTarget {
public:
    virtual ~UITextboxBase() = default;
    // The text, or as many mask characters.
    virtual const std::wstring &GetDisplayText() = 0;
    virtual void SetMaxLength(int length) = 0;
    virtual void SetColor(int index, const Color &colour) = 0;
    virtual void SetFont(const std::wstring &fontId, float textScale) = 0;
    virtual void SetText(const std::wstring &newText, bool resetScroll) = 0;
    virtual void SetAlignment(int value) = 0;
    virtual void Resize(int newX, int newY, int newWidth, int newHeight) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void UpdateScroll(bool big) = 0;
    virtual bool Contains(int px, int py) = 0;
};

class UITextbox : public UITextboxBase {
public:
    enum Colour { kBackground = 0, kFrame = 1, kText = 2, kSelection = 3, kSelectedText = 4, kColourCount = 5 };

    // Every text box reports id 1 to its listener, whatever id it is given.
    UITextbox(int, IUITextboxListener *boxListener) : listener(boxListener) {}
    // Lets the data of its font sprite go.
    ~UITextbox() override;

    // Points are in the owner's coordinates.
    void MouseMove(int, int) override {}
    // A double click selects the word under the pointer.
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    // Selects from the caret to the pointer, inside the box or not.
    void MouseDrag(int px, int py) override;

    const std::wstring &GetDisplayText() override;
    void SetMaxLength(int length) override { maxLength = length; }
    void SetColor(int index, const Color &colour) override;
    void SetFont(const std::wstring &fontId, float textScale) override;
    // The caret goes to the end and the whole text is selected.
    void SetText(const std::wstring &newText, bool resetScroll) override;
    // 0 left with a 4-pixel margin, 1 right, 2 centred.
    void SetAlignment(int value) override { alignment = value; }
    void Resize(int newX, int newY, int newWidth, int newHeight) override;
    void Activate() override;
    void Deactivate() override { caretVisible = false; }
    void UpdateScroll(bool big) override;
    // Edges inclusive.
    bool Contains(int px, int py) override;

    // Keys are engine key codes; shift and control are tracked here.
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void KeyChar(wchar_t character) override;
    // The caret blink; the milliseconds are not used.
    void Update(int) override;
    void Draw(Graphics *g, float opacity) override;

    // One key (100 for a typed character) or control character.
    virtual void ProcessKey(int key, wchar_t character);
    // Selects the word around the caret, the caret after it.
    virtual void SelectWord();
    virtual bool IsWordChar(wchar_t character);
    // The caret position for a point.
    virtual int CharIndexAt(int px, int py);
    // Cuts the text until it fits the maximum width.
    virtual void FitText();
    // Where the text starts inside the box.
    virtual int GetTextX();

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool shiftHeld = false;
    bool controlHeld = false;
    std::wstring clipboard; // the box's copy of the last copied, cut or pasted text
    int id = 1;
    std::wstring text;
    std::wstring maskedText;
    CSpriteFont *font = nullptr;
    float scale = 1.0f;
    IUITextboxListener *listener;
    bool blinkEnabled = true;
    bool caretVisible = false;
    bool wordSelectPending = false;
    int caret = 0;
    int anchor = -1; // the other end of the selection; -1 none
    int blinkCounter = 0;
    int blinkPeriod = 40; // the caret toggles after more updates than this
    int firstShown = 0;
    int maxLength = -1; // characters; -1 no limit
    int maxWidth = -1;  // pixels of the scaled text; 0 or less no limit
    wchar_t maskCharacter = 0;
    std::wstring undoText;
    int undoCaret = 0;
    int undoAnchor = 0;
    int lastEditPosition = 0; // runs of typing or deleting make one undo step
    int alignment = 0;
    Color colors[kColourCount] = {{0, 0, 0, 0}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}};

private:
    bool AcceptKey(int key);
    bool AcceptChar(wchar_t character);
    bool CanAddChar(const std::wstring &candidate);
    // Scaled width of the first count display characters.
    float PrefixWidth(const std::wstring &shown, int count);
    // Pixels from the first shown character to the display index, in the box.
    int OffsetOf(const std::wstring &shown, int index);
    // The pasted text: up to the first line break, the characters the font
    // can draw and the listener accepts.
    std::wstring PasteText();
    void MoveCaretLeft(bool selection, int low);
    void MoveCaretRight(bool selection, int high);
    // Backspace (before the caret) or delete (at it); false with nothing to do.
    bool DeleteKey(bool backspace, bool selection, int low, int high);
    void TypeCharacter(wchar_t character, bool selection, int low, int high, bool &edited, bool &clearSelection);
    void DrawPart(Graphics *g, const std::wstring &part, int left, const Color &colour);
};

} // namespace QVCommon
