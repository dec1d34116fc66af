// The achievement page's tiles (the tiers offered and drawn, the marks, the
// sparkle of a new award, the hover text's wait and what a click opens), the
// picture puzzle and the quiz over the sample's generated pictures (the hit
// tests read their alpha), in the game's own application.
#include "framework/common/app/LoopClock.h"
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/ServiceTrace.h"
#include "game/extras/AchievementDialog.h"
#include "game/extras/AchievementPuzzleDialog.h"
#include "game/extras/AchievementQuestionDialog.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CAchievementTile.h"
#include "game/extras/MinigameAchievementPuzzle.h"
#include "game/tests/GameAppFixture.h"
#include "game/tests/ImageRecordingGraphics.h"

#include <algorithm>
#include <set>

namespace {

using Game::CAchievementPuzzlePiece;
using Game::MinigameAchievementPuzzle;

class AchievementScreens : public gametest::GameAppFixture {
protected:
    AchievementScreens() : app(Start()) {}
    ~AchievementScreens() override
    {
        manager.reset();
        app->Run();
    }

    int TileIdAt(int x, int y) const
    {
        const Game::CAchievementTile *tile = manager->TileAt(x, y);
        return tile ? tile->item->info.id : 0;
    }
    Game::CAchievementTile &Tile(int id) const
    {
        for (Game::CAchievementTile *tile : manager->GetTiles())
            if (tile->item->info.id == id)
                return *tile;
        ADD_FAILURE() << "no tile " << id;
        return *manager->GetTiles().front();
    }
    // A point where the page offers that tile; (-1, -1) when there is none.
    QVCommon::Point PointOn(int id) const
    {
        const Game::AchievementPoint corner = Tile(id).tile;
        for (int y = corner.y; y < corner.y + 300; y += 3)
            for (int x = corner.x; x < corner.x + 300; x += 3)
                if (TileIdAt(x, y) == id)
                    return {x, y};
        return {-1, -1};
    }
    // Awarded without the award's pop-ups and events; the sparkle already seen.
    void Awarded(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            manager->FindItem(id)->awarded = true;
            manager->FindItem(id)->effectShown = true;
        }
    }
    // The application's time moves on in steps the clock takes as they come.
    void Advance(int ms)
    {
        for (; ms > 0; ms -= 10) {
            clock.Wait(std::min(ms, 10));
            app->GetTime();
        }
    }
    // A piece held at (x, y) by a press that many ms before the release there.
    void Drop(MinigameAchievementPuzzle &puzzle, CAchievementPuzzlePiece &piece, int x, int y, int heldMs)
    {
        // Scattered pieces overlap: this one goes on top first.
        puzzle.BringToFront(&piece);
        ASSERT_TRUE(puzzle.MouseDown(piece.x + piece.width / 2, piece.y + piece.height / 2, 0, 1));
        puzzle.Update(heldMs);
        puzzle.MouseMove(x + piece.width / 2, y + piece.height / 2);
        puzzle.MouseUp(x, y, 0, 1);
    }

    QVCommon::SteppedClock clock;
    std::unique_ptr<gametest::TestGameApp> app;
    std::unique_ptr<Game::CAchievementManager> manager = std::make_unique<Game::CAchievementManager>();
};

TEST_F(AchievementScreens, TileOffersAHigherTierOnlyAfterTheOnesBelow)
{
    // (340, 400) lies on all three hint tiles, (325, 310) only on the third.
    EXPECT_EQ(TileIdAt(340, 400), 1001);
    EXPECT_EQ(TileIdAt(325, 310), 0) << "1003 while 1001 and 1002 are unawarded";
    manager->AwardById(1001);
    EXPECT_EQ(TileIdAt(340, 400), 1002);
    EXPECT_EQ(TileIdAt(325, 310), 0) << "1003 while 1002 is unawarded";
    manager->AwardById(1002);
    EXPECT_EQ(TileIdAt(325, 310), 1003);
    manager->AwardById(1003);
    EXPECT_EQ(TileIdAt(340, 400), 1003) << "all awarded: the last awarded hit";
    EXPECT_EQ(TileIdAt(5, 5), 0);

    // Hovering starts the text delay; only the found tile is hovered.
    EXPECT_TRUE(manager->HoverTiles(340, 400));
    int hovered = 0;
    for (const Game::CAchievementTile *tile : manager->GetTiles())
        if (tile->hovered) {
            ++hovered;
            EXPECT_EQ(tile->hoverTimer, Game::CAchievementTile::kHoverDelay);
        }
    EXPECT_EQ(hovered, 1);
    EXPECT_FALSE(manager->HoverTiles(5, 5));
}

// A group shows the tile of its highest awarded tier, with a mark for every
// earned tier; with none awarded its first tier stands for it, drawn only as
// its hover picture while hovered.
TEST_F(AchievementScreens, TheHighestAwardedTierIsDrawnWithEveryEarnedMark)
{
    const struct {
        std::initializer_list<int> awarded;
        int drawn; // the tier whose tile picture shows; 0: the hover picture of the first
        std::set<int> marks;
    } cases[] = {
        {{}, 0, {}},
        {{1001}, 1001, {1001}},
        {{1001, 1002}, 1002, {1001, 1002}},
        {{1001, 1002, 1003}, 1003, {1001, 1002, 1003}},
        {{1002}, 1002, {1002}},
        {{1001, 1003}, 1003, {1001, 1003}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drawn);
        manager = std::make_unique<Game::CAchievementManager>();
        Awarded(c.awarded);
        Tile(1001).hovered = true;
        ImageRecordingGraphics g;
        manager->DrawTiles(&g, 1.0f);
        const auto drawnAt = [&](Game::AchievementPoint at) {
            int count = 0;
            for (const ImageRecordingGraphics::Picture &picture : g.pictures)
                count += picture.place.x == at.x && picture.place.y == at.y ? 1 : 0;
            return count;
        };
        EXPECT_EQ(drawnAt(Tile(1001).hover), c.drawn == 0 ? 1 : 0) << "the hover picture";
        for (int id : {1001, 1002, 1003}) {
            EXPECT_EQ(drawnAt(Tile(id).tile), id == c.drawn ? 1 : 0) << "the tile of " << id;
            EXPECT_EQ(drawnAt(Tile(id).mark), c.marks.count(id) ? 1 : 0) << "the mark of " << id;
        }
    }
}

// An award not yet seen sparkles from the page's first drawing of it on; the
// sparkle ends at a drawing more than 1.5 s after the one before (the page
// was away) and does not come back.
TEST_F(AchievementScreens, ANewAwardSparklesUntilThePageIsAwayLongerThan1500Ms)
{
    app->SetLoopClock(clock);
    Advance(10);
    const struct {
        bool seenBefore;
        std::vector<int> gaps; // between the drawings after the first
        bool sparkling;
    } cases[] = {
        {false, {}, true},
        {false, {1500}, true},
        {false, {1000, 1000, 1000}, true},
        {false, {1501}, false},
        {false, {1000, 1600, 10}, false},
        {true, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "seen " << c.seenBefore << ", " << c.gaps.size() << " gaps");
        manager = std::make_unique<Game::CAchievementManager>();
        Game::CAchievementItem &item = *manager->FindItem(1001);
        item.awarded = true;
        item.effectShown = c.seenBefore;
        RecordingGraphics g;
        manager->DrawTiles(&g, 1.0f);
        EXPECT_TRUE(item.effectShown);
        for (int gap : c.gaps) {
            Advance(gap);
            manager->DrawTiles(&g, 1.0f);
        }
        EXPECT_EQ(Tile(1001).IsSparkling(), c.sparkling);
    }
}

// The page writes a hovered tile's name and description 150 ms after the
// pointer entered the tile; moving on the tile keeps the wait going, leaving
// it and coming back starts it again.
TEST_F(AchievementScreens, AHoveredTilesTextWaits150Ms)
{
    manager->ShowDialog();
    Game::AchievementDialog &page = *manager->GetDialog();
    for (int ms = 0; ms < 1000 && !page.IsShown(); ms += 20)
        page.Update(20);
    ASSERT_TRUE(page.IsShown());
    const std::wstring &name = manager->FindItem(1001)->info.name;
    const auto written = [&] {
        ImageRecordingGraphics g;
        page.Draw(&g);
        for (const RecordingGraphics::Write &write : g.writes)
            if (write.text == name)
                return true;
        return false;
    };
    const struct {
        int beforeMove, afterMove; // ms on the tile before and after a move within it
        bool leftBetween;          // the move went off the tile and back
        bool shown;
    } cases[] = {
        {0, 0, false, false},   {140, 0, false, false}, {150, 0, false, true},  {400, 0, false, true},
        {100, 50, false, true}, {100, 40, false, false}, {100, 50, true, false}, {100, 150, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.beforeMove << " + " << c.afterMove << " left " << c.leftBetween);
        page.MouseMove(5, 5);
        page.MouseMove(340, 400);
        for (int ms = 0; ms < c.beforeMove; ms += 10)
            page.Update(10);
        if (c.leftBetween)
            page.MouseMove(5, 5);
        page.MouseMove(341, 401);
        for (int ms = 0; ms < c.afterMove; ms += 10)
            page.Update(10);
        EXPECT_EQ(written(), c.shown);
    }
    Stage().PopAll();
}

// A click on an offered tile opens what it stands for: an unawarded
// question's quiz at its level, the figures for the collection, the puzzle
// for the picture; an awarded question and other tiles open nothing, and a
// click beside every tile is no tile click.
TEST_F(AchievementScreens, TileClicksOpenWhatTheTileStandsFor)
{
    const struct {
        int id;
        std::initializer_list<int> awarded;
        const wchar_t *opens; // a stage, or the figure collection's call; empty: nothing
        int level;
    } cases[] = {
        {6001, {}, Game::CAchievementManager::kQuizName, 0},
        {6002, {6001}, Game::CAchievementManager::kQuizName, 1},
        {6003, {6001, 6002}, Game::CAchievementManager::kQuizName, 2},
        {6003, {6001, 6002, 6003}, L"", 0},
        {11001, {}, L"Container.ShowDialog(Collections, Figures)", 0},
        {12001, {}, Game::CAchievementManager::kPuzzleName, 0},
        {1001, {}, L"", 0},
    };
    // The figures open in a game, which needs a player.
    Controller().GetProfiles()->AddProfile(L"Ann");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        manager = std::make_unique<Game::CAchievementManager>();
        Awarded(c.awarded);
        const QVCommon::Point at = PointOn(c.id);
        ASSERT_GE(at.x, 0) << "the tile is offered somewhere";
        const std::wstring top = Stage().GetTopName();
        QVGame::GetServiceTrace().Clear();
        EXPECT_TRUE(manager->ClickTile(at.x, at.y));
        const std::wstring opens = c.opens;
        const bool call = opens.find(L'(') != std::wstring::npos;
        EXPECT_EQ(QVGame::GetServiceTrace().Count(call ? opens : L"Container.ShowDialog("), call ? 1 : 0);
        if (!call)
            EXPECT_EQ(Stage().GetTopName(), opens.empty() ? top : opens);
        if (opens == Game::CAchievementManager::kQuizName)
            EXPECT_EQ(manager->GetQuestionDialog()->GetCurrent()->level, c.level);
        if (!call && !opens.empty())
            Stage().PopActor(opens, 0, 0);
    }
    EXPECT_FALSE(manager->ClickTile(5, 5));
}

TEST_F(AchievementScreens, PuzzleRevealsInItsOrder)
{
    MinigameAchievementPuzzle puzzle;
    puzzle.Reset();
    const auto revealed = [&] {
        std::set<int> numbers;
        for (const auto &piece : puzzle.GetPieces())
            if (piece->revealed)
                numbers.insert(piece->number);
        return numbers;
    };
    const struct {
        int count;
        std::set<int> numbers;
    } cases[] = {{0, {}}, {-3, {}}, {7, {1, 6, 4, 2, 7, 9, 14}}, {25, {}}};
    for (const auto &c : cases) {
        puzzle.RevealPieces(c.count);
        if (c.count >= MinigameAchievementPuzzle::kPieceCount)
            EXPECT_EQ(revealed().size(), 20u);
        else
            EXPECT_EQ(revealed(), c.numbers) << c.count;
    }
    // Scattered pieces lie inside the board.
    for (const auto &piece : puzzle.GetPieces()) {
        EXPECT_GE(piece->x, puzzle.board.x);
        EXPECT_LE(piece->x + piece->width, puzzle.board.x + puzzle.board.width);
        EXPECT_GE(piece->y, puzzle.board.y);
        EXPECT_LE(piece->y + piece->height, puzzle.board.y + puzzle.board.height);
    }
}

TEST_F(AchievementScreens, PuzzleSnapsBelowThirtyTwoPixelsAndNeedsALongPress)
{
    MinigameAchievementPuzzle puzzle;
    puzzle.Reset();
    CAchievementPuzzlePiece *piece = puzzle.FindPiece(6);
    ASSERT_GT(piece->width, 0) << "the piece pictures are generated";
    // 31 px away (Euclidean) snaps; 32 does not.
    Drop(puzzle, *piece, piece->targetX + 31, piece->targetY, 250);
    EXPECT_EQ(piece->state, CAchievementPuzzlePiece::kSnapping);
    EXPECT_EQ(piece->x, piece->targetX);
    puzzle.Update(20);
    EXPECT_EQ(piece->state, CAchievementPuzzlePiece::kPlaced);
    EXPECT_EQ(puzzle.GetPieces().back().get(), piece);

    CAchievementPuzzlePiece *other = puzzle.FindPiece(1);
    Drop(puzzle, *other, other->targetX, other->targetY + 32, 250);
    EXPECT_EQ(other->state, CAchievementPuzzlePiece::kLoose);

    // A release within 200 ms keeps the piece; it follows until a later release.
    CAchievementPuzzlePiece *quick = puzzle.FindPiece(9);
    Drop(puzzle, *quick, quick->targetX, quick->targetY, 100);
    EXPECT_EQ(puzzle.GetHeld(), quick);
    EXPECT_EQ(quick->state, CAchievementPuzzlePiece::kLoose);
    puzzle.Update(150);
    puzzle.MouseUp(0, 0, 0, 1);
    EXPECT_EQ(puzzle.GetHeld(), nullptr);
    EXPECT_EQ(quick->state, CAchievementPuzzlePiece::kSnapping);

    // Dragged far outside, a piece stays on the board.
    CAchievementPuzzlePiece *far = puzzle.FindPiece(2);
    puzzle.BringToFront(far);
    ASSERT_TRUE(puzzle.MouseDown(far->x + far->width / 2, far->y + far->height / 2, 0, 1));
    puzzle.MouseDrag(-500, 5000);
    EXPECT_EQ(far->x, puzzle.board.x);
    EXPECT_EQ(far->y, puzzle.board.y + puzzle.board.height - far->height);
}

TEST_F(AchievementScreens, PuzzleStateTextRoundTripAndDamagedTags)
{
    MinigameAchievementPuzzle puzzle;
    puzzle.Reset();
    puzzle.RevealPieces(7);
    puzzle.RestoreState(L"1,6,4,");
    puzzle.Update(10);
    // Written in the order of the piece list.
    EXPECT_EQ(puzzle.GetStateString(), L"1,4,6,");

    // Pieces not revealed are placed invisibly and left out of the text; out
    // of range, negative and non-numeric parts are skipped.
    MinigameAchievementPuzzle edited;
    edited.Reset();
    edited.RevealPieces(3);
    edited.RestoreState(L"3,21,0,-4,abc,,6,1,1");
    edited.Update(10);
    EXPECT_EQ(edited.GetStateString(), L"1,6,");
    EXPECT_EQ(edited.FindPiece(3)->state, CAchievementPuzzlePiece::kPlaced);
    EXPECT_NE(edited.PieceAt(edited.FindPiece(3)->x + 10, edited.FindPiece(3)->y + 10), edited.FindPiece(3));
    EXPECT_EQ(edited.state, MinigameAchievementPuzzle::kPlaying) << "an unrevealed piece never completes it";
}

TEST_F(AchievementScreens, CompletedPuzzleAwardsThePictureOnce)
{
    manager->FindItem(Game::CAchievementManager::kPictureId)->value = 20;
    manager->ShowPuzzleDialog(false, 20, L"");
    Game::AchievementPuzzleDialog *dialog = manager->GetPuzzleDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->GetPuzzle()->PlaceAll();
    for (int tick = 0; tick < 5; ++tick)
        dialog->Update(20);
    EXPECT_EQ(dialog->GetPuzzle()->state, MinigameAchievementPuzzle::kCompleting);
    EXPECT_FALSE(manager->FindItem(Game::CAchievementManager::kPictureId)->awarded);
    int awardedAt = -1;
    for (int tick = 0; tick < 70 && awardedAt < 0; ++tick) {
        dialog->Update(20);
        if (manager->FindItem(Game::CAchievementManager::kPictureId)->awarded)
            awardedAt = tick;
    }
    ASSERT_GE(awardedAt, 0);
    EXPECT_TRUE(dialog->AwardReported());
    const size_t windows = manager->GetWindows().size();
    for (int tick = 0; tick < 20; ++tick)
        dialog->Update(20);
    EXPECT_EQ(manager->GetWindows().size(), windows) << "awarded once";
    EXPECT_FALSE(dialog->IsPuzzlePoint(600, 400)) << "a solved puzzle takes no input";
}

TEST_F(AchievementScreens, ClosingThePuzzleKeepsThePlacedPiecesInTheTag)
{
    manager->ShowPuzzleDialog(false, 7, L"1,6,4,");
    Game::AchievementPuzzleDialog *dialog = manager->GetPuzzleDialog();
    dialog->Update(20);
    dialog->OnButtonPressed(0);
    EXPECT_EQ(manager->FindItem(Game::CAchievementManager::kPictureId)->tag, L"1,4,6,");
    // A new dialog each time, restored from the tag.
    manager->ShowPuzzleDialog(false, 7, manager->FindItem(Game::CAchievementManager::kPictureId)->tag);
    EXPECT_NE(manager->GetPuzzleDialog(), nullptr);
    manager->GetPuzzleDialog()->Update(20);
    EXPECT_EQ(manager->GetPuzzleDialog()->GetStateString(), L"1,4,6,");
}

TEST_F(AchievementScreens, QuizAlwaysShowsTheRightAnswerAndVariesTheWrongOnes)
{
    Game::sAchievementQuestion question;
    for (int j = 1; j <= 5; ++j)
        question.AddAnswer(L"A" + std::to_wstring(j), j == 1);
    std::set<std::wstring> missing;
    std::set<int> rightPlaces;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        QVCommon::SeedRandom(seed);
        question.PickAnswers();
        ASSERT_EQ(question.chosen.size(), 4u);
        const int right = question.GetRightAnswerIndex();
        ASSERT_GE(right, 0);
        EXPECT_EQ(question.chosen[right].text, L"A1");
        rightPlaces.insert(right);
        std::set<std::wstring> shown;
        for (const auto &answer : question.chosen)
            shown.insert(answer.text);
        EXPECT_EQ(shown.size(), 4u);
        for (int j = 2; j <= 5; ++j)
            if (!shown.count(L"A" + std::to_wstring(j)))
                missing.insert(L"A" + std::to_wstring(j));
    }
    EXPECT_GT(missing.size(), 1u);
    EXPECT_GT(rightPlaces.size(), 1u);

    // Without a right answer nothing is shown.
    Game::sAchievementQuestion wrongOnly;
    wrongOnly.AddAnswer(L"x", false);
    wrongOnly.AddAnswer(L"y", false);
    wrongOnly.PickAnswers();
    EXPECT_TRUE(wrongOnly.chosen.empty());
    EXPECT_EQ(wrongOnly.GetRightAnswerIndex(), -1);
}

TEST_F(AchievementScreens, QuizLevelsAndSelection)
{
    Game::AchievementQuestionDialog quiz(manager.get());
    int perLevel[3] = {};
    for (const auto &question : quiz.GetQuestions())
        ++perLevel[question->level];
    EXPECT_EQ(perLevel[0], 2);
    EXPECT_EQ(perLevel[1], 3);
    EXPECT_EQ(perLevel[2], 3);

    quiz.StartQuiz(1);
    ASSERT_NE(quiz.GetCurrent(), nullptr);
    EXPECT_EQ(quiz.GetCurrent()->level, 1);
    ASSERT_EQ(quiz.GetRows().size(), 4u);
    EXPECT_LE(quiz.GetQuestionRect().height, 120);
    quiz.Update(20);
    EXPECT_EQ(quiz.GetButtons()[0]->state, QVCommon::UIButton::kDisabled) << "OK waits for an answer";
    const QVCommon::Rect row = quiz.GetRows()[2];
    EXPECT_EQ(quiz.AnswerAt(row.x - 20, row.y + 5), 2) << "the tick box selects its row";
    EXPECT_EQ(quiz.AnswerAt(row.x - 33, row.y + 5), -1);
    quiz.selected = 2;
    quiz.Update(20);
    EXPECT_EQ(quiz.GetButtons()[0]->state, QVCommon::UIButton::kNormal);
    quiz.selected = -1;
    quiz.Update(20);
    EXPECT_EQ(quiz.GetButtons()[0]->state, QVCommon::UIButton::kDisabled);
}

TEST_F(AchievementScreens, QuizAnswersAwardOnlyWhenRight)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right);
        Game::CAchievementManager fresh;
        Game::AchievementQuestionDialog quiz(&fresh);
        quiz.StartQuiz(2);
        const int rightIndex = quiz.GetCurrent()->GetRightAnswerIndex();
        quiz.selected = right ? rightIndex : (rightIndex + 1) % 4;
        quiz.OnButtonPressed(Game::AchievementQuestionDialog::kOk);
        EXPECT_TRUE(quiz.messageShown);
        EXPECT_EQ(fresh.FindItem(6003)->awarded, right);
        EXPECT_EQ(quiz.messageText, right ? L"Right! The achievement is yours." : L"That is not right. Try again later.");
    }
}

TEST_F(AchievementScreens, QuizMessageClosesTheDialogThreeWays)
{
    const auto showing = [&](Game::AchievementQuestionDialog &quiz) {
        quiz.SetState(QVGame::CGameDialogBase::kShown);
        quiz.StartQuiz(0);
        quiz.ShowMessage(L"STR_ACHIEVEMENT_QUESTION_MESSAGE_WRONG");
    };
    Game::AchievementQuestionDialog clicked(manager.get());
    showing(clicked);
    clicked.MouseUp(600, 300, 0, 1);
    EXPECT_EQ(clicked.GetState(), QVGame::CGameDialogBase::kDisappearing);

    Game::AchievementQuestionDialog left(manager.get());
    showing(left);
    left.MouseMove(600, 300);
    EXPECT_EQ(left.GetState(), QVGame::CGameDialogBase::kShown) << "still on the picture";
    left.MouseMove(5, 5);
    EXPECT_EQ(left.GetState(), QVGame::CGameDialogBase::kDisappearing);

    Game::AchievementQuestionDialog waited(manager.get());
    showing(waited);
    for (int ms = 0; ms <= 10000; ms += 20)
        waited.Update(20);
    EXPECT_NE(waited.GetState(), QVGame::CGameDialogBase::kShown);
}

} // namespace

namespace {

// The play screen may go (a return to the main menu) while the page and the
// puzzle are still on the stage: their later pops must not reach the manager,
// nor their removal a dialog it deleted (the sanitizers of the test build
// stop the run on either).
TEST_F(AchievementScreens, StageOutlivesTheManagerSafely)
{
    manager->ShowDialog();
    manager->ShowPuzzleDialog(false, 2, L"");
    ASSERT_TRUE(Stage().HasActor(Game::CAchievementManager::kPuzzleName));
    manager.reset();
    Stage().PopAll();
    EXPECT_FALSE(Stage().HasActor(Game::CAchievementManager::kPageName));
}

} // namespace
