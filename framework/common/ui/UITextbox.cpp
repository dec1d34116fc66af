/*
 * Edits, scrolls and draws one line of text around three indices into it: the caret, the other end
 * of the selection (the anchor, -1 for none) and the first shown character. Keys and characters
 * meet in ProcessKey, which lets a helper change text and caret, then applies the length and width
 * limits, clamps the caret, scrolls, and asks the listener whether the result may stand. Mouse
 * events set caret and anchor directly through CharIndexAt. Scrolling, hit testing and drawing
 * measure the display text, which is as long as the real one, so the same indices fit both.
 */
#include "framework/common/ui/UITextbox.h"

#include "engine/core/system.h"
#include "engine/window/KEvent.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/ui/ControlSprites.h"

#include <algorithm>
#include <cstdlib>

namespace QVCommon {

namespace {

// Control with a letter arrives as the letter's place in the alphabet: C is 3, V 22, X 24 and Z
// 26.
constexpr wchar_t kCopy = 3;
constexpr wchar_t kPaste = 22;
constexpr wchar_t kCut = 24;
constexpr wchar_t kUndo = 26;
// Keys in this range arrive as characters and stop at KeyDown.
constexpr int kFirstCharacterKey = 65;
constexpr int kLastCharacterKey = 89;
constexpr int kTextMargin = 4;
// The caret and the text keep this far from the box's right edge.
constexpr int kRightMargin = 8;

bool isShift(int key)
{
    return key == K_VK_L_SHIFT || key == K_VK_R_SHIFT;
}

bool isControl(int key)
{
    return key == K_VK_L_CONTROL || key == K_VK_R_CONTROL;
}

} // namespace

UITextbox::~UITextbox()
{
    UnloadControlSprite(font);
}

bool UITextbox::AcceptKey(int key)
{
    return listener ? listener->AcceptKey(id, key) : true;
}

bool UITextbox::AcceptChar(wchar_t character)
{
    return listener ? listener->AcceptChar(id, character) : true;
}

bool UITextbox::CanAddChar(const std::wstring &candidate)
{
    return listener ? listener->CanAddChar(id, candidate) : true;
}

const std::wstring &UITextbox::GetDisplayText()
{
    if (maskCharacter == 0)
        return text;
    // Of the text, the mask reflects only the length, so an edit that keeps the length needs no
    // rebuild.
    if (maskedText.size() != text.size())
        maskedText.assign(text.size(), maskCharacter);
    return maskedText;
}

void UITextbox::SetColor(int index, const Color &colour)
{
    if (index >= 0 && index < kColourCount)
        colors[index] = colour;
}

void UITextbox::SetFont(const std::wstring &fontId, float textScale)
{
    font = GetControlFont(fontId);
    scale = textScale;
}

void UITextbox::SetText(const std::wstring &newText, bool resetScroll)
{
    text = newText;
    caret = static_cast<int>(text.size());
    // Anchor 0 with the caret at the end selects everything. For an empty text both are 0, which
    // the selection tests treat as nothing selected.
    anchor = 0;
    // A reset shows the text from its start, even if the caret at its end is then out of view
    // until the next UpdateScroll.
    if (resetScroll)
        firstShown = 0;
    else
        UpdateScroll(true);
}

void UITextbox::Resize(int newX, int newY, int newWidth, int newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    UpdateScroll(false);
}

void UITextbox::Activate()
{
    caretVisible = true;
    blinkCounter = 0;
}

bool UITextbox::Contains(int px, int py)
{
    return px >= x && px <= x + width && py >= y && py <= y + height;
}

int UITextbox::GetTextX()
{
    if (alignment == 0)
        return kTextMargin;
    if (!font || (alignment != 1 && alignment != 2))
        return 0;
    // In a box 100 wide, a text of 40 pixels starts at 58 when right-aligned and at 29 when
    // centred.
    const int textWidth = font->GetStringWidth(GetDisplayText());
    return alignment == 2 ? (width - textWidth - 2) / 2 : width - textWidth - 2;
}

// Decides where word selection and control jumps stop. 192 to 255 is the accented part of Latin-1;
// an apostrophe or hyphen splits a word.
bool UITextbox::IsWordChar(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_' ||
           (c >= 192 && c <= 255);
}

float UITextbox::PrefixWidth(const std::wstring &shown, int count)
{
    if (!font || count <= 0)
        return 0.0f;
    const size_t length = std::min(static_cast<size_t>(count), shown.size());
    return static_cast<float>(font->GetStringWidth(shown.substr(0, length))) * scale;
}

int UITextbox::OffsetOf(const std::wstring &shown, int index)
{
    const int offset = static_cast<int>(PrefixWidth(shown, index) - PrefixWidth(shown, firstShown));
    // Pins indices outside the view to its edges: in a box 100 wide the result stays within 0 to
    // 92, and an index left of the first shown character gives 0.
    return std::max(0, std::min(offset, width - kRightMargin));
}

void UITextbox::UpdateScroll(bool big)
{
    const int step = big ? 10 : 1;
    // Needs a caret of at least 0, or this loop would not end. With the caret at 12 and the view
    // at 25, big steps go to 15, then 5.
    while (caret < firstShown)
        firstShown = std::max(firstShown - step, 0);
    if (!font)
        return;
    const std::wstring &shown = GetDisplayText();
    const int last = static_cast<int>(shown.size()) - 1;
    // Scrolls right until the caret is inside the right margin. At widths below 9 the limit is 0
    // or less, which even a caret at the view's start would exceed, hence the width test.
    while (width >= 9 && static_cast<int>(PrefixWidth(shown, caret) - PrefixWidth(shown, firstShown)) >=
                             width - kRightMargin) {
        const int next = std::min(firstShown + step, last);
        // The step is capped at the last character, so no progress means the end is reached. An
        // empty text has last -1 and leaves here at once.
        if (next <= firstShown)
            break;
        firstShown = next;
    }
    // Once the whole text fits, for example after deletions, no part of it may stay scrolled off
    // to the left.
    if (PrefixWidth(shown, static_cast<int>(shown.size())) < static_cast<float>(width - kRightMargin))
        firstShown = 0;
}

void UITextbox::FitText()
{
    if (maxWidth <= 0 || !font)
        return;
    // Drops characters from the end, wherever the caret is, and leaves the caret alone; ProcessKey
    // clamps it afterwards.
    while (!text.empty() && TruncateToInt(static_cast<float>(font->GetStringWidth(text)) * scale) > maxWidth)
        text.pop_back();
}

int UITextbox::CharIndexAt(int px, int)
{
    const int lx = px - x + GetTextX() - kTextMargin;
    const std::wstring &shown = GetDisplayText();
    // substr throws when its start lies past the end, so the start is capped at the text's length.
    const std::wstring visible = shown.substr(static_cast<size_t>(std::min<int>(firstShown, shown.size())));
    int index = 0;
    for (int i = firstShown; i < static_cast<int>(shown.size()); ++i) {
        const int before = static_cast<int>(PrefixWidth(visible, i - firstShown));
        const int after = static_cast<int>(PrefixWidth(visible, i + 1 - firstShown));
        // The caret goes after each character whose middle lies at least 5 pixels left of the
        // point. With characters 10 wide and no scroll the thresholds are 10, 20, 30, so lx 22
        // gives index 2.
        if (lx >= (after + before) / 2 + 5)
            index = i + 1;
    }
    return index;
}

void UITextbox::SelectWord()
{
    const int length = static_cast<int>(text.size());
    if (caret >= length)
        return;
    // The anchor runs back to the word's start and the caret on to its last character, then one
    // past it. In "ab cd" with the caret at 3, the anchor stays at 3 and the caret ends at 5,
    // selecting "cd".
    anchor = caret;
    while (anchor > 0 && IsWordChar(text[static_cast<size_t>(anchor) - 1]))
        --anchor;
    while (caret + 1 < length && IsWordChar(text[static_cast<size_t>(caret) + 1]))
        ++caret;
    if (caret < length)
        ++caret;
}

void UITextbox::MouseDown(int px, int py, int, int clicks)
{
    if (!Contains(px, py))
        return;
    anchor = -1;
    caret = CharIndexAt(px, py);
    if (clicks > 1) {
        wordSelectPending = true;
        SelectWord();
    }
    UpdateScroll(false);
}

void UITextbox::MouseUp(int px, int py, int, int)
{
    if (!Contains(px, py))
        return;
    if (anchor == caret)
        anchor = -1;
    // The release that ends a double click selects the word again at the release point, replacing
    // what a drag in between made of the selection.
    if (wordSelectPending) {
        anchor = -1;
        caret = CharIndexAt(px, py);
        wordSelectPending = false;
        SelectWord();
    }
}

void UITextbox::MouseDrag(int px, int py)
{
    // The first drag step fixes the anchor where the press put the caret; later steps move only
    // the caret.
    if (anchor == -1)
        anchor = caret;
    caret = CharIndexAt(px, py);
    UpdateScroll(false);
}

void UITextbox::KeyDown(int key)
{
    // Shift and control are recorded before the listener is asked, so a refused key cannot leave
    // these flags out of date.
    if (isShift(key))
        shiftHeld = true;
    if (isControl(key))
        controlHeld = true;
    if (key >= kFirstCharacterKey && key <= kLastCharacterKey)
        return;
    if (AcceptKey(key))
        ProcessKey(key, 0);
}

void UITextbox::KeyUp(int key)
{
    if (isShift(key))
        shiftHeld = false;
    if (isControl(key))
        controlHeld = false;
}

void UITextbox::KeyChar(wchar_t character)
{
    if (AcceptChar(character))
        ProcessKey(K_VK_NONE, character);
}

std::wstring UITextbox::PasteText()
{
    std::wstring pasted;
    for (wchar_t c : clipboard) {
        if (c == L'\r' || c == L'\n')
            break;
        // Without a font nothing can be pasted. Characters of zero width are dropped before the
        // listener is asked about them.
        if (font && font->GetCharWidth(c) != 0 && AcceptChar(c))
            pasted += c;
    }
    return pasted;
}

// With control, skips back over separators and then over the word before them: in "one two" the
// caret goes from 7 to 4, then to 0. A plain left key with a selection goes to its low end instead
// of moving one step. The single step may give -1, which ProcessKey clamps.
void UITextbox::MoveCaretLeft(bool selection, int low)
{
    if (controlHeld) {
        while (caret > 0 && !IsWordChar(text[static_cast<size_t>(caret) - 1]))
            --caret;
        while (caret > 0 && IsWordChar(text[static_cast<size_t>(caret) - 1]))
            --caret;
    } else if (shiftHeld || !selection) {
        --caret;
    } else {
        caret = low;
    }
}

void UITextbox::MoveCaretRight(bool selection, int high)
{
    const int length = static_cast<int>(text.size());
    if (controlHeld) {
        while (caret < length && IsWordChar(text[static_cast<size_t>(caret)]))
            ++caret;
        while (caret < length && !IsWordChar(text[static_cast<size_t>(caret)]))
            ++caret;
    }
    if (shiftHeld || !selection)
        ++caret;
    else
        caret = high;
}

// Returns whether this edit starts a new undo step; removing a selection does.
bool UITextbox::DeleteKey(bool backspace, bool selection, int low, int high)
{
    if (text.empty())
        return false;
    if (selection) {
        text.erase(static_cast<size_t>(low), static_cast<size_t>(high - low));
        caret = low;
        return true;
    }
    bool edited = false;
    if (backspace) {
        if (caret > 0)
            text.erase(static_cast<size_t>(caret) - 1, 1);
        // Sees whether this backspace continues a run. At caret 5 it stores 3 and moves to 4; the
        // next one finds 4 equal to 3 + 1 and stays in the same undo step.
        edited = caret != lastEditPosition + 1;
        lastEditPosition = caret - 2;
        --caret;
        anchor = -1;
    } else {
        if (caret < static_cast<int>(text.size()))
            text.erase(static_cast<size_t>(caret), 1);
        // Delete leaves the caret in place, so a run is recognised by an unchanged position.
        edited = caret != lastEditPosition;
        lastEditPosition = caret;
    }
    return edited;
}

void UITextbox::TypeCharacter(wchar_t character, bool selection, int low, int high, bool &edited,
                              bool &clearSelection)
{
    const bool drawable = font && font->GetStringWidth(std::wstring(1, character)) >= 1;
    // Keys that ProcessKey has no case for also end here, with character 0. Keeping the selection
    // makes them, and refused characters, change nothing.
    if (character < 32 || !drawable || !AcceptChar(character)) {
        clearSelection = false;
        return;
    }
    if (selection) {
        text.erase(static_cast<size_t>(low), static_cast<size_t>(high - low));
        caret = low;
        edited = true;
    } else {
        // Typing at 5 stores 5, so the next character at 6 continues the run, while one typed
        // elsewhere starts a new undo step.
        edited = caret != lastEditPosition + 1;
        lastEditPosition = caret;
    }
    text.insert(static_cast<size_t>(caret), 1, character);
    ++caret;
    anchor = -1;
    UpdateScroll(false);
}

void UITextbox::ProcessKey(int key, wchar_t character)
{
    // Pressing a modifier alone must not count as a key, or it would disturb the selection.
    if (isShift(key) || isControl(key))
        return;
    // The selection starts at the caret's position before the move. If the key does not move the
    // caret, the anchor is dropped again below.
    if (shiftHeld && anchor == -1)
        anchor = caret;
    const std::wstring oldText = text;
    const int oldCaret = caret;
    const int oldAnchor = anchor;
    bool clearSelection = !shiftHeld;
    bool edited = false;
    const bool selection = anchor != -1 && anchor != caret;
    // Without an anchor low is -1, so low and high may be used only when selection is true.
    const int low = std::min(caret, anchor);
    const int high = std::max(caret, anchor);

    if ((character == kCopy || character == kCut) && selection) {
        // Taken from the display text, so a masked box copies mask characters and not what was
        // typed.
        clipboard = GetDisplayText().substr(static_cast<size_t>(low), static_cast<size_t>(high - low));
        setClipboardText(clipboard);
        if (character == kCut) {
            text.erase(static_cast<size_t>(low), static_cast<size_t>(high - low));
            caret = low;
            anchor = -1;
            edited = true;
        } else {
            clearSelection = false;
        }
    } else if (character == kCopy || character == kCut) {
        // Nothing is selected: nothing to copy.
    } else if (character == kPaste) {
        // The box's own copy serves when the system clipboard yields no text.
        const std::wstring system = getClipboardText();
        if (!system.empty())
            clipboard = system;
        if (!clipboard.empty()) {
            const std::wstring pasted = PasteText();
            if (selection) {
                text.erase(static_cast<size_t>(low), static_cast<size_t>(high - low));
                caret = low;
            }
            text.insert(static_cast<size_t>(caret), pasted);
            caret += static_cast<int>(pasted.size());
            anchor = -1;
            edited = true;
        }
    } else if (character == kUndo) {
        // Swapping instead of copying makes the next undo a redo. As edited stays false, the
        // snapshot is not overwritten below.
        std::swap(text, undoText);
        std::swap(caret, undoCaret);
        std::swap(anchor, undoAnchor);
        clearSelection = false;
    } else {
        switch (key) {
        case K_VK_LEFT:
            MoveCaretLeft(selection, low);
            break;
        case K_VK_RIGHT:
            MoveCaretRight(selection, high);
            break;
        case K_VK_RETURN:
            // The steps after the switch still run when the listener returns, so the box must
            // outlive this call, and a selection set during it is dropped unless shift is held.
            if (listener)
                listener->OnTextEntered(id, text);
            break;
        case K_VK_BACK:
        case K_VK_DELETE:
            edited = DeleteKey(key == K_VK_BACK, selection, low, high);
            break;
        case K_VK_END:
            caret = static_cast<int>(text.size());
            break;
        case K_VK_HOME:
            caret = 0;
            break;
        default:
            TypeCharacter(character, selection, low, high, edited, clearSelection);
            break;
        }
    }

    // Cuts at the end, not at the caret: with a limit of 5, typing X at 2 in "abcde" gives
    // "abXcd".
    if (maxLength >= 0 && static_cast<int>(text.size()) > maxLength)
        text.resize(static_cast<size_t>(maxLength));
    FitText();
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    // A moved caret starts a fresh blink period, so it stays visible while it travels.
    if (caret != oldCaret) {
        blinkCounter = 0;
        caretVisible = true;
    }
    UpdateScroll(true);
    if (clearSelection || anchor == caret)
        anchor = -1;
    // Asked last, so the listener judges the text after all limits. It is asked even when only the
    // caret moved.
    if (!CanAddChar(text)) {
        text = oldText;
        caret = oldCaret;
        anchor = oldAnchor;
    } else if (edited) {
        // Stores the state before the edit, and only at the start of a run, so one undo takes back
        // the whole run.
        undoText = oldText;
        undoCaret = oldCaret;
        undoAnchor = oldAnchor;
    }
}

void UITextbox::Update(int)
{
    if (!blinkEnabled)
        return;
    // With a period of 40 the caret toggles on the 41st update.
    if (++blinkCounter > blinkPeriod) {
        blinkCounter = 0;
        caretVisible = !caretVisible;
    }
}

void UITextbox::DrawPart(Graphics *g, const std::wstring &part, int left, const Color &colour)
{
    const int lineHeight = font->GetLineHeight();
    // The width of an underscore is added as slack to the measured text. The caller must have
    // checked the font.
    const int partWidth =
        TruncateToInt(static_cast<float>(font->GetStringWidth(part) + font->GetStringWidth(L"_")) * scale);
    const Rect rect(left, y + height / 2 - lineHeight / 2, partWidth,
                    TruncateToInt(static_cast<float>(lineHeight) * scale + 0.5f) + 1);
    g->SetColor(colour);
    font->DrawTextInRect(g, rect, part, -1, -1, -1, scale, true, true);
}

void UITextbox::Draw(Graphics *g, float opacity)
{
    if (!g || !font)
        return;
    Color shown[kColourCount];
    for (int i = 0; i < kColourCount; ++i) {
        shown[i] = colors[i];
        shown[i].a = static_cast<int>(static_cast<float>(colors[i].a) * opacity);
    }
    const int textX = GetTextX();
    const std::wstring display = GetDisplayText();
    g->SetColor(shown[kBackground]);
    g->FillRect(x, y, width, height);

    const bool selection = anchor != -1 && anchor != caret;
    const int caretX = OffsetOf(display, caret);
    const int anchorX = selection ? OffsetOf(display, anchor) : caretX;
    // Selection and caret are one bar. With caret 10 and anchor 40 it spans 8 to 42; with the two
    // swapped, 10 to 42. Without a selection only the 2-pixel caret remains, or nothing while it
    // is blinked off.
    int barLeft = std::min(caretX, anchorX) + textX;
    int barWidth = std::abs(anchorX - caretX);
    if (caretVisible) {
        barWidth += 2;
        if (caretX < anchorX)
            barLeft -= 2;
    }
    if (barWidth >= 1) {
        g->SetColor(shown[kSelection]);
        g->FillRect(x + barLeft, y, barWidth, height);
    }

    const size_t first = std::min(static_cast<size_t>(firstShown), display.size());
    DrawPart(g, display.substr(first), x + textX, shown[kText]);
    if (anchor >= 0) {
        // Draws the selected part again over the plain text. An anchor scrolled off to the left is
        // moved to the first shown character: with the view at 5, anchor 2 and caret 9, four
        // characters from 5 are drawn.
        const int from = std::max(firstShown, anchor);
        const size_t start = std::min(static_cast<size_t>(std::min(from, caret)), display.size());
        const size_t count = static_cast<size_t>(std::abs(caret - from));
        DrawPart(g, display.substr(start, count), x + textX + std::min(anchorX, caretX), shown[kSelectedText]);
    }
}

} // namespace QVCommon
