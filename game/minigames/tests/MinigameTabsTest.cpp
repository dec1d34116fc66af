// The game's minigame base on a fixture minigame: the help and reset tabs
// at the right edge of the visible area, each sliding in under the pointer
// and both out once it is on neither, held in by the tutorial, hidden while
// the game waits or is finished; the bottom light only for a full-screen
// minigame. The factory knows the game's 29 ids exactly, and the manager
// takes the tutorial's message only from the tutorial.
#include "framework/game/tests/FrontEndFixture.h"
#include "game/minigames/MinigameBaseEwk3.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/minigame_handovers.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <memory>

namespace {

constexpr int kTabWidth = 280;
constexpr int kScreenWidth = 1366;
constexpr int kUpdatesOfASlide = 25;

class TabMinigame : public Game::MinigameBaseEwk3 {
public:
    TabMinigame(QVGame::MinigameManagerBase *manager, bool windowed)
        : MinigameBaseEwk3(manager, std::wstring(), L"MG_TABS")
    {
        Windowed = windowed;
        UseRenderTarget = false;
    }
    bool IsWaitingForItem() const override { return waiting; }
    bool IsFinished() const override { return finished; }

    bool waiting = false;
    bool finished = false;
};

// The application whose visible area is the classic 1024 x 768 in the middle.
class ClassicApp : public QVCommon::QvAppBaseDidor {
public:
    void Classic() { ChooseClassicWindow(); }
};

class MinigameTabs : public FrontEndFixture {
protected:
    void SetUp() override
    {
        folder.writeFilled("gfx/tab.png", kTabWidth, 90, 0xFFC9A24Au);
        std::string manifest;
        for (const char *tab : {"IMAGE_UI_MINIGAME_HELP_BTN", "IMAGE_UI_MINIGAME_HELP_BTN_RESET"})
            for (const char *state : {"_N", "_A", "_P", "_D"})
                manifest += std::string("<Image id=\"") + tab + state + "\" path=\"gfx/tab.png\"/>";
        SetUpFrontEnd(manifest, "<STR_MG_INFO Data=\"Help\"/><STR_MG_RESET Data=\"Reset\"/>", "", "");
    }
    // Updates the minigame for one slide and lays the tabs out as a frame does.
    static void Slide(TabMinigame &minigame)
    {
        for (int i = 0; i < kUpdatesOfASlide; ++i)
            minigame.Update(20);
        minigame.LayoutSideButtons();
    }
    // A point on the tab while it is out.
    static QVCommon::Point OnTab(const TabMinigame &minigame, int index)
    {
        const QVCommon::Point &out = minigame.SideButtonHiddenPos[static_cast<size_t>(index)];
        return {out.x + 60, out.y + 40};
    }
};

} // namespace

TEST_F(MinigameTabs, OutTheyShow100PixelsAndInTheyTouchTheVisibleEdge)
{
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "wide");
        // The classic application stands in for the fixture's while it lives.
        std::unique_ptr<ClassicApp> classicApp;
        if (classic) {
            classicApp = std::make_unique<ClassicApp>();
            std::filesystem::current_path(folder.root());
            classicApp->SetScreenSize(kScreenWidth, 800);
            classicApp->Classic();
        }
        const int margin = classic ? (kScreenWidth - 1024) / 2 : 0;
        TabMinigame minigame(nullptr, true);
        ASSERT_NE(minigame.SideButtons[0], nullptr);
        ASSERT_NE(minigame.SideButtons[1], nullptr);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(minigame.SideButtonHiddenPos[i], QVCommon::Point(kScreenWidth - 100 - margin, 150 + 100 * i));
            EXPECT_EQ(minigame.SideButtonShownPos[i].x + kTabWidth, kScreenWidth - margin);
        }
        EXPECT_EQ(minigame.SideButtons[0]->captionScale, 1.0f);
        EXPECT_EQ(minigame.SideButtons[1]->captionScale, 0.0f);
        EXPECT_EQ(minigame.SideButtons[0]->caption, L"Help");
    }
}

TEST_F(MinigameTabs, EachSlidesInUnderThePointerAndBothGoOutWhenItIsOnNeither)
{
    TabMinigame minigame(nullptr, true);
    minigame.Update(20);
    const QVCommon::Point help = OnTab(minigame, 0);
    const QVCommon::Point reset = OnTab(minigame, 1);
    minigame.MouseMove(help.x, help.y);
    EXPECT_EQ(minigame.ButtonState, (std::vector<int>{1, 0}));
    Slide(minigame);
    EXPECT_EQ(minigame.SideButtons[0]->x + kTabWidth, kScreenWidth);
    minigame.MouseMove(reset.x, reset.y);
    Slide(minigame);
    EXPECT_EQ(minigame.ButtonState, (std::vector<int>{2, 2}));
    minigame.MouseMove(400, 400);
    EXPECT_EQ(minigame.ButtonState, (std::vector<int>{3, 3}));
    Slide(minigame);
    EXPECT_EQ(minigame.ButtonState, (std::vector<int>{0, 0}));
    EXPECT_EQ(minigame.SideButtons[1]->x, kScreenWidth - 100);
}

// The tutorial's message (sender 6, subtype 0) brings the help tab in and
// holds it; any other message changes nothing.
TEST_F(MinigameTabs, TheTutorialHoldsTheHelpTabInAndOtherMessagesChangeNothing)
{
    Game::MinigameManager manager;
    auto owned = std::make_unique<TabMinigame>(&manager, true);
    TabMinigame &minigame = *owned;
    manager.Minigames[minigame.Id] = std::move(owned);
    manager.ActiveMinigame = &minigame;
    for (const auto &[sender, subtype] : std::vector<std::pair<int, int>>{{5, 0}, {6, 1}}) {
        manager.SendMessage(sender, 1, subtype, 1, nullptr, nullptr);
        EXPECT_FALSE(minigame.HelpHighlight);
        EXPECT_EQ(minigame.ButtonState[0], 0);
    }
    manager.SendMessage(6, 1, 0, 1, nullptr, nullptr);
    EXPECT_TRUE(minigame.HelpHighlight);
    EXPECT_EQ(minigame.ButtonState[0], 1);
    EXPECT_EQ(minigame.ButtonTimeFull[0], 500);
    minigame.MouseMove(400, 400);
    const QVCommon::Point reset = OnTab(minigame, 1);
    minigame.MouseMove(reset.x, reset.y);
    Slide(minigame);
    EXPECT_EQ(minigame.ButtonState, (std::vector<int>{2, 0}));
    manager.SendMessage(6, 1, 0, 0, nullptr, nullptr);
    EXPECT_FALSE(minigame.HelpHighlight);
    minigame.MouseMove(400, 400);
    EXPECT_EQ(minigame.ButtonState[0], 3);
}

// Hidden while the game waits for its item, shown (but out) in play, sent
// out and hidden once it is finished.
TEST_F(MinigameTabs, HiddenWhileWaitingShownInPlayOutAndHiddenWhenFinished)
{
    TabMinigame minigame(nullptr, true);
    minigame.waiting = true;
    minigame.Update(20);
    EXPECT_EQ(minigame.SideButtons[0]->state, QVCommon::UIButton::kHidden);
    const QVCommon::Point help = OnTab(minigame, 0);
    minigame.MouseMove(help.x, help.y);
    EXPECT_EQ(minigame.ButtonState[0], 0);
    minigame.waiting = false;
    minigame.Update(20);
    EXPECT_EQ(minigame.SideButtons[0]->state, QVCommon::UIButton::kNormal);
    EXPECT_EQ(minigame.ButtonState[0], 0);
    minigame.MouseMove(help.x, help.y);
    Slide(minigame);
    minigame.finished = true;
    minigame.Update(20);
    EXPECT_EQ(minigame.ButtonState[0], 3);
    Slide(minigame);
    EXPECT_EQ(minigame.ButtonState[0], 0);
    EXPECT_EQ(minigame.SideButtons[0]->state, QVCommon::UIButton::kHidden);
}

TEST_F(MinigameTabs, OnlyAFullScreenMinigameLightsTheBottom)
{
    TabMinigame windowed(nullptr, true);
    windowed.Update(20);
    EXPECT_FALSE(windowed.HoverGlowEnabled);
    EXPECT_EQ(windowed.HoverGlow, nullptr);
    TabMinigame full(nullptr, false);
    full.Update(20);
    EXPECT_TRUE(full.HoverGlowEnabled);
    EXPECT_NE(full.HoverGlow, nullptr);
}

// Every id of the game gives one of the game's minigames; the comparison is
// exact.
TEST_F(MinigameTabs, TheFactoryMakesEveryIdOfTheGameAndNothingElse)
{
    Game::MinigameManager manager;
    EXPECT_EQ(Game::MinigameHandOvers().size(), 29u);
    for (const Game::MinigameHandOver &handOver : Game::MinigameHandOvers()) {
        SCOPED_TRACE(std::string(handOver.id, handOver.id + std::wcslen(handOver.id)));
        std::unique_ptr<QVGame::MinigameBase> minigame(manager.CreateMinigame(handOver.id));
        ASSERT_NE(dynamic_cast<Game::MinigameBaseEwk3 *>(minigame.get()), nullptr);
        EXPECT_EQ(minigame->Id, handOver.id);
    }
    for (const wchar_t *wrong : {L"mg_2_hex", L"MG_2_HEX ", L"", L"MG_3_NONE"}) {
        std::unique_ptr<QVGame::MinigameBase> minigame(manager.CreateMinigame(wrong));
        EXPECT_EQ(minigame, nullptr);
    }
}
