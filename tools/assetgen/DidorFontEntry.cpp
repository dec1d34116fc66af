/*
 * Renders characters of a TrueType font into glyph pages and writes an XML table telling where
 * each one lies. Each character is loaded, measured, placed and copied before the next is loaded,
 * because FreeType reuses one glyph slot per face. The page images are written after all glyphs
 * are placed, then the XML, and the font joins the manifest only when every file has been written.
 * Any failure on the way is reported through the context and ends the entry.
 */
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/OutputFile.h"
#include "tools/assetgen/PngWriter.h"

#include <algorithm>
#include <filesystem>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

namespace {

const char *const kUsage = "didorfont <id> <xml path> <ttf file> [size=] [page=] [chars=] [from=]";
constexpr int kMaxPages = 8;
constexpr int kDpi = 96;
// Room between glyphs, so that filtering never picks up a neighbour.
constexpr int kGap = 1;

// The cell of a glyph on its page, in pixels. The width includes the blank room up to the advance,
// while the height covers the bitmap only; yOffset is the distance from the top of the line down
// to the cell.
struct Glyph {
    uint32_t code = 0;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int advance = 0;
    int xOffset = 0;
    int yOffset = 0;
};

// Glyph pages filled shelf by shelf, left to right.
class PagePacker {
public:
    explicit PagePacker(int side) : m_side(side) {}

    // Has to be checked before place, which would put an oversized glyph on a fresh page and let
    // it run over the edge.
    bool fits(const Glyph &glyph) const { return glyph.width + kGap <= m_side && glyph.height + kGap <= m_side; }

    // False when every page is full.
    bool place(Glyph &glyph, std::vector<Raster> &pages)
    {
        // Starts a new shelf below the tallest glyph of the current one when the row is full.
        if (pages.empty() || m_x + glyph.width + kGap > m_side) {
            m_x = 0;
            m_y += m_shelf;
            m_shelf = 0;
        }
        // Also catches a glyph that is too tall for what is left below the current shelf. Earlier
        // pages are not tried again, even if they have room.
        if (pages.empty() || m_y + glyph.height + kGap > m_side) {
            if (pages.size() == kMaxPages)
                return false;
            // Pages start white and fully transparent, and glyphs change only the alpha, so
            // filtering at an edge mixes in no other colour.
            pages.emplace_back(m_side, m_side, Rgba{255, 255, 255, 0});
            m_x = 0;
            m_y = 0;
            m_shelf = 0;
        }
        glyph.page = static_cast<int>(pages.size()) - 1;
        // The gap lies left of and above each cell. Widths of 10 and 12 on a new shelf give x = 1
        // and x = 12, with column 11 left blank between them.
        glyph.x = m_x + kGap;
        glyph.y = m_y + kGap;
        m_x += glyph.width + kGap;
        m_shelf = std::max(m_shelf, glyph.height + kGap);
        return true;
    }

private:
    int m_side;
    // The corner where the next cell goes on the last page, and the height of the current shelf.
    // They describe the last element of pages, so each call to place needs the same vector.
    int m_x = 0, m_y = 0, m_shelf = 0;
};

// The characters of a UTF-8 text.
std::vector<uint32_t> decodeUtf8(const std::string &text)
{
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow. The text is taken to be well-formed UTF-8;
        // continuation bytes are not checked.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // Keeps the payload bits of the lead byte. For C3 A9 that is 3, and 3 << 6 | 0x29 gives
        // 0xE9.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        // A sequence cut off by the end of the text yields the bits read so far.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes.push_back(code);
        i += extra + 1;
    }
    return codes;
}

// The reverse of decodeUtf8: 0x20AC becomes E2 82 AC.
std::string encodeUtf8(uint32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The character ends up inside a double-quoted attribute, where these four are written as
// entities.
std::string attributeText(uint32_t code)
{
    switch (code) {
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return encodeUtf8(code);
    }
}

// The glyph's cell starts at the pen, or at its left edge when the glyph
// reaches left of the pen; that reach becomes a negative x offset, and the
// advance grows by as much, so that the pen still moves by the true advance.
Glyph measureGlyph(FT_GlyphSlot slot, uint32_t code, int ascender)
{
    Glyph glyph;
    glyph.code = code;
    // FreeType gives the advance in 64ths of a pixel.
    const int advance = static_cast<int>(slot->advance.x >> 6);
    const int left = std::min(0, slot->bitmap_left);
    // The cell spans both the advance and the bitmap. With advance 8, left edge -2 and bitmap
    // width 9, it runs from -2 to 8: width 10, x offset -2, advance 10.
    const int right = std::max(advance, slot->bitmap_left + static_cast<int>(slot->bitmap.width));
    glyph.xOffset = left;
    glyph.advance = advance - left;
    glyph.width = std::max(1, right - left);
    // A space has an empty bitmap; one row keeps its cell from having a bottom edge above its top.
    glyph.height = std::max(1, static_cast<int>(slot->bitmap.rows));
    // With an ascender of 15 and a bitmap reaching 11 above the baseline, the glyph starts 4
    // pixels below the top of the line.
    glyph.yOffset = ascender - slot->bitmap_top;
    return glyph;
}

void copyCoverage(FT_GlyphSlot slot, const Glyph &glyph, Raster &page)
{
    const FT_Bitmap &bitmap = slot->bitmap;
    // Where the bitmap starts inside the cell: 0 for a glyph reaching left of the pen, otherwise
    // its left bearing.
    const int dx = slot->bitmap_left - glyph.xOffset;
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned column = 0; column < bitmap.width; ++column) {
            // Rows are pitch bytes apart, which can be more than the bitmap width.
            const uint8_t coverage = bitmap.buffer[row * bitmap.pitch + column];
            page.set(glyph.x + dx + static_cast<int>(column), glyph.y + static_cast<int>(row),
                     Rgba{255, 255, 255, coverage});
        }
}

// Owns both handles, so an early return releases whatever was opened. The face goes first, because
// closing the library also destroys its faces. A copy would release them twice.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// Gives the bare file name, as the XML stores it: page 0 of fonts/main.xml is main_0.png. The
// folder is added by the caller when the page is written.
std::string pagePath(const std::string &xmlPath, int page)
{
    std::filesystem::path path(xmlPath);
    return path.stem().string() + "_" + std::to_string(page) + ".png";
}

std::string fontXml(const FT_Face face, const AssetEntry &entry, const std::vector<Glyph> &glyphs, int pageCount,
                    const std::string &xmlPath)
{
    // These metrics are in 64ths of a pixel as well. The descender is negative below the baseline
    // and is written as a positive distance.
    const FT_Size_Metrics &metrics = face->size->metrics;
    std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<DidorFont name=\"" + std::string(face->family_name ? face->family_name : "") + "\" style=\"" +
           std::string(face->style_name ? face->style_name : "") + "\" size=\"" + entry.option("size", "16") +
           "\" height=\"" + std::to_string(metrics.height >> 6) + "\" ascent=\"" +
           std::to_string(metrics.ascender >> 6) + "\" descent=\"" + std::to_string(-(metrics.descender >> 6)) +
           "\" kerning=\"0\" ascent_padding=\"0\">\n  <ImagePlanes>\n";
    for (int page = 0; page < pageCount; ++page)
        xml += "    <Plane id=\"" + std::to_string(page) + "\" path=\"" + pagePath(xmlPath, page) + "\"/>\n";
    xml += "  </ImagePlanes>\n  <FontTable>\n";
    // The right and bottom edges are inclusive: x = 1 with width 10 gives sx2 = 10.
    for (const Glyph &g : glyphs)
        xml += "    <Char code=\"" + attributeText(g.code) + "\" graphic_id=\"" + std::to_string(g.page) + "\" sx1=\"" +
               std::to_string(g.x) + "\" sy1=\"" + std::to_string(g.y) + "\" sx2=\"" +
               std::to_string(g.x + g.width - 1) + "\" sy2=\"" + std::to_string(g.y + g.height - 1) + "\" advance=\"" +
               std::to_string(g.advance) + "\" x_offset=\"" + std::to_string(g.xOffset) + "\" y_offset=\"" +
               std::to_string(g.yOffset) + "\"/>\n";
    xml += "  </FontTable>\n</DidorFont>\n";
    return xml;
}

std::string defaultCharacters()
{
    std::string text;
    for (char c = ' '; c <= '~'; ++c)
        text += c;
    return text;
}

} // namespace

// didorfont <id> <xml path> <ttf file> [size=points] [page=side] [chars=utf-8 text] [from=folder]:
// renders the characters (printable ASCII by default) of a TrueType font at a
// size in points at 96 dpi into glyph pages <name>_<n>.png beside the XML
// that describes them, and declares the font.
bool writeDidorFontEntry(const AssetEntry &entry, GeneratorContext &context)
{
    if (entry.fields.size() < 3) {
        context.fail(entry, std::string("expected: ") + kUsage);
        return false;
    }
    const std::string xmlPath = entry.fields[1];
    // An absolute font path replaces the folder altogether.
    const std::string source = (std::filesystem::path(entry.option("from", kSystemFontFolder)) / entry.fields[2]).string();
    FreeTypeFace font;
    const int points = entry.intOption("size", 16);
    // The order matters, as each call needs the handle made by the one before. Sizes are in 64ths
    // of a point; 16 points at 96 dpi are 16 * 96 / 72, about 21.3 pixels.
    if (FT_Init_FreeType(&font.library) != 0 || FT_New_Face(font.library, source.c_str(), 0, &font.face) != 0 ||
        FT_Set_Char_Size(font.face, 0, points * 64, kDpi, kDpi) != 0) {
        context.fail(entry, "cannot open " + source + " at " + std::to_string(points) + " points");
        return false;
    }
    // Read only after the size is set, since the metrics depend on it.
    const int ascender = static_cast<int>(font.face->size->metrics.ascender >> 6);
    PagePacker packer(entry.intOption("page", 256));
    std::vector<Raster> pages;
    std::vector<Glyph> glyphs;
    // Characters keep the order of the text, and one given twice gets two cells and two table
    // entries.
    for (uint32_t code : decodeUtf8(entry.option("chars", defaultCharacters()))) {
        // A character that fails to load is left out without ending the entry.
        if (FT_Load_Char(font.face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            continue;
        Glyph glyph = measureGlyph(font.face->glyph, code, ascender);
        if (!packer.fits(glyph)) {
            context.fail(entry, "glyph " + std::to_string(code) + " is larger than a page");
            return false;
        }
        if (!packer.place(glyph, pages)) {
            context.fail(entry, "the glyphs do not fit into " + std::to_string(kMaxPages) + " pages");
            return false;
        }
        copyCoverage(font.face->glyph, glyph, pages[glyph.page]);
        glyphs.push_back(glyph);
    }
    const std::filesystem::path folder = std::filesystem::path(xmlPath).parent_path();
    std::string error;
    // A failure here or below leaves the pages already written in place.
    for (size_t page = 0; page < pages.size(); ++page)
        if (!writePng(context.prepareOutput((folder / pagePath(xmlPath, static_cast<int>(page))).string()), pages[page],
                      true, error)) {
            context.fail(entry, error);
            return false;
        }
    const std::string xml = fontXml(font.face, entry, glyphs, static_cast<int>(pages.size()), xmlPath);
    if (!writeBytes(context.prepareOutput(xmlPath), std::vector<uint8_t>(xml.begin(), xml.end()), error)) {
        context.fail(entry, error);
        return false;
    }
    ManifestResource &resource = context.manifest.add("Font", entry.fields[0], entry);
    resource.attributes = {{"path", xmlPath}};
    return true;
}

} // namespace assetgen
