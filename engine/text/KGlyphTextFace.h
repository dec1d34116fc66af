#pragma once
// The body both text faces share: every KTextFace operation written over a
// face's glyph lookup and glyph pages. A face supplies glyphFor, pageGraphic
// and its height; the walks, measures, hit tests, number formatting and the
// multi-line layout are the same for all faces.
#include "engine/text/KTextFace.h"
#include "engine/text/multiline_layout.h"

class KGraphic;

// One glyph as the walks see it.
struct KGlyphView {
    float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0; // source rectangle in its page, sx2 and sy2 inclusive
    float advance = 0;                        // the glyph's own advance: its cell in positions and hit tests
    float pageAdvance = 0;                    // extra pen advance after every glyph of its page
    float penAdvance() const { return advance + pageAdvance; }
    float kerning = 0;                        // added to the pen before every glyph but a string's first
    float offsetX = 0, offsetY = 0;           // from the pen and from the line's top to the glyph's corner
    float baseline = 0;                       // from the line's top to the baseline the glyph stands on
    float boxWidth = 0;                       // width of the callback box
    int page = 0;
};

class KGlyphTextFace : public KTextFace {
public:
    // Where the faces differ.
    struct Rules {
        // getCharIndexAt's cell is [pen, pen + advance), or with positive
        // spacing and, after a space, positive word spacing added.
        bool hitCellIncludesSpacing = false;
        // drawStringRightF puts glyphs on whole pixels as drawStringRight does.
        bool rightAlignedOnGrid = false;
        // drawStringF puts every glyph on whole pixels: the line's baseline on
        // one pixel row, each glyph hanging from it and starting on a pixel
        // column (outline text, whose glyphs are smoothed pictures that blur
        // and shift between rows when they fall between pixels).
        bool scaledOnGrid = false;
    };

    explicit KGlyphTextFace(Rules rules);

    float getStringWidth(const void *text, float spacing, float scale, int encoding) override;
    float getPartialStringWidth(const void *text, int count, float spacing, float scale) override;
    float getCharWidth(int code, float spacing) override;
    float getCharOffset(int code) override;
    void setColor(float r, float g, float b, float a) override;
    void setBlitColor(float r, float g, float b, float a) override;
    void setAlpha(float alpha) override;
    void setAlphaMode(int mode) override;
    void drawNumber(long value, int x, int y, float spacing) override;
    void drawString(const void *text, int x, int y, float spacing, int encoding) override;
    void drawNumberRight(long value, int x, int y, float spacing) override;
    void drawStringRight(const void *text, int x, int y, float spacing) override;
    void drawNumberCentered(long value, int x1, int x2, int y, float spacing) override;
    void drawStringCentered(const void *text, int x1, int x2, int y, float spacing) override;
    bool drawStringWithCallback(const void *text, int x1, int y1, int x2, int y2, int xOffset, int yOffset,
                                float spacing, int callbackIndex, KTextCallback callback, void *userData,
                                int encoding) override;
    bool getCharPosition(const void *text, int x, int y, int xOffset, float spacing, int index, int &left, int &right,
                         int encoding) override;
    int getCharIndexAt(const void *text, int x, int y, int xOffset, float spacing, int px, bool clamp,
                       int encoding) override;
    void drawNumberF(long value, float x, float y, float spacing, float scale) override;
    void drawStringF(const void *text, float x, float y, float spacing, float scale, int encoding) override;
    void drawNumberRightF(long value, float x, float y, float spacing) override;
    void drawStringRightF(const void *text, float x, float y, float spacing) override;
    void drawNumberCenteredF(long value, float x1, float x2, float y, float spacing) override;
    void drawStringCenteredF(const void *text, float x1, float x2, float y, float spacing) override;
    bool drawStringWithCallbackF(const void *text, float x1, float y1, float x2, float y2, float xOffset,
                                 float yOffset, float spacing, int callbackIndex, KTextCallback callback,
                                 void *userData, int encoding) override;
    bool getCharPositionF(const void *text, float x, float y, float xOffset, float spacing, int index, float &left,
                          float &right, int encoding) override;
    int getCharIndexAtF(const void *text, float x, float y, float xOffset, float spacing, float px, bool clamp,
                        int encoding) override;
    bool hasCharacter(int code) override;
    float getLineSpacing() override;
    void setLineSpacing(float spacing) override;
    void setWordSpacing(float spacing) override;
    void drawMultiline(const void *text, int x1, int x2, int y, int alignment, float spacing,
                       float lineHeight) override;
    int getMultilineWidth(const void *text, int x1, int x2, int y, int alignment, float spacing,
                          float lineHeight) override;
    int getMultilineHeight(const void *text, int x1, int x2, int y, int alignment, float spacing,
                           float lineHeight) override;
    void drawMultilineClipped(const void *text, int x1, int y1, int x2, int y2, int alignment, int offsetX,
                              int offsetY, float spacing, int callbackIndex, KTextCallback callback, void *userData,
                              float lineHeight) override;
    bool getMultilineCharPosition(const void *text, int x1, int y1, int x2, int y2, int alignment, int offsetX,
                                  int offsetY, float spacing, int index, int &left, int &top, int &right, int &bottom,
                                  float lineHeight) override;
    int getMultilineCharIndexAt(const void *text, int x1, int y1, int x2, int y2, int alignment, int offsetX,
                                int offsetY, float spacing, int px, int py, float lineHeight) override;

    static constexpr int kMaxPages = 8;

protected:
    // False when the face cannot measure or draw at all (its results are then
    // the empty ones); may build what the face draws from.
    virtual bool prepareGlyphs() { return true; }
    // False when the face has no glyph for code.
    virtual bool glyphFor(int code, KGlyphView &glyph) = 0;
    // The texture of a glyph page, or null.
    virtual KGraphic *pageGraphic(int page) = 0;
    // False when the multi-line operations have nothing to lay out with.
    virtual bool hasGlyphs() { return true; }

    // Gives every page the face's colour and alpha mode.
    virtual void applyStyleToPages() = 0;
    void applyStyle(KGraphic *page) const;
    // Makes the shared batch once a renderer exists and gives it room for
    // kBatchQuads quads.
    static void ensureSharedBatch();

    float m_alpha = 1.0f;
    int m_alphaMode = 1;
    float m_color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_wordSpacing = 0.0f;
    float m_lineSpacing = 0.0f;

private:
    class GlyphBatch;
    class PenWalk;
    struct ClipBox;

    int resolveEncoding(int encoding) { return encoding == -1 ? getEncoding() : encoding; }
    float measure(const void *text, int count, float spacing, float scale, int encoding);
    void drawRun(const void *text, float x, float y, float spacing, float scale, int encoding, bool onGrid);
    void drawRunRight(const void *text, float x, float y, float spacing, int encoding, bool onGrid);
    void drawCentered(const void *text, float x1, float x2, float y, float spacing, int encoding, bool onGrid);
    bool drawClipped(const void *text, const ClipBox &clip, float spacing, int callbackIndex, KTextCallback callback,
                     void *userData, int encoding, bool onGrid);
    bool locateChar(const void *text, float x, float xOffset, float spacing, int index, float &left, float &right,
                    int encoding);
    int charAt(const void *text, float x, float xOffset, float spacing, float px, bool clamp, int encoding);
    KMultilineResult layout(const void *text, KMultilineRequest request);

    const Rules m_rules;
};
