// The temple's fresco on the game folder's pictures: the tables as
// transcribed and the rules freeing every piece whatever the order of play,
// a piece's lift, carry, snap and flight back, the two parts and the break,
// the draw order that hides a piece's edge under the frame, the finale and
// the mask, the reset button, the skip and what a saved game brings back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/mg22_fresco/Minigame22Fresco.h"
#include "game/minigames/mg22_fresco/fresco_tables.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "game/tests/ImageRecordingGraphics.h"

#include <algorithm>
#include <random>
#include <set>

using Game::Minigame22Fresco;
using Game::Minigame22FrescoPiece;
using minigametest::PositionOf;
using minigametest::SoundLog;

namespace {

constexpr const wchar_t *kFrescoId = L"MG_22_FRESCO";
using Piece = Minigame22FrescoPiece;

// The game with its "about" text opened.
class FrescoWithAbout : public Minigame22Fresco {
public:
    using Minigame22Fresco::AboutText;
    using Minigame22Fresco::Minigame22Fresco;
};

class FrescoGame : public minigametest::MinigameFixture {
protected:
    // Both parts in, the video's 5000 ms over: the pieces on the floor.
    minigametest::Open<Minigame22Fresco> &Playing()
    {
        auto &fresco = Make<Minigame22Fresco>(kFrescoId);
        fresco.ApplyRequiredItems();
        Step(fresco, 10);
        Step(fresco, Minigame22Fresco::kBreakingMs);
        EXPECT_EQ(fresco.GameState, Minigame22Fresco::kPlaying);
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        return fresco;
    }
    static Piece &Number(Minigame22Fresco &fresco, int number) { return *fresco.FindPieceByNumber(number); }
    // The middle of the lying picture.
    static QVCommon::Point Lying(const Piece &piece) { return {piece.startX + 45, piece.startY + 45}; }
    // Through the piece's own states, with their entries, and shown in place.
    static void Set(Piece &piece)
    {
        for (const int state : {Piece::kLifting, Piece::kHeld, Piece::kSetting, Piece::kPlaced})
            piece.SetState(state, 0);
        piece.PlaceAtTarget();
    }
    // Lifted at its lying point, carried to (x, y) and let go after the lift.
    static void Carry(Minigame22Fresco &fresco, Piece &piece, int x, int y)
    {
        const QVCommon::Point at = Lying(piece);
        fresco.GameMouseDown(at.x, at.y, 0, 1);
        ASSERT_EQ(fresco.heldPiece, &piece);
        fresco.GameMouseDrag(x, y);
        Step(fresco, Piece::kLiftMs);
        fresco.GameMouseUp(x, y, 0, 1);
    }
    static std::set<int> Unlocked(const Minigame22Fresco &fresco)
    {
        std::set<int> numbers;
        for (const auto &piece : fresco.pieces)
            if (!piece->locked)
                numbers.insert(piece->number);
        return numbers;
    }
    static int Placed(const Minigame22Fresco &fresco)
    {
        return static_cast<int>(std::count_if(fresco.pieces.begin(), fresco.pieces.end(),
                                              [](const auto &piece) { return piece->pieceState == Piece::kPlaced; }));
    }
};

const std::set<int> kFreeNumbers = {10, 8, 5, 7, 21, 14, 2};

} // namespace

TEST_F(FrescoGame, TheTablesAndPicturesAreWhole)
{
    std::set<int> numbers, free;
    for (size_t i = 0; i < Game::kFrescoPieces; ++i) {
        numbers.insert(Game::kFrescoPieceTable[i].number);
        if (Game::kFrescoPieceTable[i].free)
            free.insert(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(numbers.size(), 27u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 27);
    EXPECT_EQ(free, (std::set<int>{20, 22, 23, 24, 25, 26, 27}));

    auto &fresco = Make<Minigame22Fresco>(kFrescoId);
    std::vector<QVCommon::CFxSprite *> sprites = fresco.Sprites;
    for (const auto &piece : fresco.pieces)
        for (QVCommon::CFxSprite *sprite : {piece->lyingSprite.get(), piece->glow, piece->carriedSprite.get(),
                                            piece->thickness})
            sprites.push_back(sprite);
    ExpectPicturesReady(sprites, Minigame22Fresco::kBack);
    // Every target lies under the whole fresco's picture, which the frame's
    // hole shows.
    const QVCommon::Rect full(215, 7, fresco.Sprites[Minigame22Fresco::kFull]->GetWidth(),
                              fresco.Sprites[Minigame22Fresco::kFull]->GetHeight());
    for (const auto &piece : fresco.pieces) {
        EXPECT_GE(piece->targetX - 45, full.x) << piece->number;
        EXPECT_LE(piece->targetX + 45, full.x + full.width) << piece->number;
        EXPECT_LE(piece->targetY + 45, full.y + full.height) << piece->number;
    }
}

// A slip in a rule leaves a piece that nothing frees, in some order of play.
TEST_F(FrescoGame, TheRulesFreeEveryPieceWhateverTheOrderOfPlay)
{
    auto &fresco = Playing();
    EXPECT_EQ(Unlocked(fresco), kFreeNumbers);
    for (unsigned seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        fresco.OnButtonPressed(QVGame::MinigameBase::kResetButton);
        Step(fresco, 10);
        ASSERT_EQ(fresco.GameState, Minigame22Fresco::kPlaying);
        std::mt19937 random(seed);
        for (;;) {
            std::vector<Piece *> liftable;
            for (auto &piece : fresco.pieces)
                if (piece->IsLiftable())
                    liftable.push_back(piece.get());
            if (liftable.empty())
                break;
            Set(*liftable[random() % liftable.size()]);
        }
        EXPECT_EQ(Placed(fresco), 27);
    }
}

TEST_F(FrescoGame, ALetGoPieceSetsWithin35PxElseFliesBackForItsDistanceToTheStart)
{
    struct Row {
        float x, y; // where it is let go, from the target centre
        int state;
        int timer;
    };
    // Number 10 lies at (966, 524) and belongs at (677, 74): centre (722, 119).
    const Row rows[] = {
        {34.9f, 0.0f, Piece::kSetting, 300},
        {35.0f, 0.0f, Piece::kReturning, 455},
        {0.0f, -35.0f, Piece::kReturning, 503},
        {966.0f - 722.0f, 524.0f - 119.0f, Piece::kReturning, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.x);
        auto &fresco = Playing();
        Piece &piece = Number(fresco, 10);
        const QVCommon::Point at = Lying(piece);
        fresco.GameMouseDown(at.x, at.y, 0, 1);
        Step(fresco, Piece::kLiftMs);
        ASSERT_EQ(piece.pieceState, Piece::kHeld);
        piece.carriedSprite->SetPositionF(722.0f + row.x, 119.0f + row.y);
        fresco.GameMouseUp(700, 300, 0, 1);
        EXPECT_EQ(fresco.heldPiece, nullptr);
        EXPECT_EQ(piece.pieceState, row.state);
        EXPECT_EQ(piece.pieceTimer, row.timer);
        EXPECT_EQ(SoundLog::Count(row.state == Piece::kSetting ? L"s_22_mg_set" : L"s_22_mg_cancel"), 1);
        Step(fresco, std::max(row.timer, 10));
        if (row.state == Piece::kSetting) {
            EXPECT_EQ(piece.pieceState, Piece::kPlaced);
            EXPECT_EQ(PositionOf(*piece.carriedSprite), QVCommon::Point(722, 119));
            continue;
        }
        // Back on the floor: the lying picture again, and liftable.
        EXPECT_EQ(piece.pieceState, Piece::kLying);
        EXPECT_EQ(SoundLog::Count(L"s_22_mg_drop"), 1);
        EXPECT_FLOAT_EQ(piece.carriedSprite->GetAlpha(), 0.0f);
        EXPECT_EQ(PositionOf(*piece.carriedSprite), QVCommon::Point(966 + 45, 524 + 45));
        EXPECT_EQ(fresco.FindPickablePiece(at.x, at.y), &piece);
    }
}

// A click lifts (the mouse-up during the lift keeps the piece), the pointer
// carries it, the next click lets it go; or the piece is dragged.
TEST_F(FrescoGame, ClickMoveClickAndDragBothCarryAPiece)
{
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged);
        auto &fresco = Playing();
        Piece &piece = Number(fresco, 2);
        const QVCommon::Point at = Lying(piece);
        if (dragged) {
            Carry(fresco, piece, 855, 74);
        } else {
            fresco.GameMouseDown(at.x, at.y, 0, 1);
            fresco.GameMouseUp(at.x, at.y, 0, 1);
            EXPECT_EQ(fresco.heldPiece, &piece);
            EXPECT_EQ(piece.pieceState, Piece::kLifting);
            EXPECT_EQ(SoundLog::Count(L"s_22_mg_pickup"), 1);
            fresco.GameMouseMove(855, 74);
            EXPECT_EQ(PositionOf(*piece.carriedSprite), QVCommon::Point(855, 74));
            Step(fresco, Piece::kLiftMs);
            EXPECT_FLOAT_EQ(piece.carriedSprite->GetAlpha(), 1.0f);
            fresco.GameMouseDown(855, 74, 0, 1);
            EXPECT_EQ(fresco.heldPiece, &piece);
            fresco.GameMouseUp(855, 74, 0, 1);
        }
        EXPECT_EQ(piece.pieceState, Piece::kSetting);
        Step(fresco, Piece::kSetMs);
        EXPECT_EQ(piece.pieceState, Piece::kPlaced);
        // Piece 2 frees piece 12.
        EXPECT_FALSE(Number(fresco, 12).locked);
    }
}

TEST_F(FrescoGame, OnlyLiftablePiecesGlowAndLift)
{
    auto &fresco = Playing();
    // Number 4 is locked; number 10 is free.
    // (135, 440) lies on number 4 alone.
    Piece &locked = Number(fresco, 4);
    Piece &free = Number(fresco, 10);
    ASSERT_TRUE(locked.HitLying(135, 440));
    fresco.GameMouseMove(135, 440);
    EXPECT_FALSE(locked.hovered);
    fresco.GameMouseDown(135, 440, 0, 1);
    fresco.GameMouseUp(135, 440, 0, 1);
    EXPECT_EQ(fresco.heldPiece, nullptr);
    fresco.GameMouseMove(Lying(free).x, Lying(free).y);
    fresco.GameMouseMove(Lying(free).x + 1, Lying(free).y);
    EXPECT_TRUE(free.hovered);
    EXPECT_EQ(SoundLog::Count(L"s_22_mg_toggle"), 1);
    fresco.GameMouseMove(20, 20);
    EXPECT_FALSE(free.hovered);
    EXPECT_EQ(SoundLog::Count(L"s_22_mg_toggle"), 1);
}

// "12 and 7 placed free 22" holds whichever of the two comes last; a piece
// put in place by a restore frees nothing and makes no sound.
TEST_F(FrescoGame, APairRuleFiresWhicheverComesLastAndARestoredPieceIsSilent)
{
    for (const bool sevenFirst : {false, true}) {
        SCOPED_TRACE(sevenFirst);
        auto &fresco = Playing();
        if (sevenFirst)
            Set(Number(fresco, 7));
        Set(Number(fresco, 2));
        Set(Number(fresco, 12));
        EXPECT_EQ(Number(fresco, 22).locked, !sevenFirst);
        if (!sevenFirst)
            Set(Number(fresco, 7));
        EXPECT_FALSE(Number(fresco, 22).locked);
    }
    auto &fresco = Playing();
    Piece &two = Number(fresco, 2);
    two.PlaceAtTarget();
    EXPECT_EQ(two.pieceState, Piece::kPlaced);
    EXPECT_FLOAT_EQ(two.carriedSprite->GetAlpha(), 1.0f);
    EXPECT_EQ(PositionOf(*two.carriedSprite), QVCommon::Point(855, 74));
    EXPECT_TRUE(Number(fresco, 12).locked);
    EXPECT_TRUE(SoundLog::played.empty());
}

TEST_F(FrescoGame, ThePartsGoInInEitherOrderThenTheFrescoBreaks)
{
    for (const bool firstPartFirst : {true, false}) {
        SCOPED_TRACE(firstPartFirst);
        auto &fresco = Make<FrescoWithAbout>(kFrescoId);
        EXPECT_EQ(fresco.AboutText(), L"BBT_22_FRESCO_PART_2");
        fresco.GameMouseUp(500, 300, 0, 1);
        EXPECT_EQ(SoundLog::Count(L"s_22_mg_try"), 1);
        const std::wstring first = firstPartFirst ? Minigame22Fresco::kPartItem1 : Minigame22Fresco::kPartItem2;
        const std::wstring second = firstPartFirst ? Minigame22Fresco::kPartItem2 : Minigame22Fresco::kPartItem1;
        fresco.PlaceStartItem(first);
        const int part = firstPartFirst ? Minigame22Fresco::kPart1 : Minigame22Fresco::kPart2;
        EXPECT_FLOAT_EQ(fresco.Sprites[static_cast<size_t>(part)]->GetAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(fresco.Sprites[static_cast<size_t>(part) - 1]->GetAlpha(), 0.0f);
        Step(fresco, 10);
        EXPECT_EQ(fresco.GameState, Minigame22Fresco::kWaitingParts);
        EXPECT_EQ(fresco.AboutText(), L"BBT_22_FRESCO_PART_1");
        fresco.PlaceStartItem(second);
        Step(fresco, 10);
        ASSERT_EQ(fresco.GameState, Minigame22Fresco::kBreaking);
        EXPECT_TRUE(fresco.IsBusy());
        EXPECT_FLOAT_EQ(fresco.Sprites[Minigame22Fresco::kFull]->GetAlpha(), 1.0f);
        // Without a clip the video state ends on its own time.
        Step(fresco, Minigame22Fresco::kBreakingMs - 10);
        EXPECT_EQ(fresco.GameState, Minigame22Fresco::kBreaking);
        Step(fresco, 10);
        ASSERT_EQ(fresco.GameState, Minigame22Fresco::kPlaying);
        EXPECT_TRUE(Started(L"S_22_TEMPLE_THRON.mask_mg.activate"));
        for (const int index : {Minigame22Fresco::kFull, Minigame22Fresco::kPart1, Minigame22Fresco::kGap1,
                                Minigame22Fresco::kPart2, Minigame22Fresco::kGap2})
            EXPECT_FLOAT_EQ(fresco.Sprites[static_cast<size_t>(index)]->GetAlpha(), 0.0f) << index;
        EXPECT_EQ(Unlocked(fresco), kFreeNumbers);
        EXPECT_TRUE(std::all_of(fresco.pieces.begin(), fresco.pieces.end(),
                                [](const auto &piece) { return piece->visible; }));
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
    }
}

// Placed pieces lie under the frame, lying ones over it and the held one
// over all; the held piece's edge goes under the frame only while the
// piece is wholly inside it.
TEST_F(FrescoGame, TheFrameCoversPlacedPiecesAndTheHeldPiecesEdgeOnlyInsideIt)
{
    struct Row {
        int x, y;
        bool edgeUnderCap;
    };
    for (const Row &row : {Row{683, 300, true}, Row{683, 560, false}}) {
        SCOPED_TRACE(row.y);
        auto &fresco = Playing();
        Piece &placed = Number(fresco, 2);
        Set(placed);
        Piece &returning = Number(fresco, 8);
        Carry(fresco, returning, 300, 300);
        ASSERT_EQ(returning.pieceState, Piece::kReturning);
        Piece &held = Number(fresco, 10);
        const QVCommon::Point at = Lying(held);
        fresco.GameMouseDown(at.x, at.y, 0, 1);
        fresco.GameMouseDrag(row.x, row.y);
        Step(fresco, 100);
        ImageRecordingGraphics g;
        fresco.DrawGame(&g, 255);
        auto draws = [&g](QVCommon::CFxSprite *sprite) {
            std::vector<size_t> at;
            for (size_t i = 0; i < g.pictures.size(); ++i)
                if (g.pictures[i].image == dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage())->GetImage())
                    at.push_back(i);
            return at;
        };
        const std::vector<size_t> cap = draws(fresco.Sprites[Minigame22Fresco::kCap]);
        ASSERT_EQ(cap.size(), 2u);
        EXPECT_LT(draws(placed.carriedSprite.get()).back(), cap.back());
        EXPECT_GT(draws(Number(fresco, 5).lyingSprite.get()).front(), cap.back());
        // The returning piece again after the others, the held one last.
        EXPECT_EQ(draws(returning.carriedSprite.get()).size(), 2u);
        EXPECT_EQ(draws(held.carriedSprite.get()).back(), g.pictures.size() - 1);
        const std::vector<size_t> edge = draws(held.thickness);
        ASSERT_EQ(edge.size(), 2u);
        if (row.edgeUnderCap)
            EXPECT_LT(edge.back(), cap.back());
        else
            EXPECT_EQ(edge.back(), g.pictures.size() - 2);
    }
}

TEST_F(FrescoGame, TheWholeFrescoFlashesAndTheMaskRisesToBeTaken)
{
    auto &waiting = Make<Minigame22Fresco>(kFrescoId);
    waiting.Skip();
    EXPECT_FALSE(waiting.Skipped);
    auto &fresco = Playing();
    fresco.Skip();
    EXPECT_TRUE(fresco.Skipped);
    EXPECT_EQ(Placed(fresco), 27);
    Step(fresco, 10);
    ASSERT_EQ(fresco.GameState, Minigame22Fresco::kFinale);
    EXPECT_TRUE(fresco.IsBusy());
    EXPECT_EQ(SoundLog::Count(L"s_22_mg_end"), 1);
    Step(fresco, Minigame22Fresco::kFinaleMs);
    ASSERT_EQ(fresco.GameState, Minigame22Fresco::kMaskWaits);
    EXPECT_TRUE(Started(L"S_22_TEMPLE_THRON.mask_mg.complete"));
    QVCommon::CFxSprite &mask = *fresco.Sprites[Minigame22Fresco::kMask];
    EXPECT_EQ(PositionOf(mask), QVCommon::Point(419, 504));
    EXPECT_EQ(PositionOf(*fresco.Sprites[Minigame22Fresco::kNichePart]), QVCommon::Point(398, 762));
    EXPECT_FLOAT_EQ(fresco.Sprites[Minigame22Fresco::kFull]->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(fresco.Sprites[Minigame22Fresco::kFlash]->GetAlpha(), 0.0f);
    EXPECT_EQ(fresco.GlintSystem->glints.size(), 1u);
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring item;
    ASSERT_TRUE(fresco.GetHintTarget(&x, &y, &width, &height, &item));
    EXPECT_EQ(QVCommon::Rect(x, y, width, height), QVCommon::Rect(419, 504, mask.GetWidth(), mask.GetHeight()));
    fresco.GameMouseUp(100, 100, 0, 1);
    EXPECT_EQ(fresco.GameState, Minigame22Fresco::kMaskWaits);
    fresco.GameMouseUp(419 + width / 2, 504 + height / 2, 0, 1);
    EXPECT_EQ(fresco.GameState, Minigame22Fresco::kSolved);
    EXPECT_TRUE(fresco.IsSolved());
    EXPECT_FLOAT_EQ(mask.GetAlpha(), 0.0f);
    EXPECT_TRUE(Started(L"S_22_TEMPLE_THRON.mask_mg.exit"));
}

// A skip while one piece is held and another flies back: nothing stays in
// the hand and nothing goes on moving, every piece ends in the wall.
TEST_F(FrescoGame, ASkipLetsGoOfTheHeldPieceAndStopsThePiecesOnTheirWay)
{
    auto &fresco = Playing();
    Piece &returning = Number(fresco, 8);
    Carry(fresco, returning, 300, 300);
    ASSERT_EQ(returning.pieceState, Piece::kReturning);
    Piece &held = Number(fresco, 10);
    fresco.GameMouseDown(Lying(held).x, Lying(held).y, 0, 1);
    fresco.Skip();
    EXPECT_EQ(fresco.heldPiece, nullptr);
    Step(fresco, 1000);
    for (const auto &piece : fresco.pieces) {
        EXPECT_EQ(piece->pieceState, Piece::kPlaced) << piece->number;
        EXPECT_EQ(PositionOf(*piece->carriedSprite), QVCommon::Point(piece->targetX, piece->targetY))
            << piece->number;
        EXPECT_FLOAT_EQ(piece->carriedSprite->GetAlpha(), 1.0f) << piece->number;
    }
}

TEST_F(FrescoGame, TheResetButtonInPlayRebuildsThePiecesAndSkipsTheVideo)
{
    auto &waiting = Make<Minigame22Fresco>(kFrescoId);
    waiting.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_FALSE(waiting.skipDestroyVideo);

    auto &fresco = Playing();
    Set(Number(fresco, 2));
    fresco.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_EQ(fresco.GameState, Minigame22Fresco::kWaitingParts);
    Step(fresco, 10);
    EXPECT_EQ(fresco.GameState, Minigame22Fresco::kPlaying);
    EXPECT_FALSE(fresco.skipDestroyVideo);
    EXPECT_EQ(Placed(fresco), 0);
    EXPECT_EQ(Unlocked(fresco), kFreeNumbers);
    EXPECT_FALSE(Started(L"S_22_TEMPLE_THRON.mask_mg.activate"));
}

TEST_F(FrescoGame, TheBandThatLeavesIsSixtyPxLowerInPlayAndThirtyOtherwise)
{
    const int band = QVGame::CurrentMinigameScreen().VisibleBottom() - QVGame::MinigameBase::kDefaultBottomBand;
    auto &waiting = Make<Minigame22Fresco>(L"MG_22_FRESCO#waiting");
    EXPECT_FALSE(waiting.IsOutside(683, band + 30));
    EXPECT_TRUE(waiting.IsOutside(683, band + 31));
    auto &fresco = Playing();
    EXPECT_FALSE(fresco.IsOutside(683, band + 60));
    EXPECT_TRUE(fresco.IsOutside(683, band + 61));
}

TEST_F(FrescoGame, ASavedGameComesBackByReplayingTheWayIntoItsState)
{
    struct Row {
        int saved;
        int state;
        const wchar_t *action;
        int unlocked;
        int placed;
        bool fullShown;
    };
    const Row rows[] = {
        {0, Minigame22Fresco::kWaitingParts, nullptr, 0, 0, true},
        {1, Minigame22Fresco::kBreaking, nullptr, 0, 0, true},
        {2, Minigame22Fresco::kPlaying, L"S_22_TEMPLE_THRON.mask_mg.activate", 7, 0, false},
        {3, Minigame22Fresco::kFinale, nullptr, 0, 27, false},
        {4, Minigame22Fresco::kMaskWaits, L"S_22_TEMPLE_THRON.mask_mg.complete", 0, 0, true},
        {5, Minigame22Fresco::kSolved, L"S_22_TEMPLE_THRON.mask_mg.exit", 0, 0, true},
        {9, Minigame22Fresco::kWaitingParts, nullptr, 0, 0, true},
        {-1, Minigame22Fresco::kWaitingParts, nullptr, 0, 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.saved);
        Make<Minigame22Fresco>(kFrescoId);
        QVCommon::CDataContainer node(kFrescoId);
        node.SetInt(L"GameState", row.saved);
        node.SetInt(L"GameTime", row.saved == 1 ? 2500 : -40);
        node.SetInt(L"GameTimeFull", -3);
        node.SetInt(L"Item1", 1);
        node.SetInt(L"Item2", row.saved == 0 ? 0 : 1);
        QVGame::GetServiceTrace().Clear();
        LogCapture log;
        auto &loaded = LoadInto<Minigame22Fresco>(node, kFrescoId);
        EXPECT_EQ(loaded.GameState, row.state);
        EXPECT_EQ(loaded.GameTime, row.saved == 1 ? 2500 : 0);
        EXPECT_EQ(loaded.GameTimeFull, 0);
        EXPECT_TRUE(loaded.item1Applied);
        if (row.action)
            EXPECT_TRUE(Started(row.action));
        EXPECT_EQ(log.text().find("saved game state") != std::string::npos, row.saved == 9 || row.saved == -1);
        EXPECT_EQ(static_cast<int>(Unlocked(loaded).size()), row.unlocked);
        EXPECT_EQ(Placed(loaded), row.placed);
        EXPECT_EQ(loaded.Sprites[Minigame22Fresco::kFull]->GetAlpha() == 1.0f, row.fullShown);
        if (row.saved == 0 || row.saved == 9) {
            EXPECT_FLOAT_EQ(loaded.Sprites[Minigame22Fresco::kPart1]->GetAlpha(), 1.0f);
            EXPECT_FLOAT_EQ(loaded.Sprites[Minigame22Fresco::kGap1]->GetAlpha(), 0.0f);
            EXPECT_FLOAT_EQ(loaded.Sprites[Minigame22Fresco::kGap2]->GetAlpha(), row.saved == 0 ? 1.0f : 0.0f);
        }
        if (row.saved == 4) {
            QVCommon::CFxSprite &mask = *loaded.Sprites[Minigame22Fresco::kMask];
            EXPECT_EQ(PositionOf(mask), QVCommon::Point(419, 478));
            EXPECT_FLOAT_EQ(loaded.Sprites[Minigame22Fresco::kNichePart]->GetAlpha(), 0.0f);
            ASSERT_EQ(loaded.GlintSystem->glints.size(), 1u);
        }
        if (row.saved == 3) {
            Step(loaded, Minigame22Fresco::kFinaleMs);
            EXPECT_EQ(loaded.GameState, Minigame22Fresco::kMaskWaits);
        }
        // What it saves is what it loaded.
        QVCommon::CDataContainer again(kFrescoId);
        loaded.Save(&again);
        EXPECT_EQ(again.GetInt(L"Item2", 0), row.saved == 0 ? 0 : 1);
    }
}
