// The test build's scripted minigames on the sample game: a minigame shown
// reports its start, starts its hand-overs in their order, uses up its items
// and reports its end; the clock game finishes the box only while the box is
// the main scene; an id without a script does nothing.
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/tests/PlayFakes.h"
#include "testsupport/minigames/ScriptedMinigameManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace playtest;
using QVGame::GetServiceTrace;

namespace {

std::string ScriptedNarrow(const std::wstring &text)
{
    return std::string(text.begin(), text.end());
}

// The state the object is in; "?" without the object or a state.
std::wstring StateOf(const QVGame::CGameContainer &container, const wchar_t *path)
{
    const QVGame::CObject *object = container.FindObject(path);
    const QVGame::CObjectState *state = object ? object->GetCurrentState() : nullptr;
    return state ? state->GetName() : L"?";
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
    *out << ScriptedNarrow(c.id) << " in " << ScriptedNarrow(c.mainScene);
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
        ASSERT_TRUE(world.container->ExecuteAction(action)) << ScriptedNarrow(action);
    }
    for (const auto &[cell, path] : c.put)
        world.container->GetInventory()->AddItemByPath(cell, path, L"", L"");
    testsupport::ScriptedMinigameManager minigames;
    minigames.SetContainer(world.container.get());
    GetServiceTrace().Clear();

    minigames.ShowMinigame(c.id, std::wstring(), false);

    const long started = TraceIndex(L"Container.PostProgressEvent(1, " + std::wstring(c.id) + L", 1)");
    const long completed = TraceIndex(L"Container.PostProgressEvent(1, " + std::wstring(c.id) + L", 2)");
    EXPECT_GE(started, 0);
    EXPECT_GT(completed, started);
    for (const auto &[object, state] : c.states) {
        EXPECT_EQ(StateOf(*world.container, object), state) << ScriptedNarrow(object);
    }
    for (const auto &[cell, count] : c.cells) {
        EXPECT_EQ(world.container->GetInventory()->GetItemCount(cell), count) << ScriptedNarrow(cell);
    }
    EXPECT_FALSE(minigames.HasActiveMinigame());
}

// The clock's hand-over is kept only in its own scene as the main one; the
// swords take all three of their cell's items.
INSTANTIATE_TEST_SUITE_P(
    SampleGame, ScriptedMinigames,
    ::testing::Values(
        Case{L"MG_5_CLOCK", L"S_5_TOWER_WINDOW_BOX", {}, {{L"S_5_TOWER_WINDOW_BOX.mask_mg", L"done"}},
             {{L"watch_hands", 1}}},
        Case{L"MG_5_CLOCK", L"S_5_TOWER", {}, {{L"S_5_TOWER_WINDOW_BOX.mask_mg", L"idle"}}, {{L"watch_hands", 1}}},
        Case{L"MG_5_SWORDS",
             L"S_5_TOWER",
             {L"S_2_STREET.sword.take", L"S_4_GATE_TOWER.sword.take", L"S_5_TOWER.sword.take"},
             {{L"S_5_TOWER.mask_mg", L"done"}},
             {{L"3_sword", 0}, {L"rope", 1}, {L"digit", 1}}}),
    [](const ::testing::TestParamInfo<Case> &info) {
        return ScriptedNarrow(info.param.id) + "_in_" + ScriptedNarrow(info.param.mainScene);
    });

// Shown before its items, a minigame waits: nothing starts, nothing is
// reported, nothing is taken; it plays once its cells are complete (three
// swords in "3_sword"), and a click closes a waiting one.
TEST(ScriptedMinigamesWaiting, AMinigameWaitsForItsStartCellsAndTakesThemWhenItPlays)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_5_TOWER", nullptr, nullptr, nullptr);
    world.Settle();
    for (const wchar_t *action : {L"S_2_STREET.sword.take", L"S_4_GATE_TOWER.sword.take"})
        ASSERT_TRUE(world.container->ExecuteAction(action)) << ScriptedNarrow(action);
    testsupport::ScriptedMinigameManager minigames;
    minigames.SetContainer(world.container.get());
    GetServiceTrace().Clear();

    minigames.ShowMinigame(L"MG_5_SWORDS", std::wstring(), false);
    minigames.Update(10);
    ASSERT_TRUE(minigames.HasActiveMinigame());
    EXPECT_TRUE(minigames.ActiveMinigame->IsWaitingForItem());
    EXPECT_FALSE(minigames.CanSkipActive());
    EXPECT_EQ(GetServiceTrace().Count(L"Container.PostProgressEvent"), 0);
    EXPECT_NE(StateOf(*world.container, L"S_5_TOWER.mask_mg"), L"done");
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"3_sword"), 2);
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"rope"), 0);

    ASSERT_TRUE(world.container->ExecuteAction(L"S_5_TOWER.sword.take"));
    minigames.Update(10);
    EXPECT_FALSE(minigames.HasActiveMinigame());
    EXPECT_GE(TraceIndex(L"Container.PostProgressEvent(1, MG_5_SWORDS, 2)"), 0);
    EXPECT_EQ(StateOf(*world.container, L"S_5_TOWER.mask_mg"), L"done");
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"3_sword"), 0);
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"rope"), 1);

    minigames.ShowMinigame(L"MG_11_PLATES", std::wstring(), false);
    ASSERT_TRUE(minigames.HasActiveMinigame());
    minigames.MouseUp(683, 400, 0, 1);
    EXPECT_FALSE(minigames.HasActiveMinigame());
}

TEST(ScriptedMinigamesMap, CountsItsNotesInTheHiddenCloseUp)
{
    PlayWorld world;
    world.container->ChangeScene(L"S_5_TOWER", nullptr, nullptr, nullptr);
    world.Settle();
    testsupport::ScriptedMinigameManager minigames;
    minigames.SetContainer(world.container.get());
    minigames.ShowMinigame(L"MG_5_MAP", std::wstring(), false);
    const QVGame::CVariable *notes = world.container->FindVariable(L"S_5_TOWER_VIDEO.back.notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->intValue, 4);
    EXPECT_EQ(StateOf(*world.container, L"S_5_TOWER.mask_map"), L"done");
    EXPECT_EQ(world.container->GetInventory()->GetItemCount(L"arrow"), 1);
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
