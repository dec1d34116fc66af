// The hall's lock in the game, through the real input path, before the rune
// goes in: a click with nothing held tells what the lock wants, one with
// another item gives that item back, and only the rune lets the lock be
// played.
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/minigames/ce1_lock/MinigameCE1Lock.h"
#include "game/play/BlackBarCaption.h"
#include "game/play/BlackBarText.h"
#include "game/minigames/tests/SolveRunFixture.h"
#include "testsupport/minigames/MinigameSolveApp.h"

#include <gtest/gtest.h>

namespace {

constexpr const wchar_t *kWrongItem = L"paper_code";

class LockItemRun : public minigametest::SolveRunFixture {};

} // namespace

TEST_F(LockItemRun, NothingHeldTellsWhatTheLockWantsAnotherItemGoesBackTheRuneStartsIt)
{
    std::vector<std::wstring> captions;
    std::vector<int> states;
    int wrongItemsLeft = -1;
    std::vector<clicklist::ClickListError> errors;
    testsupport::MinigameSolvePlan plan;
    plan.id = L"MG_CE_1_LOCK";
    plan.clicks = clicklist::ParseClickList("wait 1000\n"
                                            "click 683 300\n"
                                            "wait 100\n"
                                            "hold paper_code\n"
                                            "click 683 300\n"
                                            "wait 1000\n"
                                            "hold mg_rune\n"
                                            "click 683 300\n"
                                            "wait 100\n",
                                            errors);
    ASSERT_TRUE(errors.empty());
    plan.prepare = [](QVGame::MinigameBase &lock) {
        QVGame::CGameContainer *container = lock.GetContainer();
        container->GetInventory()->AddItemWithoutPanel(kWrongItem,
                                                       container->FindObject(L"CE_5_TRAINING_ROOM.paper_code"));
    };
    plan.watch = [&](QVGame::MinigameBase &minigame) {
        auto &lock = dynamic_cast<Game::MinigameCE1Lock &>(minigame);
        if (states.empty() || states.back() != lock.GameState)
            states.push_back(lock.GameState);
        QVGame::CGameContainer *container = lock.GetContainer();
        wrongItemsLeft = container->GetInventory()->GetItemCount(kWrongItem);
        const auto *bar = dynamic_cast<Game::BlackBarText *>(container->GetMessageBar());
        if (bar && !bar->GetQueue().empty()) {
            const std::wstring &key = bar->GetQueue().back()->GetKey();
            if (captions.empty() || captions.back() != key)
                captions.push_back(key);
        }
    };
    testsupport::MinigameSolveApp app(std::move(plan));
    ASSERT_TRUE(app.Init());
    app.Run();

    ASSERT_TRUE(app.listDone) << "stuck after " << app.ticks << " ticks";
    EXPECT_TRUE(app.Problems().empty()) << app.Problems().front();
    // The wrong item's caption is one of the bar's variants of its key.
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], L"BBT_CE_1_GAME_PART");
    EXPECT_TRUE(captions[1].starts_with(L"BBT_CLICK_WRONG")) << QVCommon::WStringToString(captions[1]);
    EXPECT_EQ(wrongItemsLeft, 1);
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Sound.PlaySound(ce_1_mg_try, 683)"), 1);
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Sound.PlaySound(ce_1_mg_start, 683)"), 1);
    EXPECT_EQ(states, (std::vector<int>{Game::MinigameCE1Lock::kWaitingRune, Game::MinigameCE1Lock::kPlaying}));
    EXPECT_EQ(app.startCellsLeft[L"mg_rune"], 0);
    // The lock took the screen's panel for its play.
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Container.SendMessage(8, 2, 4, 0, )"), 1);
}
