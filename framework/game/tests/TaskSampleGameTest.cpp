// The sample game's tasks played headless on the real scenes: the tent's
// hidden-object list and the barn's hidden-object quest completed by
// clicking their objects, with what the play screen records of it (scene
// events, achievements, hint-cache notices) in order, and a completed task
// that a save and a load keep completed without a second report.
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeFont.h"
#include "framework/common/tests/FakeTexture.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/tests/ProfilesTestSupport.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace QVGame;

namespace {

// The lines of the service trace that tell what the task did.
std::vector<std::wstring> TaskReports(const std::deque<std::wstring> &trace)
{
    std::vector<std::wstring> reports;
    for (const std::wstring &line : trace) {
        for (const wchar_t *prefix : {L"Achievements.HandleEvent(103", L"Achievements.HandleEvent(104",
                                      L"HintCache.OnGameEvent(2", L"HintCache.OnGameEvent(3",
                                      L"Sound.PlaySound(sg_reveal"}) {
            if (line.rfind(prefix, 0) == 0)
                reports.push_back(line);
        }
    }
    return reports;
}

// The game folder with its pictures (their sizes place and hit the objects).
class SampleSprites {
public:
    SampleSprites()
    {
        resources.UseCaches(&images, &fonts);
        resources.ParseResourcesFile(L"properties/invariant/resources.xml");
        QVCommon::SetSpriteResources(&resources);
        QVCommon::g_spriteManager = &sprites;
    }
    ~SampleSprites()
    {
        QVCommon::g_spriteManager = nullptr;
        QVCommon::SetSpriteResources(nullptr);
    }

private:
    FakeTextures textures;
    QVCommon::ImageManager images;
    FakeFontManager fonts;
    QVCommon::ResourceManager resources;
    QVCommon::SpriteManager sprites;
};

class TaskSampleGame : public ::testing::Test {
protected:
    TaskSampleGame()
        : world(Description())
    {
    }
    static std::unique_ptr<CGameDescription> Description()
    {
        return std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
                                                  L"properties/invariant/game_info.xml");
    }
    CObject *Object(const std::wstring &path)
    {
        return dynamic_cast<CObject *>(world.db()->FindEntryByPath(path, kLookupObject));
    }
    // The scene on screen once its opening transition is over, traced from its entry on.
    void Enter(const std::wstring &scene)
    {
        GetServiceTrace().Clear();
        ASSERT_NE(world.container->ChangeScene(scene, nullptr, nullptr, nullptr), nullptr);
        Play(1200);
    }
    // A left click at the centre of the object's current state, through the play screen.
    void Click(const std::wstring &path)
    {
        CObject *object = Object(path);
        ASSERT_NE(object, nullptr) << "no object";
        float cx = 0.0f, cy = 0.0f, ex = 0.0f, ey = 0.0f;
        object->GetCurrentState()->GetScreenBounds(cx, cy, ex, ey, true);
        const int x = static_cast<int>(cx), y = static_cast<int>(cy);
        world.container->MouseMove(x, y);
        world.container->MouseDown(x, y, 0, 1);
        world.container->MouseUp(x, y, 0, 1);
    }
    void Play(int ms)
    {
        for (int t = 0; t < ms; t += 20)
            world.container->Update(20);
    }

    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    SampleSprites sprites;
    SceneWorld world;
};

TEST_F(TaskSampleGame, TheTentListCompletesThroughItsClicksAndStaysCompletedAfterLoading)
{
    Enter(L"S_12_TENT");
    Click(L"S_12_TENT.chest");
    Play(100);
    CTaskBase *list = world.container->GetActiveTask();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetName(), L"tent_list");
    EXPECT_EQ(world.container->GetHud()->mode, 2);
    for (const wchar_t *object : {L"S_12_TENT.coin_1", L"S_12_TENT.coin_2", L"S_12_TENT.coin_3", L"S_12_TENT.cup",
                                  L"S_12_TENT.comb_shadow", L"S_12_TENT.comb"}) {
        Click(object);
        Play(200);
    }
    Play(4000);
    EXPECT_TRUE(list->IsCompleted());
    // The cup is found silently and stays in place; the coins are gone.
    EXPECT_TRUE(Object(L"S_12_TENT.cup")->GetCurrentState()->IsVisible());
    EXPECT_FALSE(Object(L"S_12_TENT.coin_2")->GetCurrentState()->IsVisible());
    // Started: the achievement, the scene event (the chest's sound), the hint
    // notice; completed: the hint notice, the achievement, the scene event
    // (the stone plate into the inventory, its hint notices: by the object's
    // path, then by its cell).
    EXPECT_EQ(TaskReports(world.Trace()),
              (std::vector<std::wstring>{L"Achievements.HandleEvent(104, 0, tent_list)",
                                         L"Sound.PlaySound(sg_reveal, 710)",
                                         L"HintCache.OnGameEvent(3, tent_list, 1)",
                                         L"HintCache.OnGameEvent(3, tent_list, 0)",
                                         L"Achievements.HandleEvent(103, 0, tent_list)",
                                         L"HintCache.OnGameEvent(2, S_12_TENT.stone_plate, 1)",
                                         L"HintCache.OnGameEvent(2, stone_plate, 1)"}));

    const std::wstring save = QVCommon::StringToWString((profiletest::UserFolder() / "tent_tasks.xml").string());
    ASSERT_TRUE(world.container->SaveGame(save));
    SceneWorld loaded(Description());
    GetServiceTrace().Clear();
    loaded.container->LoadGame(save, false);
    for (int t = 0; t < 2000; t += 20)
        loaded.container->Update(20);
    auto *task = dynamic_cast<CScene *>(loaded.db()->GetScene(L"S_12_TENT"))->FindTask(L"tent_list");
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_EQ(loaded.container->GetActiveTask(), nullptr);
    EXPECT_TRUE(TaskReports(loaded.Trace()).empty());
}

TEST_F(TaskSampleGame, TheBarnQuestAndTheHayListCompleteThroughTheirClicks)
{
    Enter(L"S_1_BARN");
    CTaskBase *quest = world.container->GetActiveTask();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->GetName(), L"barn_quest");
    EXPECT_EQ(world.container->GetHud()->mode, 3);
    Click(L"S_1_BARN.bucket");
    Play(3000);
    EXPECT_TRUE(quest->IsCompleted());

    world.container->ChangeScene(L"S_1_BARN_HO", nullptr, nullptr, nullptr);
    Play(1000);
    CTaskBase *list = world.container->GetActiveTask();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetName(), L"ho_barn");
    for (const wchar_t *object : {L"S_1_BARN_HO.lamp", L"S_1_BARN_HO.cup", L"S_1_BARN_HO.corkscrew"}) {
        Click(object);
        Play(100);
    }
    Play(4000);
    EXPECT_TRUE(list->IsCompleted());
    // The corkscrew was still ready in its cell: it goes on in the inventory.
    // The cup, nearer its cell than the lamp, lands first.
    EXPECT_EQ(TaskReports(world.Trace()),
              (std::vector<std::wstring>{
                  L"Achievements.HandleEvent(104, 0, barn_quest)", L"HintCache.OnGameEvent(3, barn_quest, 1)",
                  L"HintCache.OnGameEvent(2, bucket, 1)", L"HintCache.OnGameEvent(3, barn_quest, 0)",
                  L"Achievements.HandleEvent(103, 0, barn_quest)", L"HintCache.OnGameEvent(2, S_1_BARN.bucket, 1)",
                  L"HintCache.OnGameEvent(2, bucket, 1)",
                  L"Achievements.HandleEvent(104, 0, ho_barn)", L"HintCache.OnGameEvent(3, ho_barn, 1)",
                  L"HintCache.OnGameEvent(2, lamp, 1)", L"HintCache.OnGameEvent(2, cup, 1)",
                  L"HintCache.OnGameEvent(2, corkscrew, 1)", L"HintCache.OnGameEvent(2, cup, 0)",
                  L"HintCache.OnGameEvent(2, lamp, 0)", L"HintCache.OnGameEvent(3, ho_barn, 0)",
                  L"Achievements.HandleEvent(103, 0, ho_barn)", L"HintCache.OnGameEvent(2, S_1_BARN_HO.corkscrew, 1)",
                  L"HintCache.OnGameEvent(2, corkscrew, 1)"}));
}

} // namespace
