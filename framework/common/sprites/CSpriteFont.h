#pragma once
// The font sprite: a font resource loaded on first use, measuring text and
// drawing it into rectangles with justification, vertical alignment and a
// scale. Text too tall for its rectangle is squeezed (tighter lines), then
// shrunk in steps of 0.05; what fits is remembered process-wide by text and
// rectangle (FontFitCache), so a label drawn every frame searches once.
#include "framework/common/graphics/geometry.h"
#include "framework/common/sprites/ISprite.h"

#include <map>
#include <string>

namespace QVCommon {

class CFontBase;
class Graphics;

// Process-wide; entries are never removed. The key holds neither the font
// nor the requested scale: the first fit found for a text in a rectangle
// serves every later drawing of it there.
class FontFitCache {
public:
    struct Fit {
        std::wstring text;
        Rect rect;
        int lineSpacing = 0;
        float scale = 1.0f;
    };

    static std::wstring KeyOf(const std::wstring &text, const Rect &rect);
    // Null when the text was never fitted into that rectangle.
    static const Fit *Find(const std::wstring &text, const Rect &rect);
    static void Store(const std::wstring &text, const Rect &rect, int lineSpacing, float scale);

private:
    static std::map<std::wstring, Fit> &Entries();
};

class CSpriteFont : public ISprite {
public:
    // Vertical alignments.
    enum Alignment { AlignTop = -1, AlignCentre = 0, AlignBottom = 1 };

    explicit CSpriteFont(const std::wstring &fontId) : m_name(fontId) {}
    ~CSpriteFont() override;
    CSpriteFont(const CSpriteFont &) = delete;
    CSpriteFont &operator=(const CSpriteFont &) = delete;

    int GetType() override { return TypeFont; }
    void Unload() override;
    void Load() override;
    void Purge() override { Unload(); }
    // A fixed estimate, loaded or not.
    int GetMemorySize() override { return 1048576; }
    bool IsLoaded() override { return m_font != nullptr; }
    std::wstring GetName() override { return m_name; }

    // 0 when the font cannot load.
    int GetStringWidth(const std::wstring &text);
    int GetCharWidth(wchar_t character);
    int GetLineHeight();
    // The glyph table's ascent and descent; 0 for a TrueType face.
    int GetAscent();
    int GetDescent();

    // One line at a point; width -1 fits the text (plus one "_"), otherwise
    // the text is shrunk to the width, never enlarged.
    void DrawText(Graphics *g, const std::wstring &text, int x, int y, int width, int justification, int alignment,
                  float scale, bool draw);
    // The height of the text; with draw false nothing is drawn.
    int DrawTextInRect(Graphics *g, const Rect &rect, const std::wstring &text, int lineSpacing, int justification,
                       int alignment, float scale, bool singleLine, bool draw);
    // Moves the rectangle's y for the alignment of a text of that height.
    void AlignVertically(Rect &rect, int textHeight, bool singleLine, int alignment, float scale);

protected:
    int IdleLimit() override;

private:
    // The font after a load, counted as a use; null when it cannot load.
    CFontBase *UsedFont();
    // The spacing that squeezes a text of that height into the rectangle:
    // never below the glyphs' height, the table's ascent and descent, or the
    // whole line for a font without them (an outline font), so that lines
    // never run into each other.
    int SqueezedSpacing(int height, const Rect &rect, float scale);

    CFontBase *m_font = nullptr;
    std::wstring m_name;
};

} // namespace QVCommon
