#pragma once
// The engine's text face: measures, draws and hit-tests text. Two faces
// implement it: KText (glyphs cut from texture pages by a caller's table) and
// KTrueText (an outline font rendered into its own glyph pages).
//
// A text argument points to text in the given encoding (text_encoding.h),
// ended by a zero character; an encoding of -1 means the face class's static
// encoding (getEncoding). Coordinates are pixels of the current target, y down.
// The integer draws place glyphs at rounded pen positions, the F forms at
// exact ones. The multi-line operations read their text in the static
// encoding, and a lineHeight below 0 means getHeight().
#include "engine/core/KObjectListable.h"

class KBatch;
class KTextFace;

// phase 0 just before the glyph at the callback index is drawn, 1 just after
// it, 2 once after the whole string (when phase 0 was called). The box is the
// glyph's cell clipped to the drawing rectangle. The text batch is closed
// around each call, so the callback may draw.
using KTextCallback = void (*)(KTextFace *face, void *userData, int phase, float left, float top, float right,
                               float bottom);

// Alignments of the multi-line operations.
enum KTextAlignment : int {
    K_TEXT_ALIGN_LEFT = 0,
    K_TEXT_ALIGN_RIGHT = 1,
    K_TEXT_ALIGN_CENTER = 2,
    K_TEXT_ALIGN_JUSTIFY = 3,             // by words; by letters once lines break anywhere
    K_TEXT_ALIGN_JUSTIFY_LETTERS = 4,     // break anywhere, justify by letters
    K_TEXT_ALIGN_JUSTIFY_LETTERS_RAW = 5, // as 4, keeping the spaces at the line ends
};

class KTextFace : public KObjectBase {
public:
    ~KTextFace() override = default;

    virtual int getEncoding() = 0;
    virtual int getHeight() = 0;
    // Sum of the advances plus spacing per glyph, times scale; no word spacing.
    virtual float getStringWidth(const void *text, float spacing, float scale, int encoding) = 0;
    // The same over the first count characters, in the static encoding.
    virtual float getPartialStringWidth(const void *text, int count, float spacing, float scale) = 0;
    virtual float getCharWidth(int code, float spacing) = 0;
    virtual float getCharOffset(int code) = 0;
    virtual void setColor(float r, float g, float b, float a) = 0;
    virtual void setBlitColor(float r, float g, float b, float a) = 0;
    virtual void setAlpha(float alpha) = 0;
    virtual void setAlphaMode(int mode) = 0;
    virtual void drawNumber(long value, int x, int y, float spacing) = 0;
    virtual void drawString(const void *text, int x, int y, float spacing, int encoding) = 0;
    virtual void drawNumberRight(long value, int x, int y, float spacing) = 0;
    // Right edge at x, static encoding.
    virtual void drawStringRight(const void *text, int x, int y, float spacing) = 0;
    virtual void drawNumberCentered(long value, int x1, int x2, int y, float spacing) = 0;
    virtual void drawStringCentered(const void *text, int x1, int x2, int y, float spacing) = 0;
    // One line clipped to (x1, y1)-(x2, y2); true when the callback was called.
    virtual bool drawStringWithCallback(const void *text, int x1, int y1, int x2, int y2, int xOffset, int yOffset,
                                        float spacing, int callbackIndex, KTextCallback callback, void *userData,
                                        int encoding) = 0;
    // Cell of the character at index (index = length gives the end position).
    virtual bool getCharPosition(const void *text, int x, int y, int xOffset, float spacing, int index, int &left,
                                 int &right, int encoding) = 0;
    // Index of the character under px, or -1 (the length past the end when clamping).
    virtual int getCharIndexAt(const void *text, int x, int y, int xOffset, float spacing, int px, bool clamp,
                               int encoding) = 0;
    virtual void drawNumberF(long value, float x, float y, float spacing, float scale) = 0;
    virtual void drawStringF(const void *text, float x, float y, float spacing, float scale, int encoding) = 0;
    virtual void drawNumberRightF(long value, float x, float y, float spacing) = 0;
    virtual void drawStringRightF(const void *text, float x, float y, float spacing) = 0;
    virtual void drawNumberCenteredF(long value, float x1, float x2, float y, float spacing) = 0;
    virtual void drawStringCenteredF(const void *text, float x1, float x2, float y, float spacing) = 0;
    virtual bool drawStringWithCallbackF(const void *text, float x1, float y1, float x2, float y2, float xOffset,
                                         float yOffset, float spacing, int callbackIndex, KTextCallback callback,
                                         void *userData, int encoding) = 0;
    virtual bool getCharPositionF(const void *text, float x, float y, float xOffset, float spacing, int index,
                                  float &left, float &right, int encoding) = 0;
    virtual int getCharIndexAtF(const void *text, float x, float y, float xOffset, float spacing, float px,
                                bool clamp, int encoding) = 0;
    virtual bool hasCharacter(int code) = 0;
    virtual float getLineSpacing() = 0;
    virtual void setLineSpacing(float spacing) = 0;
    virtual void setWordSpacing(float spacing) = 0;
    virtual void drawMultiline(const void *text, int x1, int x2, int y, int alignment, float spacing,
                               float lineHeight) = 0;
    virtual int getMultilineWidth(const void *text, int x1, int x2, int y, int alignment, float spacing,
                                  float lineHeight) = 0;
    virtual int getMultilineHeight(const void *text, int x1, int x2, int y, int alignment, float spacing,
                                   float lineHeight) = 0;
    virtual void drawMultilineClipped(const void *text, int x1, int y1, int x2, int y2, int alignment, int offsetX,
                                      int offsetY, float spacing, int callbackIndex, KTextCallback callback,
                                      void *userData, float lineHeight) = 0;
    // left and right in the coordinates of x1, top and bottom relative to y1.
    virtual bool getMultilineCharPosition(const void *text, int x1, int y1, int x2, int y2, int alignment,
                                          int offsetX, int offsetY, float spacing, int index, int &left, int &top,
                                          int &right, int &bottom, float lineHeight) = 0;
    // px in the coordinates of x1, py relative to y1; -1 when no line is hit.
    virtual int getMultilineCharIndexAt(const void *text, int x1, int y1, int x2, int y2, int alignment,
                                        int offsetX, int offsetY, float spacing, int px, int py,
                                        float lineHeight) = 0;

    // The batch every face draws its glyphs through; made by the first face
    // that needs it once a renderer exists, never destroyed by the faces.
    // A renderer that deletes it sets this back to null.
    static KBatch *s_batch;
    // What a renderer's window does when it closes: the shared batch is
    // deleted and forgotten, and the next face makes a new one.
    static void deleteSharedBatch();
    static constexpr int kBatchQuads = 200;
};
