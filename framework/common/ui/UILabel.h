#pragma once
// A text in a box, drawn with a font sprite by its owner, either directly or
// through a render-target sprite that the text is rendered into on every
// draw (a cached label). Not a widget. Colour tags in the text are honoured.
// A label without a font sprite (the id is held by another kind of sprite)
// draws nothing; a cached label whose target cannot be had draws directly.
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {

class CSpriteFont;
class CSpriteRenderTarget;
class Graphics;
class QvTransform;

class UILabel {
public:
    // The cache is the render-target sprite of cacheName. Graphics adapters
    // that must avoid render targets draw cached labels directly.
    UILabel(const std::wstring &cacheName, const std::wstring &fontId, int boxWidth, int boxHeight, bool useCache);
    // Lets the data of its font and cache sprites go.
    ~UILabel();
    UILabel(const UILabel &) = delete;
    UILabel &operator=(const UILabel &) = delete;

    // The whole text (start 0, count -1), its first count characters, the
    // characters from start, or count characters from start; a part that
    // does not lie inside the text leaves the label's text unchanged.
    void SetText(const std::wstring &newText, int start = 0, int count = -1);
    void SetColor(const Color &newColor) { color = newColor; }
    void SetHorizontalAlign(int value) { justification = value; }
    void SetVerticalAlign(int value) { alignment = value; }
    void SetWidth(int value) { width = value; }
    int GetWidth() const { return width; }
    void SetScale(float value) { scale = value; }
    void SetOffset(int dx, int dy)
    {
        offsetX = dx;
        offsetY = dy;
    }
    // The flag the owners' label drawing reads as "visible"; the label's own drawing does not.
    void SetOptionFlag(bool value) { visible = value; }
    void SetMultiline(bool) { multiLine = true; }
    const std::wstring &GetText() const { return text; }

    // The text with its box at (x, y); the text's height.
    int Draw(Graphics *g, int x, int y, float alpha, bool draw);
    // Uses only the transform's translation and scale.
    int DrawTransformed(Graphics *g, QvTransform &transform, float alpha);

    CSpriteFont *font;
    CSpriteRenderTarget *cache = nullptr; // null when not cached
    int width;
    int height;
    bool cached;
    Color color{255, 255, 255, 255};
    int justification = -1;
    int alignment = -1; // -1 top, 0 centre, 1 bottom
    std::wstring text;
    float scale = 1.0f;
    bool multiLine = true;
    int offsetX = 0; // for the owner
    int offsetY = 0;
    // Where its owner draws it, and whether it does.
    int x = 0;
    int y = 0;
    bool visible = true;

private:
    // Writes the text in the colour; one line is placed by the alignment
    // unless it is written at the top of a cache.
    int WriteText(Graphics *g, int x, int y, const Color &colour, bool draw, bool lineAtTop);
    // Whether the text went into the cache; false when it has to be drawn directly.
    bool RenderIntoCache(const Color &colour, bool draw, int &textHeight);
    Color ColorFor(float alpha) const;
};

} // namespace QVCommon
