// The test build's scripted minigames on the sample game: a minigame shown
// reports its start, starts its hand-overs in their order, uses up its items
// and reports its end; an id without a script does nothing. The tower's
// hand-overs, which its real minigames start, are checked on the scenes.
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/tests/PlayFakes.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/minigames/minigame_handovers.h"
#include "testsupport/minigames/ScriptedMinigameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <set>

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

// How many items a complete cell holds: N for "N_...", else one.
int NeededItems(const std::wstring &cell)
{
    const int count = std::iswdigit(cell.front()) ? std::stoi(cell) : 1;
    return count > 0 ? count : 1;
}

// Where the line stands in the service trace; -1 when it is not there.
long TraceIndex(const std::wstring &line)
{
    const auto &lines = GetServiceTrace().Lines();
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : found - lines.begin();
}

struct Case {
    const wchar_t *id;
    const wchar_t *mainScene;
    // Actions that put the minigame's items into the inventory first.
    std::vector<const wchar_t *> given;
    // Objects and the states the hand-overs leave them in.
    std::vector<std::pair<const wchar_t *, const wchar_t *>> states;
    // Cells and their counts afterwards.
    std::vector<std::pair<const wchar_t *, int>> cells;
    // Items (by object path) put straight into their cells, for takes that
    // need their close-up open.
    std::vector<std::pair<const wchar_t *, const wchar_t *>> put = {};
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << QVCommon::WStringToString(c.id) << " in " << QVCommon::WStringToString(c.mainScene);
}

class ScriptedMinigames : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ScriptedMinigames, ReportStartPlayTheHandOversInOrderUseUpTheItemsAndReportTheEnd)
{
    const Case &c = GetParam();
    PlayWorld world;
    world.container->ChangeScene(c.mainScene, nullptr, nullptr, nullptr);
    world.Settle();
    for (const wchar_t *action : c.given) {
        ASSERT_TRUE(world.container->ExecuteAction(action)) << QVCommon::WStringToString(action);
    }
    for (const auto &[cell, path] : c.put)
        world.container->GetInventory()->AddItemByPath(cell, path, L"", L"");
    testsupport::ScriptedMinigameManager minigames;
    minigames.SetContainer(world.container.get());
    // A built id plays as itself: its stand-in is asked under an id of the
    // test's own, with the same row.
    const std::wstring ownId = L"MG_TEST_" + std::wstring(c.id);
    std::wstring id = c.id;
    if (Game::MinigameManager::IsBuilt(id)) {
        Game::MinigameHandOver row = *Game::FindMinigameHandOver(id);
        row.id = ownId.c_str();
        minigames.UseHandOvers({row});
        id = ownId;
    }
    GetServiceTrace().Clear();

    minigames.ShowMinigame(id, std::wstring(), false);

    const long started = TraceIndex(L"Container.PostProgressEvent(1, " + id + L", 1)");
    const long completed = TraceIndex(L"Container.PostProgressEvent(1, " + id + L", 2)");
    EXPECT_GE(started, 0);
    EXPECT_GT(completed, started);
    for (const auto &[object, state] : c.states) {
        EXPECT_EQ(StateOf(*world.container, object), state) << QVCommon::WStringToString(object);
    }
    for (const auto &[cell, count] : c.cells) {
        EXPECT_EQ(world.container->GetInventory()->GetItemCount(cell), count) << QVCommon::WStringToString(cell);
    }
    EXPECT_FALSE(minigames.HasActiveMinigame());
}

// A start item is used up; a minigame without items plays at once.
INSTANTIATE_TEST_SUITE_P(
    SampleGame, ScriptedMinigames,
    ::testing::Values(Case{L"MG_CE_7_STORY",
                           L"CE_7_SECRETARIAT",
                           {},
                           {},
                           {{L"mg_picture_part", 0}},
                           {{L"mg_picture_part", L"CE_6_AIR_BALLOON_BOXES.mg_picture_part"}}},
                      Case{L"MG_26_SKULLS", L"S_26_RITUAL_ROOM", {}, {}, {}}),
    [](const ::testing::TestParamInfo<Case> &info) {
        return QVCommon::WStringToString(info.param.id) + "_in_" + QVCommon::WStringToString(info.param.mainScene);
    });

// Shown before its items, a minigame waits: nothing starts, nothing is
// reported, nothing is taken; it plays once its cells are complete (two
// books in "2_library_book"), and a click closes a waiting one. No unbuilt
// minigame counts its cell any more: a row of the test's own gives the
// stand-in the library's two books.
TEST(ScriptedMinigamesWaiting, AMinigameWaitsForItsStartCellsAndTakesThemWhenItPlays)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_24_LIBRARY", nullptr, nullptr, nullptr);
    world.Settle();
    QVGame::CInventoryBase &inventory = *world.container->GetInventory();
    inventory.AddItemByPath(L"2_library_book", L"S_19_HEALER_HOUSE.library_book", L"", L"");
    testsupport::ScriptedMinigameManager minigames;
    minigames.SetContainer(world.container.get());
    // An id of the test's own, which the factory never builds.
    const wchar_t *const kCounted = L"MG_TEST_TWO_BOOKS";
    minigames.UseHandOvers({{kCounted,
                             L"S_24_LIBRARY",
                             {{L"2_library_book", L"S_19_HEALER_HOUSE.library_book"},
                              {L"2_library_book", L"S_23_GOLD_HOUSE.library_book"}},
                             {{L"S_24_LIBRARY.mask_books.exit"}}}});
    GetServiceTrace().Clear();

    minigames.ShowMinigame(kCounted, std::wstring(), false);
    minigames.Update(10);
    ASSERT_TRUE(minigames.HasActiveMinigame());
    EXPECT_TRUE(minigames.ActiveMinigame->IsWaitingForItem());
    EXPECT_FALSE(minigames.CanSkipActive());
    EXPECT_EQ(GetServiceTrace().Count(L"Container.PostProgressEvent"), 0);
    EXPECT_EQ(inventory.GetItemCount(L"2_library_book"), 1);

    inventory.AddItemByPath(L"2_library_book", L"S_23_GOLD_HOUSE.library_book", L"", L"");
    minigames.Update(10);
    EXPECT_FALSE(minigames.HasActiveMinigame());
    EXPECT_GE(TraceIndex(L"Container.PostProgressEvent(1, MG_TEST_TWO_BOOKS, 2)"), 0);
    EXPECT_EQ(inventory.GetItemCount(L"2_library_book"), 0);

    minigames.ShowMinigame(kCounted, std::wstring(), false);
    ASSERT_TRUE(minigames.HasActiveMinigame());
    minigames.MouseUp(683, 400, 0, 1);
    EXPECT_FALSE(minigames.HasActiveMinigame());
}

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

TEST(ScriptedMinigamesUnknown, AnIdWithoutAScriptDoesNothing)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
    world.Settle();
    ASSERT_TRUE(world.container->ExecuteAction(L"S_2_STREET.hex_crystal.take"));
    testsupport::ScriptedMinigameManager minigames;
    minigames.SetContainer(world.container.get());
    GetServiceTrace().Clear();
    minigames.ShowMinigame(L"MG_NO_SUCH_GAME", std::wstring(), false);
    EXPECT_EQ(GetServiceTrace().Count(L"Container.PostProgressEvent"), 0);
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"hex_crystal"), 1);
    EXPECT_EQ(StateOf(*world.container, L"S_2_STREET.mg"), L"idle");
}

// The factory makes every id of the hand-over table as its own game, so no
// stand-in plays any of them, and an id outside the table gives nothing.
TEST(ScriptedMinigames, NoIdOfTheTableIsLeftToAStandIn)
{
    PlayWorld world;
    Game::MinigameManager factory;
    for (const Game::MinigameHandOver &handOver : Game::MinigameHandOvers()) {
        const std::wstring id = handOver.id;
        SCOPED_TRACE(QVCommon::WStringToString(id));
        const std::unique_ptr<QVGame::MinigameBase> made(factory.CreateMinigame(id));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(Game::MinigameManager::IsBuilt(id));

        world.container->ChangeScene(handOver.hostScene, nullptr, nullptr, nullptr);
        world.Settle();
        for (const Game::MinigameStartItem &item : handOver.startItems)
            for (int count = 0; count < NeededItems(item.cell); ++count)
                world.container->GetInventory()->AddItemByPath(item.cell, item.object, L"", L"");
        testsupport::ScriptedMinigameManager minigames;
        minigames.SetContainer(world.container.get());
        minigames.ShowMinigame(id, std::wstring(), false);
        EXPECT_TRUE(minigames.Scripted().empty());
    }
    EXPECT_EQ(factory.CreateMinigame(L"MG_NO_SUCH_GAME"), nullptr);
    EXPECT_FALSE(Game::MinigameManager::IsBuilt(L"MG_NO_SUCH_GAME"));
}
