// The coin safe on the game folder's pictures: the coin table and the
// solution, the lever's checks once a second and its way back from a
// failed place, picks, sets, swaps and cancels through the real clicks,
// seeded random play that must keep the places consistent, the state
// pairs, the outside band, the skip, the knife and what a saved game
// brings back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/ce6_safe/MinigameCE6Safe.h"
#include "game/minigames/ce6_safe/safe_tables.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

using Game::CSafeCoin;
using Game::CSafePlace;
using Game::MinigameCE6Safe;
using minigametest::SoundLog;

namespace {

constexpr const wchar_t *kSafeId = L"MG_CE_6_SAFE";
// The play screen's minigame step, which the lever's marks rely on.
constexpr int kSafeStepMs = 20;
constexpr int kLeverX = 959;
constexpr int kLeverY = 182;
// The solution: the coin for each place, left to right.
constexpr int kSolution[Game::kSafePlaces] = {1, 0, 6, 2, 4, 3, 5};

using SafeGame = minigametest::Open<MinigameCE6Safe>;

QVCommon::Point SafePositionOf(const QVCommon::CFxSprite &sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    return {QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y)};
}

class CoinSafe : public minigametest::MinigameFixture {
protected:
    // The paper flown in: play, every coin in the tray.
    SafeGame &Playing()
    {
        auto &safe = Make<MinigameCE6Safe>(kSafeId);
        safe.ApplyRequiredItems();
        Run(safe, MinigameCE6Safe::kPaperArrivesMs);
        EXPECT_EQ(safe.GameState, MinigameCE6Safe::kPlaying);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        return safe;
    }
    static void Run(MinigameCE6Safe &safe, int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += kSafeStepMs)
            safe.UpdateGame(kSafeStepMs);
    }
    static CSafeCoin &Coin(MinigameCE6Safe &safe, int index) { return *safe.coins[static_cast<size_t>(index)]; }
    static CSafePlace &Place(MinigameCE6Safe &safe, int index) { return *safe.places[static_cast<size_t>(index)]; }
    // Where a click finds the coin: its tray picture, or the raised one.
    static QVCommon::Point CoinPoint(MinigameCE6Safe &safe, int index)
    {
        CSafeCoin &coin = Coin(safe, index);
        return coin.state == CSafeCoin::kInTray ? coin.Home() : coin.RaisedPosition();
    }
    static void Click(MinigameCE6Safe &safe, QVCommon::Point at, int button = 0)
    {
        safe.GameMouseMove(at.x, at.y);
        safe.GameMouseUp(at.x, at.y, button, 1);
    }
    static void Pick(MinigameCE6Safe &safe, int coin)
    {
        Click(safe, CoinPoint(safe, coin));
        Run(safe, kSafeStepMs);
    }
    // Picked, set into the empty place, and settled.
    static void SetInto(MinigameCE6Safe &safe, int coin, int place)
    {
        Pick(safe, coin);
        ASSERT_EQ(safe.heldCoin, &Coin(safe, coin));
        Click(safe, Place(safe, place).Target());
        Run(safe, 240);
        ASSERT_EQ(Coin(safe, coin).place, &Place(safe, place));
    }
    static int CoinsInTray(MinigameCE6Safe &safe)
    {
        return static_cast<int>(std::count_if(safe.coins.begin(), safe.coins.end(), [](const auto &coin) {
            return coin->state == CSafeCoin::kInTray && !coin->place && !coin->pushed;
        }));
    }
};

} // namespace

TEST_F(CoinSafe, TheCoinTableIsAPermutationWithItsSolutionAndTrayOrder)
{
    std::set<int> values;
    for (const Game::SafeCoinRow &row : Game::kSafeCoinTable)
        values.insert(row.value);
    EXPECT_EQ(values, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    for (int place = 0; place < Game::kSafePlaces; ++place)
        EXPECT_EQ(Game::kSafeCoinTable[kSolution[place]].value, place) << place;
    std::vector<int> byX = {0, 1, 2, 3, 4, 5, 6};
    std::sort(byX.begin(), byX.end(),
              [](int a, int b) { return Game::kSafeCoinTable[a].trayX < Game::kSafeCoinTable[b].trayX; });
    EXPECT_EQ(byX, (std::vector<int>{6, 5, 3, 1, 4, 0, 2}));

    auto &safe = Make<MinigameCE6Safe>(kSafeId);
    std::vector<QVCommon::CFxSprite *> sprites = safe.Sprites;
    sprites.push_back(safe.handleGlow);
    for (const auto &coin : safe.coins)
        for (QVCommon::CFxSprite *sprite : {coin->trayImage.get(), coin->raisedImage.get(), coin->trayGlow,
                                            coin->raisedGlow})
            sprites.push_back(sprite);
    for (const auto &place : safe.places)
        sprites.push_back(place->glow.get());
    ExpectPicturesReady(sprites, L"IMAGE_CE_6_AIR_BALLOON_MG_BACK");
    EXPECT_EQ(Coin(safe, 0).jumpSound, L"ce_6_mg_jump_1");
    EXPECT_EQ(Coin(safe, 6).dropSound, L"ce_6_mg_drop_7");
    // The lever is clear of the places and the tray: one click never both
    // picks a coin and pulls it.
    for (int i = 0; i < Game::kSafeCoins; ++i) {
        const QVCommon::Point home = Coin(safe, i).Home();
        EXPECT_FALSE(safe.Sprites[MinigameCE6Safe::kHandle]->HitTest(home.x, home.y, 0)) << i;
        const QVCommon::Point target = Place(safe, i).Target();
        EXPECT_FALSE(safe.Sprites[MinigameCE6Safe::kHandle]->HitTest(target.x, target.y, 0)) << i;
    }
}

// The right coins are pushed at 300, 1300 ... 6300 ms after the pull, and
// the safe opens 200 ms after the last; the lever turns with a sound every
// 500 ms at the play screen's steps.
TEST_F(CoinSafe, ARightRunPushesOneCoinASecondAndOpensTheSafe)
{
    auto &safe = Playing();
    for (int place = 0; place < Game::kSafePlaces; ++place)
        SetInto(safe, kSolution[place], place);
    SoundLog::played.clear();
    Click(safe, {kLeverX, kLeverY});
    EXPECT_EQ(safe.leverRun, MinigameCE6Safe::kLeverRunMs);
    std::vector<int> pushedAt;
    int openedAt = -1;
    for (int elapsed = kSafeStepMs; elapsed <= 7000 && openedAt < 0; elapsed += kSafeStepMs) {
        std::vector<bool> before;
        for (const auto &coin : safe.coins)
            before.push_back(coin->pushed);
        // A running lever ignores clicks.
        if (safe.leverRun > 0)
            Click(safe, CoinPoint(safe, 1));
        safe.UpdateGame(kSafeStepMs);
        EXPECT_EQ(safe.heldCoin, nullptr);
        for (int place = 0; place < Game::kSafePlaces; ++place)
            if (!before[static_cast<size_t>(kSolution[place])] && Coin(safe, kSolution[place]).pushed)
                pushedAt.push_back(elapsed);
        if (safe.GameState == MinigameCE6Safe::kOpening)
            openedAt = elapsed;
    }
    EXPECT_EQ(pushedAt, (std::vector<int>{300, 1300, 2300, 3300, 4300, 5300, 6300}));
    EXPECT_EQ(openedAt, 6500);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_lever_turn"), 13);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_coin_push"), 7);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_end"), 1);
    EXPECT_EQ(safe.GameTime, MinigameCE6Safe::kOpeningMs);
    Run(safe, MinigameCE6Safe::kOpeningMs);
    EXPECT_EQ(safe.GameState, MinigameCE6Safe::kKnifeShown);
    EXPECT_TRUE(Started(L"CE_6_AIR_BALLOON_BOXES.mask_mg.open"));
}

// A failure at place 0 turns back in 200 ms; from place 3 the way back is
// split by the lever's angle into its turn back to 0 and one whole
// backward turn, at place 6 two in half the time each.
TEST_F(CoinSafe, AFailedPlaceTurnsTheLeverBackAndThrowsEveryCoinHome)
{
    struct Row {
        int place;
        int t1, t2;
        int turns;
    };
    // The lever's angle at the stop: 34.3 degrees at place 0, 17.1 at
    // place 3, none at place 6 (two whole turns made).
    const Row rows[] = {{0, 200, 0, 0}, {3, 13, 587, 1}, {6, 0, 600, 2}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.place);
        auto &safe = Playing();
        // Right up to the failed place; place 0 gets a wrong coin, the
        // others stay empty.
        for (int place = 0; place < row.place; ++place)
            SetInto(safe, kSolution[place], place);
        if (row.place == 0)
            SetInto(safe, 0, 0);
        const int placed = std::max(row.place, 1);
        SoundLog::played.clear();
        Click(safe, {kLeverX, kLeverY});
        int elapsed = 0;
        while (safe.leverRun > 0 && elapsed < 7000) {
            safe.UpdateGame(kSafeStepMs);
            elapsed += kSafeStepMs;
        }
        EXPECT_EQ(elapsed, 300 + 1000 * row.place);
        EXPECT_EQ(safe.leverRun, MinigameCE6Safe::kLeverFailed);
        EXPECT_EQ(safe.leverBack, row.t1 + row.t2);
        EXPECT_EQ(SoundLog::Count(L"ce_6_mg_coin_push"), row.place);
        int turns = 0;
        float last = safe.Sprites[MinigameCE6Safe::kHandle]->GetAngle();
        bool arrowHome = false;
        for (int back = kSafeStepMs; back <= row.t1 + row.t2 + 1000; back += kSafeStepMs) {
            safe.UpdateGame(kSafeStepMs);
            const float angle = safe.Sprites[MinigameCE6Safe::kHandle]->GetAngle();
            if (angle > last + 180.0f)
                ++turns;
            last = angle;
            if (back >= row.t1 && !arrowHome) {
                arrowHome = true;
                EXPECT_EQ(SafePositionOf(*safe.Sprites[MinigameCE6Safe::kArrow]),
                          QVCommon::Point(MinigameCE6Safe::kArrowStartX, MinigameCE6Safe::kArrowY));
            }
        }
        EXPECT_EQ(turns, row.turns);
        EXPECT_FLOAT_EQ(safe.Sprites[MinigameCE6Safe::kHandle]->GetAngle(), 0.0f);
        EXPECT_FLOAT_EQ(safe.Sprites[MinigameCE6Safe::kHandleShadow]->GetAngle(), 0.0f);
        EXPECT_EQ(safe.leverBack, 0);
        EXPECT_GE(SoundLog::Count(L"ce_6_mg_lever_turn_back"), 1);
        EXPECT_EQ(CoinsInTray(safe), Game::kSafeCoins);
        int drops = 0, jumps = 0;
        for (int i = 0; i < Game::kSafeCoins; ++i) {
            drops += SoundLog::Count(L"ce_6_mg_drop_" + std::to_wstring(i + 1));
            jumps += SoundLog::Count(L"ce_6_mg_jump_" + std::to_wstring(i + 1));
        }
        EXPECT_EQ(drops, placed);
        EXPECT_EQ(jumps, placed);
        for (const auto &place : safe.places)
            EXPECT_NE(place->state, CSafePlace::kTaken);
        // Play goes on: the lever can be pulled again.
        EXPECT_EQ(safe.GameState, MinigameCE6Safe::kPlaying);
        Click(safe, {kLeverX, kLeverY});
        EXPECT_EQ(safe.leverRun, MinigameCE6Safe::kLeverRunMs);
    }
}

TEST_F(CoinSafe, PicksSetsSwapsAndCancels)
{
    auto &safe = Playing();
    CSafeCoin &first = Coin(safe, 0), &second = Coin(safe, 1);

    // A pick offers every free place; the light follows the pointer over
    // an offered place, and a hovered coin keeps it dark.
    Click(safe, first.Home());
    EXPECT_EQ(safe.heldCoin, &first);
    EXPECT_EQ(first.state, CSafeCoin::kSettling);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_pickup"), 1);
    for (const auto &place : safe.places)
        EXPECT_EQ(place->state, CSafePlace::kOffered);
    Run(safe, kSafeStepMs);
    EXPECT_EQ(first.state, CSafeCoin::kUp);
    SoundLog::played.clear();
    const QVCommon::Point target3 = Place(safe, 3).Target();
    safe.GameMouseMove(target3.x, target3.y);
    safe.GameMouseMove(target3.x + 1, target3.y);
    EXPECT_TRUE(Place(safe, 3).lit);
    EXPECT_EQ(SafePositionOf(*first.raisedImage), QVCommon::Point(target3.x + 1, target3.y));
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_toggle"), 1);
    safe.GameMouseMove(second.Home().x, second.Home().y);
    EXPECT_TRUE(second.hover);
    EXPECT_FLOAT_EQ(second.trayGlow->GetAlpha(), 1.0f);
    EXPECT_FALSE(Place(safe, 3).lit);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_toggle"), 2);

    // Set: the place is taken, the coin drops in over the front mask and
    // sinks behind it after 200 ms.
    Click(safe, target3);
    EXPECT_EQ(safe.heldCoin, nullptr);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_set"), 1);
    EXPECT_EQ(Place(safe, 3).state, CSafePlace::kTaken);
    EXPECT_TRUE(first.onTop);
    Run(safe, 200);
    EXPECT_FALSE(first.onTop);
    EXPECT_EQ(first.state, CSafeCoin::kUp);
    EXPECT_EQ(first.RaisedPosition(), target3);

    // Picked from its place, the place is offered again; set back, taken.
    Pick(safe, 0);
    EXPECT_EQ(Place(safe, 3).state, CSafePlace::kOffered);
    Click(safe, target3);
    Run(safe, 240);
    EXPECT_EQ(Place(safe, 3).state, CSafePlace::kTaken);
    EXPECT_EQ(first.place, &Place(safe, 3));

    // A tray coin held and a coin in a place clicked: the held one drops
    // in, the other flies home.
    Pick(safe, 1);
    Click(safe, first.RaisedPosition());
    EXPECT_EQ(safe.heldCoin, nullptr);
    EXPECT_EQ(second.place, &Place(safe, 3));
    EXPECT_EQ(first.place, nullptr);
    EXPECT_EQ(first.state, CSafeCoin::kReturning);
    Run(safe, 1000);
    EXPECT_EQ(first.state, CSafeCoin::kInTray);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_drop_1"), 1);
    EXPECT_EQ(first.RaisedPosition(), first.Home());

    // A coin from another place clicked on a set one: it jumps into the
    // held one's old place in an arc.
    SetInto(safe, 0, 1);
    Pick(safe, 1);
    SoundLog::played.clear();
    Click(safe, first.RaisedPosition());
    EXPECT_EQ(second.place, &Place(safe, 1));
    EXPECT_EQ(first.place, &Place(safe, 3));
    EXPECT_EQ(first.state, CSafeCoin::kJumping);
    EXPECT_EQ(Place(safe, 3).state, CSafePlace::kTaken);
    Run(safe, 1500);
    EXPECT_EQ(first.state, CSafeCoin::kUp);
    EXPECT_EQ(first.RaisedPosition(), Place(safe, 3).Target());
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_set_auto"), 1);

    // Holding a coin, a tray coin clicked: the held one goes home without
    // the cancel sound and the clicked one is picked.
    Pick(safe, 1);
    SoundLog::played.clear();
    Click(safe, Coin(safe, 2).Home());
    EXPECT_EQ(safe.heldCoin, &Coin(safe, 2));
    EXPECT_EQ(second.state, CSafeCoin::kReturning);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_cancel"), 0);
    Run(safe, kSafeStepMs);

    // The right button, or the lever with a coin held: home with the cancel
    // sound, and the lever stays.
    Click(safe, {700, 300}, 1);
    EXPECT_EQ(safe.heldCoin, nullptr);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_cancel"), 1);
    Run(safe, 1000);
    Pick(safe, 2);
    Click(safe, {kLeverX, kLeverY});
    EXPECT_EQ(safe.heldCoin, nullptr);
    EXPECT_EQ(safe.leverRun, 0);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_cancel"), 2);
    // The right button with nothing held does nothing.
    Run(safe, 1000);
    SoundLog::played.clear();
    Click(safe, Coin(safe, 4).Home(), 1);
    EXPECT_EQ(safe.heldCoin, nullptr);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_pickup"), 0);
}

TEST_F(CoinSafe, TheLeverGlowsOnlyWithNothingHeldAndTurnsOnlyAtRest)
{
    auto &safe = Playing();
    safe.GameMouseMove(kLeverX, kLeverY);
    safe.GameMouseMove(kLeverX + 1, kLeverY);
    EXPECT_FLOAT_EQ(safe.handleGlow->GetAlpha(), 1.0f);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_lever_toggle"), 1);
    safe.GameMouseMove(700, 300);
    EXPECT_FLOAT_EQ(safe.handleGlow->GetAlpha(), 0.0f);
    Pick(safe, 3);
    safe.GameMouseMove(kLeverX, kLeverY);
    EXPECT_FLOAT_EQ(safe.handleGlow->GetAlpha(), 0.0f);
    Click(safe, {700, 300}, 1);
    Run(safe, 1000);

    // Empty place 0 fails at once; while the lever turns back it is not
    // at rest and a click on it does nothing.
    Click(safe, {kLeverX, kLeverY});
    Run(safe, 300);
    ASSERT_EQ(safe.leverRun, MinigameCE6Safe::kLeverFailed);
    Run(safe, 100);
    Click(safe, {kLeverX, kLeverY});
    EXPECT_EQ(safe.leverRun, MinigameCE6Safe::kLeverFailed);
    Run(safe, 200);
    Click(safe, {kLeverX, kLeverY});
    EXPECT_EQ(safe.leverRun, MinigameCE6Safe::kLeverRunMs);
}

// Whatever the player clicks, no place holds two coins and no taken place
// stands empty.
TEST_F(CoinSafe, SeededRandomPlayKeepsThePlacesConsistent)
{
    auto &safe = Playing();
    std::mt19937 random(70);
    auto check = [&](int step) {
        std::map<const CSafePlace *, int> holders;
        for (const auto &coin : safe.coins)
            if (coin->place)
                ++holders[coin->place];
        for (int i = 0; i < Game::kSafePlaces; ++i) {
            const CSafePlace *place = &Place(safe, i);
            EXPECT_LE(holders[place], 1) << "step " << step << " place " << i;
            if (place->state == CSafePlace::kTaken)
                EXPECT_EQ(holders[place], 1) << "step " << step << " place " << i;
        }
    };
    for (int step = 0; step < 400 && safe.GameState == MinigameCE6Safe::kPlaying; ++step) {
        QVCommon::Point at;
        switch (random() % 5) {
        case 0:
            at = CoinPoint(safe, static_cast<int>(random() % Game::kSafeCoins));
            break;
        case 1:
        case 2:
            at = Place(safe, static_cast<int>(random() % Game::kSafePlaces)).Target();
            break;
        case 3:
            at = {static_cast<int>(random() % 1366), static_cast<int>(random() % 700)};
            break;
        default:
            at = {kLeverX, kLeverY};
            break;
        }
        safe.GameMouseMove(at.x, at.y);
        if (random() % 4 != 0)
            safe.GameMouseUp(at.x, at.y, random() % 6 == 0 ? 1 : 0, 1);
        check(step);
        Run(safe, kSafeStepMs * static_cast<int>(1 + random() % 20));
        check(step);
    }
}

TEST_F(CoinSafe, StatesChangeOnlyAlongTheirPairs)
{
    const std::set<std::pair<int, int>> pairs = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    for (int from = 0; from <= MinigameCE6Safe::kKnifeTaken; ++from) {
        for (int to = 0; to <= MinigameCE6Safe::kKnifeTaken; ++to) {
            auto &safe = Make<MinigameCE6Safe>(kSafeId);
            safe.GameState = from;
            EXPECT_EQ(safe.SetState(to, 300), pairs.count({from, to}) == 1) << from << " " << to;
            EXPECT_EQ(safe.GameState, pairs.count({from, to}) ? to : from);
        }
    }
}

// The paper flies in, play begins; the band that leaves the safe is 45 px
// lower in play and while it opens, and a click there while the paper
// arrives or the safe opens is swallowed.
TEST_F(CoinSafe, ThePaperStartsPlayAndTheOutsideBandFollowsTheState)
{
    auto &safe = Make<MinigameCE6Safe>(kSafeId);
    const int fullBand = safe.BottomBand;
    EXPECT_EQ(fullBand, 158);
    const int bandY = QVGame::CurrentMinigameScreen().VisibleBottom() - 130;
    EXPECT_EQ(safe.GameMouseUp(683, 790, 0, 1), 0);
    safe.ApplyRequiredItems();
    EXPECT_EQ(safe.GameState, MinigameCE6Safe::kPaperArrives);
    EXPECT_EQ(SoundLog::Count(L"ce_6_mg_start"), 1);
    EXPECT_TRUE(QVGame::GetServiceTrace().Contains(L"Sound.PlayMusic(music_ce_5)"));
    EXPECT_EQ(safe.GameMouseUp(683, 790, 0, 1), 1);
    EXPECT_EQ(safe.GameMouseMove(683, 790), 1);
    Run(safe, MinigameCE6Safe::kPaperArrivesMs - kSafeStepMs);
    EXPECT_EQ(safe.GameState, MinigameCE6Safe::kPaperArrives);
    Run(safe, kSafeStepMs);
    EXPECT_EQ(safe.GameState, MinigameCE6Safe::kPlaying);
    EXPECT_TRUE(Started(L"CE_6_AIR_BALLOON_BOXES.paper.show"));
    Run(safe, kSafeStepMs);
    EXPECT_EQ(SafePositionOf(*safe.Sprites[MinigameCE6Safe::kPaper]), QVCommon::Point(143, 143));
    EXPECT_EQ(safe.BottomBand, 113);
    EXPECT_FALSE(safe.IsOutside(683, bandY));
    EXPECT_TRUE(safe.IsOutside(683, bandY + 20));
    EXPECT_EQ(safe.GameMouseUp(683, 790, 0, 1), 0);

    // Skipped in play the safe opens with the coins where they stand.
    SetInto(safe, 4, 2);
    Click(safe, {kLeverX, kLeverY});
    safe.Skip();
    EXPECT_EQ(safe.GameState, MinigameCE6Safe::kOpening);
    EXPECT_EQ(safe.leverRun, 0);
    EXPECT_TRUE(safe.Skipped);
    EXPECT_EQ(safe.BottomBand, 113);
    EXPECT_EQ(safe.GameMouseUp(683, 790, 0, 1), 1);
    safe.Skip();
    EXPECT_EQ(safe.GameState, MinigameCE6Safe::kOpening);
    Run(safe, MinigameCE6Safe::kOpeningMs);
    EXPECT_EQ(safe.GameState, MinigameCE6Safe::kKnifeShown);
    EXPECT_EQ(safe.BottomBand, fullBand);
    EXPECT_EQ(safe.GameMouseUp(683, 790, 0, 1), 0);
}

TEST_F(CoinSafe, TheOpenSafeShowsTheKnifeWhichAClickTakes)
{
    auto &safe = Playing();
    safe.Skip();
    Run(safe, MinigameCE6Safe::kOpeningMs);
    ASSERT_EQ(safe.GameState, MinigameCE6Safe::kKnifeShown);
    for (const int index : {MinigameCE6Safe::kLockPart, MinigameCE6Safe::kHandle, MinigameCE6Safe::kClosed,
                            MinigameCE6Safe::kArrow, MinigameCE6Safe::kCoinsMask})
        EXPECT_FLOAT_EQ(safe.Sprites[static_cast<size_t>(index)]->GetAlpha(), 0.0f) << index;
    EXPECT_FLOAT_EQ(safe.Sprites[MinigameCE6Safe::kLock]->GetAngle(), 60.0f);
    EXPECT_FLOAT_EQ(safe.Sprites[MinigameCE6Safe::kKnife]->GetAlpha(), 1.0f);
    EXPECT_EQ(safe.GlintSystem->glints.size(), 1u);
    int x = 0, y = 0, w = 0, h = 0;
    std::wstring item = L"x";
    ASSERT_TRUE(safe.GetHintTarget(&x, &y, &w, &h, &item));
    EXPECT_EQ(QVCommon::Rect(x, y, w, h), QVCommon::Rect(271, 121, 300, 100));
    EXPECT_TRUE(item.empty());
    safe.GameMouseUp(100, 500, 0, 1);
    EXPECT_EQ(safe.GameState, MinigameCE6Safe::kKnifeShown);
    safe.GameMouseUp(421, 171, 0, 1);
    EXPECT_EQ(safe.GameState, MinigameCE6Safe::kKnifeTaken);
    EXPECT_FLOAT_EQ(safe.Sprites[MinigameCE6Safe::kKnife]->GetAlpha(), 0.0f);
    EXPECT_TRUE(Started(L"CE_6_AIR_BALLOON_BOXES.knife.take"));
    EXPECT_TRUE(safe.IsSolved());
    EXPECT_EQ(safe.GameTime, MinigameCE6Safe::kKnifeTakenMs);
}

TEST_F(CoinSafe, ASavedGameComesBackThroughItsEntry)
{
    struct Row {
        int state, time;
        int loadedState, loadedTime;
        int band;
    };
    const Row rows[] = {
        {1, 700, 1, 700, 158}, {2, 0, 2, 0, 113}, {3, 2000, 3, 1000, 113}, {4, 0, 4, 0, 158},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.state);
        auto &safe = Playing();
        SetInto(safe, 0, 0);
        safe.GameState = row.state;
        safe.GameTime = safe.GameTimeFull = row.time;
        QVGame::GetServiceTrace().Clear();
        auto &loaded = Reload(safe, kSafeId);
        EXPECT_EQ(loaded.GameState, row.loadedState);
        EXPECT_EQ(loaded.GameTime, row.loadedTime);
        EXPECT_EQ(loaded.BottomBand, row.band);
        // Coins are not saved: they lie in the tray of the new game.
        EXPECT_EQ(CoinsInTray(loaded), Game::kSafeCoins);
        if (row.state <= MinigameCE6Safe::kPlaying)
            EXPECT_EQ(!Game::SpriteActionOver(*loaded.Sprites[MinigameCE6Safe::kPaper]), row.state == 1);
        EXPECT_EQ(QVGame::GetServiceTrace().Contains(L"Sound.PlayMusic(music_ce_5)"), row.state == 1);
        EXPECT_EQ(Started(L"CE_6_AIR_BALLOON_BOXES.paper.show"), row.state == 2);
        EXPECT_EQ(Started(L"CE_6_AIR_BALLOON_BOXES.mask_mg.open"), row.state == 4);
        if (row.state == 3) {
            Run(loaded, 980);
            EXPECT_EQ(loaded.GameState, MinigameCE6Safe::kOpening);
            Run(loaded, kSafeStepMs);
            EXPECT_EQ(loaded.GameState, MinigameCE6Safe::kKnifeShown);
            EXPECT_EQ(loaded.BottomBand, 158);
        }
        if (row.state == 4)
            EXPECT_FLOAT_EQ(loaded.Sprites[MinigameCE6Safe::kClosed]->GetAlpha(), 0.0f);
    }
}

// A state none of the safe's would never close: it loads as the reset
// game, with a log line; negative times load as 0.
TEST_F(CoinSafe, AStateNoneOfTheSafesLoadsAsTheResetGame)
{
    for (const int state : {-1, 6, 7}) {
        SCOPED_TRACE(state);
        Make<MinigameCE6Safe>(kSafeId);
        QVCommon::CDataContainer node(kSafeId);
        node.SetInt(L"GameState", state);
        node.SetInt(L"GameTime", 500);
        LogCapture log;
        auto &loaded = LoadInto<MinigameCE6Safe>(node, kSafeId);
        EXPECT_EQ(loaded.GameState, MinigameCE6Safe::kWaitingPaper);
        EXPECT_EQ(loaded.GameTime, 0);
        EXPECT_NE(log.text().find("none of the game's"), std::string::npos);
    }
    Make<MinigameCE6Safe>(kSafeId);
    QVCommon::CDataContainer node(kSafeId);
    node.SetInt(L"GameState", MinigameCE6Safe::kPlaying);
    node.SetInt(L"GameTime", -400);
    node.SetInt(L"GameTimeFull", -400);
    auto &loaded = LoadInto<MinigameCE6Safe>(node, kSafeId);
    EXPECT_EQ(loaded.GameState, MinigameCE6Safe::kPlaying);
    EXPECT_EQ(loaded.GameTime, 0);
    EXPECT_EQ(loaded.GameTimeFull, 0);
}
