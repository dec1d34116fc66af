// The game's minigames on the sample game: the factory makes every id of
// the hand-over table as its own game, an id outside it shows nothing, and
// the tower's hand-overs, which its real minigames start, leave their
// scenes done.
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/tests/PlayFakes.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/minigame_handovers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <typeindex>

using namespace playtest;
using QVGame::GetServiceTrace;

namespace {

// The state the object is in; "?" without the object or a state.
std::wstring StateOf(const QVGame::CGameContainer &container, const wchar_t *path)
{
    const QVGame::CObject *object = container.FindObject(path);
    const QVGame::CObjectState *state = object ? object->GetCurrentState() : nullptr;
    return state ? state->GetName() : L"?";
}

} // namespace

// The tower's hand-overs on the sample game's scenes, as its real minigames
// start them: the clock finishes the box only while the box is the main
// scene, the map counts its four notes in the close-up that is not loaded
// as a main scene, the swords give the rope and the digit.
TEST(MinigameHandOverData, TheTowersHandOversLeaveTheirScenesDone)
{
    const auto play = [](PlayWorld &world, const wchar_t *id) {
        const Game::MinigameHandOver *handOver = Game::FindMinigameHandOver(id);
        ASSERT_NE(handOver, nullptr);
        Game::PlayHandOver(*handOver, *world.container,
                           [&world](const std::wstring &path) { return world.container->ExecuteAction(path); });
    };
    {
        PlayWorld world;
        world.container->ChangeScene(L"S_5_TOWER_WINDOW_BOX", nullptr, nullptr, nullptr);
        world.Settle();
        play(world, L"MG_5_CLOCK");
        EXPECT_EQ(StateOf(*world.container, L"S_5_TOWER_WINDOW_BOX.mask_mg"), L"done");
        EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"watch_hands"), 1);
    }
    PlayWorld world;
    world.container->ChangeScene(L"S_5_TOWER", nullptr, nullptr, nullptr);
    world.Settle();
    play(world, L"MG_5_CLOCK");
    EXPECT_EQ(StateOf(*world.container, L"S_5_TOWER_WINDOW_BOX.mask_mg"), L"idle");
    play(world, L"MG_5_MAP");
    const QVGame::CVariable *notes = world.container->FindVariable(L"S_5_TOWER_VIDEO.back.notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->intValue, 4);
    EXPECT_EQ(StateOf(*world.container, L"S_5_TOWER.mask_map"), L"done");
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"arrow"), 1);
    for (const wchar_t *action : {L"S_2_STREET.sword.take", L"S_4_GATE_TOWER.sword.take", L"S_5_TOWER.sword.take"})
        ASSERT_TRUE(world.container->ExecuteAction(action));
    play(world, L"MG_5_SWORDS");
    EXPECT_EQ(StateOf(*world.container, L"S_5_TOWER.mask_mg"), L"done");
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"3_sword"), 0);
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"rope"), 1);
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"digit"), 1);
}

// Shown an id that is none of the game's, the manager shows nothing: no
// start is reported and the items stay where they were.
TEST(ScriptedMinigamesUnknown, AnIdOutsideTheTableShowsNothing)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
    world.Settle();
    ASSERT_TRUE(world.container->ExecuteAction(L"S_2_STREET.hex_crystal.take"));
    Game::MinigameManager minigames;
    minigames.SetContainer(world.container.get());
    GetServiceTrace().Clear();
    minigames.ShowMinigame(L"MG_NO_SUCH_GAME", std::wstring(), false);
    EXPECT_FALSE(minigames.HasActiveMinigame());
    EXPECT_EQ(GetServiceTrace().Count(L"Container.PostProgressEvent"), 0);
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"hex_crystal"), 1);
    EXPECT_EQ(StateOf(*world.container, L"S_2_STREET.mg"), L"idle");
}

// Nothing stands in for a minigame any more: the factory makes every id of
// the hand-over table as a class of its own, and makes nothing else.
TEST(ScriptedMinigames, NoIdOfTheTableIsLeftToAStandIn)
{
    Game::MinigameManager factory;
    std::set<std::type_index> classes;
    std::set<std::wstring> tableIds;
    for (const Game::MinigameHandOver &handOver : Game::MinigameHandOvers()) {
        const std::wstring id = handOver.id;
        SCOPED_TRACE(QVCommon::WStringToString(id));
        tableIds.insert(id);
        const std::unique_ptr<QVGame::MinigameBase> made(factory.CreateMinigame(id));
        ASSERT_NE(made, nullptr);
        const QVGame::MinigameBase &game = *made;
        EXPECT_EQ(game.Id, id);
        EXPECT_TRUE(classes.insert(typeid(game)).second) << "its class makes another id too";
    }
    const std::vector<std::wstring> built = Game::MinigameManager::BuiltIds();
    EXPECT_EQ(std::set<std::wstring>(built.begin(), built.end()), tableIds);
    EXPECT_EQ(factory.CreateMinigame(L"MG_NO_SUCH_GAME"), nullptr);
    EXPECT_FALSE(Game::MinigameManager::IsBuilt(L"MG_NO_SUCH_GAME"));
}
