// The robot on random targets in the game as a player has it, on the
// stepped clock of the robot runs.
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "game/minigames/minigame_handovers.h"
#include "game/tests/RobotRunApp.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

class RobotRandomTargets : public robotrun::RobotRunTestBase {};

constexpr int kWaitingBoxTicks = 3000;
// Game time the robot may take to find the way out of a waiting window.
constexpr int kLeaveWithinTicks = 1000;

// A box that waits for start items brought from elsewhere: how many of its
// first hand-over actions lead it to wait for them (what it offers before
// needs no item), and how many next ones put it in play.
struct WaitingBox {
    const wchar_t *id;
    const wchar_t *mask;
    size_t actionsIntoWait;
    size_t actionsIntoPlay;
    // The box opens only later in its scene's story: it is enabled first.
    bool enabledLater = false;
    // For a box whose minigame tells the scene nothing from taking its
    // items to its end: the box's own action that notes, as it opens, the
    // items waiting on the panel. It runs before each cell goes in, and the
    // last cell in puts the box in play.
    const wchar_t *noteOnOpen = nullptr;
};

const QVGame::CCachedHintTarget *FindRunTarget(const std::vector<std::unique_ptr<QVGame::CCachedHintTarget>> &list,
                                               const std::wstring &mask)
{
    for (const auto &target : list) {
        if (target->entryPath == mask && target->kind == QVGame::kHintRunMinigame)
            return target.get();
        if (const QVGame::CCachedHintTarget *inner = FindRunTarget(target->children, mask))
            return inner;
    }
    return nullptr;
}

// Whether the hint offers the box now; "gone" once its target left the cache.
std::string BoxHint(QVGame::CGameContainer &game, const std::wstring &mask)
{
    QVGame::CHintCache *cache = game.GetHint()->GetCache();
    cache->RefreshAll(nullptr);
    const QVGame::CCachedHintTarget *target = FindRunTarget(cache->GetTargets(), mask);
    if (!target)
        return "gone";
    return target->state == QVGame::CCachedHintTarget::kActive ? "offered" : "quiet";
}

// The box's hand-over actions from the first given on, as the game runs them.
void RunHandOverActions(QVGame::CGameContainer &game, const Game::MinigameHandOver &handOver, size_t first,
                        size_t count)
{
    ASSERT_LE(first + count, handOver.actions.size());
    for (size_t i = first; i < first + count; ++i)
        EXPECT_TRUE(game.ExecuteAction(handOver.actions[i].path)) << QVCommon::WStringToString(handOver.actions[i].path);
}

// The box waiting and quiet, offered once a cell of its start items is
// complete on the panel and quiet again as the box takes it in, then
// offered once its items are all in.
void CheckBoxHints(QVGame::CGameContainer &game, const WaitingBox &box)
{
    const Game::MinigameHandOver *handOver = Game::FindMinigameHandOver(box.id);
    ASSERT_NE(handOver, nullptr);
    if (box.enabledLater) {
        QVGame::CObject *mask = game.FindObject(box.mask);
        ASSERT_NE(mask, nullptr);
        mask->SetEnabled(true);
    }
    game.GetHint()->OnSceneEntered(game.GetDatabase()->GetScene(handOver->hostScene));
    if (box.actionsIntoWait > 0) {
        EXPECT_EQ(BoxHint(game, box.mask), "offered") << "before it waits";
        RunHandOverActions(game, *handOver, 0, box.actionsIntoWait);
    }
    EXPECT_EQ(BoxHint(game, box.mask), "quiet");
    QVGame::CInventoryBase *inventory = game.GetInventory();
    const std::vector<std::wstring> cells = Game::StartCells(*handOver);
    for (const std::wstring &cell : cells) {
        SCOPED_TRACE(QVCommon::WStringToString(cell));
        std::vector<const Game::MinigameStartItem *> items;
        for (const Game::MinigameStartItem &item : handOver->startItems)
            if (item.cell == cell)
                items.push_back(&item);
        for (const Game::MinigameStartItem *item : items) {
            inventory->AddItemByPath(item->cell, item->object, L"", L"");
            EXPECT_EQ(BoxHint(game, box.mask), item == items.back() ? "offered" : "quiet") << item->object;
        }
        if (box.noteOnOpen)
            EXPECT_TRUE(game.ExecuteAction(box.noteOnOpen));
        inventory->RemoveItem(cell, L"");
        EXPECT_EQ(BoxHint(game, box.mask), box.noteOnOpen && cell == cells.back() ? "offered" : "quiet");
    }
    RunHandOverActions(game, *handOver, box.actionsIntoWait, box.actionsIntoPlay);
    EXPECT_EQ(BoxHint(game, box.mask), "offered") << "in play";
}

// A box that waits for a part the panel does not hold cannot be skipped,
// and the hint shows nothing of it: the robot leaves it by its own rules.
// The goat's window opens before the player has either of its parts, and
// the robot's idle click outside it leaves it. The temple's fresco covers
// the scene and takes the one part the robot brings; its bottom band that
// leaves it lies 30 px lower than the others', below the line the robot
// lifts its clicks on the panel to.
struct WaitingWithoutItsParts {
    const wchar_t *id;
    // The scene entered first, with the items put on the panel; null: the
    // chapter's start scene, as it is.
    const wchar_t *scene;
    std::vector<std::pair<std::wstring, std::wstring>> items;
    // Run in turn, each once the scene it names is on top: they open the box.
    std::vector<std::wstring> opening;
};

void PrintTo(const WaitingWithoutItsParts &box, std::ostream *out)
{
    *out << QVCommon::WStringToString(box.id);
}

} // namespace

class RobotLeavesAWaitingBox : public robotrun::RobotRunTestBase,
                               public ::testing::WithParamInterface<WaitingWithoutItsParts> {};

TEST_P(RobotLeavesAWaitingBox, ThatWaitsForPartsItDoesNotHold)
{
    const WaitingWithoutItsParts &box = GetParam();
    const Game::MinigameHandOver *handOver = Game::FindMinigameHandOver(box.id);
    ASSERT_NE(handOver, nullptr);
    const std::vector<std::wstring> cells = Game::StartCells(*handOver);
    robotrun::RobotRunPlan plan;
    plan.kind = QVGame::CBenderPlayerMode::kRandomTargets;
    plan.maxTicks = kWaitingBoxTicks;
    int tick = 0, waitingAt = -1, leftAt = -1;
    bool entered = box.scene == nullptr;
    size_t opened = 0;
    plan.done = [&](QVGame::CController &controller) {
        ++tick;
        QVGame::CGameContainer *game = controller.GetGameContainer();
        if (!game || game->IsTransitionRunning())
            return false;
        if (!entered) {
            entered = robotrun::EnterSceneWithItems(*game, box.scene, box.items);
            return false;
        }
        if (opened < box.opening.size()) {
            const std::wstring &action = box.opening[opened];
            if (game->GetTopSceneName() == action.substr(0, action.find(L'.')) && game->ExecuteAction(action))
                ++opened;
            return false;
        }
        QVGame::MinigameManagerBase *minigames = game->GetMinigameManager();
        const bool shown = minigames->HasActiveMinigame() && minigames->ActiveMinigame->Id == box.id;
        long onPanel = 0;
        for (const std::wstring &cell : cells)
            onPanel += game->GetPanelItemCount(cell);
        if (waitingAt < 0 && shown && minigames->ActiveMinigame->IsWaitingForItem() && onPanel == 0)
            waitingAt = tick;
        else if (waitingAt >= 0 && !shown)
            leftAt = tick;
        return leftAt >= 0;
    };
    robotrun::RobotRunApp app(plan);
    ASSERT_TRUE(app.Init());
    app.Run();

    ASSERT_GE(waitingAt, 0) << "the box never waited with none of its parts on the panel";
    ASSERT_GE(leftAt, 0) << "the robot never left the box";
    EXPECT_LE(leftAt - waitingAt, kLeaveWithinTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RobotLeavesAWaitingBox,
    ::testing::Values(
        WaitingWithoutItsParts{L"MG_1_PLATES", nullptr, {}, {L"S_1_BARN.zoom_goat.open", L"S_1_BARN_GOAT.mask_mg.play"}},
        WaitingWithoutItsParts{L"MG_22_FRESCO",
                               L"S_22_TEMPLE_THRON",
                               {{L"fresco_part_1", L"S_17_CELLAR.fresco_part_1"}},
                               {L"S_22_TEMPLE_THRON.mask_mg.play"}}),
    [](const ::testing::TestParamInfo<WaitingWithoutItsParts> &info) {
        return QVCommon::WStringToString(info.param.id);
    });

// Once the goat's box holds the part the robot had, nothing is left to do
// at the box until the other part is found: the robot, after a few rounds
// of the barn, its hidden-object scene and the box, goes on to the street.
TEST_F(RobotRandomTargets, TravelsOnFromTheBarnOnceTheGoatBoxWaits)
{
    robotrun::RobotRunPlan plan;
    plan.kind = QVGame::CBenderPlayerMode::kRandomTargets;
    plan.maxTicks = 60000; // ten minutes of game time
    bool seeded = false;
    plan.done = [&](QVGame::CController &controller) {
        if (!seeded) {
            // The same random targets on every run.
            QVCommon::SeedRandom(1);
            seeded = true;
        }
        QVGame::CGameContainer *game = controller.GetGameContainer();
        return game && game->GetTopSceneName() == L"S_2_STREET";
    };
    robotrun::RobotRunApp app(plan);
    ASSERT_TRUE(app.Init());
    app.Run();
    EXPECT_TRUE(app.ended) << "the robot never reached the street";
    EXPECT_TRUE(app.topScenes.count(L"S_1_BARN_GOAT"));
}

// A box is offered by the hint only while it can be played: a start item
// waits on the panel, or all of them are in. Without one it stays quiet,
// and it is offered again as soon as the next item is found, however often
// it waited before. Otherwise the robot on random targets keeps opening a
// box that can only wait, and never goes to fetch what it waits for.
TEST_F(RobotRandomTargets, BoxesAreHintedOnlyWhileTheyCanBePlayed)
{
    // The square's skulls need no row: their box is enabled only as the
    // library hands over the blade they wait for.
    const WaitingBox boxes[] = {
        {L"MG_1_PLATES", L"S_1_BARN_GOAT.mask_mg", 0, 2},
        {L"MG_4_RUNES", L"S_4_GATE_TOWER.mask_mg", 0, 1},
        {L"MG_5_SWORDS", L"S_5_TOWER.mask_mg", 0, 1},
        {L"MG_6_TURNS", L"S_6_SEWER.mask_door", 1, 1},
        {L"MG_11_PLATES", L"S_11_TREE_ARCH.mask_mg", 0, 2},
        {L"MG_14_NUMBS", L"S_14_GATE.mask_niche", 1, 1},
        {L"MG_14_PLATES", L"S_14_GATE.mg_patch", 0, 1},
        {L"MG_14_EYES", L"S_14_GATE.mask_eyes", 0, 1},
        {L"MG_16_SNAKE", L"S_16_BOULEVAR.mask_mg", 0, 0, false, L"S_16_BOULEVAR.mask_mg.note"},
        {L"MG_17_BOTTLES", L"S_17_CELLAR.mask_mg", 0, 2},
        {L"MG_22_FRESCO", L"S_22_TEMPLE_THRON.mask_mg", 0, 1},
        {L"MG_23_ARROWS", L"S_23_GOLD_HOUSE.mask_arrows", 0, 0, true, L"S_23_GOLD_HOUSE.mask_arrows.note"},
        {L"MG_24_BOOKS", L"S_24_LIBRARY.mask_books", 0, 0, false, L"S_24_LIBRARY.mask_books.note"},
        {L"MG_CE_6_SAFE", L"CE_6_AIR_BALLOON_BOXES.mask_mg", 0, 1},
        {L"MG_CE_7_STORY", L"CE_7_SECRETARIAT.picture", 0, 1},
    };
    robotrun::RobotRunPlan plan;
    plan.kind = QVGame::CBenderPlayerMode::kRandomTargets;
    plan.maxTicks = 1000;
    bool questDone = false, checked = false;
    plan.done = [&](QVGame::CController &controller) {
        QVGame::CGameContainer *game = controller.GetGameContainer();
        if (!game || game->IsTransitionRunning())
            return false;
        // Once the barn's first quest is done the panel is the inventory's.
        if (!questDone) {
            questDone = game->ExecuteAction(L"S_1_BARN.bucket.find");
            return false;
        }
        if (game->GetActiveTask())
            return false;
        checked = true;
        for (const WaitingBox &box : boxes) {
            SCOPED_TRACE(QVCommon::WStringToString(box.id));
            CheckBoxHints(*game, box);
        }
        return true;
    };
    robotrun::RobotRunApp app(plan);
    ASSERT_TRUE(app.Init());
    app.Run();
    EXPECT_TRUE(checked) << "the barn's first quest never ended";
}
