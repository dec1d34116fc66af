/*
 * Opens an outline font through FreeType, renders the shared character set into texture pages and
 * answers glyph lookups from that cache. Loading a font only marks the cache dirty; prepareGlyphs
 * rebuilds it on the next use, so it must run before the glyphs, index or pages are read. A
 * rebuild has two passes: buildGlyphCache loads each glyph to learn its size and get a place from
 * the packer, then renderPages loads it again and copies its pixels. FreeType reads the file
 * through streamRead, whose stream record points back to the face. The faces share one library
 * handle, which the live-face count keeps from being released too early.
 */
#include "engine/text/KTrueText.h"

#include "engine/core/factory.h"
#include "engine/core/log.h"
#include "engine/text/KGlyphPagePacker.h"
#include "engine/text/glyph_bitmap.h"
#include "engine/text/text_encoding.h"
#include "engine/texture/KGraphic.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Null until ensureLibrary succeeds; loadFontFile refuses to open a font while it is null.
FT_Library KTrueText::s_library = nullptr;
int KTrueText::s_encoding = K_ENCODING_8BIT;

namespace {

// Longest part of the path kept in m_path, which names the font in the cache's log line.
constexpr size_t kMaxPathLength = 259;
constexpr long kDefaultSize = 12 * 64; // 12 points in 26.6 units
constexpr unsigned kDpi = 96;
// Both passes over the glyphs load them alike, so the rendered bitmaps have
// the sizes their places were made for.
constexpr FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;

// The library lives while faces use it; at exit it is released unless a face
// was never deleted (that face would still reach it).
int g_liveFaces = 0;

void releaseLibrary()
{
    if (KTrueText::s_library && g_liveFaces == 0) {
        FT_Done_FreeType(KTrueText::s_library);
        KTrueText::s_library = nullptr;
    }
}

void ensureLibrary()
{
    if (KTrueText::s_library)
        return;
    static bool releaseRegistered = false;
    if (FT_Init_FreeType(&KTrueText::s_library) != 0) {
        // Back to null, so the next face constructed tries again and loadFontFile sees that there
        // is no library.
        KTrueText::s_library = nullptr;
        logMessage("KTrueText: FreeType cannot start, ERROR");
        return;
    }
    // Registered only once FreeType has started; the static flag keeps a later start from
    // registering the handler a second time.
    if (!releaseRegistered)
        releaseRegistered = std::atexit(releaseLibrary) == 0;
}

KTrueText *faceOf(FT_Stream stream)
{
    return static_cast<KTrueText *>(stream->descriptor.pointer);
}

} // namespace

// A glyph page: its texture and the pixels it was loaded from, which the
// texture may read again (reloadPixels) while the page lives.
struct KTrueText::Page {
    std::unique_ptr<KGraphic> graphic;
    std::vector<uint32_t> pixels;
};

KTrueText::KTrueText(const char *path)
    : KGlyphTextFace(Rules{.hitCellIncludesSpacing = true, .rightAlignedOnGrid = true, .scaledOnGrid = true}),
      m_stream(std::make_unique<FT_StreamRec_>())
{
    // Counted before any font is opened, so the exit handler leaves the library alone while this
    // face exists.
    ++g_liveFaces;
    ensureSharedBatch();
    ensureLibrary();
    m_glyphs.reserve(getCharacterSet().size() + 1);
    if (path)
        loadFontFile(path);
}

KTrueText::~KTrueText()
{
    // The FreeType face must be closed before the count falls, because a count of zero lets
    // releaseLibrary free the library the face belongs to.
    deletePages();
    closeFont();
    --g_liveFaces;
}

int KTrueText::getEncoding()
{
    return s_encoding;
}

void KTrueText::closeFont()
{
    // FT_Done_Face calls streamClose, so the stream record and m_file must still exist here. The
    // close after it covers a file that no FreeType face owns.
    if (m_face)
        FT_Done_Face(m_face);
    m_face = nullptr;
    m_file.close();
}

// The old font is closed before the new path is tried, so after a false return the face has no
// font and getHeight gives 0.
bool KTrueText::loadFontFile(const char *path)
{
    closeFont();
    if (!path || !s_library)
        return false;
    if (m_file.open(path) != K_RESOURCE_OK) {
        logMessage("KTrueText: %s: cannot open the font file, ERROR", path);
        return false;
    }
    // FreeType needs the length of the stream in advance; it is found by seeking to the end, and
    // the position is then put back to the start.
    long size = 0;
    if (m_file.seek(SEEK_END, 0) != K_RESOURCE_OK || m_file.tell(size) != K_RESOURCE_OK ||
        m_file.seek(SEEK_SET, 0) != K_RESOURCE_OK) {
        logMessage("KTrueText: %s: cannot read the font file, ERROR", path);
        m_file.close();
        return false;
    }
    // The record is reused from font to font, so it is cleared to keep nothing of the previous
    // stream.
    std::memset(m_stream.get(), 0, sizeof(FT_StreamRec_));
    m_stream->size = static_cast<unsigned long>(size);
    m_stream->descriptor.pointer = this;
    m_stream->read = streamRead;
    m_stream->close = streamClose;

    FT_Open_Args args{};
    // With only the stream flag set, FreeType ignores the pathname and reads through the
    // callbacks.
    args.flags = FT_OPEN_STREAM;
    args.stream = m_stream.get();
    args.pathname = const_cast<char *>(path);
    FT_Face face = nullptr;
    if (FT_Open_Face(s_library, &args, 0, &face) != 0) {
        if (face)
            FT_Done_Face(face);
        m_file.close();
        logMessage("KTrueText: %s: not a font that can be read, ERROR", path);
        return false;
    }
    m_face = face;
    m_path.assign(path, std::min(std::strlen(path), kMaxPathLength));
    // A new face has no size yet and none of the old glyphs.
    m_sizeSet = false;
    m_dirty = true;
    return true;
}

// FreeType calls this with count 0 to seek only, and then a nonzero result means failure. With a
// count above 0 the result is the number of bytes read, so a failed seek or read gives 0.
unsigned long KTrueText::streamRead(FT_StreamRec_ *stream, unsigned long offset, unsigned char *buffer,
                                    unsigned long count)
{
    KResource &file = faceOf(stream)->m_file;
    if (file.seek(SEEK_SET, static_cast<long>(offset)) != K_RESOURCE_OK)
        return count == 0 ? 1 : 0;
    if (count == 0)
        return 0;
    return file.read(buffer, count) == K_RESOURCE_OK ? count : 0;
}

void KTrueText::streamClose(FT_StreamRec_ *stream)
{
    faceOf(stream)->m_file.close();
}

int KTrueText::currentHeight() const
{
    if (!m_face)
        return 0;
    // Metrics are in 1/64 pixel, and the shift drops the fraction: 1180 gives 18. m_extraTop adds
    // the room for glyphs that rise above the ascender.
    return static_cast<int>(m_face->size->metrics.height >> 6) + m_extraTop;
}

// The height of a font depends on what its glyphs rise to, which only the
// cache knows, so the cache is brought up to date first.
int KTrueText::getHeight()
{
    prepareGlyphs();
    return currentHeight();
}

// The size is in 1/64 point and the resolution turns it into pixels: 12 points at 96 dpi are 12 *
// 96 / 72 = 16 pixels per em.
bool KTrueText::requestSize(long size26dot6)
{
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.width = size26dot6;
    request.height = size26dot6;
    request.horiResolution = kDpi;
    request.vertResolution = kDpi;
    return FT_Request_Size(m_face, &request) == 0;
}

void KTrueText::setSize(int points)
{
    if (!m_face)
        return;
    long size = static_cast<long>(points) * 64;
    if (size < 1)
        size = 64;
    const int before = currentHeight();
    if (!requestSize(size))
        return;
    // Keeps buildGlyphCache from putting the default size in place of this one.
    m_sizeSet = true;
    if (currentHeight() != before) {
        m_dirty = true;
        buildGlyphCache();
    }
}

// True only says that a font is open. The cache may still be empty, which glyphFor checks for
// itself.
bool KTrueText::prepareGlyphs()
{
    if (!m_face)
        return false;
    if (m_dirty)
        buildGlyphCache();
    return true;
}

const std::vector<KTrueGlyph> &KTrueText::getGlyphs()
{
    prepareGlyphs();
    return m_glyphs;
}

int KTrueText::getPageCount() const
{
    return static_cast<int>(m_pages.size());
}

const uint32_t *KTrueText::getPagePixels(int page) const
{
    if (page < 0 || page >= getPageCount())
        return nullptr;
    return m_pages[page].pixels.data();
}

void KTrueText::deletePages()
{
    m_pages.clear();
    m_pageSide = 0;
}

void KTrueText::buildGlyphCache()
{
    if (!m_face)
        return;
    // Cleared first, so a build that stops at the size request is not repeated on every call.
    m_dirty = false;
    deletePages();
    m_glyphs.clear();
    m_index.clear();
    m_fallback = 0;
    if (!m_sizeSet && !requestSize(kDefaultSize))
        return;
    const int ascender = static_cast<int>(m_face->size->metrics.ascender >> 6);
    // Must be zeroed before currentHeight is called, which adds it; otherwise the page limit would
    // depend on the previous build.
    m_extraTop = 0;
    const int limit = currentHeight() < 20 ? 256 : 512;

    const std::vector<int32_t> &set = getCharacterSet();
    m_glyphs.reserve(set.size() + 1);
    KGlyphPagePacker packer(limit, kMaxPages);
    for (int32_t code : set) {
        // FT_Get_Char_Index gives 0 for a character the font lacks, and glyph 0 is the font's own
        // missing-character glyph, so such codes are still cached.
        if (FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, static_cast<FT_ULong>(code)), kLoadFlags) != 0)
            continue;
        const FT_GlyphSlot slot = m_face->glyph;
        const int width = static_cast<int>(slot->bitmap.width);
        const int rows = static_cast<int>(slot->bitmap.rows);
        KGlyphPlace place;
        // When the packer has no place left the pass ends, so the remaining codes of the set stay
        // uncached and glyphFor gives them the fallback glyph.
        if (!packer.place(width, rows, place)) {
            logMessage("KTrueText: %s: maximum graphics per font reached, some characters will be missing, WARNING",
                       m_path.c_str());
            break;
        }
        KTrueGlyph glyph;
        glyph.code = code;
        glyph.page = place.page;
        glyph.sx1 = static_cast<float>(place.x);
        glyph.sy1 = static_cast<float>(place.y);
        glyph.sx2 = static_cast<float>(place.x + width);
        glyph.sy2 = static_cast<float>(place.y + rows);
        glyph.advance = static_cast<float>(slot->advance.x >> 6);
        glyph.bearingX = static_cast<float>(slot->bitmap_left);
        glyph.top = static_cast<float>(ascender - slot->bitmap_top);
        m_glyphs.push_back(glyph);
        m_extraTop = std::max(m_extraTop, slot->bitmap_top - ascender);
    }
    // Moves all glyphs down by the highest overshoot, so no top is negative. With an ascender of
    // 15, a glyph rising to 17 has top -2 and sets m_extraTop to 2; its top becomes 0, one rising
    // to 11 goes from 4 to 6, and the baseline lies at 17.
    for (KTrueGlyph &glyph : m_glyphs)
        glyph.top += static_cast<float>(m_extraTop);
    m_baseline = ascender + m_extraTop;

    // renderPages sizes its pages by this, so it must be set first.
    m_pageSide = packer.pageSide();
    renderPages();

    std::vector<int32_t> codes;
    codes.reserve(m_glyphs.size());
    for (const KTrueGlyph &glyph : m_glyphs)
        codes.push_back(glyph.code);
    // The codes are in the order of m_glyphs, so the position the index finds is also the position
    // of the glyph.
    m_index.build(codes.data(), static_cast<int>(codes.size()));
    // If U+FFFD was not cached, the first cached glyph stands in for unknown characters.
    m_fallback = std::max(m_index.find(kCodeReplacement), 0);
}

// Relies on the glyphs of a page standing together in m_glyphs, with pages in order from 0,
// because pageGraphic uses a glyph's page number as a position in m_pages.
void KTrueText::renderPages()
{
    const size_t side = static_cast<size_t>(m_pageSide);
    size_t next = 0;
    while (next < m_glyphs.size()) {
        const int pageIndex = m_glyphs[next].page;
        Page page;
        page.pixels.assign(side * side, 0);
        for (; next < m_glyphs.size() && m_glyphs[next].page == pageIndex; ++next) {
            const KTrueGlyph &glyph = m_glyphs[next];
            // The face's slot holds one bitmap, which the next load replaces, so it is copied out
            // at once.
            if (FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, static_cast<FT_ULong>(glyph.code)), kLoadFlags) != 0)
                continue;
            copyGlyphBitmap(m_face->glyph->bitmap, page.pixels.data(), m_pageSide, static_cast<int>(glyph.sx1),
                            static_cast<int>(glyph.sy1), static_cast<int>(glyph.sx2 - glyph.sx1),
                            static_cast<int>(glyph.sy2 - glyph.sy1));
        }
        page.graphic.reset(createKGraphic());
        // A page without a graphic is still stored, so the numbers of later pages stay right.
        if (page.graphic) {
            page.graphic->loadPixels(page.pixels.data(), m_pageSide, m_pageSide, true, true, false, nullptr);
            page.graphic->setSmoothFiltering(true);
            applyStyle(page.graphic.get());
        }
        // Moving the page hands over the vector's buffer, so the address given to loadPixels stays
        // valid even when m_pages grows.
        m_pages.push_back(std::move(page));
    }
}

// False only for a byte-order mark or an empty cache; any other unknown code gets the fallback
// glyph.
bool KTrueText::glyphFor(int code, KGlyphView &view)
{
    if (code == kCodeByteOrderMark || m_glyphs.empty())
        return false;
    int index = m_index.find(code);
    if (index < 0)
        index = m_fallback;
    const KTrueGlyph &glyph = m_glyphs[index];
    view.sx1 = glyph.sx1;
    view.sy1 = glyph.sy1;
    view.sx2 = glyph.sx2;
    view.sy2 = glyph.sy2;
    view.advance = glyph.advance;
    view.kerning = 0.0f;
    view.offsetX = glyph.bearingX;
    view.offsetY = glyph.top;
    view.baseline = static_cast<float>(m_baseline);
    // A bitmap may be wider than its advance: with advance 7 and width 9 the box is 9.
    view.boxWidth = std::max(glyph.advance, glyph.sx2 - glyph.sx1);
    view.page = glyph.page;
    return true;
}

KGraphic *KTrueText::pageGraphic(int page)
{
    if (page < 0 || page >= getPageCount())
        return nullptr;
    return m_pages[page].graphic.get();
}

void KTrueText::applyStyleToPages()
{
    for (Page &page : m_pages)
        applyStyle(page.graphic.get());
}
