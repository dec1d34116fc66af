// What the game's minigames share: a saved state none of the game's loads
// waiting for the items (with a log line), negative times load as 0, a piece
// placed before a save is placed after it without its glint, a reward state
// replays its glint and scene action, skip and the reset button act only in
// play, and the hint points at the reward.
#include "game/minigames/mg1_plates/Minigame1Plates.h"
#include "game/minigames/mg1_plates/Minigame1PlatesBoard.h"
#include "game/minigames/mg1_plates/Minigame1PlatesItem.h"
#include "game/minigames/mg2_hex/Minigame2Hex.h"
#include "game/minigames/mg2_hex/Minigame2HexBoard.h"
#include "game/minigames/mg4_runes/Minigame4Runes.h"
#include "game/minigames/tests/MinigameFixture.h"

#include "framework/common/fx/CFxSprite.h"

using Game::Minigame1Plates;
using Game::Minigame2Hex;
using Game::Minigame4Runes;

namespace {

// Checks the shared rules on real instances of the plates, hex and runes games. Each test makes a
// game through the fixture, then loads a second instance from a node written by hand or filled by
// Save, and reads the outcome from public fields and the service trace. The loaded copy sits in
// the same manager under its own key, so both instances live side by side. A further Make replaces
// the manager and destroys both, so references from before it must not be used afterwards.
class MinigameConventions : public minigametest::MinigameFixture {};

} // namespace

TEST_F(MinigameConventions, ASavedStateNoneOfTheGamesLoadsWaitingForTheItems)
{
    for (const int saved : {9, -1, 7}) {
        SCOPED_TRACE(saved);
        // The result is dropped on purpose: Make is called for the manager, which LoadInto needs
        // to build and own the loaded copy.
        Make<Minigame2Hex>(L"MG_2_HEX");
        QVCommon::CDataContainer node(L"MG_2_HEX");
        node.SetInt(L"GameState", saved);
        node.SetInt(L"GameTime", -40);
        node.SetInt(L"GameTimeFull", 300);
        auto &loaded = LoadInto<Minigame2Hex>(node, L"MG_2_HEX");
        EXPECT_EQ(loaded.GameState, 0);
        EXPECT_EQ(loaded.GameTime, 0);
        EXPECT_TRUE(loaded.IsWaitingForItem());
        const auto lines = app->LogLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
            return line.find("is none of the game's") != std::string::npos;
        }));
    }
    // A negative time in a state of the game's loads as 0.
    Make<Minigame1Plates>(L"MG_1_PLATES");
    QVCommon::CDataContainer node(L"MG_1_PLATES");
    // State 2 is a valid state here, so only the time may be corrected; the state has to survive
    // the load.
    node.SetInt(L"GameState", 2);
    node.SetInt(L"GameTime", -5);
    auto &plates = LoadInto<Minigame1Plates>(node, L"MG_1_PLATES");
    EXPECT_EQ(plates.GameState, 2);
    EXPECT_EQ(plates.GameTime, 0);
}

TEST_F(MinigameConventions, APiecePlacedBeforeASaveIsPlacedAfterItWithoutItsGlint)
{
    auto &plates = Make<Minigame1Plates>(L"MG_1_PLATES");
    plates.PlaceStartItem(L"mg_part2");
    auto &loadedPlates = Reload(plates, L"MG_1_PLATES");
    EXPECT_EQ(loadedPlates.GameState, 0);
    EXPECT_TRUE(loadedPlates.Part2Placed);
    EXPECT_FALSE(loadedPlates.Part1Placed);
    for (const auto &plate : loadedPlates.Board->Plates)
        EXPECT_EQ(plate->Missing, plate->Id == 4) << plate->Id;
    // The glint of part 2 is gone because that part is in place, while the one for part 1 still
    // invites the player.
    EXPECT_FALSE(HasGlint(loadedPlates, loadedPlates.MitesGlint));
    EXPECT_TRUE(HasGlint(loadedPlates, loadedPlates.AnvilGlint));

    // This Make destroys the manager that owned both plates games, so plates and loadedPlates
    // dangle from here on.
    auto &runes = Make<Minigame4Runes>(L"MG_4_RUNES");
    runes.PlaceStartItem(L"rune_2");
    auto &loadedRunes = Reload(runes, L"MG_4_RUNES");
    EXPECT_TRUE(loadedRunes.Rune2Placed);
    EXPECT_TRUE(loadedRunes.Runes[0]->Visible);
    EXPECT_FALSE(loadedRunes.Runes[3]->Visible);
    EXPECT_FALSE(HasGlint(loadedRunes, loadedRunes.GlintOfItem2));
}

TEST_F(MinigameConventions, AGameSavedInItsRewardStateReplaysTheGlintAndTheAction)
{
    auto &hex = Make<Minigame2Hex>(L"MG_2_HEX");
    QVCommon::CDataContainer node(L"MG_2_HEX");
    // Nothing but the state is written, no lit cells, so the solved board expected below has to
    // come from loading state 5 itself.
    node.SetInt(L"GameState", 5);
    // Cleared after Make, so the action found below can only come from the load.
    QVGame::GetServiceTrace().Clear();
    auto &loaded = LoadInto<Minigame2Hex>(node, L"MG_2_HEX");
    EXPECT_EQ(loaded.GameState, 5);
    EXPECT_EQ(loaded.GlintSystem->glints.size(), 1u);
    EXPECT_TRUE(Started(L"S_2_STREET.mg.end"));
    EXPECT_TRUE(loaded.Board->IsSolved());
    EXPECT_FLOAT_EQ(loaded.Sprites[Minigame2Hex::kGreenGlow]->GetAlpha(), 1.0f);
    // The hint points at the weight, in screen coordinates.
    int x = 0, y = 0, width = 0, height = 0;
    // Starts as a question mark so that an empty string afterwards proves the call wrote to it.
    std::wstring item = L"?";
    ASSERT_TRUE(loaded.GetHintTarget(&x, &y, &width, &height, &item));
    EXPECT_EQ(x, 516);
    EXPECT_GT(width, 0);
    EXPECT_TRUE(item.empty());
    // With a null output pointer the call has to report no target.
    EXPECT_FALSE(loaded.GetHintTarget(&x, &y, nullptr, &height, &item));
    (void)hex;
}

TEST_F(MinigameConventions, SkipAndTheResetButtonActOnlyInPlay)
{
    auto &hex = Make<Minigame2Hex>(L"MG_2_HEX");
    hex.Skip();
    hex.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_FALSE(hex.Skipped);
    EXPECT_EQ(hex.GameState, 0);
    // The button posts its event even while the game waits for its item; only the restart is held
    // back.
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Minigame.PostEvent(107,"), 1);
    // The crystal moves the game to state 1, the intro, where skipping must be ignored too.
    hex.PlaceStartItem(L"hex_crystal");
    hex.Skip();
    EXPECT_FALSE(hex.Skipped);
    EXPECT_EQ(hex.GameState, 1);

    auto &plates = Make<Minigame1Plates>(L"MG_1_PLATES");
    plates.ApplyRequiredItems();
    plates.Skip();
    EXPECT_TRUE(plates.Skipped);
    EXPECT_TRUE(plates.CompletedPosted);
    EXPECT_TRUE(plates.Board->AllHome());
    // Ten milliseconds is a single UpdateGame call, enough for the game to notice the full board
    // and enter state 2.
    Step(plates, 10);
    EXPECT_EQ(plates.GameState, 2);
}
