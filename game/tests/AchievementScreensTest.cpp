// The achievement page's tile offers, the picture puzzle and the quiz over
// the sample's generated pictures (the hit tests read their alpha), in the
// game's own application.
#include "framework/common/util/random_and_platform.h"
#include "game/extras/AchievementPuzzleDialog.h"
#include "game/extras/AchievementQuestionDialog.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CAchievementTile.h"
#include "game/extras/MinigameAchievementPuzzle.h"
#include "game/tests/GameAppFixture.h"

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
// puzzle are still on the stage: their later pops must not reach the manager.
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
