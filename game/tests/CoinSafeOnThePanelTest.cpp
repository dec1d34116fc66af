// The coin safe on a play screen of the sample game: it waits for the code
// paper, telling what it needs when clicked with nothing held and giving
// back any other item, and starts by itself once the paper is on the
// panel, which it takes.
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/BlackBarTextItem.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/tests/PlayFakes.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/ce6_safe/MinigameCE6Safe.h"

#include <gtest/gtest.h>

using playtest::PlayWorld;
using QVGame::GetServiceTrace;

namespace {

// The key of the message bar's last caption; empty for none.
std::wstring LastCaption(const QVGame::CGameContainer &container)
{
    const QVGame::BlackBarTextBase *bar = container.GetMessageBar();
    return bar && !bar->GetCaptions().empty() ? bar->GetCaptions().back()->GetKey() : std::wstring();
}

} // namespace

TEST(CoinSafeOnThePanel, WaitsForThePaperAndStartsByItselfOnceItIsThere)
{
    PlayWorld world;
    world.container->ChangeScene(L"CE_6_AIR_BALLOON_BOXES", nullptr, nullptr, nullptr);
    world.Settle();
    QVGame::CInventoryBase &inventory = *world.container->GetInventory();
    Game::MinigameManager minigames;
    minigames.SetContainer(world.container.get());
    minigames.ShowMinigame(L"MG_CE_6_SAFE", std::wstring(), false);
    auto *safe = dynamic_cast<Game::MinigameCE6Safe *>(minigames.FindMinigame(L"MG_CE_6_SAFE"));
    ASSERT_NE(safe, nullptr);
    GetServiceTrace().Clear();
    safe->UpdateGame(20);
    EXPECT_EQ(safe->GameState, Game::MinigameCE6Safe::kWaitingPaper);
    int x = 0, y = 0, w = 0, h = 0;
    std::wstring item;
    EXPECT_FALSE(safe->GetHintTarget(&x, &y, &w, &h, &item));

    // Any button with nothing held tells what the safe needs.
    safe->GameMouseUp(640, 300, 1, 1);
    EXPECT_EQ(LastCaption(*world.container), L"BBT_CE_6_NEED_INFO");
    EXPECT_TRUE(GetServiceTrace().Contains(L"Sound.PlaySound(global_item_off, 640)"));

    // Another item is refused and goes back.
    inventory.AddItemByPath(L"knife", L"CE_6_AIR_BALLOON_BOXES.knife", L"", L"");
    inventory.TakeToCursor(L"knife", inventory.GetTopItemName(L"knife"), false);
    ASSERT_EQ(world.container->GetCursorItemName(), L"knife");
    safe->GameMouseUp(640, 300, 0, 1);
    EXPECT_EQ(LastCaption(*world.container), L"BBT_CLICK_WRONG");
    EXPECT_EQ(safe->GameState, Game::MinigameCE6Safe::kWaitingPaper);
    EXPECT_EQ(inventory.GetItemCount(L"knife"), 1);

    // The paper on the panel: the hint points at the safe's lock, and the
    // next update takes the paper and flies it in.
    inventory.AddItemByPath(L"paper_code", L"CE_5_TRAINING_ROOM.paper_code", L"", L"");
    ASSERT_TRUE(safe->GetHintTarget(&x, &y, &w, &h, &item));
    EXPECT_EQ(QVCommon::Rect(x, y, w, h), QVCommon::Rect(435, 180, 100, 100));
    EXPECT_EQ(item, L"paper_code");
    safe->UpdateGame(20);
    EXPECT_EQ(safe->GameState, Game::MinigameCE6Safe::kPaperArrives);
    EXPECT_EQ(inventory.GetItemCount(L"paper_code"), 0);
    EXPECT_TRUE(GetServiceTrace().Contains(L"Sound.PlayMusic(music_ce_5)"));
}
