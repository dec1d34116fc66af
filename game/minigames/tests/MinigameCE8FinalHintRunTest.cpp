// The penthouse's battle in the game: before its first update the hint
// points at the whole screen only while the panel holds "use_item_id", and
// once the fight runs it offers nothing, whatever the panel holds.
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/minigames/ce8_final/MinigameCE8Final.h"
#include "game/minigames/tests/SolveRunFixture.h"
#include "testsupport/minigames/MinigameSolveApp.h"

#include <gtest/gtest.h>

namespace {

// The fixture adds nothing of its own; the subclass gives the hint run a suite name.
class BattleHintRun : public minigametest::SolveRunFixture {};

struct BattleHint {
    bool given = false;
    QVCommon::Rect place;
    // A marker text: it stays only if GetHintTarget leaves the item name alone, which the test
    // expects even for a hint that is given.
    std::wstring item = L"unwritten";
};

BattleHint AskBattleHint(QVGame::MinigameBase &battle)
{
    BattleHint hint;
    // Starting at -1 keeps coordinates that were not filled in apart from the expected corner (0,
    // 0).
    int x = -1, y = -1, w = -1, h = -1;
    hint.given = battle.GetHintTarget(&x, &y, &w, &h, &hint.item);
    hint.place = QVCommon::Rect(x, y, w, h);
    return hint;
}

} // namespace

TEST_F(BattleHintRun, TheWholeScreenOnlyBeforeTheFightAndOnlyWithTheItem)
{
    std::vector<clicklist::ClickListError> errors;
    testsupport::MinigameSolvePlan plan;
    plan.id = L"MG_CE_8_FINAL";
    plan.clicks = clicklist::ParseClickList("wait 500\n", errors);
    ASSERT_TRUE(errors.empty());
    int startState = -1;
    BattleHint without, with, withANullPointer, inTheFight;
    // The lambdas write to locals by reference, so those locals must outlive app.Run(); the values
    // are checked after it.
    plan.prepare = [&](QVGame::MinigameBase &minigame) {
        auto &battle = dynamic_cast<Game::MinigameCE8Final &>(minigame);
        startState = battle.GameState;
        without = AskBattleHint(battle);
        QVGame::CGameContainer *container = battle.GetContainer();
        container->GetInventory()->AddItemWithoutPanel(Game::MinigameCE8Final::kHintItem,
                                                       container->FindObject(L"CE_5_TRAINING_ROOM.paper_code"));
        with = AskBattleHint(battle);
        int x = 0, y = 0, w = 0;
        std::wstring item;
        // The item is already held here, so the null height pointer alone accounts for the
        // refusal.
        withANullPointer.given = battle.GetHintTarget(&x, &y, &w, nullptr, &item);
    };
    bool fought = false;
    plan.watch = [&](QVGame::MinigameBase &minigame) {
        auto &battle = dynamic_cast<Game::MinigameCE8Final &>(minigame);
        if (battle.GameState == Game::MinigameCE8Final::kNotStarted)
            return;
        fought = true;
        // Later updates overwrite the answer, so the one checked is from the last watched update
        // of the fight.
        inTheFight = AskBattleHint(battle);
    };
    testsupport::MinigameSolveApp app(std::move(plan));
    ASSERT_TRUE(app.Init());
    app.Run();

    ASSERT_TRUE(app.listDone) << "stuck after " << app.ticks << " ticks";
    ASSERT_EQ(startState, Game::MinigameCE8Final::kNotStarted);
    EXPECT_FALSE(without.given);
    EXPECT_TRUE(with.given);
    EXPECT_EQ(with.place, QVCommon::Rect(0, 0, 1366, 800));
    EXPECT_EQ(with.item, L"unwritten");
    EXPECT_FALSE(withANullPointer.given);
    // inTheFight.given starts as false, so without this check a run that never reached the fight
    // would pass the next line.
    ASSERT_TRUE(fought);
    EXPECT_FALSE(inTheFight.given) << "the item still on the panel";
}
