// A headless 1366 x 800 OpenGL window over the sample game's resources, with
// a controller and a game container for the benchmarks that draw the game's
// own objects. It runs in the game folder.
#pragma once

#include "bench/gl_bench_app.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"

#include <filesystem>
#include <memory>

namespace bench {

constexpr int kScreenWidth = GlBenchApp::kWidth;
constexpr int kScreenHeight = GlBenchApp::kHeight;

// The window with the sample game's pictures and fonts, drawn through one context.
class SampleGLResources {
public:
    SampleGLResources()
    {
        // The application object entered its own folder; the game data is here.
        std::filesystem::current_path(m_folder);
        m_resources.UseCaches(&m_images, &m_fonts);
        m_resources.ParseResourcesFile(L"properties/invariant/resources.xml");
        QVCommon::SetSpriteResources(&m_resources);
        QVCommon::g_spriteManager = &m_sprites;
        m_graphics.reset(QVCommon::CreateGraphics(nullptr));
    }
    ~SampleGLResources()
    {
        QVCommon::g_spriteManager = nullptr;
        QVCommon::SetSpriteResources(nullptr);
    }
    SampleGLResources(const SampleGLResources &) = delete;
    SampleGLResources &operator=(const SampleGLResources &) = delete;

    bool ready() const { return m_app.ready(); }
    QVCommon::Graphics *graphics() const { return m_graphics.get(); }
    QVCommon::SpriteManager &sprites() { return m_sprites; }

private:
    std::filesystem::path m_folder = std::filesystem::current_path();
    GlBenchApp m_app;
    QVCommon::ImageManager m_images;
    QVCommon::FontManager m_fonts;
    QVCommon::ResourceManager m_resources;
    QVCommon::SpriteManager m_sprites;
    std::unique_ptr<QVCommon::Graphics> m_graphics;
};

// The same with a controller and the sample chapter's container.
class SampleGLStage {
public:
    SampleGLStage() : m_controller(nullptr, nullptr)
    {
        QVGame::SetController(&m_controller);
        m_container = std::make_unique<QVGame::CGameContainer>(L"ChapterSE", 1);
    }
    ~SampleGLStage()
    {
        m_container.reset();
        QVGame::SetController(nullptr);
    }
    SampleGLStage(const SampleGLStage &) = delete;
    SampleGLStage &operator=(const SampleGLStage &) = delete;

    bool ready() const { return m_resources.ready(); }
    QVCommon::Graphics *graphics() const { return m_resources.graphics(); }
    QVCommon::SpriteManager &sprites() { return m_resources.sprites(); }
    QVGame::CGameContainer *container() const { return m_container.get(); }

private:
    SampleGLResources m_resources;
    QVGame::CController m_controller;
    std::unique_ptr<QVGame::CGameContainer> m_container;
};

} // namespace bench
