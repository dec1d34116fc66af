#pragma once
// The font the UI controls measure and write their texts with: a font
// resource by id, with the measures and the two text operations of the
// font sprite (one line at a point, text into a rectangle with horizontal
// justification, vertical alignment and a scale). It holds nothing but the
// id: the resource manager keeps the font, and every call finds it again,
// so a font that cannot be had measures 0 and draws nothing.
//
// Unlike the font sprite it does not shrink a text that is too tall for its
// rectangle; such a text overflows it.
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {

class CFontBase;
class Graphics;

class ControlFont {
public:
    explicit ControlFont(std::wstring fontId) : m_id(std::move(fontId)) {}

    const std::wstring &GetName() const { return m_id; }
    // The resource's font; null when it cannot be had.
    CFontBase *GetFont() const;

    int GetStringWidth(const std::wstring &text) const;
    int GetCharWidth(wchar_t character) const;
    int GetLineHeight() const;
    int GetAscent() const;
    int GetDescent() const;

    // One line at (x, y), shrunk to fit width (a width of -1 fits the text
    // and one "_"); alignment 0 centres the line on y, 1 ends it there.
    void DrawText(Graphics *g, const std::wstring &text, int x, int y, int width, int justification, int alignment,
                  float scale, bool draw) const;
    // The text into the rectangle, aligned -1 top, 0 centre, 1 bottom; the
    // height of the text. lineSpacing -1 is the font's; with draw false
    // nothing is drawn.
    int DrawTextInRect(Graphics *g, const Rect &rect, const std::wstring &text, int lineSpacing, int justification,
                       int alignment, float scale, bool singleLine, bool draw) const;

private:
    void AlignVertically(Rect &rect, int textHeight, bool singleLine, int alignment, float scale) const;

    std::wstring m_id;
};

// The one font object of an id, kept for the whole run.
ControlFont *GetControlFont(const std::wstring &fontId);

} // namespace QVCommon
