// The sample game's manifests as start-up reads them: the generated
// "resources.xml" and the variants, and every declared picture loading
// through the resource manager with its masks.
#include "framework/common/resources/ResourceManager.h"

#include "engine/tests/image_test_support.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeFont.h"
#include "framework/common/tests/FakeTexture.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

TEST(GeneratedManifest, ReadsWithItsVariantsAndEveryPictureLoads)
{
    FakeTextures textures;
    imagetest::LogCapture log;
    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    ImageManager images;
    FakeFontManager fonts;
    ResourceManager manager;
    manager.UseCaches(&images, &fonts);

    // The order of start-up in English on the desktop.
    for (const wchar_t *file : {L"properties/invariant/resources.xml", L"properties/en/resources_en.xml",
                                L"properties/invariant/resources_win.xml",
                                L"properties/invariant/resources_win_en.xml"})
        EXPECT_TRUE(manager.ParseResourcesFile(file)) << WStringToString(manager.GetErrorText());
    EXPECT_FALSE(log.mentions("ResourceManager")) << log.text();

    EXPECT_EQ(manager.FindImage(L"IMAGE_MAINMENU_LOGO")->path, L"gfx/ui/mainmenu_logo_en.jpg");
    const auto *font = manager.FindFont(L"FONT_DEFAULT");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->trueType);
    EXPECT_EQ(font->size, 20);
    EXPECT_TRUE(FileExists(font->path));

    std::vector<std::wstring> ids;
    for (const wchar_t *group : {L"ui", L"scenes", L"mg", L"extras"})
        for (const std::wstring &id : manager.GetGroupIds(group))
            ids.push_back(id);
    EXPECT_GE(ids.size(), 10u);
    for (const std::wstring &id : ids) {
        SCOPED_TRACE(WStringToString(id));
        ImageRef image = manager.GetImage(id);
        ASSERT_NE(image.Get(), nullptr) << WStringToString(manager.GetErrorText());
        const auto *record = manager.FindImage(id);
        EXPECT_EQ(image.Get()->GetWidth() % record->cols, 0);
        EXPECT_EQ(image.Get()->GetHeight() % record->rows, 0);
    }
    EXPECT_FALSE(manager.HasError()) << WStringToString(manager.GetErrorText());

    // The door's alpha comes from its companion, the window's from its mask:
    // both are opaque in the middle and clear in the corner.
    for (const wchar_t *id : {L"IMAGE_S01_BARN_DOOR", L"IMAGE_UI_WINDOW_BACK_FULL"}) {
        SCOPED_TRACE(WStringToString(id));
        CImageBase *image = manager.GetImage(id).Get();
        const uint32_t *bits = image->GetBits();
        ASSERT_NE(bits, nullptr);
        const int width = image->GetWidth(), height = image->GetHeight();
        EXPECT_EQ(bits[0] >> 24, 0u);
        EXPECT_EQ(bits[static_cast<size_t>(height / 2) * width + width / 2] >> 24, 255u);
    }
    EXPECT_EQ(ToImageDidor(manager.GetImage(L"IMAGE_S01_BARN_DOOR").Get())->GetAlphaPath(), L"gfx/s01/_door.png");
}

} // namespace
