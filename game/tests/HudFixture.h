#pragma once
// The game's HUD and inventory in a play screen without a display: an
// application object showing the whole 1366 x 800 scene (wide) or its
// 1024 x 768 middle (narrow), fonts whose letters are 10 pixels wide, the
// HUD's pictures at the sample game's sizes in a fresh data folder (the
// no-hint cover's left ten columns transparent), the HUD's texts, a
// controller over a small game (the collector's edition unless a test asks
// for another) with the game's factory, and the container it makes.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/tests/ControlFixture.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "game/app/window_geometry.h"
#include "game/factory/CGameStaffCreator.h"
#include "game/play/hud/Hud.h"
#include "game/tests/ImageRecordingGraphics.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class HudApp : public QVCommon::QvAppBaseDidor {
public:
    explicit HudApp(bool narrow) : HudApp(narrow ? QVCommon::Rect(171, 0, 1024, 768) : QVCommon::Rect(0, 0, 1366, 800), !narrow) {}
    // The scene part of the logical screen that the window shows.
    HudApp(const QVCommon::Rect &scene, bool wide)
    {
        m_imageManager = new QVCommon::ImageManager;
        m_resourceManager = new MetricFontResources;
        QVCommon::g_spriteManager = new QVCommon::SpriteManager;
        QVCommon::g_soundController = &sounds;
        SetScreenSize(1366, 800);
        m_gameRect = scene;
        m_wideScreen = wide;
    }
    ~HudApp() override
    {
        delete QVCommon::g_spriteManager;
        QVCommon::g_spriteManager = nullptr;
        QVCommon::g_soundController = nullptr;
    }

    // The view's zoom and pan, as the touch platform has them.
    QVCommon::CTransformManager &Transforms()
    {
        if (!m_transformManager)
            m_transformManager = new QVCommon::CTransformManager(QVCommon::CTransformManager::ViewArea{1366, 800});
        return *m_transformManager;
    }

    RecordingSoundController sounds;
};

// Records where drawing is clipped, besides the pictures (a part of a
// picture at the place its point (x, y) maps to) and texts.
class ClipRecordingGraphics : public ImageRecordingGraphics {
public:
    void DrawImageTransformedXY(QVCommon::CImageBase *image, QVCommon::QvTransform *transform, const QVCommon::Rect &,
                                float x, float y) override
    {
        float px = 0.0f, py = 0.0f;
        transform->GetMatrix().Apply(x, y, px, py);
        pictures.push_back({image, QVCommon::Rect(static_cast<int>(px), static_cast<int>(py), -1, -1), GetColor()->a});
    }
    void SetClipRect(int x, int y, int width, int height, bool) override { clips.emplace_back(x, y, width, height); }
    void ClearClipRect() override { ++clearedClips; }

    std::vector<QVCommon::Rect> clips;
    int clearedClips = 0;
};

// A scene whose "mask_return" counts its clicks.
inline constexpr const char *kHudRoom = R"(<Scenes><S_ROOM><Objects>
  <back><States><day X="0" Y="0" Enabled="1"/></States></back>
  <mask_return><Variables clicks="0"/>
    <States><on X="0" Y="600" Enabled="1"/></States>
    <Events><LeftMouse a="back"/></Events>
    <Actions><back><Operations><ChangeVariableValue var="mask_return.clicks" value="1" op="+"/></Operations></back></Actions>
  </mask_return>
</Objects></S_ROOM></Scenes>)";

struct HudGame {
    bool narrow = false;
    // When it has a size, the scene the window shows in place of the narrow
    // flag's, wide by the flag below.
    QVCommon::Rect scene;
    bool wideScene = true;
    // The game information file's text in place of the fixture's own.
    std::string info;
    // The "Tasklist" section's attributes.
    std::string tasklist = "StartPanelScale=\"1024\"";
    int edition = 101;
    // The panels' sections of the sample game's game_info.xml instead of the
    // test's own.
    bool sampleLayout = false;
    std::string room = kHudRoom;
};

// Whether inner lies wholly in outer.
inline bool Inside(const QVCommon::Rect &inner, const QVCommon::Rect &outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Desktops whose rows of the game's table give every scene size it selects.
inline constexpr int kTableDesktops[][2] = {{1920, 1080}, {1366, 768}, {1280, 800}, {1280, 768}, {1280, 960},
                                            {1280, 1024}, {1600, 1024}, {1024, 768}, {1024, 600}};

// The part of the logical screen the game shows on that desktop.
inline HudGame SceneOf(int desktopWidth, int desktopHeight)
{
    const Game::GameGeometry geometry = Game::SelectGameGeometry(desktopWidth, desktopHeight);
    HudGame game;
    game.scene = QVCommon::Rect((1366 - geometry.sceneWidth) / 2, 0, geometry.sceneWidth, geometry.sceneHeight);
    game.wideScene = geometry.wide;
    return game;
}

class HudFixture : public ::testing::Test {
protected:
    ~HudFixture() override { Stop(); }

    // The game of the last Start goes, its application last.
    void Stop()
    {
        hud = nullptr;
        container.reset();
        QVGame::SetController(nullptr);
        controller.reset();
        QVCommon::g_textLibrary = nullptr;
        texts.reset();
        app.reset();
    }

    // A new game in a new application; hints are on.
    void Start(const HudGame &game = HudGame())
    {
        Stop();
        app = game.scene.width > 0 ? std::make_unique<HudApp>(game.scene, game.wideScene)
                                   : std::make_unique<HudApp>(game.narrow);
        std::filesystem::current_path(folder.root());
        for (const auto &[id, width, height] : kPictures)
            Picture(id, width, height);
        Picture("IMAGE_UI_HINT_NONE", 70, 70, 10);
        Declare("<Font id=\"FONT_DEFAULT\" path=\"metric.xml\"/><Font id=\"FONT_TRAJAN_STROKE\" path=\"metric.xml\"/>"
                "<Font id=\"FONT_OUTLINE\" path=\"metric.xml\"/>");
        folder.writeText("strings.xml", "<Strings><STR_HUD_INVENTORY Data=\"Inventory\"/>"
                                        "<STR_HUD_CLUES Data=\"Clues\"/><TXT_NO_GOALS Data=\"No goals\"/>"
                                        "<GOAL_A Data=\"Find A\"/><GOAL_B Data=\"Then B\"/>"
                                        "<GOAL_C Data=\"And C\"/></Strings>");
        texts = std::make_unique<QVCommon::CTextLibrary>(std::vector<std::wstring>{L"strings.xml"}, L"en");
        QVCommon::g_textLibrary = texts.get();
        folder.writeText("game_desc.xml", "<Description><Scenes><Scene Name=\"S_ROOM\" File=\"room.xml\"/>"
                                          "</Scenes></Description>");
        folder.writeText("room.xml", game.room);
        const std::string panels = game.sampleLayout ? SamplePanelSections() : "<Inventory PanelShowTime=\"300\" PanelHideTime=\"400\" "
                             "PanelLocationHiddenWide=\"0,800\" PanelLocationVisibleWide=\"0,626\" "
                             "PanelLocationHiddenNarrow=\"372,800\" PanelLocationVisibleNarrow=\"372,626\" "
                             "PanelShowAreaWide=\"0,770,1366,30\" PanelHideAreaWide=\"0,600,1366,200\" "
                             "PanelShowAreaNarrow=\"372,770,620,30\" PanelHideAreaNarrow=\"372,600,620,200\" "
                             "CellsArea=\"466,680,470,100\" CellsAreaWide=\"344,680,704,100\" CellSize=\"90,90\" "
                             "CellSpace=\"10\" CursorIconSize=\"70,70\" PanelClipMargins=\"8,8\" "
                             "Font=\"FONT_DEFAULT\"/><Tasklist " +
                             game.tasklist + "/>";
        folder.writeText("game_info.xml", !game.info.empty() ? game.info
                                                             : "<!-- QVL_XML_DATA_V2 -->\n<Info><Global Version=\"" +
                                                                   std::to_string(game.edition) + "\"/>" + panels + "</Info>");
        controller = std::make_unique<QVGame::CController>(
            std::make_unique<QVGame::CGameDescription>(L"game_desc.xml", L"game_info.xml"),
            std::make_unique<Game::CGameStaffCreator>());
        QVGame::SetController(controller.get());
        container = MakeContainer();
        SetHints(1);
        hud = dynamic_cast<Game::Hud *>(container->GetHud());
        ASSERT_NE(hud, nullptr);
    }
    // The sample game's "Inventory", "Tasklist" and "Taskquest" elements.
    static std::string SamplePanelSections()
    {
        std::ifstream file(std::string(ADVENTURE_GAME_DIR) + "/properties/invariant/game_info.xml");
        const std::string info((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string sections;
        for (const char *name : {"<Inventory ", "<Tasklist ", "<Taskquest "}) {
            const size_t start = info.find(name);
            if (start != std::string::npos)
                sections += info.substr(start, info.find("/>", start) + 2 - start);
        }
        return sections;
    }
    virtual std::unique_ptr<QVGame::CGameContainer> MakeContainer()
    {
        return std::make_unique<QVGame::CGameContainer>(L"ChapterSE", 1);
    }

    // A picture of the id, opaque but for its first clearColumns columns.
    void Picture(const std::string &id, int width, int height, int clearColumns = 0)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF6070A0u);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < clearColumns && x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = 0;
        folder.writePicture("gfx/" + id + ".png", width, height, pixels);
        Declare("<Image id=\"" + id + "\" path=\"gfx/" + id + ".png\"/>");
    }
    void Declare(const std::string &body)
    {
        const std::string manifest = "<ResourceManifest><Resources id=\"hud\">" + body + "</Resources></ResourceManifest>";
        ASSERT_TRUE(app->GetResourceManager()->ParseResourcesBytes(
            reinterpret_cast<const unsigned char *>(manifest.data()), manifest.size()));
    }
    // The HUD shown, in steps of 20 ms.
    void Run(int ms)
    {
        for (int t = 0; t < ms; t += 20)
            hud->Update(20);
    }
    void SetHints(int available) { container->GetGameMode().SetParam(Game::Hud::kCommonHintAvailable, available); }
    QVCommon::UIButton &Button(int id) { return *hud->buttons[static_cast<size_t>(id)]; }
    QVCommon::CFxSprite &Sprite(int index) { return *hud->sprites[static_cast<size_t>(index)]; }
    int Played(const std::string &event) const
    {
        int n = 0;
        for (const std::string &played : app->sounds.played)
            n += played.rfind(event + " at", 0) == 0 ? 1 : 0;
        return n;
    }


    struct Size {
        const char *id;
        int width;
        int height;
    };
    static constexpr Size kPictures[] = {
        {"IMAGE_UI_PANEL", 900, 174},          {"IMAGE_UI_PANEL_SHORT", 620, 174},
        {"IMAGE_UI_BACK_HINT", 245, 144},      {"IMAGE_UI_BACK_MENU", 220, 164},
        {"IMAGE_UI_BTN_MENU_N", 70, 46},       {"IMAGE_UI_BTN_HINT_N", 70, 70},
        {"IMAGE_UI_BTN_SKIP_N", 70, 70},       {"IMAGE_UI_BTN_GUIDE_N", 80, 46},
        {"IMAGE_UI_MAP_N", 90, 60},            {"IMAGE_UI_LOCK_OPENED_N", 28, 32},
        {"IMAGE_UI_LOCK_CLOSED_N", 28, 32},    {"IMAGE_UI_TASK_N", 60, 60},
        {"IMAGE_UI_OWL_N", 60, 60},            {"IMAGE_UI_PATCH_HINT", 70, 70},
        {"IMAGE_UI_GUIDE_CAP", 80, 46},        {"IMAGE_UI_PATCH_HUD_LEFT", 30, 100},
        {"IMAGE_UI_PATCH_HUD_RIGHT", 30, 100}, {"IMAGE_UI_ARROW_LEFT_N", 20, 30},
        {"IMAGE_UI_ARROW_RIGHT_N", 20, 30},    {"IMAGE_UI_HINT_LOCK", 30, 36},
        {"IMAGE_UI_HINT_CHAIN", 90, 50},       {"IMAGE_UI_HINT_PATCH_LOCK", 24, 14},
        {"IMAGE_UI_HINT_PATCH_CHAIN", 20, 30}, {"IMAGE_UI_TASK_TAIL_L", 52, 40},
        {"IMAGE_UI_TASK_TAIL_M", 2, 40},       {"IMAGE_UI_TASK_TAIL_R", 24, 40},
        {"IMAGE_UI_TASK_TAIL_SIM", 16, 16},    {"IMAGE_UI_GOAL_BACK", 514, 180},
        {"IMAGE_UI_BTN_RETURN_N", 70, 70},     {"IMAGE_UI_BTN_WALK_N", 70, 70},
        {"IMAGE_UI_BTN_ZOOM_OUT_N", 70, 70},
    };

    FakeTextures textures;
    DataFolder folder;
    std::unique_ptr<HudApp> app;
    std::unique_ptr<QVCommon::CTextLibrary> texts;
    std::unique_ptr<QVGame::CController> controller;
    std::unique_ptr<QVGame::CGameContainer> container;
    Game::Hud *hud = nullptr;
};
