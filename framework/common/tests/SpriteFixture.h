#pragma once
// Sprites over a resource manifest in a fresh data folder, without the
// application object: the manager is the global one and the sprites find
// their resources here. Pictures are written with alpha where a test needs it.
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeFont.h"
#include "framework/common/tests/FakeTexture.h"

#include <memory>
#include <string>

class SpriteFixture : public ::testing::Test {
protected:
    SpriteFixture() { resources.UseCaches(&images, &fonts); }
    ~SpriteFixture() override
    {
        sprites.reset();
        QVCommon::g_spriteManager = nullptr;
        QVCommon::SetSpriteResources(nullptr);
    }

    // Reads the manifest entries and makes the manager (which reads
    // properties/invariant/sprites.xml when the test wrote one).
    void Declare(const std::string &entries)
    {
        folder.writeText("resources.xml",
                         "<ResourceManifest><Resources id=\"test\">" + entries + "</Resources></ResourceManifest>");
        ASSERT_TRUE(resources.ParseResourcesFile(L"resources.xml"));
        QVCommon::SetSpriteResources(&resources);
        sprites = std::make_unique<QVCommon::SpriteManager>();
        QVCommon::g_spriteManager = sprites.get();
    }

    FakeTextures textures;
    DataFolder folder;
    QVCommon::ImageManager images;
    FakeFontManager fonts;
    QVCommon::ResourceManager resources;
    std::unique_ptr<QVCommon::SpriteManager> sprites;
};

// A width x height picture, transparent except for the given pixels.
inline std::vector<uint32_t> transparentPicture(int width, int height)
{
    return std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x00000000u);
}
