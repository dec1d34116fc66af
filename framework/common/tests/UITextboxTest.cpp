// The text box: keys and characters against (text, caret, anchor), undo and
// redo, the clipboard, limits, the mask, mouse selection, the caret blink,
// scrolling and drawing. The font is 10 pixels a character.
#include "framework/common/ui/UITextbox.h"

#include "engine/window/KEvent.h"
#include "framework/common/tests/ControlFixture.h"
#include "framework/common/tests/RecordingGraphics.h"

#include <map>
#include <sstream>

using namespace QVCommon;

namespace {

// Drives a UITextbox with keys, characters and mouse calls and compares its text, caret, anchor,
// clipboard and drawing with expected values. press() turns a short script into KeyDown, KeyUp and
// KeyChar calls; a table of such scripts covers editing, while separate tests take the listener,
// the mouse, the blink with scrolling, and drawing. TextboxLog plays the box's owner: it records
// entered texts and can refuse characters. The tests set the font before the text and the input,
// because character positions, pixel limits and the choice of drawable characters depend on it.
struct TextboxLog : IUITextboxListener {
    void OnTextEntered(int id, const std::wstring &text) override
    {
        calls.push_back("entered " + std::to_string(id) + " " + WStringToString(text));
    }
    bool AcceptChar(int, wchar_t c) override { return !refuseDigits || c < L'0' || c > L'9'; }
    // The text passed in already contains the new character: with nine characters in the box and x
    // typed, the size is 10, 10 < 10 fails, and the box stays at nine.
    bool CanAddChar(int, const std::wstring &text) override { return text.size() < 10; }
    bool refuseDigits = false;
    std::vector<std::string> calls;
};

// Keys: "<left>", "<right>", "<home>", "<end>", "<bs>", "<del>", "<ret>",
// "<shift>" and "</shift>", "<ctrl>" and "</ctrl>" for press and release,
// "^C", "^X", "^V", "^Z" for the control characters, "U+hhhh" for one
// character by its code; anything else is typed ("_" as a space).
void press(UITextbox &box, const std::string &keys)
{
    static const std::map<std::string, int> named = {
        {"<left>", K_VK_LEFT}, {"<right>", K_VK_RIGHT}, {"<home>", K_VK_HOME}, {"<end>", K_VK_END},
        {"<bs>", K_VK_BACK},   {"<del>", K_VK_DELETE},  {"<ret>", K_VK_RETURN}, {"<shift>", K_VK_L_SHIFT},
        {"<ctrl>", K_VK_L_CONTROL},
    };
    std::istringstream words(keys);
    for (std::string key; words >> key;) {
        // Order matters here: named keys and the U+ and ^ forms must be picked out before the
        // fallback, which would type them letter by letter. "^Z" becomes 'Z' - 'A' + 1 = 26 and
        // goes through KeyChar like a typed letter. A named key gets no KeyUp, so shift and
        // control stay held until their closing word.
        if (named.count(key))
            box.KeyDown(named.at(key));
        else if (key == "</shift>")
            box.KeyUp(K_VK_L_SHIFT);
        else if (key == "</ctrl>")
            box.KeyUp(K_VK_L_CONTROL);
        else if (key.rfind("U+", 0) == 0)
            box.KeyChar(static_cast<wchar_t>(std::stoi(key.substr(2), nullptr, 16)));
        else if (key.size() == 2 && key[0] == '^')
            box.KeyChar(static_cast<wchar_t>(key[1] - 'A' + 1));
        else
            for (char c : key)
                box.KeyChar(static_cast<wchar_t>(c == '_' ? ' ' : c));
    }
}

class TextboxTest : public ControlFixture {
protected:
    TextboxTest() { Fonts(); }
};

} // namespace

TEST_F(TextboxTest, KeysEditTheText)
{
    const struct {
        const char *name;
        const wchar_t *start; // set with the whole text selected
        const char *keys;
        const wchar_t *text;
        // The selection lies between anchor and caret, and an anchor of -1 means there is none.
        // The anchor stays where the selection began while the caret moves: from the end of
        // "hello", shift with two lefts gives caret 3 and anchor 5.
        int caret, anchor;
        bool withListener = false;
        // -1 sets no limit. The defaults let a row stop after its anchor when it needs no
        // listener, limit or clipboard.
        int maxLength = -1;
        const wchar_t *clipboard = L"";
    } cases[] = {
        {"a typed letter replaces the selected text", L"abc", "x", L"x", 1, -1},
        {"typing, then undo, then redo", L"", "abc ^Z", L"", 0, -1},
        {"redo brings the run back", L"", "abc ^Z ^Z", L"abc", 3, -1},
        {"backspaces are one undo step", L"hello", "<end> <bs> <bs> ^Z", L"hello", 5, -1},
        {"backspace at the start", L"abc", "<home> <bs>", L"abc", 0, -1},
        {"delete at the end", L"abc", "<end> <del>", L"abc", 3, -1},
        {"delete at the caret", L"abc", "<home> <del>", L"bc", 0, -1},
        {"arrows leave a selection at its ends", L"abcd", "<left>", L"abcd", 0, -1},
        {"shift and left twice select two characters", L"hello", "<end> <shift> <left> <left> </shift>", L"hello",
         3, 5},
        {"control and left jump over words", L"hello big world", "<end> <ctrl> <left> <left> </ctrl>",
         L"hello big world", 6, -1},
        {"cut the selection", L"hello", "<end> <shift> <left> <left> </shift> ^X", L"hel", 3, -1},
        {"copy keeps the selection", L"hello", "<end> <shift> <left> </shift> ^C", L"hello", 4, 5},
        {"paste stops at a line feed", L"", "^V", L"ab", 2, -1, false, -1, L"ab\ncd"},
        {"paste replaces the selection", L"xyz", "^V", L"ab", 2, -1, false, -1, L"ab"},
        {"paste keeps what the font draws and the listener accepts", L"", "^V", L"abc", 3, -1, true, -1,
         L"a\u3000b1c"},
        {"an empty clipboard pastes nothing", L"xyz", "<end> ^V", L"xyz", 3, -1},
        {"a character the font cannot draw", L"", "U+3000", L"", 0, -1},
        {"a control character keeps the selection", L"abc", "^B", L"abc", 3, 0},
        {"the length limit cuts a typed letter", L"abcde", "<end> f", L"abcde", 5, -1, false, 5},
        {"the listener refuses a tenth character", L"123456789", "<end> x", L"123456789", 9, -1, true},
        {"the listener refuses digits", L"", "a1b", L"ab", 2, -1, true},
        {"return leaves the text as it is", L"abc", "<end> <ret>", L"abc", 3, -1, true},
    };
    // Every row gets a new box, so no undo step, held key or clipboard carries over. Undo keeps a
    // run of typing as one step, and a second ^Z redoes it: "abc ^Z" gives an empty text, "abc ^Z
    // ^Z" gives "abc" again.
    for (const auto &c : cases) {
        TextboxLog listener;
        // This has an effect just in the rows that hand the listener to the box. There the paste
        // of five characters loses U+3000 to the font and 1 to the listener, which leaves "abc"
        // with the caret at 3.
        listener.refuseDigits = true;
        UITextbox box(5, c.withListener ? &listener : nullptr);
        box.SetFont(L"FONT_TEST", 1.0f);
        box.Resize(0, 0, 300, 30);
        box.SetMaxLength(c.maxLength);
        box.clipboard = c.clipboard;
        box.SetText(c.start, true);
        press(box, c.keys);
        EXPECT_EQ(WStringToString(box.text), WStringToString(c.text)) << c.name;
        EXPECT_EQ(box.caret, c.caret) << c.name;
        EXPECT_EQ(box.anchor, c.anchor) << c.name;
    }
}

TEST_F(TextboxTest, ListenerAndClipboard)
{
    TextboxLog listener;
    // Built with 5, so the 1 expected below cannot have come from the constructor's argument.
    UITextbox box(5, &listener);
    box.SetFont(L"FONT_TEST", 1.0f);
    box.SetText(L"secret", true);
    press(box, "<ret>");
    EXPECT_EQ(listener.calls, std::vector<std::string>{"entered 1 secret"}) << "every box reports id 1";

    // Selects the whole text afresh, which gives ^C all six characters to copy.
    box.SetText(L"secret", true);
    box.maskCharacter = L'*';
    EXPECT_EQ(box.GetDisplayText(), L"******");
    press(box, "^C");
    EXPECT_EQ(box.clipboard, L"******") << "a hidden text copies as its mask";
}

// Press, drag and double click in a box at (20, 10): characters are 10
// pixels wide from x + 4.
TEST_F(TextboxTest, MouseSelects)
{
    UITextbox box(1, nullptr);
    box.SetFont(L"FONT_TEST", 1.0f);
    box.Resize(20, 10, 300, 30);
    box.SetText(L"hello world", true);
    // Mouse positions are in the same coordinates as the box's rectangle, not relative to it. The
    // text starts at 20 + 4 = 24, so x = 45 is 21 pixels in and falls on character 2. The press
    // also drops the selection that SetText made.
    box.MouseDown(45, 20, 0, 1);
    box.MouseUp(45, 20, 0, 1);
    EXPECT_EQ(box.caret, 2);
    EXPECT_EQ(box.anchor, -1);
    // The anchor is taken from the caret the press left at 2; the drag puts the caret at (95 - 24)
    // / 10, which is 7.
    box.MouseDrag(95, 20);
    EXPECT_EQ(box.anchor, 2);
    EXPECT_EQ(box.caret, 7);
    box.MouseDown(45, 20, 0, 2);
    box.MouseUp(45, 20, 0, 1);
    EXPECT_EQ(box.anchor, 0) << "a double click selects the word";
    EXPECT_EQ(box.caret, 5);
    // The box ends at 20 + 300 = 320, so x = 500 misses it and the caret stays.
    box.MouseDown(500, 20, 0, 1);
    EXPECT_EQ(box.caret, 5) << "presses outside the box are not its own";
}

TEST_F(TextboxTest, CaretBlinksAndScrollsIntoView)
{
    UITextbox box(1, nullptr);
    box.SetFont(L"FONT_TEST", 1.0f);
    box.Resize(0, 0, 60, 30);
    box.Activate();
    for (int i = 0; i < 41; ++i)
        box.Update(20);
    EXPECT_FALSE(box.caretVisible) << "toggles after 41 updates";
    // The count starts again after a toggle: 40 more updates leave the caret hidden, and the 41st
    // shows it.
    for (int i = 0; i < 40; ++i)
        box.Update(20);
    EXPECT_FALSE(box.caretVisible);
    box.Update(20);
    EXPECT_TRUE(box.caretVisible);

    // Ten characters take 100 pixels, but the box shows 60 less a margin of 4 on either side, that
    // is 52. The first shown character must therefore be at least 5, as (10 - 5) * 10 = 50.
    press(box, "abcdefghij");
    EXPECT_GT(box.firstShown, 0);
    EXPECT_LT((box.caret - box.firstShown) * MetricFont::kAdvance, 60 - 8) << "the caret stays in view";
    press(box, "<home>");
    EXPECT_EQ(box.firstShown, 0);
    // Set while the text is already too wide, so the cut takes old characters along with the new
    // k: four take 40 pixels, five would take 50.
    box.maxWidth = 45;
    press(box, "<end> k");
    EXPECT_EQ(box.text, L"abcd") << "cut to the pixel limit";
}

// The selection bar, the text and the selected text over it, each in its
// colour at the box's opacity.
TEST_F(TextboxTest, DrawsSelectionAndText)
{
    RecordingGraphics g;
    UITextbox box(1, nullptr);
    box.Resize(20, 10, 300, 30);
    box.Draw(&g, 1.0f);
    EXPECT_TRUE(g.fills.empty()) << "no font, nothing drawn";

    box.SetFont(L"FONT_TEST", 1.0f);
    box.SetText(L"hello", true);
    box.SetColor(UITextbox::kSelection, Color(0, 0, 255, 255));
    // Opacity scales the alpha and truncates: 255 * 0.5 = 127.5 becomes 127. The bar starts at 20
    // + 4 and is 5 * 10 pixels wide.
    box.Draw(&g, 0.5f);
    ASSERT_EQ(g.fills.size(), 2u);
    EXPECT_EQ(g.fills[0].rect, Rect(20, 10, 300, 30));
    EXPECT_EQ(g.fills[1].rect, Rect(24, 10, 50, 30));
    EXPECT_EQ(g.fills[1].colour, Color(0, 0, 255, 127));
    ASSERT_EQ(g.writes.size(), 2u);
    EXPECT_EQ(g.writes[0].text, L"hello");
    EXPECT_EQ(g.writes[0].colour, Color(0, 0, 0, 127));
    EXPECT_EQ(g.writes[1].text, L"hello");
    EXPECT_EQ(g.writes[1].colour, Color(255, 255, 255, 127));
    EXPECT_EQ(g.writes[1].rect.x, 24);
}
