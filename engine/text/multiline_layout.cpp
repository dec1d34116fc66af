/*
 * Splits text into paragraphs at line feeds and into lines that fit a box, then measures, draws or
 * hit-tests them in a single walk from top to bottom. For each line breakLine, justify, placeLine
 * and doWork must run in that order, as each builds on the line text, spacing or position left by
 * the ones before. All kinds of work share the same line breaking, so a hit test sees the lines
 * that were drawn. The walk changes the face's word spacing and leaves it at 0.
 */
#include "engine/text/multiline_layout.h"

#include "engine/core/truncate_to_int.h"
#include "engine/text/text_encoding.h"
#include "engine/text/text_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kParagraphCapacity = 4094;
constexpr int32_t kLineFeed = 10;

// Scripts written without spaces (CJK and the like) switch a paragraph to
// breaking between any two characters.
bool breaksAnywhere(int32_t code)
{
    return code >= 0x1000 && code <= 0xFFFF && code != kCodeByteOrderMark;
}

struct Paragraph {
    std::vector<int32_t> codes;
    int charBase = 0;      // characters of the text read before the paragraph
    bool lastOfText = true;
};

// Reads the next paragraph (up to a line feed or the end) from position.
// Control characters and byte-order marks are dropped; characters past the
// buffer's capacity too.
void readParagraph(const void *text, int encoding, long &position, int &charsRead, Paragraph &paragraph)
{
    paragraph.codes.clear();
    paragraph.charBase = charsRead;
    paragraph.lastOfText = true;
    if (!text)
        return;
    for (;;) {
        const int code = decodeCharacter(encoding, text, position, true);
        if (code == 0)
            return;
        // The line feed is counted too: in ab, line feed, cd the second paragraph gets charBase 3,
        // so its indexes continue those of the whole text.
        ++charsRead;
        if (code == kLineFeed) {
            paragraph.lastOfText = false;
            return;
        }
        if (code < 32 || code == kCodeByteOrderMark)
            continue;
        if (static_cast<int>(paragraph.codes.size()) < kParagraphCapacity)
            paragraph.codes.push_back(code);
    }
}

class Layout {
public:
    // The request is held by reference and must outlive the layout. m_y starts at the box's top
    // and is the top of the current line from then on.
    Layout(KTextFace &face, const KMultilineRequest &request)
        : m_face(face), m_request(request), m_width(request.x2 - request.x1),
          m_lineHeight(request.lineHeight < 0 ? static_cast<float>(face.getHeight()) : request.lineHeight),
          m_lineSpacing(face.getLineSpacing()), m_y(request.y1)
    {
    }

    KMultilineResult run(const void *text)
    {
        long position = 0;
        int charsRead = 0;
        do {
            readParagraph(text, m_request.encoding, position, charsRead, m_paragraph);
            if (layoutParagraph())
                break;
        } while (!m_paragraph.lastOfText);
        // Justified lines leave their word spacing in the face; it is set to 0 here, not to the
        // value it had before the call.
        m_face.setWordSpacing(0);
        // The line spacing stands only between lines, so the one added after the last is taken
        // off. The result is a bottom coordinate that includes y1: two lines of 20 with spacing 4
        // from y1 = 10 give 58 - 4 = 54.
        if (m_request.work == KMultilineWork::widestLine)
            m_result.value = m_widest;
        else
            m_result.value = m_y - m_lineSpacing;
        return m_result;
    }

private:
    struct Line {
        int start = 0, end = 0; // characters [start, end) of the paragraph
        int next = 0;           // where the following line starts
        float spacing = 0;      // the request's spacing plus any letter justification
        float wordSpacing = 0;
        float x = 0;
    };

    int paragraphLength() const { return static_cast<int>(m_paragraph.codes.size()); }
    int32_t at(int i) const { return m_paragraph.codes[i]; }

    // Lays out one paragraph; true when the work is finished (a hit test found its line).
    bool layoutParagraph()
    {
        // Set anew for each paragraph, because findBreak may have switched it on for the previous
        // one.
        m_breakAnywhere = m_request.alignment == K_TEXT_ALIGN_JUSTIFY_LETTERS ||
                          m_request.alignment == K_TEXT_ALIGN_JUSTIFY_LETTERS_RAW;
        int start = 0;
        // Runs at least once, so an empty paragraph takes up one line. Null text therefore
        // measures as one line, and a line feed at the end of the text adds an empty one.
        do {
            Line line = breakLine(start);
            justify(line);
            placeLine(line);
            if (doWork(line))
                return true;
            m_y += m_lineHeight + m_lineSpacing;
            start = line.next;
        } while (start < paragraphLength());
        return false;
    }

    // Adds up widths until they exceed the box and returns the last place to break seen by then.
    // Breaking anywhere, with letters 10 wide, no offset and a box of 50, the sixth letter brings
    // w to 60 and the line ends before it, at 5. A space that itself overflows still serves as the
    // break.
    int findBreak(int start)
    {
        // The first character's offset is taken off, so it does not use up room in the line.
        float w = start < paragraphLength() ? -m_face.getCharOffset(at(start)) : 0.0f;
        int candidate = -1;
        int j = start;
        for (; j < paragraphLength(); ++j) {
            if (w > m_width)
                break;
            const int32_t c = at(j);
            if (c == kCodeSpace || m_breakAnywhere)
                candidate = j;
            w += m_face.getCharWidth(c, m_request.spacing);
            // Takes effect from the next character on, and holds for the later lines of the
            // paragraph as well.
            if (breaksAnywhere(c))
                m_breakAnywhere = true;
        }
        // The last character's width is added after the loop's final test, so the total is tested
        // once more here.
        if (j == paragraphLength() && w <= m_width)
            return paragraphLength();
        return candidate >= 0 ? candidate : paragraphLength();
    }

    // Spaces around a break belong to neither line: for ab, two spaces, cd and a break at 3, end
    // goes back to 2 and next goes on to 4. The raw alignment keeps them, so both stay at the
    // break.
    void trimAt(Line &line, int breakAt) const
    {
        line.end = breakAt;
        line.next = breakAt;
        if (m_request.alignment == K_TEXT_ALIGN_JUSTIFY_LETTERS_RAW)
            return;
        while (line.end > line.start && at(line.end - 1) == kCodeSpace)
            --line.end;
        line.next = line.end;
        while (line.next < paragraphLength() && at(line.next) == kCodeSpace)
            ++line.next;
    }

    Line breakLine(int start)
    {
        Line line;
        line.start = start;
        trimAt(line, findBreak(start));
        // A character wider than the box on its own would give an empty line
        // that never moves on; such a line takes that one character.
        if (line.next <= start && start < paragraphLength())
            trimAt(line, start + 1);
        // The face's operations read text ended by a zero, so the line is copied out with one
        // added, after the last trim has settled its end.
        m_line.assign(m_paragraph.codes.begin() + line.start, m_paragraph.codes.begin() + line.end);
        m_line.push_back(0);
        return line;
    }

    bool justifies() const
    {
        return m_request.alignment == K_TEXT_ALIGN_JUSTIFY || m_request.alignment == K_TEXT_ALIGN_JUSTIFY_LETTERS ||
               m_request.alignment == K_TEXT_ALIGN_JUSTIFY_LETTERS_RAW;
    }

    void justify(Line &line)
    {
        line.spacing = m_request.spacing;
        if (justifies() && line.end + 1 < paragraphLength()) {
            const float free = m_width - m_face.getStringWidth(m_line.data(), m_request.spacing, 1.0f, K_ENCODING_UTF32);
            const int count = line.end - line.start;
            // Letters share the free width over the gaps between them: five letters 80 wide in a
            // box of 100 get 20 / 4 = 5 more each. A single character has no gap, and the test
            // avoids dividing by zero.
            if (m_breakAnywhere) {
                if (count > 1)
                    line.spacing += free / static_cast<float>(count - 1);
            } else {
                const int spaces = static_cast<int>(std::count(m_line.begin(), m_line.end(), kCodeSpace));
                if (spaces > 0)
                    line.wordSpacing = free / static_cast<float>(spaces);
            }
        }
        // Also passes the 0 of a line that is not justified, so the previous line's value does not
        // carry over. Measuring the height draws nothing and skips it.
        if (m_request.work != KMultilineWork::measureHeight)
            m_face.setWordSpacing(line.wordSpacing);
    }

    float lineWidth(const Line &line) { return m_face.getStringWidth(m_line.data(), line.spacing, 1.0f, K_ENCODING_UTF32); }

    void placeLine(Line &line)
    {
        float x = m_request.x1;
        if (m_request.alignment == K_TEXT_ALIGN_RIGHT)
            x = m_request.x2 - lineWidth(line);
        else if (m_request.alignment == K_TEXT_ALIGN_CENTER)
            x = m_request.x1 + (m_width - lineWidth(line)) * 0.5f;
        line.x = roundTextPosition(x);
        if (m_request.work == KMultilineWork::widestLine)
            m_widest = std::max(m_widest, lineWidth(line));
    }

    // The index relative to the line when the text index lies in it; the
    // position after the last character belongs to the paragraph's last line only.
    int localIndex(const Line &line, int textIndex) const
    {
        // With charBase 10 and a line starting at 4, text index 17 becomes 3. Spaces trimmed
        // between two lines lie in neither line and give -1.
        const int local = textIndex - m_paragraph.charBase - line.start;
        const int length = line.end - line.start;
        const bool lastLine = line.next >= paragraphLength();
        if (local >= 0 && (local < length || (local == length && lastLine)))
            return local;
        return -1;
    }

    // Offset of the line's x from the box's left, as the single-line operations take it.
    float lineOffsetX(const Line &line) const
    {
        return line.x + m_request.offsetX - static_cast<float>(truncateToInt(m_request.x1));
    }

    bool doWork(const Line &line)
    {
        // A box near the ends of the int range (a damaged layout's) puts its
        // lines beyond it: every whole number here saturates.
        const int yInt = truncateToInt(m_y);
        const int x1Int = truncateToInt(m_request.x1);
        const int y1Int = truncateToInt(m_request.y1);
        switch (m_request.work) {
        case KMultilineWork::measureHeight:
        case KMultilineWork::widestLine:
            return false;
        case KMultilineWork::draw:
            m_face.drawString(m_line.data(), truncateToInt(line.x), yInt, line.spacing, K_ENCODING_UTF32);
            return false;
        case KMultilineWork::drawClipped: {
            // Added as double, since an int sum could overflow and a float is exact only up to 24
            // bits.
            const int lineTop = truncateToInt(yInt + static_cast<double>(m_request.offsetY));
            // Lines wholly above or below the box are skipped; one whose bottom just touches y1 is
            // still drawn. The callback index is made relative to the line and is -1 for lines
            // that do not hold it.
            if (m_request.y1 <= static_cast<float>(lineTop) + m_lineHeight && static_cast<float>(lineTop) < m_request.y2)
                m_face.drawStringWithCallback(m_line.data(), x1Int, y1Int, truncateToInt(m_request.x2),
                                              truncateToInt(m_request.y2), truncateToInt(lineOffsetX(line)),
                                              truncateToInt(static_cast<double>(lineTop) - y1Int), line.spacing,
                                              localIndex(line, m_request.callbackIndex), m_request.callback,
                                              m_request.userData, K_ENCODING_UTF32);
            return false;
        }
        case KMultilineWork::charPosition: {
            const int local = localIndex(line, m_request.index);
            if (local < 0)
                return false;
            if (m_face.getCharPositionF(m_line.data(), std::floor(m_request.x1), std::floor(m_request.x2),
                                        lineOffsetX(line), line.spacing, local, m_result.left, m_result.right,
                                        K_ENCODING_UTF32)) {
                // Made relative to y1: a line at 50 in a box from 10 with offsetY -5 gets top 35.
                m_result.top = static_cast<float>(static_cast<double>(yInt) + truncateToInt(m_request.offsetY) - y1Int);
                m_result.bottom = m_result.top + m_lineHeight;
                m_result.found = true;
            }
            return false;
        }
        case KMultilineWork::charAtPoint: {
            const float lineTop = static_cast<float>(static_cast<double>(yInt) - y1Int) + m_request.offsetY;
            // The band includes the spacing below the line, so a point in the gap hits the line
            // above it. The lower bound is excluded, which keeps neighbouring lines from both
            // taking a point.
            if (m_request.py < lineTop || m_request.py >= lineTop + m_lineHeight + m_lineSpacing)
                return false;
            const int hit = m_face.getCharIndexAtF(m_line.data(), std::floor(m_request.x1), std::floor(m_request.x2),
                                                   lineOffsetX(line), line.spacing, m_request.px, true,
                                                   K_ENCODING_UTF32);
            // Reverses localIndex, giving an index into the whole text again; returning true then
            // ends the walk.
            m_result.hitIndex = hit < 0 ? -1 : hit + m_paragraph.charBase + line.start;
            return true;
        }
        }
        return false;
    }

    KTextFace &m_face;
    const KMultilineRequest &m_request;
    const float m_width;
    const float m_lineHeight;
    const float m_lineSpacing;
    float m_y;
    float m_widest = 0;
    bool m_breakAnywhere = false;
    Paragraph m_paragraph;
    std::vector<int32_t> m_line;
    KMultilineResult m_result;
};

} // namespace

// Each call makes its own Layout, because run does not reset m_y and m_widest and so works only
// once per object.
KMultilineResult layoutMultilineText(KTextFace &face, const void *text, const KMultilineRequest &request)
{
    return Layout(face, request).run(text);
}
