#pragma once
// The reader of DidorFont files: bitmap-font descriptions naming up to eight
// glyph page images and listing the glyphs cut from them. Elements come in
// any order; elements of other names are skipped.
#include "engine/text/KText.h"

#include <functional>
#include <string>
#include <vector>

namespace QVCommon {

class XMLReader;

// What a DidorFont file describes. Attributes the file lacks leave the values
// as they were, so that a second file read into the same fields adds to them.
struct DidorFontFields {
    int ascent = 0; // the file's "ascent" plus 2
    int descent = 0;
    int kerning = 0;
    int size = 12;
    int height = 0;
    int ascentPadding = 0;
    std::wstring name;
    std::wstring style;
    // Appended to; the first record of a code is the one that counts.
    std::vector<KTextGlyph> glyphs;
};

// Number of glyph pages a font can have.
constexpr int kDidorFontPages = 8;

// Called for every usable plane (index 0-7 with a path); false stops the reading.
using DidorPlaneHandler = std::function<bool(int plane, const std::wstring &path)>;

// Reads elements until the end of the text or an XML error, which is logged
// and keeps what was read. False only when the handler refused a plane.
// Records that would break the glyph table (no character, a page outside
// 0-7) are logged and left out.
bool ReadDidorFont(XMLReader &reader, DidorFontFields &fields, const DidorPlaneHandler &onPlane);

// The prefix of every line the font reader logs.
extern const char *const kDidorFontLogPrefix;

} // namespace QVCommon
