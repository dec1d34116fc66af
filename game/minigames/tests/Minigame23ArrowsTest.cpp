// The gold house's arrows on the game folder's pictures: the tables as
// transcribed, a swap's way out and in, raising and lowering, the fixed
// arrow's nudge, the disc's turns and the match that waits for everything
// to rest, the arrows' frame, the hints, the reset button, the skip (which
// first brings moving arrows to rest) and what a saved game brings back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/minigame/CMinigameGlint.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/mg23_arrows/Minigame23Arrows.h"
#include "game/minigames/mg23_arrows/arrows_tables.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "game/tests/ImageRecordingGraphics.h"

#include <cmath>

using Game::Minigame23Arrows;
using Game::Minigame23ArrowsArrow;
using Game::Minigame23ArrowsCircle;
using minigametest::SoundLog;

namespace {

constexpr const wchar_t *kArrowsId = L"MG_23_ARROWS";
using Arrow = Minigame23ArrowsArrow;

// The game with its item hint opened.
class ArrowsWithHint : public Minigame23Arrows {
public:
    using Minigame23Arrows::Minigame23Arrows;
    using Minigame23Arrows::StartItemHint;
};

QVCommon::Point RoundedPosition(const QVCommon::CFxSprite &sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    return {QVCommon::TruncateToInt(std::round(x)), QVCommon::TruncateToInt(std::round(y))};
}

float DistanceFromDisc(const Arrow &arrow)
{
    float x = 0.0f, y = 0.0f;
    arrow.sprite->GetPosition(&x, &y);
    return std::hypot(x - static_cast<float>(arrow.anchorX), y - static_cast<float>(arrow.anchorY));
}

float HomeDistance(const Arrow &arrow)
{
    return std::hypot(static_cast<float>(arrow.homeX - arrow.anchorX), static_cast<float>(arrow.homeY - arrow.anchorY));
}

std::vector<int> Ids(const Minigame23Arrows &game)
{
    std::vector<int> ids;
    for (const auto &arrow : game.arrows)
        ids.push_back(arrow->id);
    return ids;
}

// Records, in order, the clip rectangles set and every picture drawn.
class ClipLog : public ImageRecordingGraphics {
public:
    void SetClipRect(int x, int y, int width, int height, bool ignoreTransform) override
    {
        clip = QVCommon::Rect(x, y, width, height);
        ImageRecordingGraphics::SetClipRect(x, y, width, height, ignoreTransform);
    }
    void ClearClipRect() override
    {
        clip = QVCommon::Rect(0, 0, 0, 0);
        ImageRecordingGraphics::ClearClipRect();
    }
    void DrawImageTransformedWhole(QVCommon::CImageBase *image, QVCommon::QvTransform *transform, float x,
                                   float y) override
    {
        clips.push_back(clip);
        ImageRecordingGraphics::DrawImageTransformedWhole(image, transform, x, y);
    }
    void DrawImageXY(QVCommon::CImageBase *image, int x, int y) override
    {
        clips.push_back(clip);
        ImageRecordingGraphics::DrawImageXY(image, x, y);
    }
    QVCommon::Rect clip{-1, -1, -1, -1};
    // The clip of each picture.
    std::vector<QVCommon::Rect> clips;
};

class ArrowsGame : public minigametest::MinigameFixture {
protected:
    // The arrow in, the arrows in their slots.
    minigametest::Open<Minigame23Arrows> &Playing()
    {
        auto &game = Make<Minigame23Arrows>(kArrowsId);
        game.PlaceStartItem(Minigame23Arrows::kArrowItem);
        Step(game, 10);
        EXPECT_EQ(game.GameState, Minigame23Arrows::kPlaying);
        Step(game, Arrow::kSetMs);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        return game;
    }
    static void Click(Minigame23Arrows &game, const Arrow &arrow, int button = 0)
    {
        const QVCommon::Point at = RoundedPosition(*arrow.sprite);
        game.GameMouseUp(at.x, at.y, button, 1);
    }
    static void ClickSlot(Minigame23Arrows &game, size_t slot)
    {
        Click(game, *game.arrows[slot]);
    }
    static void ClickDisc(Minigame23Arrows &game, int button)
    {
        // Between the top and the left-upper arrow, on the disc.
        game.GameMouseUp(250, 150, button, 1);
    }
};

} // namespace

TEST_F(ArrowsGame, TheTablesAndPicturesAreWhole)
{
    // The start ring turned once clockwise is the solution; ten turns
    // either way give the start back.
    auto &game = Make<Minigame23Arrows>(kArrowsId);
    Minigame23ArrowsCircle &disc = *game.circle;
    EXPECT_EQ(disc.ring, Game::kArrowsStartRing);
    disc.Turn(true);
    EXPECT_EQ(disc.ring, Game::kArrowsSolvedRing);
    for (const bool clockwise : {true, false}) {
        disc.ring = Game::kArrowsStartRing;
        for (int turn = 0; turn < 10; ++turn)
            disc.Turn(clockwise);
        EXPECT_EQ(disc.ring, Game::kArrowsStartRing);
    }
    // Read in solution order (1, 2, 5, 3, 4), the solved slots and angles
    // are the own slots and start angles in table order.
    const int solutionIds[] = {1, 2, 5, 3, 4};
    for (size_t slot = 0; slot < Game::kArrowsCount; ++slot) {
        EXPECT_EQ(Game::kArrowsSolvedRing[2 * slot], solutionIds[slot]);
        const Game::ArrowsArrowRow &own = Game::kArrowsTable[slot];
        const Game::ArrowsArrowRow &solved = Game::kArrowsTable[solutionIds[slot] - 1];
        EXPECT_EQ(solved.solvedX, own.setX) << slot;
        EXPECT_EQ(solved.solvedY, own.setY) << slot;
        EXPECT_FLOAT_EQ(solved.solvedAngle, own.startAngle) << slot;
    }
    EXPECT_EQ(Ids(game), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(game.arrows[0]->fixed);
    EXPECT_EQ(std::vector<int>({disc.CentreX(), disc.CentreY()}), std::vector<int>({325, 241}));
    EXPECT_EQ(std::vector<int>({game.WindowX, game.WindowY, game.WindowWidth, game.WindowHeight}),
              std::vector<int>({383, 60, 600, 480}));

    std::vector<QVCommon::CFxSprite *> sprites = game.Sprites;
    sprites.push_back(disc.sprite.get());
    sprites.push_back(disc.highlight);
    for (const auto &arrow : game.arrows) {
        sprites.push_back(arrow->sprite.get());
        for (QVCommon::CFxSprite *child : arrow->sprite->children)
            sprites.push_back(child);
    }
    ExpectPicturesReady(sprites, Minigame23Arrows::kBack);
}

TEST_F(ArrowsGame, ASwapPullsBothOutEquallyAndBringsEachInAtTheOthersSlotAndAngle)
{
    auto &game = Playing();
    Arrow &two = *game.arrows[1];
    Arrow &four = *game.arrows[3];
    const QVCommon::Point twoSlot(two.homeX, two.homeY), fourSlot(four.homeX, four.homeY);
    const float twoAngle = two.angle, fourAngle = four.angle;
    Click(game, two);
    EXPECT_EQ(game.selectedArrow, &two);
    EXPECT_TRUE(two.raised);
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_in"), 1);
    Step(game, Arrow::kRaiseMs);
    EXPECT_NEAR(DistanceFromDisc(two), HomeDistance(two) + Arrow::kRaise, 0.6f);
    Click(game, four);
    EXPECT_EQ(game.selectedArrow, nullptr);
    EXPECT_FALSE(two.raised);
    EXPECT_EQ(two.arrowState, Arrow::kSwapping);
    EXPECT_EQ(four.arrowState, Arrow::kSwapping);
    EXPECT_TRUE(game.IsBusy());
    // The list is in slot order at once.
    EXPECT_EQ(Ids(game), (std::vector<int>{1, 4, 3, 2, 5}));
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_in_1"), 1);
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_in_2"), 1);
    Step(game, 490);
    // 100 px from raised, 150 from resting: both as far out (but the last
    // 10 ms of their way).
    EXPECT_NEAR(DistanceFromDisc(two), HomeDistance(two) + 150.0f, 3.5f);
    EXPECT_NEAR(DistanceFromDisc(four), HomeDistance(four) + 150.0f, 3.5f);
    Step(game, 10);
    // Pulled out at the other slot, at its angle, and 10 ms on its way in.
    EXPECT_NEAR(DistanceFromDisc(two), HomeDistance(four) + 150.0f, 3.5f);
    EXPECT_FLOAT_EQ(two.sprite->GetAngle(), QVCommon::NormalizeAngle(fourAngle));
    EXPECT_FLOAT_EQ(four.sprite->GetAngle(), QVCommon::NormalizeAngle(twoAngle));
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_out_1"), 1);
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_out_2"), 1);
    Step(game, 500);
    EXPECT_EQ(two.arrowState, Arrow::kResting);
    EXPECT_EQ(RoundedPosition(*two.sprite), fourSlot);
    EXPECT_EQ(RoundedPosition(*four.sprite), twoSlot);
    EXPECT_EQ(QVCommon::Point(two.homeX, two.homeY), fourSlot);
    EXPECT_FLOAT_EQ(two.angle, fourAngle);
    EXPECT_FALSE(two.secondOfSwap || four.secondOfSwap);
    EXPECT_FALSE(game.IsBusy());
}

// A moving arrow takes no click; raising a raised arrow or lowering a
// lowered one moves nothing and plays nothing.
TEST_F(ArrowsGame, ArrowsRiseAndLowerOnlyWhileIdle)
{
    auto &game = Playing();
    Arrow &three = *game.arrows[2];
    three.SetRaised(false);
    EXPECT_FALSE(three.raised);
    EXPECT_TRUE(three.IsIdle());
    Click(game, three);
    ASSERT_TRUE(three.raised);
    three.SetRaised(false);
    EXPECT_TRUE(three.raised);
    Click(game, three);
    EXPECT_EQ(game.FindClickableArrow(three.homeX, three.homeY), nullptr);
    // The click fell on no arrow: the selection went, the moving arrow stayed up.
    EXPECT_EQ(game.selectedArrow, nullptr);
    EXPECT_TRUE(three.raised);
    Step(game, Arrow::kRaiseMs);
    three.SetRaised(true);
    EXPECT_TRUE(three.IsIdle());
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_in"), 1);
    Click(game, three);
    EXPECT_EQ(game.selectedArrow, &three);
    Click(game, three);
    EXPECT_FALSE(three.raised);
    EXPECT_EQ(game.selectedArrow, nullptr);
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_out"), 1);
    Step(game, Arrow::kRaiseMs);
    EXPECT_NEAR(DistanceFromDisc(three), HomeDistance(three), 0.6f);
}

TEST_F(ArrowsGame, TheFixedArrowNudgesIsNeverSelectedAndKeepsAnotherSelection)
{
    auto &game = Playing();
    Arrow &top = *game.arrows[0];
    Arrow &five = *game.arrows[4];
    Click(game, top);
    EXPECT_EQ(game.selectedArrow, nullptr);
    EXPECT_FALSE(top.raised);
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_top"), 1);
    // The top sound plays at the arrow's own x, the window aside.
    EXPECT_EQ(SoundLog::played.back(), L"s_23_arrows_top 325");
    Step(game, Arrow::kNudgeMs);
    EXPECT_NEAR(DistanceFromDisc(top), HomeDistance(top) + Arrow::kNudge, 0.6f);
    Step(game, Arrow::kNudgeMs);
    EXPECT_EQ(RoundedPosition(*top.sprite), QVCommon::Point(325, 65));
    Click(game, five);
    ASSERT_EQ(game.selectedArrow, &five);
    Step(game, Arrow::kRaiseMs);
    Click(game, top);
    EXPECT_EQ(game.selectedArrow, &five);
    EXPECT_TRUE(five.raised);
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_top"), 2);
    EXPECT_EQ(top.arrowState, Arrow::kResting);
}

// Left turns clockwise, right and middle back; a turn running refuses
// another; a click on the disc with an arrow raised only lowers it.
TEST_F(ArrowsGame, TheLeftButtonTurnsTheDiscClockwiseTheOthersBack)
{
    struct Row {
        int button;
        float angle;
    };
    for (const Row &row : {Row{0, 36.0f}, Row{1, 324.0f}, Row{2, 324.0f}}) {
        SCOPED_TRACE(row.button);
        auto &game = Playing();
        Minigame23ArrowsCircle &disc = *game.circle;
        ClickDisc(game, row.button);
        EXPECT_EQ(disc.turnState, Minigame23ArrowsCircle::kTurning);
        EXPECT_TRUE(game.IsBusy());
        EXPECT_EQ(SoundLog::Count(L"s_23_arrows_circle_turn"), 1);
        const Game::ArrowsRing once = disc.ring;
        Step(game, 250);
        ClickDisc(game, row.button);
        EXPECT_EQ(disc.ring, once);
        Step(game, 250);
        EXPECT_EQ(disc.turnState, Minigame23ArrowsCircle::kIdle);
        EXPECT_NEAR(disc.sprite->GetAngle(), row.angle, 0.01f);
        EXPECT_EQ(disc.ring[0], row.button == 0 ? 1 : 2);
    }
    auto &game = Playing();
    ClickSlot(game, 1);
    ASSERT_NE(game.selectedArrow, nullptr);
    ClickDisc(game, 0);
    EXPECT_EQ(game.selectedArrow, nullptr);
    EXPECT_EQ(game.circle->turnState, Minigame23ArrowsCircle::kIdle);
    EXPECT_EQ(game.circle->ring, Game::kArrowsStartRing);
}

// Matched while the disc turns or an arrow swaps, the game waits until all
// rest; then the disc flies off the key, which a click takes.
TEST_F(ArrowsGame, TheMatchCountsOnlyOnceEverythingRestsThenTheKeyIsTaken)
{
    auto &game = Playing();
    ClickDisc(game, 0);
    Step(game, Minigame23ArrowsCircle::kTurnMs);
    ClickSlot(game, 2);
    ClickSlot(game, 4);
    Step(game, Arrow::kSwapMs);
    ClickSlot(game, 3);
    Step(game, Arrow::kRaiseMs);
    ClickSlot(game, 4);
    EXPECT_EQ(Ids(game), (std::vector<int>{1, 2, 5, 3, 4}));
    EXPECT_FALSE(game.circle->MatchesArrows({game.arrows[0].get(), game.arrows[2].get()}));
    Step(game, Arrow::kSwapMs - 10);
    EXPECT_EQ(game.GameState, Minigame23Arrows::kPlaying);
    Step(game, 10);
    ASSERT_EQ(game.GameState, Minigame23Arrows::kDiscFlies);
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_end"), 1);
    EXPECT_TRUE(game.IsFinished());
    Step(game, Minigame23Arrows::kFlyMs);
    ASSERT_EQ(game.GameState, Minigame23Arrows::kKeyWaits);
    EXPECT_TRUE(Started(L"S_23_GOLD_HOUSE.mask_arrows.open"));
    EXPECT_FLOAT_EQ(game.Sprites[Minigame23Arrows::kShadow]->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(game.Sprites[Minigame23Arrows::kCoverShadow]->GetAlpha(), 0.0f);
    EXPECT_EQ(RoundedPosition(*game.circle->sprite), QVCommon::Point(925, 241));
    EXPECT_EQ(game.GlintSystem->glints.size(), 1u);
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring item;
    ASSERT_TRUE(game.GetHintTarget(&x, &y, &width, &height, &item));
    QVCommon::CFxSprite &key = *game.Sprites[Minigame23Arrows::kKey];
    EXPECT_EQ(QVCommon::Rect(x, y, width, height),
              QVCommon::Rect(383 + 286, 60 + 181, key.GetWidth(), key.GetHeight()));
    game.GameMouseUp(20, 20, 0, 1);
    EXPECT_EQ(game.GameState, Minigame23Arrows::kKeyWaits);
    game.GameMouseUp(286 + width / 2, 181 + height / 2, 0, 1);
    EXPECT_EQ(game.GameState, Minigame23Arrows::kSolved);
    EXPECT_FLOAT_EQ(key.GetAlpha(), 0.0f);
    EXPECT_TRUE(Started(L"S_23_GOLD_HOUSE.mask_arrows.exit"));
    EXPECT_TRUE(game.IsSolved());
}

// Every arrow picture is drawn inside the arrows' frame; what follows them
// is clipped to the window again, so the flying disc stays in it.
TEST_F(ArrowsGame, ArrowsAreClippedToTheirFrameAndTheRestToTheWindow)
{
    auto &game = Playing();
    ClickSlot(game, 1);
    ClickSlot(game, 3);
    Step(game, 600);
    game.SetState(Minigame23Arrows::kDiscFlies, Minigame23Arrows::kFlyMs);
    ClipLog g;
    game.DrawGame(&g, 255);
    const QVCommon::Rect frame(87, 2, 475, 474), window(0, 0, 600, 480);
    size_t arrowPictures = 0;
    for (size_t i = 0; i < g.pictures.size(); ++i) {
        bool ofArrow = false;
        for (const auto &arrow : game.arrows)
            for (QVCommon::CFxSprite *child : arrow->sprite->children)
                ofArrow = ofArrow || g.pictures[i].image ==
                                         dynamic_cast<QVCommon::CSpriteImage *>(child->GetImage())->GetImage();
        arrowPictures += ofArrow ? 1 : 0;
        if (ofArrow)
            EXPECT_EQ(g.clips[i], frame) << i;
        else if (arrowPictures > 0)
            EXPECT_EQ(g.clips[i], window) << i;
    }
    EXPECT_EQ(arrowPictures, 10u);
}

TEST_F(ArrowsGame, TheHintsShowTheArrowAndLaterTheKey)
{
    auto &game = Make<ArrowsWithHint>(kArrowsId);
    const QVGame::HintTargetRect hint = game.StartItemHint(Minigame23Arrows::kArrowItem);
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    EXPECT_EQ(std::vector<int>({hint.x, hint.y, hint.width, hint.height}),
              std::vector<int>({-200, -150, screen.width, screen.height}));
    EXPECT_EQ(hint.itemName, L"arrow");
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring item;
    // Without the arrow in the panel there is nothing to show.
    EXPECT_FALSE(game.GetHintTarget(&x, &y, &width, &height, &item));
    EXPECT_FALSE(game.GetHintTarget(&x, &y, &width, &height, nullptr));
    game.PlaceStartItem(Minigame23Arrows::kArrowItem);
    Step(game, 10);
    EXPECT_FALSE(game.GetHintTarget(&x, &y, &width, &height, &item));
}

// The reset button acts in play only: the board is rebuilt and, the arrow
// being in, the arrows come in again at the next update. Its glint lies at
// the screen's centre, inside the window.
TEST_F(ArrowsGame, TheResetButtonInPlayRebuildsTheBoardWithItsGlintInsideTheWindow)
{
    auto &waiting = Make<Minigame23Arrows>(L"MG_23_ARROWS#waiting");
    ASSERT_EQ(waiting.GlintSystem->glints.size(), 1u);
    const auto &glint = waiting.GlintSystem->glints.begin()->second;
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    EXPECT_EQ(std::vector<int>({glint->x, glint->y}), std::vector<int>({screen.width / 2, screen.height / 2}));
    waiting.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_EQ(waiting.GameState, Minigame23Arrows::kWaitingArrow);

    auto &game = Playing();
    ClickDisc(game, 0);
    ClickSlot(game, 2);
    game.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_EQ(game.GameState, Minigame23Arrows::kWaitingArrow);
    EXPECT_EQ(game.selectedArrow, nullptr);
    EXPECT_EQ(game.circle->ring, Game::kArrowsStartRing);
    EXPECT_EQ(RoundedPosition(*game.arrows[2]->sprite), QVCommon::Point(207, 406));
    Step(game, 10);
    EXPECT_EQ(game.GameState, Minigame23Arrows::kPlaying);
    EXPECT_EQ(SoundLog::Count(L"s_23_arrows_set"), 1);
    EXPECT_TRUE(game.GlintSystem->glints.empty());
    Step(game, Arrow::kSetMs);
    EXPECT_EQ(RoundedPosition(*game.arrows[2]->sprite), QVCommon::Point(218, 381));
}

// A skip while the arrows still move into their slots, or while two swap,
// lands every arrow in its solved slot at its solved angle; outside play
// it does nothing.
TEST_F(ArrowsGame, ASkipBringsMovingArrowsToRestThenSendsAllToTheSolution)
{
    auto &waiting = Make<Minigame23Arrows>(L"MG_23_ARROWS#waiting");
    waiting.Skip();
    EXPECT_FALSE(waiting.Skipped);
    for (const int moving : {0, 1}) {
        SCOPED_TRACE(moving);
        auto &game = Make<Minigame23Arrows>(kArrowsId);
        game.PlaceStartItem(Minigame23Arrows::kArrowItem);
        Step(game, 10);
        if (moving == 1) {
            Step(game, Arrow::kSetMs);
            ClickSlot(game, 4);
            ClickSlot(game, 1);
            Step(game, 600);
            ClickSlot(game, 3);
        } else {
            Step(game, 100);
        }
        game.Skip();
        EXPECT_TRUE(game.Skipped);
        EXPECT_EQ(game.selectedArrow, nullptr);
        EXPECT_EQ(Ids(game), (std::vector<int>{1, 2, 5, 3, 4}));
        Step(game, Arrow::kSwapMs);
        ASSERT_EQ(game.GameState, Minigame23Arrows::kDiscFlies);
        for (const auto &arrow : game.arrows) {
            SCOPED_TRACE(arrow->id);
            EXPECT_EQ(arrow->arrowState, Arrow::kResting);
            EXPECT_FALSE(arrow->raised);
            EXPECT_EQ(RoundedPosition(*arrow->sprite), QVCommon::Point(arrow->solvedX, arrow->solvedY));
            EXPECT_NEAR(arrow->sprite->GetAngle(), QVCommon::NormalizeAngle(arrow->solvedAngle), 0.01f);
        }
        EXPECT_NEAR(game.circle->sprite->GetAngle(), 36.0f, 0.01f);
    }
}

TEST_F(ArrowsGame, ASavedGameComesBackByReplayingTheWayIntoItsState)
{
    struct Row {
        int saved;
        int state;
        const wchar_t *action;
        int time;
    };
    const Row rows[] = {
        {0, Minigame23Arrows::kWaitingArrow, nullptr, 0},
        {1, Minigame23Arrows::kPlaying, nullptr, 0},
        {2, Minigame23Arrows::kDiscFlies, nullptr, Minigame23Arrows::kFlyMs},
        {3, Minigame23Arrows::kKeyWaits, L"S_23_GOLD_HOUSE.mask_arrows.open", 0},
        {4, Minigame23Arrows::kSolved, L"S_23_GOLD_HOUSE.mask_arrows.exit", 0},
        {9, Minigame23Arrows::kWaitingArrow, nullptr, 0},
        {-1, Minigame23Arrows::kWaitingArrow, nullptr, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.saved);
        Make<Minigame23Arrows>(kArrowsId);
        QVCommon::CDataContainer node(kArrowsId);
        node.SetInt(L"GameState", row.saved);
        node.SetInt(L"GameTime", row.saved == 2 ? 300 : -40);
        node.SetInt(L"GameTimeFull", -3);
        node.SetInt(L"ItemIn", 1);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        LogCapture log;
        auto &loaded = LoadInto<Minigame23Arrows>(node, kArrowsId);
        EXPECT_EQ(loaded.GameState, row.state);
        EXPECT_EQ(loaded.GameTime, row.time);
        EXPECT_EQ(loaded.GameTimeFull, 0);
        EXPECT_TRUE(loaded.itemIn);
        if (row.action)
            EXPECT_TRUE(Started(row.action));
        EXPECT_EQ(log.text().find("saved game state") != std::string::npos, row.saved == 9 || row.saved == -1);
        // The board is always rebuilt in its start layout.
        EXPECT_EQ(Ids(loaded), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(loaded.circle->ring, Game::kArrowsStartRing);
        const float shadow = loaded.Sprites[Minigame23Arrows::kShadow]->GetAlpha();
        if (row.saved == 1) {
            EXPECT_EQ(SoundLog::Count(L"s_23_arrows_set"), 1);
            Step(loaded, Arrow::kSetMs);
            EXPECT_EQ(RoundedPosition(*loaded.arrows[1]->sprite), QVCommon::Point(161, 183));
        }
        if (row.saved == 2) {
            EXPECT_EQ(SoundLog::Count(L"s_23_arrows_end"), 1);
            Step(loaded, Minigame23Arrows::kFlyMs - 10);
            EXPECT_EQ(loaded.GameState, Minigame23Arrows::kDiscFlies);
            EXPECT_FLOAT_EQ(loaded.Sprites[Minigame23Arrows::kShadow]->GetAlpha(), 0.0f);
            Step(loaded, 10);
            EXPECT_EQ(loaded.GameState, Minigame23Arrows::kKeyWaits);
        }
        if (row.saved == 3) {
            // Only the disc is gone; both shadows stay.
            EXPECT_FLOAT_EQ(shadow, 1.0f);
            EXPECT_FLOAT_EQ(loaded.Sprites[Minigame23Arrows::kCoverShadow]->GetAlpha(), 1.0f);
            EXPECT_EQ(loaded.GlintSystem->glints.size(), 1u);
            Step(loaded, 20);
            EXPECT_EQ(RoundedPosition(*loaded.circle->sprite), QVCommon::Point(925, 241));
        }
        QVCommon::CDataContainer again(kArrowsId);
        loaded.Save(&again);
        EXPECT_EQ(again.GetInt(L"ItemIn", 0), 1);
    }
}
