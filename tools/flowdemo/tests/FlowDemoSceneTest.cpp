// The developer's way into one scene: the flow demo given a scene name skips
// its splash sequence and plays the game in that scene over the main menu,
// with the scene's task panel made by the game's factory (the demo screens'
// own factory makes none for these task types). A name the game does not
// know leaves the demo at its usual start.
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/tasks/CTaskQuestMainObject.h"
#include "framework/game/play/tasks/CTaskQuestMod.h"
#include "game/play/map/MapDialog.h"
#include "tools/flowdemo/FlowDemoApp.h"
#include "tools/flowdemo/tests/ScriptedDemo.h"

#include <gtest/gtest.h>

#include <string>

using namespace QVGame;
using flowdemo::testing::Names;

namespace {

// What the demo showed at its first update once the game was on the stage
// with an active task, or after 3 s of game time.
struct Opened {
    Names stages;
    std::wstring scene;
    std::wstring task;
    std::wstring chapter;
    std::wstring mapFile;
    bool questMain = false;
    bool questMod = false;
};

class SceneDemo : public flowdemo::FlowDemoApp {
public:
    using FlowDemoApp::FlowDemoApp;

    void AutoDetectWindowDimensions(KWindow *) override
    {
        m_windowScale = 1.0f;
        ChooseWideWindow(1366, 800);
    }
    void Update() override
    {
        FlowDemoApp::Update();
        CController *controller = GetController();
        CGameContainer *container = controller ? controller->GetGameContainer() : nullptr;
        CTaskBase *task = container ? container->GetActiveTask() : nullptr;
        if (!task && ++m_ticks < 300)
            return;
        seen.stages = flowdemo::testing::StageNames();
        if (container) {
            seen.chapter = container->GetChapter();
            seen.scene = container->GetTopSceneName();
            if (const auto *map = dynamic_cast<const Game::MapDialog *>(container->GetMapDialog()))
                seen.mapFile = map->GetMapFile();
        }
        if (task) {
            seen.task = task->GetName();
            seen.questMain = dynamic_cast<CTaskQuestMainObject *>(task) != nullptr;
            seen.questMod = dynamic_cast<CTaskQuestMod *>(task) != nullptr;
        }
        Quit(true);
    }

    Opened seen;

private:
    int m_ticks = 0;
};

class FlowDemoScene : public flowdemo::testing::FlowDemoTest {
protected:
    FlowDemoScene() { platform::setOutputDeviceCounter([] { return 1; }); }

    Opened Open(const std::wstring &scene)
    {
        SceneDemo demo(scene);
        EXPECT_TRUE(demo.Init());
        demo.Run();
        EXPECT_FALSE(demo.HasFatalError());
        return demo.seen;
    }
};

} // namespace

TEST_F(FlowDemoScene, OpensTheHealersAndTheGoldHousesPanelsFromTheGamesFactory)
{
    const Opened healer = Open(L"S_19_HEALER_HOUSE");
    ASSERT_GE(healer.stages.size(), 2u);
    EXPECT_EQ(healer.stages[0], L"MainMenu");
    EXPECT_EQ(healer.stages[1], L"Game");
    EXPECT_EQ(healer.scene, L"S_19_HEALER_HOUSE");
    EXPECT_EQ(healer.task, L"healer_main");
    EXPECT_TRUE(healer.questMain);

    // The same player comes back, now into the goldsmith's house.
    const Opened gold = Open(L"S_23_GOLD_HOUSE");
    EXPECT_EQ(gold.scene, L"S_23_GOLD_HOUSE");
    EXPECT_EQ(gold.task, L"gold_mod");
    EXPECT_TRUE(gold.questMod);
}

// The hall starts the bonus chapter, whose map, inventory and save it uses.
TEST_F(FlowDemoScene, ABonusChapterSceneIsPlayedInTheBonusChapter)
{
    const Opened hall = Open(L"CE_1_HALL");
    EXPECT_EQ(hall.scene, L"CE_1_HALL");
    EXPECT_EQ(hall.chapter, L"ChapterCE");
    EXPECT_EQ(hall.mapFile, L"map_ce.xml");
    const Opened healer = Open(L"S_19_HEALER_HOUSE");
    EXPECT_EQ(healer.chapter, L"ChapterSE");
    EXPECT_NE(healer.mapFile, L"map_ce.xml");
}

TEST_F(FlowDemoScene, AnUnknownSceneLeavesTheSplashSequence)
{
    const Opened opened = Open(L"S_99_NOWHERE");
    EXPECT_EQ(opened.stages, Names{L"Logo"});
    EXPECT_TRUE(opened.scene.empty());
}
