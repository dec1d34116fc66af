// The drawing context's text operations: single lines with colour tags,
// fitting and clipping, and multi-line text laid out by the engine face or
// wrapped by the framework's own rules.
#include "framework/common/graphics/Graphics.h"

#include "engine/text/KTextFace.h"
#include "engine/text/text_encoding.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/media/QvFontDidor.h"
#include "framework/common/util/string_helpers.h"

namespace QVCommon {

namespace {

// Wide text reaches the faces as 32-bit code points.
constexpr int kWideText = K_ENCODING_UTF32;
// A colour tag: a caret, six hexadecimal digits and one character more.
constexpr int kTagLength = 8;

int HexDigit(wchar_t c)
{
    // Any character that is not a hexadecimal digit counts as 0, so a malformed tag still yields a
    // colour instead of failing.
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return 0;
}

// The colour of the tag at index (a caret with at least eight characters
// from it): "^oldclr^" gives the colour the text began with.
int TagColor(const std::wstring &text, size_t index, int startColor)
{
    // The letter o is no hexadecimal digit, so it cannot begin a colour value. A tag that starts
    // with it but does not spell the keyword gives black.
    if (text[index + 1] == L'o')
        return text.compare(index + 1, 6, L"oldclr") == 0 ? startColor : 0;
    int value = 0;
    // Each digit pushes the earlier ones up four bits: "^FF8000^" becomes 0xFF8000, which is red
    // 255, green 128 and blue 0. The closing character is not checked.
    for (size_t k = 1; k <= 6; ++k)
        value = (value << 4) | HexDigit(text[index + k]);
    return value;
}

int Scaled(int width, float scale)
{
    // Adding one half before truncating rounds a width to the nearest pixel: 7 at scale 0.5 is 3.5
    // and becomes 4.
    return TruncateToInt(static_cast<float>(width) * scale + 0.5f);
}

} // namespace

int Graphics::PackedColor() const
{
    // Alpha is shifted as unsigned because 255 << 24 does not fit a signed int. Opaque red packs
    // to 0xFFFF0000, and opaque white to -1, the value WriteString takes for "use the current
    // colour".
    return static_cast<int>((static_cast<unsigned>(color.a) << 24) | ((color.r & 0xFF) << 16) |
                            ((color.g & 0xFF) << 8) | (color.b & 0xFF));
}

// Loads the current colour and alpha mode into the face and returns it, or null when the font
// yields no face. The face keeps what it was given, so this has to run again after a colour change
// and before the next drawing.
KTextFace *Graphics::PrepareText()
{
    QvFontDidor *didor = ToFontDidor(font);
    KTextFace *face = didor ? didor->GetTextFace() : nullptr;
    if (!face)
        return nullptr;
    PrepareTarget();
    face->setBlitColor(EngineChannel(color.r), EngineChannel(color.g), EngineChannel(color.b), EngineChannel(color.a));
    face->setAlphaMode(drawMode == 1 ? 0 : 1);
    return face;
}

void Graphics::DrawString(const std::wstring &text, int x, int y, float scale)
{
    if (!font || text.empty())
        return;
    KTextFace *face = PrepareText();
    if (!face)
        return;
    // DrawString prepares the face on every call, which lets WriteString change the colour between
    // two segments of one line. The translation keeps its fraction here.
    face->drawStringF(text.c_str(), static_cast<float>(x) + translateX, static_cast<float>(y) + translateY, 0.0f, scale,
                      kWideText);
}

// Text wider than a positive width is scaled down to fit; a width of 0 or less turns shrinking
// off. Align 0 centres, 1 sets the text to the right, and other values leave it at x.
void Graphics::DrawStringFitted(const std::wstring &text, int x, int y, int width, int align)
{
    if (!font)
        return;
    const int textWidth = font->StringWidth(text);
    if (width > 0 && width < textWidth) {
        // The extra 8 leaves a small margin. Text 192 wide in a width of 100 gets ratio 100 / 200
        // = 0.5 and shrinks to 96, so centring moves it by 2. With a baseline of 20 it also drops
        // by 20 * 0.5 * 0.75, cut to 7, so that the smaller text does not hang at the top of the
        // line.
        const float ratio = static_cast<float>(width) / static_cast<float>(textWidth + 8);
        const int shrunk = static_cast<int>(static_cast<float>(textWidth) * ratio);
        const int offset = align == 0 ? (width - shrunk) / 2 : align == 1 ? width - shrunk : 0;
        const int drop = static_cast<int>(static_cast<float>(font->GetBaseline()) * (1.0f - ratio) * 0.75f);
        DrawString(text, x + offset, y + drop, ratio);
        return;
    }
    const int offset = align == 0 ? (width - textWidth) / 2 : align == 1 ? width - textWidth : 0;
    DrawString(text, x + offset, y, 1.0f);
}

// Colour tags are switched on for this call only. The colour argument is what "^oldclr^" returns
// to; the text itself starts in the context's current colour.
int Graphics::DrawStringColored(const std::wstring &text, int x, int y, int colour)
{
    const bool tags = colorTagsEnabled;
    colorTagsEnabled = true;
    const int width = WriteString(text, x, y, 0, -1, true, 0, -1, colour, 1.0f);
    colorTagsEnabled = tags;
    return width;
}

void Graphics::DrawStringClipped(const std::wstring &text, int x, int y)
{
    if (!font || text.empty())
        return;
    // TrueType fonts have no ascent value: their line is as high as the face.
    const int lineHeight = font->GetBaseline() > 0 ? font->GetBaseline() : font->GetHeight();
    // The box is in screen coordinates, so the translation is added before it is cut by the clip.
    // Its right and bottom edges are the limits handed to the face.
    const Rect box = Rect::Intersect(
        Rect(x + TruncateToInt(translateX), y + TruncateToInt(translateY), font->StringWidth(text), lineHeight), clip);
    KTextFace *face = PrepareText();
    if (!face)
        return;
    face->drawStringWithCallbackF(text.c_str(), static_cast<float>(x) + translateX, static_cast<float>(y) + translateY,
                                  static_cast<float>(box.x + box.width), static_cast<float>(box.y + box.height), 0.0f,
                                  0.0f, 0.0f, -1, nullptr, nullptr, kWideText);
}

// Collects plain characters into a segment and, at each tag, writes the segment, changes the
// colour and goes on to its right. The result is the width in pixels without the tags; with draw
// false the same walk only measures. A negative length means up to the end of the text.
int Graphics::WriteString(const std::wstring &text, int x, int y, int width, int justify, bool draw, int start,
                          int length, int colour, float scale)
{
    if (!font)
        return 0;
    PrepareTarget();
    if (colour == -1)
        colour = PackedColor();
    // Justified text needs its width before the first segment is placed. The measuring call passes
    // draw false and so skips this branch, which keeps the recursion one level deep. With width
    // 100 and a measured 60, centring adds 20 to x and right alignment adds 40.
    if (draw && (justify == 0 || justify == 1)) {
        const int measured = WriteString(text, x, y, width, justify, false, start, length, colour, scale);
        x += justify == 0 ? (width - measured) / 2 : width - measured;
    }
    const int size = static_cast<int>(text.size());
    const int from = std::clamp(start, 0, size);
    // Comparing length with what remains, instead of adding first, avoids overflow for a huge
    // length. With size 10, start 4 and length 20, the end is 10.
    const int end = length < 0 || length > size - from ? size : from + length;

    std::wstring segment;
    int offset = 0;
    for (int i = from; i < end;) {
        const wchar_t c = text[static_cast<size_t>(i)];
        if (c == L'^' && i + 1 < end && text[static_cast<size_t>(i) + 1] == L'^') {
            segment += L'^';
            i += 2;
            continue;
        }
        if (c != L'^') {
            segment += c;
            ++i;
            continue;
        }
        // A tag cut short by the end drops the rest of the text.
        if (i > end - kTagLength)
            break;
        const int tag = TagColor(text, static_cast<size_t>(i), colour);
        if (draw)
            DrawString(segment, x + offset, y, scale);
        // The segment before the tag has to be drawn first, while the old colour is still set.
        // With tags disabled they are still removed from the text but change nothing. A tag
        // carries no alpha, so the current one is kept.
        if (draw && colorTagsEnabled)
            SetColor(Color((tag >> 16) & 0xFF, (tag >> 8) & 0xFF, tag & 0xFF, color.a));
        // Each segment is rounded on its own in both passes, so the measured width matches the
        // offsets used for drawing.
        offset += Scaled(font->StringWidth(segment), scale);
        segment.clear();
        i += kTagLength;
    }
    if (draw)
        DrawString(segment, x + offset, y, scale);
    return offset + Scaled(font->StringWidth(segment), scale);
}

int Graphics::DrawStringInRect(const std::wstring &text, int x, int y, int width, int lineSpacing, int align, bool draw)
{
    QvFontDidor *didor = ToFontDidor(font);
    KTextFace *face = didor ? didor->GetTextFace() : nullptr;
    if (!face)
        return 0;
    const float previousSpacing = face->getLineSpacing();
    // The spacing is a setting of the face, so the old value is kept and restored below; otherwise
    // it would carry over to later text. A lineSpacing of -1 takes the font's baseline.
    face->setLineSpacing(static_cast<float>(lineSpacing == -1 ? font->GetBaseline() : lineSpacing));
    PrepareText();
    const int alignment = align == 0 ? K_TEXT_ALIGN_CENTER : align == 1 ? K_TEXT_ALIGN_RIGHT : K_TEXT_ALIGN_LEFT;
    const int height = face->getMultilineHeight(text.c_str(), x, x + width, y, alignment, 0.0f, -1.0f);
    if (draw) {
        // The block is measured without the translation and drawn with it cut to whole pixels.
        const int tx = TruncateToInt(translateX);
        const int ty = TruncateToInt(translateY);
        face->drawMultiline(text.c_str(), x + tx, x + width + tx, y + ty, alignment, 0.0f, -1.0f);
    }
    face->setLineSpacing(previousSpacing);
    return height + font->GetBaseline();
}

// Shortens the text by whole words from its end until it fits the height of the rectangle, then
// draws or measures what is left. A height of 0 or less means no limit.
int Graphics::WriteWordWrapped(const Rect &rect, const std::wstring &text, int lineSpacing, int align, bool draw)
{
    if (!font || rect.width == 0)
        return 0;
    PrepareTarget();
    std::wstring fitting = text;
    if (rect.height > 0 && MeasureStringInRectR(fitting, rect, lineSpacing, align) > rect.height) {
        std::vector<std::wstring> words = SplitString(text, L"");
        while (!words.empty() && MeasureStringInRectR(fitting, rect, lineSpacing, align) > rect.height) {
            // Removes the last word and one character more for its separator. The min stops the
            // unsigned size from wrapping below zero when fewer characters remain. The loop also
            // ends when the words run out, even if the rest is still too high.
            fitting.resize(fitting.size() - std::min(fitting.size(), words.back().size() + 1));
            words.pop_back();
        }
    }
    return DrawStringInRect(fitting, rect.x, rect.y, rect.width, lineSpacing, align, draw);
}

int Graphics::WrappedCharWidth(wchar_t c)
{
    // TrueType fonts know no widths of single characters: the face measures them.
    const int width = font->CharWidth(c);
    // The result is never negative, so the running line width cannot shrink while wrapping.
    return width >= 0 ? width : std::max(0, font->StringWidth(std::wstring(1, c)));
}

// Adds up character widths until a line overflows, then breaks at the last space or newline, or
// inside the word if there is none. The result is the height: three lines of 20 with a descent of
// 4 give 64. With singleLine set nothing is wrapped.
int Graphics::WriteWordWrappedColored(const Rect &rect, const std::wstring &text, int lineHeight, int justify,
                                      bool draw, float scale, bool singleLine)
{
    if (!font)
        return 0;
    const Color saved = color;
    int colour = PackedColor();
    // Opaque white would read as -1, the current colour.
    if ((static_cast<unsigned>(colour) >> 24) == 0xFF)
        colour &= 0x00FFFFFF;
    if (lineHeight == -1)
        lineHeight = Scaled(font->GetLineSpacing(), scale);
    const int descent = Scaled(font->GetDescent(), scale);
    if (singleLine) {
        WriteString(text, rect.x, rect.y, rect.width, justify, draw, 0, -1, colour, scale);
        return lineHeight + descent;
    }

    const int size = static_cast<int>(text.size());
    int yOffset = 0;
    // Writes [from, from + count) as one line; false ends the walk.
    auto writeLine = [&](int from, int count) {
        count = std::min(count, size - from);
        bool goOn = true;
        // A tag's colour stays in the context after WriteString, so the next line goes on in it.
        // An empty line skips the call but still takes its height.
        if (count > 0)
            goOn =
                WriteString(text, rect.x, rect.y + yOffset, rect.width, justify, draw, from, count, colour, scale) >= 0;
        yOffset += lineHeight;
        return goOn;
    };

    int lineStart = 0;
    int lineWidth = 0;
    int lastBreak = -1;
    bool ended = false;
    for (int i = 0; i < size && !ended;) {
        const wchar_t c = text[static_cast<size_t>(i)];
        int step = 1;
        if (c == L'^' && i + 1 < size) {
            if (text[static_cast<size_t>(i) + 1] != L'^') {
                i += kTagLength; // a tag takes no room
                continue;
            }
            step = 2; // "^^" is one caret
        }
        if (c == L' ')
            lastBreak = i;
        if (c == L'\n') {
            lastBreak = i;
            // Pushing the width past the limit forces the break below at once, with the newline
            // itself as the break position.
            lineWidth = rect.width + 1;
        }
        lineWidth += Scaled(WrappedCharWidth(c), scale);
        if (lineWidth <= rect.width) {
            i += step;
            continue;
        }
        int next;
        if (lastBreak < 0) {
            // The character that overflowed starts the next line. Taking at least one character
            // keeps the loop moving when the rectangle is narrower than a single character.
            next = std::max(i, lineStart + 1);
            ended = !writeLine(lineStart, next - lineStart);
        } else {
            ended = !writeLine(lineStart, lastBreak - lineStart);
            next = lastBreak + 1;
            // Spaces after a break at a space are swallowed, while those after a newline stay as
            // indentation.
            if (text[static_cast<size_t>(lastBreak)] != L'\n')
                while (next < size && text[static_cast<size_t>(next)] == L' ')
                    ++next;
        }
        // The walk goes back to the start of the new line and measures the characters after the
        // break again. With width 50 and 10 for each character, "abc def" overflows at "e", writes
        // "abc" and resumes at "d".
        lineStart = i = next;
        lastBreak = -1;
        lineWidth = 0;
    }
    // The loop writes only lines that overflowed or ended in a newline, so the remainder is
    // written here. A final newline counts as one more empty line: "a\n" is two lines high.
    if (!ended) {
        if (lineStart < size)
            writeLine(lineStart, size - lineStart);
        else if (size > 0 && text.back() == L'\n')
            yOffset += lineHeight;
    }
    // Undoes the colour changes that the tags made.
    color = saved;
    return yOffset + descent;
}

int Graphics::MeasureStringInRectXY(const std::wstring &text, int width, int lineSpacing, int align)
{
    // Measuring runs the drawing routine with draw off, so both use the same spacing and alignment
    // rules.
    return DrawStringInRect(text, 0, 0, width, lineSpacing, align, false);
}

int Graphics::MeasureStringInRectR(const std::wstring &text, const Rect &rect, int lineSpacing, int align)
{
    return DrawStringInRect(text, rect.x, rect.y, rect.width, lineSpacing, align, false);
}

} // namespace QVCommon
