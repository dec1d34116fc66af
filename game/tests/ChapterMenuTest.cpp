// The chapter menu on the sample data: the cards' places wide and narrow;
// growing and shrinking under the pointer; the locked bonus card (a shake
// of the padlock per entry, no growth, no click, its own description); the
// answers and closing; and the developer's Insert key.
#include "game/menus/ChapterMenu.h"
#include "game/tests/FrontEndFixture.h"

#include "engine/window/KEvent.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CursorImplBase.h"

#include <gtest/gtest.h>

namespace {

using Game::ChapterMenu;

// The whole 1366 by 800 screen in a wide window; the test application
// otherwise takes the narrow 1024 by 768 view.
class WideApp : public gametest::TestGameApp {
public:
    void AutoDetectWindowDimensions(KWindow *) override { ChooseWideWindow(1366, 800); }
};

class ChapterMenuTest : public gametest::FrontEndFixture {
protected:
    // The menu shown over the stage, answering to the recorder.
    template <typename App> ChapterMenu &Open(App &app, bool extras)
    {
        AddProfile(L"Ann").Extras = extras;
        menu = std::make_unique<ChapterMenu>(&recorder);
        Stage().PushActor(L"ChapterMenu", menu.get(), nullptr, false, 0);
        UntilShown(app, *menu);
        return *menu;
    }
    static float ScaleOf(const ChapterMenu &menu, int sprite)
    {
        float x = 0.0f, y = 0.0f;
        menu.GetSprites()[static_cast<size_t>(sprite)]->GetScale(&x, &y);
        return x;
    }
    static QVCommon::Point CentreOf(const ChapterMenu &menu, int sprite)
    {
        float x = 0.0f, y = 0.0f;
        menu.GetSprites()[static_cast<size_t>(sprite)]->GetPosition(&x, &y);
        return {static_cast<int>(x), static_cast<int>(y)};
    }
    // The menu leaves the stage and goes, before the application does.
    void Drop()
    {
        if (menu && Stage().HasActorWidget(menu.get()))
            Stage().PopActorByWidget(menu.get(), 0, 0);
        menu.reset();
    }

    std::unique_ptr<ChapterMenu> menu;
};

} // namespace

TEST_F(ChapterMenuTest, CardsStandApartWideAndOverlapNarrow)
{
    const auto check = [&](auto app, int mainX) {
        auto chapters = std::make_unique<ChapterMenu>(nullptr);
        const QVCommon::Point main = CentreOf(*chapters, ChapterMenu::kMainStoryCard);
        const QVCommon::Point bonus = CentreOf(*chapters, ChapterMenu::kBonusCard);
        EXPECT_EQ(main.x, mainX);
        EXPECT_EQ(main.y, 800 / 2 - 35);
        // W = 500: 20 pixels between the cards, or 10 of overlap.
        EXPECT_EQ(bonus.x - main.x, mainX == 423 ? 520 : 490);
        const QVCommon::Point chain = CentreOf(*chapters, ChapterMenu::kChain);
        EXPECT_EQ(chain.x, bonus.x - 160);
        EXPECT_EQ(chain.y, main.y - 283);
        EXPECT_EQ(chapters->GetLabels()[ChapterMenu::kMainStoryTitle]->x, mainX - 140);
        chapters.reset();
        app->Run();
    };
    check(Start<WideApp>(), 423);
    check(Start(), 438);
}

// Over one card, then straight over the other: the second grows and the
// first stays grown; off both, all four shrink back.
TEST_F(ChapterMenuTest, CardsGrowUnderThePointerAndShrinkOffBoth)
{
    auto app = Start<WideApp>();
    ChapterMenu &chapters = Open(*app, true);
    const QVCommon::Point main = CentreOf(chapters, ChapterMenu::kMainStoryCard);
    const QVCommon::Point bonus = CentreOf(chapters, ChapterMenu::kBonusCard);
    const struct {
        QVCommon::Point at;
        int hovered;
        float main;
        float bonus;
        int cursor;
        size_t toggles; // hover sounds so far
    } moves[] = {
        {main, ChapterMenu::kMainStory, 1.0f, 0.95f, QVGame::CursorImplBase::kZoom, 1},
        {{main.x + 20, main.y}, ChapterMenu::kMainStory, 1.0f, 0.95f, QVGame::CursorImplBase::kZoom, 1},
        {bonus, ChapterMenu::kBonus, 1.0f, 1.0f, QVGame::CursorImplBase::kZoom, 2},
        {{5, 5}, ChapterMenu::kNoCard, 0.95f, 0.95f, QVGame::CursorImplBase::kPointer, 2},
    };
    gametest::RecordingSounds::events.clear();
    for (const auto &move : moves) {
        SCOPED_TRACE(testing::Message() << move.at.x << "," << move.at.y);
        chapters.MouseMove(move.at.x, move.at.y);
        Step(*app, 300);
        EXPECT_EQ(chapters.GetHovered(), move.hovered);
        for (int card : {ChapterMenu::kMainStoryCard, ChapterMenu::kMainStoryActive})
            EXPECT_FLOAT_EQ(ScaleOf(chapters, card), move.main);
        for (int card : {ChapterMenu::kBonusCard, ChapterMenu::kBonusActive})
            EXPECT_FLOAT_EQ(ScaleOf(chapters, card), move.bonus);
        EXPECT_EQ(QVGame::GetGameCursor()->GetKind(), move.cursor);
        EXPECT_EQ(gametest::RecordingSounds::events.size(), move.toggles);
    }
    // Growing takes 250 ms from rest.
    chapters.MouseMove(main.x, main.y);
    Step(*app, 100);
    EXPECT_GT(ScaleOf(chapters, ChapterMenu::kMainStoryCard), 0.95f);
    EXPECT_LT(ScaleOf(chapters, ChapterMenu::kMainStoryCard), 1.0f);
    Drop();
    app->Run();
}

TEST_F(ChapterMenuTest, LockedBonusCardShakesItsPadlockAndTakesNoClick)
{
    auto app = Start<WideApp>();
    ChapterMenu &chapters = Open(*app, false);
    EXPECT_FALSE(chapters.IsUnlocked());
    EXPECT_EQ(chapters.GetLabels()[ChapterMenu::kBonusDescription]->GetText(),
              QVGame::GetLocalText(L"STR_CHAPTER_MENU_CE_LOCKED_DESC"));
    const QVCommon::Point bonus = CentreOf(chapters, ChapterMenu::kBonusCard);
    QVCommon::CFxSprite *padlock = chapters.GetPadlock();
    EXPECT_TRUE(padlock->IsActionDone());

    chapters.MouseMove(bonus.x, bonus.y);
    const QVCommon::IFxSpriteActionBase *shake = padlock->GetAction();
    ASSERT_NE(shake, nullptr);
    // Moving on the card keeps the one shake; the card does not grow.
    chapters.MouseMove(bonus.x + 30, bonus.y);
    EXPECT_EQ(padlock->GetAction(), shake);
    Step(*app, 100);
    EXPECT_NE(padlock->GetAngle(), 0.0f);
    EXPECT_EQ(QVGame::GetGameCursor()->GetKind(), QVGame::CursorImplBase::kPointer);
    Step(*app, 1400);
    EXPECT_TRUE(padlock->IsActionDone());
    EXPECT_FLOAT_EQ(ScaleOf(chapters, ChapterMenu::kBonusCard), 0.95f);
    // A new entry shakes it again.
    chapters.MouseMove(5, 5);
    chapters.MouseMove(bonus.x, bonus.y);
    EXPECT_FALSE(padlock->IsActionDone());

    ClickAt(chapters, bonus.x, bonus.y);
    EXPECT_TRUE(recorder.answers.empty());
    EXPECT_TRUE(chapters.IsShown());
    Drop();
    app->Run();
}

// A card answers and closes at once; the backdrop fades the menu out with
// no answer.
TEST_F(ChapterMenuTest, CardsAnswerAndTheBackdropCloses)
{
    auto app = Start<WideApp>();
    const struct {
        int card; // -1: the backdrop
        std::vector<gametest::DialogAnswer> answers;
        int state;
    } cases[] = {
        {ChapterMenu::kMainStoryCard, {{L"ChapterMenu", 1, L""}}, ChapterMenu::kHidden},
        {ChapterMenu::kBonusCard, {{L"ChapterMenu", 2, L""}}, ChapterMenu::kHidden},
        {-1, {}, ChapterMenu::kDisappearing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.card);
        recorder.answers.clear();
        Profiles().DeleteAllProfiles();
        ChapterMenu &chapters = Open(*app, true);
        const QVCommon::Point at = c.card < 0 ? QVCommon::Point(683, 780) : CentreOf(chapters, c.card);
        ClickAt(chapters, at.x, at.y);
        EXPECT_EQ(recorder.answers, c.answers);
        EXPECT_EQ(chapters.GetState(), c.state);
        EXPECT_EQ(Stage().HasActor(L"ChapterMenu"), c.card < 0);
        Step(*app, 300);
        EXPECT_FALSE(Stage().HasActor(L"ChapterMenu"));
        EXPECT_TRUE(recorder.answers == c.answers);
    }
    Drop();
    app->Run();
}

// Insert unlocks the bonus card for a developer (flag bits 0x1 and 0x8), for nobody else.
TEST_F(ChapterMenuTest, InsertUnlocksForADeveloper)
{
    auto app = Start<WideApp>();
    const struct {
        int flags;
        int key;
        bool unlocked;
    } cases[] = {
        {0x0, K_VK_INSERT, false}, {0x1, K_VK_INSERT, false},         {0x8, K_VK_INSERT, false},
        {0x9, K_VK_RETURN, false}, {0x9, K_VK_INSERT, true},          {0xF, K_VK_INSERT, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " key " << c.key);
        Profiles().DeleteAllProfiles();
        ChapterMenu &chapters = Open(*app, false);
        Controller().SetDebugFlags(c.flags);
        chapters.KeyDown(c.key);
        EXPECT_EQ(chapters.IsUnlocked(), c.unlocked);
        EXPECT_EQ(chapters.GetLabels()[ChapterMenu::kBonusDescription]->GetText(),
                  QVGame::GetLocalText(c.unlocked ? L"STR_CHAPTER_MENU_CE_DESC" : L"STR_CHAPTER_MENU_CE_LOCKED_DESC"));
        // Unlocked, the bonus card answers.
        recorder.answers.clear();
        const QVCommon::Point bonus = CentreOf(chapters, ChapterMenu::kBonusCard);
        ClickAt(chapters, bonus.x, bonus.y);
        EXPECT_EQ(recorder.answers.size(), c.unlocked ? 1u : 0u);
        Drop();
    }
    Controller().SetDebugFlags(0);
    app->Run();
}
