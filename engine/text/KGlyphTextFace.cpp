/*
 * Draws, measures and hit-tests text whose glyphs lie on texture pages. PenWalk decodes a text and
 * moves a pen from glyph to glyph; left-to-right drawing passes each quad to a GlyphBatch, which
 * fills one batch shared by the faces, while measuring and hit tests need only the pen.
 * Right-aligned drawing decodes backwards from the end instead. Multi-line calls are packed into a
 * request for layoutMultilineText(). Text calls give up early when prepareGlyphs() or, for
 * multi-line ones, hasGlyphs() returns false.
 */
#include "engine/text/KGlyphTextFace.h"

#include "engine/core/factory.h"
#include "engine/core/truncate_to_int.h"
#include "engine/text/text_encoding.h"
#include "engine/text/text_rounding.h"
#include "engine/texture/KGraphic.h"
#include "engine/window/KBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Null until ensureSharedBatch() creates it and again after deleteSharedBatch(). While it is null,
// GlyphBatch drops its quads and text calls still run.
KBatch *KTextFace::s_batch = nullptr;

void KTextFace::deleteSharedBatch()
{
    delete s_batch;
    // The null lets ensureSharedBatch() make a new batch for the next face and keeps GlyphBatch
    // from using the deleted one.
    s_batch = nullptr;
}

namespace {


// A number in decimal, as 8-bit text. Room for every long: 19 digits, a sign
// and the terminator.
class NumberText {
public:
    explicit NumberText(long value) { std::snprintf(m_digits, sizeof m_digits, "%ld", value); }
    const char *text() const { return m_digits; }

private:
    char m_digits[24];
};

// Where the terminator of a text lies and how many characters come before it.
struct TextEnd {
    long position = 0;
    int count = 0;
};

// The text must be terminated, since decoding stops only at character 0. An empty text gives
// position 0 and count 0, so drawRunRight() draws nothing.
TextEnd findTextEnd(const void *text, int encoding)
{
    TextEnd end;
    long position = 0;
    for (;;) {
        // Decoding the terminator may move position too, so the place before it is kept: backward
        // decoding has to start at the terminator, not behind it.
        const long before = position;
        if (decodeCharacter(encoding, text, position, true) == 0) {
            end.position = before;
            return end;
        }
        ++end.count;
    }
}

} // namespace

// Glyphs of one page go into the shared batch together; a page change ends
// the batch and begins one for the new page.
class KGlyphTextFace::GlyphBatch {
public:
    explicit GlyphBatch(KGlyphTextFace &face) : m_face(face) {}
    // Closing here ends the batch on every way out of a drawing method, so the shared batch is not
    // left begun for the next user.
    ~GlyphBatch() { close(); }
    GlyphBatch(const GlyphBatch &) = delete;
    GlyphBatch &operator=(const GlyphBatch &) = delete;

    void usePage(int page)
    {
        if (m_open && page == m_page)
            return;
        // The old batch must end before open() begins another, because both are the same shared
        // object. open() then takes the graphic from the new m_page.
        close();
        m_page = page;
        open();
    }

    void addGlyph(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom, float centreX,
                  float centreY)
    {
        if (m_open)
            s_batch->addImageScaled(sx1, sy1, sx2, sy2, dx, dy, zoom, m_face.m_alpha, centreX, centreY);
    }

    void close()
    {
        // May be called repeatedly: m_open makes sure that each beginBatch() gets one endBatch().
        // drawClipped() relies on this, closing by hand before the destructor does.
        if (m_open)
            s_batch->endBatch();
        m_open = false;
    }

    // The batch is closed while the callback runs, so that it may draw.
    void callOutside(KTextCallback callback, void *userData, int phase, const float box[4])
    {
        // m_page is kept while the batch is closed, so reopening continues on the same page. If
        // nothing was open, as when no glyph has been drawn yet, nothing is opened afterwards.
        const bool wasOpen = m_open;
        close();
        callback(&m_face, userData, phase, box[0], box[1], box[2], box[3]);
        if (wasOpen)
            open();
    }

private:
    void open()
    {
        // m_open stays false without a shared batch, which makes addGlyph() and close() do
        // nothing.
        if (!s_batch)
            return;
        s_batch->beginBatch(m_face.pageGraphic(m_page));
        m_open = true;
    }

    KGlyphTextFace &m_face;
    bool m_open = false;
    int m_page = -1;
};

// Walks the characters of a text that have glyphs, keeping the pen: the
// kerning of a glyph is added before it unless it is the string's first
// character. Characters without a glyph count but neither draw nor advance.
class KGlyphTextFace::PenWalk {
public:
    // Text and face are held, not copied, and must outlive the walk. pen is in target coordinates;
    // scale applies to the glyph metrics and spacings added to it.
    PenWalk(KGlyphTextFace &face, const void *text, int encoding, float pen, float scale = 1.0f)
        : m_face(face), m_text(text), m_encoding(encoding), m_pen(pen), m_scale(scale)
    {
    }

    // Moves to the next character with a glyph; false at the end of the text.
    bool next()
    {
        for (;;) {
            m_code = decodeCharacter(m_encoding, m_text, m_position, true);
            if (m_code == 0)
                return false;
            // The index is taken before the glyph is looked up, so indexes follow the text and not
            // the drawn glyphs: in a text of three characters whose second has no glyph, the third
            // still has index 2.
            m_index = m_count++;
            if (m_face.glyphFor(m_code, m_glyph)) {
                kern();
                return true;
            }
        }
    }

    // After the end: the end of the text takes the cell of the space's glyph;
    // false when the face has none.
    bool endCell()
    {
        // Only meaningful once next() has returned false. The index becomes the text length, 2 for
        // "ab", even when the space glyph is missing; charAt() depends on that. Code 0 keeps this
        // cell from counting as a real space.
        m_index = m_count;
        m_code = 0;
        if (!m_face.glyphFor(kCodeSpace, m_glyph))
            return false;
        kern();
        return true;
    }

    // Moves the pen past the glyph; wordSpacing is added after a space.
    void advance(float spacing, float wordSpacing)
    {
        // With a pen advance of 10, spacing 1 and scale 2 the pen moves 22; after a space with
        // word spacing 3 it moves 6 more.
        m_pen += (m_glyph.penAdvance() + spacing) * m_scale;
        if (m_code == kCodeSpace)
            m_pen += wordSpacing * m_scale;
    }

    int index() const { return m_index; }
    // Characters read so far: after the end, the length of the text.
    int count() const { return m_count; }
    int code() const { return m_code; }
    const KGlyphView &glyph() const { return m_glyph; }
    float pen() const { return m_pen; }

private:
    void kern()
    {
        // The test is on the character index, not on the first glyph found. If character 0 has no
        // glyph, character 1 is still kerned.
        if (m_index > 0)
            m_pen += m_glyph.kerning * m_scale;
    }

    KGlyphTextFace &m_face;
    const void *m_text;
    const int m_encoding;
    float m_pen;
    const float m_scale;
    long m_position = 0;
    int m_code = 0;
    int m_index = 0;
    int m_count = 0;
    KGlyphView m_glyph;
};

// The offsets move the text inside the box, xOffset the starting pen and yOffset the top of the
// line; the clip edges themselves stay put.
struct KGlyphTextFace::ClipBox {
    float x1, y1, x2, y2;
    float xOffset, yOffset;
};

KGlyphTextFace::KGlyphTextFace(Rules rules) : m_rules(rules) {}

// A window that goes away frees the vertices of every batch, the shared one
// included, and a program that restarts opens a new window and makes its fonts
// again: each new face gives the shared batch its room once more.
void KGlyphTextFace::ensureSharedBatch()
{
    // Creation may yield null, hence the second test. An existing batch is kept and only gets its
    // quads allocated again.
    if (!s_batch)
        s_batch = createKBatch();
    if (s_batch)
        s_batch->allocateQuads(kBatchQuads);
}

void KGlyphTextFace::applyStyle(KGraphic *page) const
{
    if (!page)
        return;
    // Colour and alpha mode are stored on the page graphic, so a change has to reach every page,
    // which the setters do through applyStyleToPages().
    page->setBlitColor(m_color[0], m_color[1], m_color[2], m_color[3]);
    page->setAlphaMode(m_alphaMode);
}

float KGlyphTextFace::measure(const void *text, int count, float spacing, float scale, int encoding)
{
    // A missing text or failed preparation measures as 0, the same as an empty text.
    if (!text || !prepareGlyphs())
        return 0.0f;
    PenWalk walk(*this, text, encoding, 0.0f);
    // A negative count measures the whole text. next() has already added the kerning of the
    // character that ends the loop, so a partial width reaches to where that character starts:
    // count 2 of "abc" includes the kerning of c. Word spacing is passed as 0.
    while (walk.next() && (count < 0 || walk.index() < count))
        walk.advance(spacing, 0.0f);
    // The walk runs at scale 1 and the total is scaled once, so spacing is scaled along with the
    // glyphs.
    return walk.pen() * scale;
}

float KGlyphTextFace::getStringWidth(const void *text, float spacing, float scale, int encoding)
{
    return measure(text, -1, spacing, scale, resolveEncoding(encoding));
}

float KGlyphTextFace::getPartialStringWidth(const void *text, int count, float spacing, float scale)
{
    // Without this test a negative count would mean the whole text to measure().
    if (count < 1)
        return 0.0f;
    return measure(text, count, spacing, scale, getEncoding());
}

float KGlyphTextFace::getCharWidth(int code, float spacing)
{
    KGlyphView glyph;
    // Code 0 is the end of a text, not a character, and has no width.
    if (code == 0 || !prepareGlyphs() || !glyphFor(code, glyph))
        return 0.0f;
    // Kerning is included, as for a character that is not the first of its string.
    return glyph.penAdvance() + spacing + glyph.kerning;
}

float KGlyphTextFace::getCharOffset(int code)
{
    KGlyphView glyph;
    if (!prepareGlyphs() || !glyphFor(code, glyph))
        return 0.0f;
    return glyph.kerning;
}

bool KGlyphTextFace::hasCharacter(int code)
{
    KGlyphView glyph;
    return prepareGlyphs() && glyphFor(code, glyph);
}

void KGlyphTextFace::setColor(float r, float g, float b, float a)
{
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
    m_color[3] = a;
    applyStyleToPages();
}

void KGlyphTextFace::setBlitColor(float r, float g, float b, float a)
{
    setColor(r, g, b, a);
}

void KGlyphTextFace::setAlpha(float alpha)
{
    // Alpha is not stored on the pages: addGlyph() reads it for each quad, so it takes effect from
    // the next glyph without touching the pages.
    m_alpha = alpha;
}

void KGlyphTextFace::setAlphaMode(int mode)
{
    m_alphaMode = mode;
    applyStyleToPages();
}

float KGlyphTextFace::getLineSpacing()
{
    return m_lineSpacing;
}

void KGlyphTextFace::setLineSpacing(float spacing)
{
    m_lineSpacing = spacing;
}

void KGlyphTextFace::setWordSpacing(float spacing)
{
    m_wordSpacing = spacing;
}

// -- Single-line drawing

void KGlyphTextFace::drawRun(const void *text, float x, float y, float spacing, float scale, int encoding,
                             bool onGrid)
{
    if (!text || !prepareGlyphs())
        return;
    GlyphBatch batch(*this);
    PenWalk walk(*this, text, encoding, x, scale);
    while (walk.next()) {
        const KGlyphView &glyph = walk.glyph();
        batch.usePage(glyph.page);
        // sx2 and sy2 name the last column and row of the glyph, hence the + 1: columns 2 to 11
        // are 10 wide.
        const float width = glyph.sx2 + 1 - glyph.sx1;
        const float height = glyph.sy2 + 1 - glyph.sy1;
        // Only the drawn position is rounded; the pen keeps its fraction, so rounding errors do
        // not add up along the line. Callers that ask for the grid pass scale 1, which matches the
        // fixed zoom here.
        if (onGrid) {
            batch.addGlyph(glyph.sx1, glyph.sy1, glyph.sx2 + 1, glyph.sy2 + 1,
                           roundTextPosition(walk.pen()) + glyph.offsetX, y + glyph.offsetY, 1.0f, 0.0f, 0.0f);
        } else {
            // The offsets scale with the glyph, so that every glyph keeps its
            // place on the line's baseline; the quad grows from its corner.
            float left = walk.pen() + glyph.offsetX * scale;
            float top = y + glyph.offsetY * scale;
            if (m_rules.scaledOnGrid) {
                // The baseline is rounded once and each top is measured up from it, so glyphs of
                // different heights share one baseline. With y 10, baseline 12 and scale 1.2 it
                // lies at 24.4; if that rounds to 24, a glyph with offsetY 2 gets top 24 - 10 *
                // 1.2 = 12.
                const float baseline = roundTextPosition(y + glyph.baseline * scale);
                top = baseline - (glyph.baseline - glyph.offsetY) * scale;
                left = roundTextPosition(left);
            }
            batch.addGlyph(glyph.sx1, glyph.sy1, glyph.sx2 + 1, glyph.sy2 + 1, left, top, scale, -width / 2,
                           -height / 2);
        }
        walk.advance(spacing, m_wordSpacing);
    }
}

void KGlyphTextFace::drawRunRight(const void *text, float x, float y, float spacing, int encoding, bool onGrid)
{
    if (!text || !prepareGlyphs())
        return;
    // x is the right edge, so the text is drawn from its last character to its first, which needs
    // the end found beforehand.
    const TextEnd end = findTextEnd(text, encoding);
    GlyphBatch batch(*this);
    float pen = x;
    long position = end.position;
    KGlyphView glyph;
    // Both tests bound the walk: count stops after the first character, and position keeps the
    // decoder from stepping back before the text.
    for (int k = 0; k < end.count && position > 0; ++k) {
        const int code = decodeCharacter(encoding, text, position, false);
        // As in PenWalk, a character without a glyph neither draws nor moves the pen.
        if (!glyphFor(code, glyph))
            continue;
        batch.usePage(glyph.page);
        // The steps of PenWalk in reverse: the advance is taken off before drawing and the kerning
        // after it, so the kerning separates this glyph from the one to its left.
        pen -= glyph.penAdvance() + spacing;
        // The grid rounds down here, unlike drawRun(): a pen at 95.6 draws at 95. The pen itself
        // keeps its fraction.
        const float left = onGrid ? std::floor(pen) : pen;
        batch.addGlyph(glyph.sx1, glyph.sy1, glyph.sx2 + 1, glyph.sy2 + 1, left + glyph.offsetX, y + glyph.offsetY,
                       1.0f, 0.0f, 0.0f);
        pen -= glyph.kerning;
    }
}

void KGlyphTextFace::drawCentered(const void *text, float x1, float x2, float y, float spacing, int encoding,
                                  bool onGrid)
{
    const float width = getStringWidth(text, spacing, 1.0f, encoding);
    if (onGrid) {
        // Each value is cut to a whole number before the sum. For x1 10, x2 111 and width 40.7
        // this gives (111 - 40 - 10) / 2 = 30.5, cut to 30, so the text starts at 40. Text wider
        // than the box gives a negative half and sticks out on both sides. The subtraction is done
        // in double, where int could overflow.
        const int ix1 = truncateToInt(x1);
        const double half = std::trunc((static_cast<double>(truncateToInt(x2)) - truncateToInt(width) - ix1) / 2);
        const int left = truncateToInt(ix1 + half);
        drawRun(text, static_cast<float>(left), y, spacing, 1.0f, encoding, true);
    } else {
        // The same example without cutting starts at 0.5 * (111 - 10 - 40.7) + 10 = 40.15.
        drawRun(text, (x2 - x1 - width) * 0.5f + x1, y, spacing, 1.0f, encoding, false);
    }
}

void KGlyphTextFace::drawString(const void *text, int x, int y, float spacing, int encoding)
{
    drawRun(text, static_cast<float>(x), static_cast<float>(y), spacing, 1.0f, resolveEncoding(encoding), true);
}

void KGlyphTextFace::drawStringF(const void *text, float x, float y, float spacing, float scale, int encoding)
{
    drawRun(text, x, y, spacing, scale, resolveEncoding(encoding), false);
}

void KGlyphTextFace::drawStringRight(const void *text, int x, int y, float spacing)
{
    drawRunRight(text, static_cast<float>(x), static_cast<float>(y), spacing, getEncoding(), true);
}

void KGlyphTextFace::drawStringRightF(const void *text, float x, float y, float spacing)
{
    // Under this rule only the left edges are floored; y keeps its fraction.
    drawRunRight(text, x, y, spacing, getEncoding(), m_rules.rightAlignedOnGrid);
}

void KGlyphTextFace::drawStringCentered(const void *text, int x1, int x2, int y, float spacing)
{
    drawCentered(text, static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(y), spacing, getEncoding(),
                 true);
}

void KGlyphTextFace::drawStringCenteredF(const void *text, float x1, float x2, float y, float spacing)
{
    drawCentered(text, x1, x2, y, spacing, getEncoding(), false);
}

// Numbers are drawn from their 8-bit digits whatever the static encoding.
void KGlyphTextFace::drawNumber(long value, int x, int y, float spacing)
{
    // The temporary NumberText lives until the end of the full expression, so its digits stay
    // valid for the whole call. Keeping the text() pointer beyond that would leave it dangling.
    drawRun(NumberText(value).text(), static_cast<float>(x), static_cast<float>(y), spacing, 1.0f, K_ENCODING_8BIT,
            true);
}

void KGlyphTextFace::drawNumberF(long value, float x, float y, float spacing, float scale)
{
    drawRun(NumberText(value).text(), x, y, spacing, scale, K_ENCODING_8BIT, false);
}

void KGlyphTextFace::drawNumberRight(long value, int x, int y, float spacing)
{
    drawRunRight(NumberText(value).text(), static_cast<float>(x), static_cast<float>(y), spacing, K_ENCODING_8BIT,
                 true);
}

void KGlyphTextFace::drawNumberRightF(long value, float x, float y, float spacing)
{
    drawRunRight(NumberText(value).text(), x, y, spacing, K_ENCODING_8BIT, m_rules.rightAlignedOnGrid);
}

void KGlyphTextFace::drawNumberCentered(long value, int x1, int x2, int y, float spacing)
{
    drawCentered(NumberText(value).text(), static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(y),
                 spacing, K_ENCODING_8BIT, true);
}

void KGlyphTextFace::drawNumberCenteredF(long value, float x1, float x2, float y, float spacing)
{
    drawCentered(NumberText(value).text(), x1, x2, y, spacing, K_ENCODING_8BIT, false);
}

// -- Clipped drawing with a callback

bool KGlyphTextFace::drawClipped(const void *text, const ClipBox &clip, float spacing, int callbackIndex,
                                 KTextCallback callback, void *userData, int encoding, bool onGrid)
{
    if (!text || !prepareGlyphs())
        return false;
    const float x1 = clip.x1;
    const float y1 = clip.y1;
    // A box given with its edges reversed becomes empty instead of negative, so no glyph area is
    // visible in it.
    const float x2 = std::max(clip.x2, x1);
    const float y2 = std::max(clip.y2, y1);
    const float lineTop = y1 + clip.yOffset;
    float box[4] = {};
    bool called = false;
    GlyphBatch batch(*this);

    // Draws the walk's glyph clipped (not for the end of the text) and calls
    // the callback around it; false once glyphs start at or past the right edge.
    const auto visit = [&](const PenWalk &walk, bool ending) {
        const KGlyphView &glyph = walk.glyph();
        // The end cell draws nothing, so it must not switch pages.
        if (!ending)
            batch.usePage(glyph.page);
        const float left = (onGrid ? roundTextPosition(walk.pen()) : walk.pen()) + glyph.offsetX;
        const float width = glyph.sx2 + 1 - glyph.sx1;
        const float height = glyph.sy2 + 1 - glyph.sy1;
        if (left >= x2)
            return false;
        const float top = lineTop + glyph.offsetY;
        // Left of the box, or above or below it: skipped, but the walk goes on, since characters
        // further along may still be visible. A skipped character does not call the callback
        // either.
        if (x1 >= left + width || top >= y2 || top < y1 - height)
            return true;
        // What is cut from the target is cut from the source as well, at scale 1. With x1 100,
        // left 97 and width 10, cutLeft is 3, drawing starts at 100, 7 columns remain and the
        // source starts 3 columns later.
        const float cutLeft = std::max(x1 - left, 0.0f);
        const float cutTop = std::max(y1 - top, 0.0f);
        const float dx = left + cutLeft;
        const float dy = top + cutTop;
        const float visibleWidth = std::min(width - cutLeft, x2 - dx);
        const float visibleHeight = std::min(height - cutTop, y2 - dy);
        // Indexes do not repeat within a walk, the end cell included, so at most one character
        // matches. A negative callbackIndex matches none.
        const bool notify = callback && walk.index() == callbackIndex;
        if (notify) {
            // The box spans the height of the line, not of the glyph, and is cut to the clip box.
            // It is kept outside the lambda because phase 2 passes it again after the walk.
            box[0] = dx;
            box[1] = std::max(y1, lineTop);
            box[2] = std::min(left + glyph.boxWidth, x2);
            box[3] = std::min(y2, lineTop + static_cast<float>(getHeight()));
            // Phase 0 comes before the glyph is drawn and phase 1 after it, so the callback can
            // draw below and above the glyph. For the end of the text both run with nothing drawn
            // between them.
            batch.callOutside(callback, userData, 0, box);
            called = true;
        }
        // A glyph whose lower edge just meets y1 passes the test above with a visible height of 0
        // and is dropped here.
        if (!ending && visibleWidth > 0 && visibleHeight > 0) {
            const float sx = glyph.sx1 + cutLeft;
            const float sy = glyph.sy1 + cutTop;
            batch.addGlyph(sx, sy, sx + visibleWidth, sy + visibleHeight, dx, dy, 1.0f, 0.0f, 0.0f);
        }
        if (notify)
            batch.callOutside(callback, userData, 1, box);
        return true;
    };

    PenWalk walk(*this, text, encoding, x1 + clip.xOffset);
    bool reachedEnd = true;
    while (walk.next()) {
        if (!visit(walk, false)) {
            // The right edge was reached before the end, so the end cell is not visited.
            reachedEnd = false;
            break;
        }
        walk.advance(spacing, m_wordSpacing);
    }
    // The end of the text draws nothing but may call the callback.
    if (reachedEnd && walk.endCell())
        visit(walk, true);
    // The batch has to end before phase 2 runs; the destructor would close it only after that
    // callback.
    batch.close();
    if (called)
        callback(this, userData, 2, box[0], box[1], box[2], box[3]);
    // True only if the chosen character was inside the box, not merely present in the text.
    return called;
}

bool KGlyphTextFace::drawStringWithCallback(const void *text, int x1, int y1, int x2, int y2, int xOffset,
                                            int yOffset, float spacing, int callbackIndex, KTextCallback callback,
                                            void *userData, int encoding)
{
    const ClipBox clip{static_cast<float>(x1),      static_cast<float>(y1),     static_cast<float>(x2),
                       static_cast<float>(y2),      static_cast<float>(xOffset), static_cast<float>(yOffset)};
    return drawClipped(text, clip, spacing, callbackIndex, callback, userData, resolveEncoding(encoding), true);
}

bool KGlyphTextFace::drawStringWithCallbackF(const void *text, float x1, float y1, float x2, float y2, float xOffset,
                                             float yOffset, float spacing, int callbackIndex, KTextCallback callback,
                                             void *userData, int encoding)
{
    const ClipBox clip{x1, y1, x2, y2, xOffset, yOffset};
    return drawClipped(text, clip, spacing, callbackIndex, callback, userData, resolveEncoding(encoding), false);
}

// -- Positions and hit tests

bool KGlyphTextFace::locateChar(const void *text, float x, float xOffset, float spacing, int index, float &left,
                                float &right, int encoding)
{
    // Both edges have a value even on failure: the x passed in, without xOffset.
    left = right = x;
    if (!text || !prepareGlyphs())
        return false;
    PenWalk walk(*this, text, encoding, x + xOffset);
    const auto cell = [&] {
        left = walk.pen();
        // The cell is the glyph's advance without letter or word spacing, so gaps between
        // characters belong to no cell here.
        right = walk.pen() + walk.glyph().advance;
        return true;
    };
    while (walk.next()) {
        if (walk.index() == index)
            return cell();
        walk.advance(spacing, m_wordSpacing);
    }
    // An index equal to the length asks for the place after the last character: index 2 of "ab",
    // or 0 of an empty text. Larger indexes fail, and so does the index of a character without a
    // glyph.
    if (index == walk.count() && walk.endCell())
        return cell();
    return false;
}

bool KGlyphTextFace::getCharPosition(const void *text, int x, int y, int xOffset, float spacing, int index, int &left,
                                     int &right, int encoding)
{
    (void)y;
    float l = 0.0f;
    float r = 0.0f;
    const bool found =
        locateChar(text, static_cast<float>(x), static_cast<float>(xOffset), spacing, index, l, r, resolveEncoding(encoding));
    // The left edge is rounded like the pen in on-grid drawing, while the right one is only cut:
    // 20.9 gives 20.
    left = found ? truncateToInt(roundTextPosition(l)) : x;
    right = found ? truncateToInt(r) : x;
    return found;
}

bool KGlyphTextFace::getCharPositionF(const void *text, float x, float y, float xOffset, float spacing, int index,
                                      float &left, float &right, int encoding)
{
    (void)y;
    return locateChar(text, x, xOffset, spacing, index, left, right, resolveEncoding(encoding));
}

int KGlyphTextFace::charAt(const void *text, float x, float xOffset, float spacing, float px, bool clamp,
                           int encoding)
{
    if (!text || !prepareGlyphs())
        return -1;
    PenWalk walk(*this, text, encoding, x + xOffset);
    // A clamped point left of the text belongs to character 0, even when the text is empty.
    if (clamp && px < walk.pen())
        return 0;
    // The right edge is excluded, so a point where two cells meet hits only the second.
    const auto hit = [&](float cell) { return walk.pen() <= px && px < walk.pen() + cell; };
    while (walk.next()) {
        float cell = walk.glyph().advance;
        if (m_rules.hitCellIncludesSpacing) {
            // Widening the cell closes the gap after it: with the pen at 100, advance 8 and
            // spacing 2, a point at 109 hits this character. Negative spacing does not shrink the
            // cell.
            cell += std::max(spacing, 0.0f);
            if (walk.code() == kCodeSpace)
                cell += std::max(m_wordSpacing, 0.0f);
        }
        if (hit(cell))
            return walk.index();
        walk.advance(spacing, m_wordSpacing);
    }
    if (walk.endCell() && hit(walk.glyph().advance))
        return walk.index();
    // endCell() has set the index to the text length by now, so a clamped point past the last cell
    // gives the length.
    return clamp ? walk.index() : -1;
}

int KGlyphTextFace::getCharIndexAt(const void *text, int x, int y, int xOffset, float spacing, int px, bool clamp,
                                   int encoding)
{
    (void)y;
    return charAt(text, static_cast<float>(x), static_cast<float>(xOffset), spacing, static_cast<float>(px), clamp,
                  resolveEncoding(encoding));
}

int KGlyphTextFace::getCharIndexAtF(const void *text, float x, float y, float xOffset, float spacing, float px,
                                    bool clamp, int encoding)
{
    (void)y;
    return charAt(text, x, xOffset, spacing, px, clamp, resolveEncoding(encoding));
}

// -- Multi-line operations

KMultilineResult KGlyphTextFace::layout(const void *text, KMultilineRequest request)
{
    // request is a private copy, so the encoding can be filled in here for every multi-line call;
    // the builders below do not set it.
    request.encoding = getEncoding();
    return layoutMultilineText(*this, text, request);
}

namespace {
KMultilineRequest lineBox(KMultilineWork work, int x1, int x2, int y, int alignment, float spacing, float lineHeight)
{
    // Fields not set here, such as y2, the offsets and the callback, keep the defaults of the
    // request; calls that need them set them afterwards.
    KMultilineRequest request;
    request.work = work;
    request.x1 = static_cast<float>(x1);
    request.x2 = static_cast<float>(x2);
    request.y1 = static_cast<float>(y);
    request.alignment = alignment;
    request.spacing = spacing;
    request.lineHeight = lineHeight;
    return request;
}

KMultilineRequest clippedBox(KMultilineWork work, int x1, int y1, int x2, int y2, int alignment, int offsetX,
                             int offsetY, float spacing, float lineHeight)
{
    KMultilineRequest request = lineBox(work, x1, x2, y1, alignment, spacing, lineHeight);
    request.y2 = static_cast<float>(y2);
    request.offsetX = static_cast<float>(offsetX);
    request.offsetY = static_cast<float>(offsetY);
    return request;
}
} // namespace

void KGlyphTextFace::drawMultiline(const void *text, int x1, int x2, int y, int alignment, float spacing,
                                   float lineHeight)
{
    if (hasGlyphs())
        layout(text, lineBox(KMultilineWork::draw, x1, x2, y, alignment, spacing, lineHeight));
}

int KGlyphTextFace::getMultilineWidth(const void *text, int x1, int x2, int y, int alignment, float spacing,
                                      float lineHeight)
{
    if (!hasGlyphs())
        return 0;
    return truncateToInt(
        layout(text, lineBox(KMultilineWork::widestLine, x1, x2, y, alignment, spacing, lineHeight)).value);
}

int KGlyphTextFace::getMultilineHeight(const void *text, int x1, int x2, int y, int alignment, float spacing,
                                       float lineHeight)
{
    if (!hasGlyphs())
        return 0;
    const KMultilineResult result =
        layout(text, lineBox(KMultilineWork::measureHeight, x1, x2, y, alignment, spacing, lineHeight));
    // The result is a bottom position, so y is taken off to get a height: 164.7 with y 100 is cut
    // to 164 and gives 64. Double keeps the subtraction from overflowing int.
    return truncateToInt(static_cast<double>(truncateToInt(result.value)) - y);
}

void KGlyphTextFace::drawMultilineClipped(const void *text, int x1, int y1, int x2, int y2, int alignment,
                                          int offsetX, int offsetY, float spacing, int callbackIndex,
                                          KTextCallback callback, void *userData, float lineHeight)
{
    if (!hasGlyphs())
        return;
    KMultilineRequest request =
        clippedBox(KMultilineWork::drawClipped, x1, y1, x2, y2, alignment, offsetX, offsetY, spacing, lineHeight);
    request.callbackIndex = callbackIndex;
    request.callback = callback;
    request.userData = userData;
    layout(text, request);
}

bool KGlyphTextFace::getMultilineCharPosition(const void *text, int x1, int y1, int x2, int y2, int alignment,
                                              int offsetX, int offsetY, float spacing, int index, int &left, int &top,
                                              int &right, int &bottom, float lineHeight)
{
    // On failure all four edges are 0, whereas getCharPosition() falls back to x.
    left = top = right = bottom = 0;
    if (!hasGlyphs())
        return false;
    KMultilineRequest request =
        clippedBox(KMultilineWork::charPosition, x1, y1, x2, y2, alignment, offsetX, offsetY, spacing, lineHeight);
    request.index = index;
    const KMultilineResult result = layout(text, request);
    if (!result.found)
        return false;
    // Edges are cut towards zero, so -0.5 becomes 0, not -1.
    left = truncateToInt(result.left);
    top = truncateToInt(result.top);
    right = truncateToInt(result.right);
    bottom = truncateToInt(result.bottom);
    return true;
}

int KGlyphTextFace::getMultilineCharIndexAt(const void *text, int x1, int y1, int x2, int y2, int alignment,
                                            int offsetX, int offsetY, float spacing, int px, int py, float lineHeight)
{
    if (!hasGlyphs())
        return -1;
    KMultilineRequest request =
        clippedBox(KMultilineWork::charAtPoint, x1, y1, x2, y2, alignment, offsetX, offsetY, spacing, lineHeight);
    request.px = static_cast<float>(px);
    request.py = static_cast<float>(py);
    return layout(text, request).hitIndex;
}
