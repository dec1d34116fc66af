// The game's cursor: the kind it draws by its modifier word, the running
// game's cursor-form setting and the kind asked for; and its ask glare,
// which follows the pointer and is drawn only in the ask form, with the
// cursor's alpha, except while the play screen blocks input.
#include "game/flow/CursorImpl.h"
#include "game/tests/GameAppFixture.h"

#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CGameMode.h"

#include <gtest/gtest.h>

namespace {

using QVGame::CursorImplBase;

class RecordingGlare : public Game::CursorGlare {
public:
    void SetPosition(float x, float y) override
    {
        positionX = x;
        positionY = y;
    }
    void Update(int ms) override { updated += ms; }
    void Draw(QVCommon::Graphics *, const QVCommon::Color &colour) override { drawn.push_back(colour); }

    float positionX = 0.0f;
    float positionY = 0.0f;
    int updated = 0;
    std::vector<QVCommon::Color> drawn;
};

class GameAppCursor : public gametest::GameAppFixture {
protected:
    // A running game, started on the first call, whose mode sets the
    // cursor-form parameter.
    void RunGame(int formChange)
    {
        if (!Controller().GetGameContainer()) {
            Controller().EnsureProfile();
            Controller().StartChapter(L"ChapterSE", true, 1);
        }
        Controller().GetGameContainer()->GetGameMode().SetParam(QVGame::CGameMode::kCursorFormChange, formChange);
    }
};

} // namespace

TEST_F(GameAppCursor, KindDrawnByModifiersAndTheGamesSetting)
{
    const int none = -1;
    const struct {
        int modifiers;
        int formChange; // the running game's parameter, or none
        bool keepsKind;
    } cases[] = {
        {0, none, true},
        {CursorImplBase::kFormChangeOff, none, false},
        {CursorImplBase::kFormChangeOn, none, true},
        {CursorImplBase::kBusy, none, true},
        {CursorImplBase::kFormChangeOff | CursorImplBase::kBusy, none, true}, // not bit 21 alone
        {0, 1, true},
        {0, 0, false},
        {0, 2, false},
        {CursorImplBase::kFormChangeOn, 0, false},
        {CursorImplBase::kFormChangeOff, 1, false},
        {CursorImplBase::kBusy, 1, true},
    };
    // One game application for every case: the cases without a game come
    // first, and the game, once started, takes each case's setting.
    auto app = Start();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.modifiers) + " " + std::to_string(c.formChange));
        if (c.formChange == none)
            ASSERT_EQ(Controller().GetGameContainer(), nullptr) << "a case without a game after one with it";
        else
            RunGame(c.formChange);
        Game::CursorImpl cursor(0);
        cursor.SetCustomCursors(false); // the kind is chosen, nothing is drawn
        cursor.SetModifiers(c.modifiers);
        for (int kind : {CursorImplBase::kHand, CursorImplBase::kZoom, CursorImplBase::kGears, CursorImplBase::kAsk,
                         CursorImplBase::kGoAway}) {
            cursor.SetCursorKind(kind);
            cursor.Draw(nullptr, 1.0f);
            EXPECT_EQ(cursor.GetKind(), c.keepsKind ? kind : CursorImplBase::kPointer) << kind;
        }
    }
    app->Run();
}

TEST_F(GameAppCursor, AskGlareFollowsThePointerAndKeepsOffBlockedPlay)
{
    auto app = Start();
    Game::CursorImpl cursor(0);
    cursor.SetCustomCursors(false);
    auto *glare = new RecordingGlare;
    cursor.SetAskGlare(std::unique_ptr<Game::CursorGlare>(glare));

    cursor.SetCursorKind(CursorImplBase::kHand);
    cursor.Update(10);
    cursor.Draw(nullptr, 1.0f);
    EXPECT_EQ(glare->updated, 0);
    EXPECT_TRUE(glare->drawn.empty());

    cursor.SetCursorKind(CursorImplBase::kAsk);
    cursor.Update(10);
    EXPECT_EQ(glare->updated, 10);
    EXPECT_FLOAT_EQ(glare->positionX, static_cast<float>(cursor.mouseX));
    EXPECT_FLOAT_EQ(glare->positionY, static_cast<float>(cursor.mouseY));
    cursor.Draw(nullptr, 0.5f);
    ASSERT_EQ(glare->drawn.size(), 1u);
    EXPECT_EQ(glare->drawn[0], QVCommon::Color(255, 255, 255, 127));

    // Input blocked matters only while the play screen is on top.
    cursor.SetModifiers(CursorImplBase::kBusy);
    cursor.Draw(nullptr, 1.0f);
    EXPECT_EQ(glare->drawn.size(), 2u);
    RunGame(1);
    Controller().ShowGame(false, true);
    Stage().PopUntil(L"Game", 0, 0); // the tutorial question of a new game
    ASSERT_EQ(Stage().GetTopName(), L"Game");
    cursor.SetCustomCursors(false); // the player's settings came with the game
    cursor.SetCursorKind(CursorImplBase::kAsk);
    cursor.Draw(nullptr, 1.0f);
    EXPECT_EQ(glare->drawn.size(), 2u);
    cursor.SetModifiers(0);
    cursor.Draw(nullptr, 1.0f);
    EXPECT_EQ(glare->drawn.size(), 3u);
    app->Run();
}
