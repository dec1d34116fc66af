// The font sprite's measuring and fitting over a drawing context that
// records what it is asked to write: a line is 20 pixels at scale 1, every
// character 10 pixels wide, and "|" starts a new line.
#include "framework/common/sprites/CSpriteFont.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace QVCommon;

namespace {

class MetricFont : public FakeFont {
public:
    MetricFont(const std::wstring &path, int tableAscent, int tableDescent)
        : FakeFont(path), ascent(tableAscent), descent(tableDescent)
    {
    }
    int GetBaseline() override { return ascent; }
    int GetDescent() override { return descent; }
    int GetHeight() override { return 20; }
    int GetLineSpacing() override { return 20; }
    int StringWidth(const std::wstring &text) override { return 10 * static_cast<int>(text.size()); }
    int CharWidth(wchar_t) override { return 10; }

    int ascent;
    int descent;
};

// Its fonts have the table ascent and descent set here (none, as an outline
// font, unless a test sets them before the first use of its font).
class MetricFonts : public FakeFontManager {
public:
    CFontBase *CreateFontFromFile(const std::wstring &path) override
    {
        return new MetricFont(path, tableAscent, tableDescent);
    }
    int tableAscent = 0;
    int tableDescent = 0;
};

struct Written {
    Rect rect;
    int spacing;
    float scale;
};

class RecordingGraphics : public Graphics {
public:
    RecordingGraphics() : Graphics(nullptr) {}
    int WriteWordWrappedColored(const Rect &rect, const std::wstring &text, int lineHeight, int, bool draw,
                                float scale, bool singleLine) override
    {
        const int spacing = lineHeight == -1 ? static_cast<int>(std::lround(20 * scale)) : lineHeight;
        const int lines = singleLine ? 1 : 1 + static_cast<int>(std::count(text.begin(), text.end(), L'|'));
        ++measures;
        if (draw)
            written.push_back({rect, spacing, scale});
        return lines * spacing;
    }
    std::vector<Written> written;
    int measures = 0;
};

class FontSprite : public ::testing::Test {
protected:
    FontSprite()
    {
        folder.writeText("resources.xml", "<ResourceManifest><Resources id=\"f\">"
                                          "<Font id=\"FONT\" path=\"f.ttf\" size=\"10\"/></Resources></ResourceManifest>");
        resources.UseCaches(&images, &fonts);
        EXPECT_TRUE(resources.ParseResourcesFile(L"resources.xml"));
        SetSpriteResources(&resources);
    }
    ~FontSprite() override { SetSpriteResources(nullptr); }

    DataFolder folder;
    ImageManager images;
    MetricFonts fonts;
    ResourceManager resources;
    RecordingGraphics g;
    CSpriteFont font{L"FONT"};
};

} // namespace

TEST_F(FontSprite, OneLineFitsItsWidthAndNeverGrows)
{
    EXPECT_EQ(font.GetStringWidth(L"0123456789"), 100);
    font.DrawText(&g, L"0123456789", 5, 6, -1, 2, -1, 1.0f, true);
    font.DrawText(&g, L"0123456789", 5, 6, 50, 2, -1, 1.0f, true);
    font.DrawText(&g, L"0123456789", 5, 6, 200, 2, -1, 1.0f, true);
    ASSERT_EQ(g.written.size(), 3u);
    EXPECT_EQ(g.written[0].rect, Rect(5, 6, 110, 21));
    EXPECT_EQ(g.written[1].scale, 0.5f);
    EXPECT_EQ(g.written[2].scale, 1.0f);
    CSpriteFont missing(L"NO_FONT");
    missing.DrawText(&g, L"x", 0, 0, -1, 0, 0, 1.0f, true);
    EXPECT_EQ(missing.GetStringWidth(L"x"), 0);
    EXPECT_EQ(g.written.size(), 3u);
}

TEST_F(FontSprite, TallTextIsSqueezedThenShrunkAndTheFitIsRemembered)
{
    // A font whose table gives an ascent of 15 and a descent of 3.
    fonts.tableAscent = 15;
    fonts.tableDescent = 3;
    // Fits: centred in the rectangle, but for the descent below the last
    // line: (100 - (40 - 3)) / 2.
    EXPECT_EQ(font.DrawTextInRect(&g, Rect(0, 0, 300, 100), L"a|b", -1, 0, 0, 1.0f, false, true), 40);
    ASSERT_EQ(g.written.size(), 1u);
    EXPECT_EQ(g.written[0].rect.y, 31);
    // Measuring only draws nothing.
    EXPECT_EQ(font.DrawTextInRect(&g, Rect(0, 0, 300, 100), L"a|b|c|d|e|f", -1, 0, 0, 1.0f, false, false), 120);
    EXPECT_EQ(g.written.size(), 1u);

    // Six lines of 20 into 100: squeezed no closer than the glyphs' 18
    // pixels they are still too tall, 16 at scale 0.9 fit.
    const Rect box(0, 200, 300, 100);
    font.DrawTextInRect(&g, box, L"a|b|c|d|e|f", -1, 0, -1, 1.0f, false, true);
    ASSERT_EQ(g.written.size(), 2u);
    EXPECT_EQ(g.written[1].spacing, 16);
    EXPECT_FLOAT_EQ(g.written[1].scale, 0.9f);
    ASSERT_NE(FontFitCache::Find(L"a|b|c|d|e|f", box), nullptr);
    g.measures = 0;
    font.DrawTextInRect(&g, box, L"a|b|c|d|e|f", -1, 0, -1, 1.0f, false, true);
    EXPECT_EQ(g.measures, 3);
    EXPECT_EQ(g.written[2].spacing, 16);

    // A text that fits nowhere ends at the smallest scale, its lines still
    // apart; into no room at all the scale stops at 0.05 as well.
    std::wstring many = L"x";
    for (int i = 0; i < 2000; ++i)
        many += L"|x";
    font.DrawTextInRect(&g, Rect(0, 0, 10, 10), many, -1, 0, -1, 1.0f, false, true);
    EXPECT_FLOAT_EQ(g.written.back().scale, 0.05f);
    EXPECT_EQ(g.written.back().spacing, 1);
    font.DrawTextInRect(&g, Rect(0, 0, 10, -1), L"x|y", -1, 0, -1, 1.0f, false, true);
    EXPECT_FLOAT_EQ(g.written.back().scale, 0.05f);
}

// An outline font's table gives no ascent or descent: its lines are never
// squeezed closer than a whole line, where they would run into each other;
// the text is shrunk instead.
TEST_F(FontSprite, AnOutlineFontsLinesAreShrunkNotSqueezed)
{
    const Rect box(0, 400, 300, 100);
    font.DrawTextInRect(&g, box, L"a|b|c|d|e|f", -1, 0, -1, 1.0f, false, true);
    ASSERT_EQ(g.written.size(), 1u);
    EXPECT_EQ(g.written[0].spacing, 16);
    EXPECT_FLOAT_EQ(g.written[0].scale, 0.8f);
}
