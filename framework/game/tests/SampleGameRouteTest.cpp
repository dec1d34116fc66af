// Routes over the sample game's scene graph with its real scenes: the hub's
// spokes, the two ways from the clock tower to the box (straight through the
// window close-up, whose door is the step while it is open), and exits that
// count only once the script that opens them has run.
#include "framework/common/tests/DataFolder.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;

TEST(SampleGameRoutes, FirstStepsFollowTheGraphAndTheOpenedExits)
{
    DataFolder game{std::filesystem::path(ADVENTURE_GAME_DIR)};
    SceneWorld world(std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml",
                                                        L"properties/invariant/game_info.xml"));
    CSceneGraph *graph = world.db()->GetSceneGraph();
    ASSERT_TRUE(graph->IsLoaded());

    struct Row {
        const wchar_t *from, *closeUp, *to;
        const wchar_t *next;
        int steps;
        // An action the story runs first, with the item held.
        const wchar_t *action = nullptr;
        const wchar_t *held = L"";
    };
    const Row rows[] = {
        // The hub: every spoke goes back through the square.
        {L"S_18_SQUARE", L"", L"S_19_HEALER_HOUSE", L"S_18_SQUARE.door_healer", 1},
        {L"S_19_HEALER_HOUSE", L"", L"S_24_LIBRARY", L"S_19_HEALER_HOUSE.exit_square", 2},
        {L"S_17_CELLAR", L"", L"S_23_GOLD_HOUSE", L"S_17_CELLAR.exit_next", 2},
        // The barn's door opens with its quest done; the street's gate when
        // the hexagon game ends. A way through a scene not yet looked at
        // counts as open; once the gate has been asked about, it is known to
        // be closed.
        {L"S_1_BARN", L"", L"S_2_STREET", L"", 0},
        {L"S_1_BARN", L"", L"S_4_GATE_TOWER", L"S_1_BARN.exit_street", 2, L"S_1_BARN.back.quest_done", L"barn_quest"},
        {L"S_2_STREET", L"", L"S_4_GATE_TOWER", L"", 0},
        {L"S_1_BARN", L"", L"S_4_GATE_TOWER", L"", 0},
        {L"S_1_BARN", L"", L"S_4_GATE_TOWER", L"S_1_BARN.exit_street", 2, L"S_2_STREET.mg.end"},
        // The window close-up opens when the rope is used on the hatch; then the
        // box is one step away, through the close-up's door while it is open.
        {L"S_5_TOWER", L"", L"S_5_TOWER_WINDOW_BOX", L"", 0},
        {L"S_5_TOWER", L"", L"S_5_TOWER_WINDOW_BOX", L"S_5_TOWER.zoom_window", 1, L"S_5_TOWER.hatch.open", L"rope"},
        {L"S_5_TOWER", L"S_5_TOWER_WINDOW", L"S_5_TOWER_WINDOW_BOX", L"S_5_TOWER_WINDOW.door_box", 1},
        {L"S_5_TOWER_WINDOW", L"", L"S_5_TOWER_WINDOW_BOX", L"S_5_TOWER_WINDOW.door_box", 1},
        // No way leads into a chapter from the other.
        {L"S_1_BARN", L"", L"CE_1_HALL", L"", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QVCommon::WStringToString(std::wstring(row.from) + L" -> " + row.to + L" " + row.closeUp));
        if (row.action) {
            auto *action = dynamic_cast<CAction *>(world.db()->FindEntryByPath(row.action, kLookupAction));
            ASSERT_NE(action, nullptr);
            action->Execute(row.held, 0);
        }
        int steps = -1;
        EXPECT_EQ(graph->GetNextStep(row.from, row.closeUp, row.to, &steps), row.next);
        EXPECT_EQ(steps, row.steps);
    }
}
