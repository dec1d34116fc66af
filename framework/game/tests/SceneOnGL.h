#pragma once
// The GL test window with square pictures IMAGE_RED, IMAGE_GREEN and
// IMAGE_BLUE and the hint's glint in a fresh data folder, the sprites over
// them and a scene world.
#include "framework/common/app/framework_globals.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/GraphicsOnGL.h"
#include "framework/game/tests/SceneWorld.h"

#include <memory>

class SceneOnGL : public GraphicsOnGL {
protected:
    // The folder is current from here on; subclasses write their files, then MakeWorld.
    void SetUp() override
    {
        GraphicsOnGL::SetUp();
        folder = std::make_unique<DataFolder>();
    }
    void TearDown() override
    {
        world.reset();
        QVCommon::g_spriteManager = nullptr;
        sprites.reset();
        QVCommon::SetSpriteResources(nullptr);
        GraphicsOnGL::TearDown();
        folder.reset();
    }
    // Squares of the given sides; the world over the description when one is
    // given. More manifest entries name pictures the test wrote itself.
    void MakeWorld(int red, int green, int blue, std::unique_ptr<QVGame::CGameDescription> description = nullptr,
                   const std::string &morePictures = "")
    {
        folder->writeFilled("gfx/red.png", red, red, kRed);
        folder->writeFilled("gfx/green.png", green, green, kGreen);
        folder->writeFilled("gfx/blue.png", blue, blue, kBlue);
        // The hint's glint: eight white cels of 8 by 8.
        folder->writeFilled("gfx/glint.png", 64, 8, kWhite);
        folder->writeText("resources.xml", "<ResourceManifest><Resources id=\"scene\">"
                                           "<Image id=\"IMAGE_RED\" path=\"gfx/red.png\"/>"
                                           "<Image id=\"IMAGE_GREEN\" path=\"gfx/green.png\"/>"
                                           "<Image id=\"IMAGE_BLUE\" path=\"gfx/blue.png\"/>"
                                           "<Image id=\"IMAGE_PARTICLE_GLINT\" path=\"gfx/glint.png\" rows=\"1\" "
                                           "cols=\"8\" anim=\"loop\" framedelay=\"60\"/>" +
                                               morePictures + "</Resources></ResourceManifest>");
        ASSERT_TRUE(resources.ParseResourcesFile(L"resources.xml"));
        QVCommon::SetSpriteResources(&resources);
        sprites = std::make_unique<QVCommon::SpriteManager>();
        QVCommon::g_spriteManager = sprites.get();
        world = std::make_unique<SceneWorld>(std::move(description));
    }

    std::unique_ptr<DataFolder> folder;
    QVCommon::ResourceManager resources;
    std::unique_ptr<QVCommon::SpriteManager> sprites;
    std::unique_ptr<SceneWorld> world;
};
