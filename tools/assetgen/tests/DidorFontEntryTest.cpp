// The bitmap-font kind: glyph pages and the DidorFont XML that cuts the
// glyphs from them, checked against FreeType's own rendering.
#include "tools/assetgen/Generator.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <png.h>
#include <sstream>
#include <ft2build.h>
#include FT_FREETYPE_H

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// One glyph's cell on its page. Both corners belong to the cell, so its width is sx2 - sx1 + 1.
struct CharRecord {
    int page = 0, sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0, advance = 0, xOffset = 0, yOffset = 0;
};

// The caller owns the context, so a test can look at the errors and the manifest after the run. An
// error in parsing also makes the result false.
bool run(const std::string &def, const fs::path &out, GeneratorContext &context)
{
    std::vector<ParseError> parseErrors;
    auto entries = parseAssetDef(def, parseErrors);
    context.outDir = out.string();
    return generate(entries, context) && parseErrors.empty();
}

// The records of the XML as the generator writes it, one Char per line.
std::map<char, CharRecord> readRecords(const fs::path &xml, int &planes)
{
    std::map<char, CharRecord> records;
    std::ifstream in(xml);
    planes = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("<Plane ") != std::string::npos)
            ++planes;
        CharRecord r;
        char code = 0;
        // The result 9 means that the character and all eight numbers were read, so other lines
        // are passed over. The attributes must come in just this order, and %c takes a single
        // character: one written as an XML entity would not be recorded.
        if (std::sscanf(line.c_str(),
                        " <Char code=\"%c\" graphic_id=\"%d\" sx1=\"%d\" sy1=\"%d\" sx2=\"%d\" sy2=\"%d\" advance=\"%d\" "
                        "x_offset=\"%d\" y_offset=\"%d\"/>",
                        &code, &r.page, &r.sx1, &r.sy1, &r.sx2, &r.sy2, &r.advance, &r.xOffset, &r.yOffset) == 9)
            records[code] = r;
    }
    return records;
}

// Returns one alpha byte per pixel, row after row without padding, so pixel (x, y) is at y * width
// + x. When the file cannot be read the result is empty and the width 0.
std::vector<uint8_t> readAlpha(const fs::path &path, int &width)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> rgba;
    width = 0;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        return {};
    width = static_cast<int>(image.width);
    std::vector<uint8_t> alpha;
    for (size_t i = 3; i < rgba.size(); i += 4)
        alpha.push_back(rgba[i]);
    return alpha;
}

} // namespace

// Small pages spread the glyphs over several; every glyph's cell holds
// exactly FreeType's coverage, placed by its bearing and the ascender.
TEST(DidorFontEntry, PagesHoldFreeTypeGlyphsWhereTheTableSays)
{
    testsupport::TempDir dir;
    GeneratorContext context;
    ASSERT_TRUE(run("didorfont FONT_SMALL fonts/small.xml DejaVuSans.ttf size=12 page=20 chars=AjgW.\n", dir.path(),
                    context));
    int planes = 0;
    std::map<char, CharRecord> records = readRecords(dir / "fonts/small.xml", planes);
    ASSERT_EQ(records.size(), 5u);
    // More than one page is needed here, or the page numbers in the records would go untested.
    EXPECT_GT(planes, 1);
    ASSERT_NE(context.manifest.find("FONT_SMALL"), nullptr);
    EXPECT_EQ(context.manifest.find("FONT_SMALL")->attributes.at(0).second, "fonts/small.xml");

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face), 0);
    // Sizes are in 64ths of a point: 12 points at 96 dpi are 16 pixels. Size, resolution and the
    // light hinting used below must agree with the generator's, or the coverage would differ.
    ASSERT_EQ(FT_Set_Char_Size(face, 0, 12 * 64, 96, 96), 0);
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    for (const auto &[code, r] : records) {
        ASSERT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT), 0);
        const FT_GlyphSlot slot = face->glyph;
        SCOPED_TRACE(std::string(1, code));
        // A glyph that reaches left of its origin has a negative x offset, and its advance is
        // enlarged by the same amount. With a bearing of -1 and an advance of 5 the record must
        // say -1 and 6, which add up to 5 again.
        EXPECT_EQ(r.advance + r.xOffset, slot->advance.x >> 6);
        EXPECT_EQ(r.xOffset, std::min(0, slot->bitmap_left));
        // Counted down from the top of the line: with an ascender of 15, a glyph whose top is 12
        // above the baseline starts at 3.
        EXPECT_EQ(r.yOffset, ascender - slot->bitmap_top);
        int width = 0;
        std::vector<uint8_t> alpha = readAlpha(dir / ("fonts/small_" + std::to_string(r.page) + ".png"), width);
        ASSERT_FALSE(alpha.empty());
        // Compares the total ink of the cell with that of the glyph: a cut-off edge would lower
        // the cell's sum, and a neighbour's pixels would raise it.
        long cell = 0, rendered = 0;
        for (int y = r.sy1; y <= r.sy2; ++y)
            for (int x = r.sx1; x <= r.sx2; ++x)
                cell += alpha[static_cast<size_t>(y * width + x)];
        for (unsigned y = 0; y < slot->bitmap.rows; ++y)
            for (unsigned x = 0; x < slot->bitmap.width; ++x)
                rendered += slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        // Without this an empty cell would match an empty rendering.
        EXPECT_GT(rendered, 0);
        EXPECT_EQ(cell, rendered);
    }
    // The face goes first, as closing the library also destroys the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Four entries fail for four reasons: an unknown font, a glyph too big for its page, too many
// pages and a missing font name. All are reported in list order, so one failure does not stop the
// next entry, and none leaves a trace in the manifest.
TEST(DidorFontEntry, FontsThatCannotBeMadeFailTheEntry)
{
    testsupport::TempDir dir;
    GeneratorContext context;
    EXPECT_FALSE(run("didorfont FONT_A fonts/a.xml NoSuchFont.ttf\n"
                     "didorfont FONT_B fonts/b.xml DejaVuSans.ttf size=40 page=16\n"
                     "didorfont FONT_C fonts/c.xml DejaVuSans.ttf size=12 page=24\n"
                     "didorfont FONT_D fonts/d.xml\n",
                     dir.path(), context));
    ASSERT_EQ(context.errors.size(), 4u);
    EXPECT_NE(context.errors[1].find("larger than a page"), std::string::npos);
    EXPECT_NE(context.errors[2].find("do not fit into 8 pages"), std::string::npos); // the ASCII set
    EXPECT_TRUE(context.manifest.empty());
}
