// The sample game's fonts as the game asks for them: by id through the
// resource manager and the real font cache, from the generated manifest.
#include "framework/common/resources/ResourceManager.h"

#include "engine/tests/image_test_support.h"
#include "engine/text/KText.h"
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "framework/common/media/QvFontDidor.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeTexture.h"
#include "framework/common/tests/FontTestApp.h"
#include "framework/common/util/string_helpers.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

TEST(GeneratedFonts, ManifestFontsLoadByIdWithTheirSizes)
{
    KText::s_extendedGlyphs = true;
    FakeTextures textures;
    imagetest::LogCapture log;
    FontTestApp app;
    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    ResourceManager manager;
    manager.UseCaches(app.GetImageManager(), app.GetFontManager());
    ASSERT_TRUE(manager.ParseResourcesFile(L"properties/invariant/resources.xml"))
        << WStringToString(manager.GetErrorText());

    // FONT_DEFAULT is DejaVu Sans at the manifest's 20 points.
    FontRef sans = manager.GetFont(L"FONT_DEFAULT");
    ASSERT_NE(sans.Get(), nullptr) << WStringToString(manager.GetErrorText());
    EXPECT_TRUE(sans.Get()->IsValid());
    KTrueText reference(WStringToString(manager.FindFont(L"FONT_DEFAULT")->path).c_str());
    reference.setSize(20);
    EXPECT_EQ(sans.Get()->GetSize(), 20);
    EXPECT_EQ(sans.Get()->GetHeight(), reference.getHeight());
    EXPECT_EQ(sans.Get()->StringWidth(L"Hidden objects"),
              static_cast<int>(reference.getStringWidth(L"Hidden objects", 0, 1, K_ENCODING_UTF32)));

    // The bitmap font comes with its glyph pages.
    FontRef bitmap = manager.GetFont(L"FONT_BITMAP_SANS");
    ASSERT_NE(bitmap.Get(), nullptr) << WStringToString(manager.GetErrorText());
    EXPECT_TRUE(bitmap.Get()->IsValid());
    EXPECT_GT(bitmap.Get()->StringWidth(L"Hidden objects"), 0);
    EXPECT_FALSE(manager.HasError()) << WStringToString(manager.GetErrorText());
    EXPECT_FALSE(log.mentions("XML Font Loading Error")) << log.text();
    KText::s_extendedGlyphs = false;
}

} // namespace
