#pragma once
// The outline-font text face: opens a TrueType (or other outline) font
// through FreeType, reading it through the engine's resource files, renders a
// fixed set of characters once per size into at most eight texture pages and
// then draws and measures exactly like the bitmap face, from that cache.
//
// The set of characters is shared by all faces (setTextCharacterSet); other
// characters are drawn with the glyph of U+FFFD.
#include "engine/resource/KResource.h"
#include "engine/text/KGlyphIndex.h"
#include "engine/text/KGlyphTextFace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StreamRec_;

// One cached glyph.
struct KTrueGlyph {
    int32_t code = 0;
    float sx1 = 0, sy1 = 0; // top-left of the bitmap in its page
    float sx2 = 0, sy2 = 0; // sx1 + bitmap width, sy1 + bitmap rows
    float advance = 0;      // whole pixels
    int32_t page = 0;
    float bearingX = 0;     // bitmap left bearing
    float top = 0;          // offset of the bitmap's top below the line's top
};

class KTrueText : public KGlyphTextFace {
public:
    // path may be null; the font can be opened later with loadFontFile.
    explicit KTrueText(const char *path = nullptr);
    ~KTrueText() override;
    KTrueText(const KTrueText &) = delete;
    KTrueText &operator=(const KTrueText &) = delete;

    // Closes the current font and opens path; false (and a log line) when the
    // file cannot be read or is no font FreeType knows.
    bool loadFontFile(const char *path);
    // Nominal size in points at 96 dpi (below 1 point: 1 point).
    void setSize(int points);

    int getEncoding() override;
    // The line height of the current size, 0 without a font.
    int getHeight() override;

    // What the cache holds; for tools and tests.
    const std::vector<KTrueGlyph> &getGlyphs();
    int getPageCount() const;
    int getPageSide() const { return m_pageSide; }
    // The pixels of page (side x side), null for no such page.
    const uint32_t *getPagePixels(int page) const;

    // FreeType's stream callbacks over the face's resource file.
    static unsigned long streamRead(FT_StreamRec_ *stream, unsigned long offset, unsigned char *buffer,
                                    unsigned long count);
    static void streamClose(FT_StreamRec_ *stream);

    // The characters every face renders, ascending; built on first use.
    static const std::vector<int32_t> &getCharacterSet();

    static FT_LibraryRec_ *s_library;
    static int s_encoding;

protected:
    bool prepareGlyphs() override;
    bool glyphFor(int code, KGlyphView &glyph) override;
    KGraphic *pageGraphic(int page) override;
    void applyStyleToPages() override;

private:
    struct Page;

    void closeFont();
    int currentHeight() const;
    bool requestSize(long size26dot6);
    void buildGlyphCache();
    void renderPages();
    void deletePages();

    std::unique_ptr<FT_StreamRec_> m_stream;
    FT_FaceRec_ *m_face = nullptr;
    KResource m_file;
    std::string m_path;
    bool m_sizeSet = false;
    bool m_dirty = true;
    int m_extraTop = 0;
    int m_baseline = 0; // from the line's top, in the glyphs' size
    std::vector<Page> m_pages;
    int m_pageSide = 0;
    std::vector<KTrueGlyph> m_glyphs;
    int m_fallback = 0;
    KGlyphIndex m_index;
};

// Replaces the characters the faces render: U+FFFD, the codes 32 to 127 and
// the characters of text (wide text, may be null). Faces take the new set at
// their next rebuild. Sets the faces' static encoding to the one of wide text.
// False when the set's 2048 entries could not hold every character.
bool setTextCharacterSet(const wchar_t *text);
