// The game's HUD: its places in both views and its panel, the clicks of the
// hint and skip buttons, the button each mode offers, the recharge fill, the
// no-hint cover's shake, the script messages, the locked panel and the save.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/tasks/CTaskClue.h"
#include "framework/game/play/tasks/CTaskItemClue.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "game/play/BlackBarCaption.h"
#include "game/play/BlackBarText.h"
#include "game/play/hud/GoalsAnimation.h"
#include "game/play/hud/HudGoals.h"
#include "game/tests/HudFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using Game::Hud;
using QVCommon::UIButton;

namespace {

std::wstring PictureName(QVCommon::CFxSprite &sprite)
{
    return sprite.GetImage() ? sprite.GetImage()->GetName() : std::wstring();
}

std::string SampleGameInfo()
{
    std::ifstream file(std::string(ADVENTURE_GAME_DIR) + "/properties/invariant/game_info.xml");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Overlap(const QVCommon::Rect &a, const QVCommon::Rect &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class GoalListReply : public QVCommon::ISendMessageResult {
public:
    void OnMessageResult(int, int code, int, const std::wstring *, const std::wstring *second) override
    {
        codes.push_back(code);
        list = second ? *second : std::wstring();
    }
    std::vector<int> codes;
    std::wstring list;
};

} // namespace

class GameHud : public HudFixture {
protected:
    // Whether the hint was asked for: without a scene it answers with the "no hint" caption.
    bool HintAsked()
    {
        const auto *bar = dynamic_cast<Game::BlackBarText *>(container->GetMessageBar());
        return bar && !bar->GetQueue().empty() && bar->GetQueue().back()->GetKey() == L"MSG_NO_HINT";
    }
    QVGame::MinigameBase *StartMinigame()
    {
        // Skippable at once.
        QVGame::MinigameManagerBase *minigames = container->GetMinigameManager();
        auto &minigame = minigames->Minigames[L"MG_TEST"];
        minigame = std::make_unique<QVGame::MinigameBase>(minigames, std::wstring(), L"MG_TEST");
        minigame->SkipTimer = 0;
        return minigames->ActiveMinigame = minigame.get();
    }
    // The mode set again even when it is the current one.
    void ForceMode(int mode)
    {
        hud->gameMode = -1;
        hud->SetMode(mode);
    }
    void Send(int subtype, int value, const std::wstring &text = std::wstring(),
              QVCommon::ISendMessageResult *reply = nullptr)
    {
        container->SendMessage(8, 2, subtype, value, &text, reply);
    }
    void Shown()
    {
        hud->appear = true;
        Run(20);
    }
};

TEST_F(GameHud, PlacesAndPanelFollowTheView)
{
    struct Row {
        HudGame game;
        QVCommon::Point menu, hint, chain;
        const wchar_t *panel;
        float scale;
        int panelX, innerWidth, centreX;
    };
    HudGame narrow;
    narrow.narrow = true;
    HudGame noKey;
    noKey.tasklist = "";
    HudGame zero;
    zero.tasklist = "StartPanelScale=\"0\"";
    HudGame zeroNarrow = zero;
    zeroNarrow.narrow = true;
    const Row rows[] = {
        // The long panel at 1366 - 0.03 of the screen, centred a little right of the middle.
        {HudGame(), {0, 754}, {1209, 684}, {1271, 722}, L"IMAGE_UI_PANEL", 0.97f, 252, 811, 688},
        {narrow, {159, 724}, {1062, 653}, {1122, 692}, L"IMAGE_UI_PANEL_SHORT", 1.0f, 372, 555, 682},
        // Without the key, or with a width of 0, the screen's shape decides.
        {noKey, {0, 754}, {1209, 684}, {1271, 722}, L"IMAGE_UI_PANEL", 1.0f, 0, 555, 450},
        {zero, {0, 754}, {1209, 684}, {1271, 722}, L"IMAGE_UI_PANEL", 1.0f, 0, 555, 450},
        {zeroNarrow, {159, 724}, {1062, 653}, {1122, 692}, L"IMAGE_UI_PANEL_SHORT", 1.0f, 372, 555, 682},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.game.tasklist + (row.game.narrow ? " narrow" : " wide"));
        Start(row.game);
        EXPECT_EQ(QVCommon::Point(Button(Hud::kMenu).x, Button(Hud::kMenu).y), row.menu);
        EXPECT_EQ(QVCommon::Point(Button(Hud::kHint).x, Button(Hud::kHint).y), row.hint);
        EXPECT_EQ(QVCommon::Point(Button(Hud::kSkip).x, Button(Hud::kSkip).y), row.hint);
        float x = 0, y = 0;
        Sprite(Hud::kCoverChain).GetPosition(&x, &y);
        EXPECT_EQ(QVCommon::Point(static_cast<int>(x), static_cast<int>(y)), row.chain);
        EXPECT_EQ(PictureName(Sprite(Hud::kPanel)), row.panel);
        float sx = 0, sy = 0;
        Sprite(Hud::kPanel).GetScale(&sx, &sy);
        EXPECT_FLOAT_EQ(sx, row.scale);
        EXPECT_EQ(hud->panelVisible.x, row.panelX);
        EXPECT_EQ(hud->innerPanelWidth, row.innerWidth);
        EXPECT_EQ(hud->panelCentreX, row.centreX);
    }
    // The long panel's areas are its width less 20, scaled.
    Start();
    EXPECT_EQ(hud->showArea, QVCommon::Rect(252, 770, 853, 30));
    EXPECT_EQ(hud->hideArea, QVCommon::Rect(252, 600, 853, 200));
    EXPECT_TRUE(hud->widePanel);
}

// The fixture's areas are laid out for the whole 800-row scene; on every
// scene the game selects, the pointer on the last row the player sees
// brings the panel in all the same.
TEST_F(GameHud, ThePointerOnTheLastVisibleRowOpensThePanel)
{
    for (const auto &[desktopWidth, desktopHeight] : kTableDesktops) {
        const HudGame game = SceneOf(desktopWidth, desktopHeight);
        SCOPED_TRACE(std::to_string(game.scene.width) + "x" + std::to_string(game.scene.height));
        Start(game);
        Shown();
        ASSERT_EQ(hud->panelState, Hud::kHidden);
        hud->MouseMove(game.scene.x + game.scene.width / 2, game.scene.y + game.scene.height - 1);
        EXPECT_EQ(hud->panelState, Hud::kShowing);
    }
}

// With the sample's layout, on every scene the game selects, the padlock
// stands off the inventory's cells, and a click on it pins the panel.
TEST_F(GameHud, ThePadlockLiesOffTheCellsAndPinsThePanel)
{
    for (const auto &[desktopWidth, desktopHeight] : kTableDesktops) {
        HudGame game = SceneOf(desktopWidth, desktopHeight);
        SCOPED_TRACE(std::to_string(game.scene.width) + "x" + std::to_string(game.scene.height));
        game.info = SampleGameInfo();
        Start(game);
        Shown();
        hud->ShowPanelFor(0);
        Run(400);
        ASSERT_EQ(hud->panelState, Hud::kShown);
        const UIButton &padlock = Button(Hud::kPadlockOpen);
        const QVCommon::Rect lock(padlock.x, padlock.y, padlock.GetWidth(), padlock.GetHeight());
        ASSERT_GT(lock.width, 0);
        const auto *inventory = dynamic_cast<QVGame::CInventory *>(container->GetInventory());
        ASSERT_NE(inventory, nullptr);
        EXPECT_FALSE(Overlap(lock, inventory->cellsArea))
            << "padlock " << lock.x << "," << lock.y << " cells from " << inventory->cellsArea.x;

        container->MouseDown(lock.x + lock.width / 2, lock.y + lock.height / 2, 0, 1);
        container->MouseUp(lock.x + lock.width / 2, lock.y + lock.height / 2, 0, 1);
        EXPECT_TRUE(hud->pinned);
        EXPECT_EQ(Button(Hud::kPadlockClosed).state, UIButton::kNormal);
    }
}

TEST_F(GameHud, ZeroPanelScaleIsLogged)
{
    LogCapture log;
    HudGame zero;
    zero.tasklist = "StartPanelScale=\"0\"";
    Start(zero);
    EXPECT_TRUE(log.mentions("StartPanelScale 0"));
}

TEST_F(GameHud, HintAndSkipTakeClicksOnlyWhenChargedAndAllowed)
{
    struct Row {
        float remaining;
        int hints;
        bool taken;
    };
    for (const Row &row : {Row{0.009f, 1, true}, Row{0.01f, 1, false}, Row{0.0f, 0, false}}) {
        SCOPED_TRACE(row.remaining);
        Start();
        SetHints(row.hints);
        hud->hintCharge = row.remaining;
        hud->OnButtonPressed(Hud::kHint);
        EXPECT_EQ(HintAsked(), row.taken);

        QVGame::MinigameBase *minigame = StartMinigame();
        hud->skipCharge = row.remaining;
        hud->OnButtonPressed(Hud::kSkip);
        EXPECT_EQ(minigame->Skipped, row.taken);
    }
}

TEST_F(GameHud, ModesOfferTheHintOrTheSkipButton)
{
    struct Row {
        int mode;
        int hints;
        bool minigame;
        int hint, skip, open, closed;
    };
    const int N = UIButton::kNormal, R = UIButton::kHeld, H = UIButton::kHidden;
    const Row rows[] = {
        {0, 1, false, N, H, N, H}, {0, 0, false, R, H, N, H}, {1, 1, true, H, N, N, H},
        {1, 0, true, H, R, N, H},  {2, 1, false, N, H, H, H}, {3, 1, true, H, N, H, H},
        {3, 1, false, N, H, H, H}, {3, 0, true, H, R, H, H},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << row.mode << " hints " << row.hints << " minigame " << row.minigame);
        Start();
        SetHints(row.hints);
        if (row.minigame)
            StartMinigame();
        ForceMode(row.mode);
        EXPECT_EQ(Button(Hud::kHint).state, row.hint);
        EXPECT_EQ(Button(Hud::kSkip).state, row.skip);
        EXPECT_EQ(Button(Hud::kPadlockOpen).state, row.open);
        EXPECT_EQ(Button(Hud::kPadlockClosed).state, row.closed);
    }
    // Pinned, the closed padlock shows.
    Start();
    hud->pinned = true;
    ForceMode(0);
    EXPECT_EQ(Button(Hud::kPadlockOpen).state, H);
    EXPECT_EQ(Button(Hud::kPadlockClosed).state, N);
}

TEST_F(GameHud, TheFillGrowsFromTheLeftAsTheHintRecharges)
{
    Start();
    struct Row {
        float remaining;
        std::vector<QVCommon::Rect> clips;
        size_t hintPictures;
    };
    // The button is drawn, then over it the fill clipped to what has recharged.
    const Row rows[] = {{1.0f, {}, 1}, {0.5f, {{1209, 684, 35, 70}}, 2}, {0.0f, {{1209, 684, 70, 70}}, 1}};
    auto *fill = dynamic_cast<QVCommon::CSpriteImage *>(Sprite(Hud::kHintFill).GetImage());
    ASSERT_NE(fill, nullptr);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.remaining);
        ClipRecordingGraphics g;
        hud->hintCharge = row.remaining;
        hud->Draw(&g);
        EXPECT_EQ(g.clips, row.clips);
        EXPECT_EQ(g.PlacesOf(fill).size(), row.hintPictures);
    }
}

TEST_F(GameHud, ARechargedButtonSoundsOnceAndOnlyWhenShown)
{
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        Start();
        hud->appear = shown;
        hud->hintCharge = 0.5f;
        Run(20);
        EXPECT_EQ(Button(Hud::kHint).state, UIButton::kHeld);
        hud->hintCharge = 0.0f;
        Run(100);
        EXPECT_EQ(Button(Hud::kHint).state, UIButton::kNormal);
        EXPECT_EQ(Played("global_hint_charge"), shown ? 1 : 0);
    }
}

TEST_F(GameHud, TheNoHintCoverShakesOnItsOpaquePixels)
{
    Start();
    SetHints(0);
    Shown();
    QVCommon::CFxSprite &lock = Sprite(Hud::kCoverLock);
    // The cover's first ten columns are clear.
    hud->MouseDown(1209 + 5, 684 + 35, 0, 1);
    EXPECT_TRUE(lock.IsActionDone());

    hud->MouseDown(1209 + 40, 684 + 35, 0, 1);
    ASSERT_FALSE(lock.IsActionDone());
    const QVCommon::IFxSpriteActionBase *swing = lock.GetAction();
    Run(660);
    // A click while it shakes starts nothing new.
    hud->MouseDown(1209 + 40, 684 + 35, 0, 1);
    EXPECT_EQ(lock.GetAction(), swing);
    Run(660);
    EXPECT_FALSE(lock.IsActionDone());
    Run(20);
    EXPECT_TRUE(lock.IsActionDone());
    // The chain's turns gave way to its pulse.
    EXPECT_TRUE(Sprite(Hud::kCoverChain).IsActionDone());
    float sx = 0, sy = 0;
    Sprite(Hud::kCoverChain).GetScale(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);

    // With hints on there is no cover to shake.
    SetHints(1);
    hud->MouseDown(1209 + 40, 684 + 35, 0, 1);
    EXPECT_TRUE(lock.IsActionDone());
}

TEST_F(GameHud, MapLockMessagesNeedTheMapButton)
{
    Start();
    EXPECT_EQ(Button(Hud::kMap).state, UIButton::kHidden);
    Send(Hud::kMessageMapLock, 0);
    EXPECT_EQ(Button(Hud::kMap).state, UIButton::kDisabled);
    EXPECT_EQ(hud->mapLock, Hud::kMapLocked);
    Send(Hud::kMessageMapLock, 1);
    EXPECT_EQ(Button(Hud::kMap).state, UIButton::kNormal);
    EXPECT_EQ(hud->mapLock, Hud::kMapUnlocked);

    // A click on the locked button says so on the message bar.
    Send(Hud::kMessageMapLock, 0);
    Shown();
    hud->MouseUp(Button(Hud::kMap).x + 45, Button(Hud::kMap).y + 30, 0, 1);
    const auto *bar = dynamic_cast<Game::BlackBarText *>(container->GetMessageBar());
    ASSERT_TRUE(bar && !bar->GetQueue().empty());
    EXPECT_EQ(bar->GetQueue().back()->GetKey(), L"MSG_MAP_LOCKED");

    delete hud->buttons[Hud::kMap];
    hud->buttons[Hud::kMap] = nullptr;
    Send(Hud::kMessageMapLock, 1);
    EXPECT_EQ(hud->mapLock, Hud::kMapLocked);
}

TEST_F(GameHud, PinMessagesPinAndUnpin)
{
    Start();
    Shown();
    Send(Hud::kMessagePin, 1);
    EXPECT_TRUE(hud->pinned);
    EXPECT_EQ(hud->panelState, Hud::kShowing);
    Run(400);
    Send(Hud::kMessagePin, 0);
    EXPECT_FALSE(hud->pinned);
    EXPECT_EQ(hud->panelState, Hud::kHiding);
}

TEST_F(GameHud, ALockedPanelStaysShutAndItsRectangleStandsForIt)
{
    HudGame narrow;
    narrow.narrow = true;
    Start(narrow);
    Shown();
    // Pinned, the lock unpins and remembers; the rectangle is moved up by the bottom margin.
    Send(Hud::kMessagePin, 1);
    Run(400);
    Send(Hud::kMessagePanelLock, 0, L"100,600,400,150");
    EXPECT_TRUE(hud->panelLocked);
    EXPECT_FALSE(hud->pinned);
    EXPECT_TRUE(hud->panelWasPinned);
    EXPECT_EQ(hud->panelRect, QVCommon::Rect(100, 568, 400, 150));
    Run(20);
    EXPECT_EQ(hud->panelState, Hud::kHidden);
    EXPECT_EQ(hud->IsPointOnButtons(300, 600), Hud::kOnPanel);
    // The pointer in the show area does not bring it in; nor does a request.
    hud->MouseMove(600, 767);
    hud->ShowPanelFor(0);
    Run(20);
    EXPECT_EQ(hud->panelState, Hud::kHidden);

    Send(Hud::kMessagePanelLock, 1);
    EXPECT_FALSE(hud->panelLocked);
    EXPECT_TRUE(hud->pinned);
    EXPECT_FALSE(hud->panelWasPinned);
    EXPECT_EQ(hud->panelState, Hud::kShowing);
    EXPECT_EQ(hud->panelRect, QVCommon::Rect());

    // The minigames' lock without a rectangle leaves no click standing for the panel.
    Send(Hud::kMessagePanelLock, 0);
    Run(20);
    EXPECT_TRUE(hud->panelLocked);
    EXPECT_EQ(hud->panelRect.width, 0);
    EXPECT_EQ(hud->IsPointOnButtons(hud->panelRect.x, hud->panelRect.y), Hud::kOnNothing);
}

TEST_F(GameHud, GoalMessagesSplitAtCommas)
{
    Start();
    Send(Hud::kMessageGoalAdded, 0, L"GOAL_A,");
    Send(Hud::kMessageGoalAdded, 0, L"GOAL_A,GOAL_B");
    Send(Hud::kMessageGoalAdded, 0, L"GOAL_A,GOAL_B,GOAL_C");
    Send(Hud::kMessageGoalAdded, 0, L"");
    ASSERT_EQ(hud->goals->goals.size(), 2u);
    EXPECT_EQ(hud->goals->goals[0], (Game::sGoal{1, L"GOAL_A", L""}));
    EXPECT_EQ(hud->goals->goals[1], (Game::sGoal{1, L"GOAL_A", L"GOAL_B"}));
    Send(Hud::kMessageGoalCompleted, 0, L"GOAL_A,GOAL_B");
    EXPECT_EQ(hud->goals->goals[1].State, Game::sGoal::kCompleted);

    GoalListReply reply;
    Send(Hud::kMessageGoalList, 0);
    Send(Hud::kMessageGoalList, 0, L"", &reply);
    EXPECT_EQ(reply.codes, std::vector<int>{Hud::kMessageGoalList});
    EXPECT_EQ(reply.list, L"1,GOAL_A,\n2,GOAL_A,GOAL_B");
}

TEST_F(GameHud, TheAnnouncementHidesTheGoalsButtonUntilItEnds)
{
    Start();
    Run(20);
    Send(Hud::kMessageAnnounce, 0, L"Hello");
    EXPECT_EQ(Button(Hud::kGoals).state, UIButton::kHidden);
    EXPECT_EQ(hud->goalsAnimation->phase, Game::cGoalsAnimation::kRising);
    // The panel is hidden: a short rise, typing, three seconds shown, erasing, a short return.
    Run(250 + 1000 + 3000 + 1000 + 240);
    EXPECT_EQ(Button(Hud::kGoals).state, UIButton::kHidden);
    Run(20);
    EXPECT_EQ(hud->goalsAnimation->phase, Game::cGoalsAnimation::kIdle);
    EXPECT_EQ(Button(Hud::kGoals).state, UIButton::kNormal);
}

TEST_F(GameHud, SavedMapLockAndPinComeBack)
{
    struct Row {
        int mapLocked;
        bool hasPinned;
        int map;
        bool pinned;
    };
    const Row rows[] = {{0, true, UIButton::kHidden, false}, {1, true, UIButton::kNormal, false},
                        {2, true, UIButton::kDisabled, false}, {7, true, UIButton::kHidden, false},
                        {2, false, UIButton::kDisabled, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mapLocked);
        LogCapture log;
        Start();
        QVCommon::CDataContainer root(L"root");
        QVCommon::CDataContainer *node = root.AddContainer(L"Hud");
        node->SetInt(L"MapLocked", row.mapLocked);
        if (row.hasPinned)
            node->SetInt(L"Pinned", 0);
        hud->Load(&root);
        EXPECT_EQ(Button(Hud::kMap).state, row.map);
        EXPECT_EQ(hud->mapLock, row.map == UIButton::kHidden ? 0 : row.mapLocked);
        EXPECT_EQ(hud->pinned, row.pinned);
        EXPECT_EQ(Button(Hud::kPadlockClosed).state, row.pinned ? UIButton::kNormal : UIButton::kHidden);
        EXPECT_EQ(log.mentions("MapLocked 7"), row.mapLocked == 7);
    }
    // A new game has no node: the map button stays hidden.
    Start();
    QVCommon::CDataContainer empty(L"root");
    hud->Load(&empty);
    EXPECT_EQ(Button(Hud::kMap).state, UIButton::kHidden);
}

TEST_F(GameHud, EveryKeyAndTheGoalsGoRoundTheSave)
{
    Start();
    Send(Hud::kMessageMapLock, 0);
    Send(Hud::kMessageGoalAdded, 0, L"GOAL_A,GOAL_B");
    Send(Hud::kMessageGoalAdded, 0, L"GOAL_C,");
    Send(Hud::kMessageGoalCompleted, 0, L"GOAL_C,");
    hud->pinned = true;
    Send(Hud::kMessagePanelLock, 0, L"1,2,3,4");
    hud->ballExists = true;
    QVCommon::CDataContainer first(L"root");
    hud->Save(&first);
    const QVCommon::CDataContainer *node = first.GetContainer(L"Hud");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetInt(L"MapLocked"), 2);
    EXPECT_EQ(node->GetInt(L"Pinned", -1), 0);
    EXPECT_EQ(node->GetInt(L"BallExist"), 1);
    EXPECT_EQ(node->GetInt(L"PanelLocked"), 1);
    EXPECT_EQ(node->GetInt(L"PanelWasLocked"), 1);
    const QVCommon::CDataContainer *goals = node->GetContainer(L"Goals");
    ASSERT_NE(goals, nullptr);
    ASSERT_NE(goals->GetContainer(L"GOAL_A__GOAL_B"), nullptr);
    EXPECT_EQ(goals->GetContainer(L"GOAL_A__GOAL_B")->GetInt(L"State"), 1);
    // A completed goal keeps no state: 2 is what a missing one reads as.
    EXPECT_FALSE(goals->GetContainer(L"GOAL_C")->HasInt(L"State"));

    Start();
    hud->Load(&first);
    QVCommon::CDataContainer second(L"root");
    hud->Save(&second);
    ASSERT_NE(second.GetContainer(L"Hud"), nullptr);
    EXPECT_EQ(second.GetContainer(L"Hud")->Ints(), node->Ints());
    EXPECT_EQ(hud->goals->goals.size(), 2u);
    EXPECT_TRUE(hud->panelLocked);
    EXPECT_EQ(Button(Hud::kMap).state, UIButton::kDisabled);
}

namespace {

// A room with a hidden-object list of six names (two rows in either view)
// and a quest panel.
constexpr const char *kClueRoom = R"(<Scenes><S_ROOM><Objects>
  <back><States><day X="0" Y="0" Enabled="1"/></States></back>
  <a><States><on X="10" Y="10" Enabled="1"/></States></a>
  <b><States><on X="20" Y="10" Enabled="1"/></States></b>
  <c><States><on X="30" Y="10" Enabled="1"/></States></c>
</Objects><Tasks><list TaskType="clue"><TaskItems>
  <coins DisplayName="GOAL_A"><a/><b/></coins><comb DisplayName="GOAL_B"><c/></comb><cup DisplayName="GOAL_C"><a/></cup>
  <key DisplayName="GOAL_A"><b/></key><ring DisplayName="GOAL_B"><c/></ring><nail DisplayName="GOAL_C"><a/></nail>
</TaskItems></list><kit TaskType="quest"><TaskItems><lamp><a/></lamp></TaskItems></kit></Tasks></S_ROOM></Scenes>)";

// The panel's rows above its body: clear but for the tab its label sits on.
constexpr int kPanelBand = 52;

std::string Text(const QVCommon::Rect &rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height);
}

} // namespace

// The sample's panel, shown, on every scene the game selects (and the whole
// logical screen the gallery shows): it lies wholly on the part of the scene
// the player sees, and the inventory's cells, the quest panel's cells and
// the hidden-object names lie in its body, clear of the label on its tab.
TEST_F(GameHud, TheSamplePanelHoldsCellsAndNamesInItsBodyOnEverySceneSize)
{
    std::vector<HudGame> games = {HudGame()};
    for (const auto &[desktopWidth, desktopHeight] : kTableDesktops)
        games.push_back(SceneOf(desktopWidth, desktopHeight));
    for (HudGame game : games) {
        game.sampleLayout = true;
        game.room = kClueRoom;
        Start(game);
        const QVCommon::Rect visible = *app->GetVisibleRect();
        SCOPED_TRACE(Text(visible));
        Shown();
        hud->ShowPanelFor(0);
        Run(400);
        ASSERT_EQ(hud->panelState, Hud::kShown);
        QVCommon::CFxSprite &panel = Sprite(Hud::kPanel);
        float scaleX = 0.0f, scaleY = 0.0f;
        panel.GetScale(&scaleX, &scaleY);
        const QVCommon::Rect shown(hud->panelPos.x, hud->panelPos.y,
                                   static_cast<int>(static_cast<float>(panel.GetWidth()) * scaleX), panel.GetHeight());
        EXPECT_TRUE(Inside(shown, visible)) << "panel " << Text(shown);
        const QVCommon::Rect body(shown.x, shown.y + kPanelBand, shown.width, shown.height - kPanelBand);
        const QVCommon::UILabel &label = *hud->labels[Hud::kLabelInventory];
        const QVCommon::Rect labelBox(hud->panelCentreX - label.GetWidth() / 2, shown.y + 30, label.GetWidth(),
                                      label.height);

        const QVCommon::Rect cells = dynamic_cast<QVGame::CInventory &>(*container->GetInventory()).cellsArea;
        EXPECT_TRUE(Inside(cells, body)) << "inventory cells " << Text(cells);
        EXPECT_FALSE(Overlap(cells, labelBox));

        QVGame::CScene *scene = container->GetDatabase()->LoadScene(L"S_ROOM");
        ASSERT_NE(scene, nullptr);
        auto *quest = dynamic_cast<QVGame::CTaskQuest *>(scene->FindTask(L"kit"));
        ASSERT_NE(quest, nullptr);
        EXPECT_TRUE(Inside(quest->cellsArea, body)) << "quest cells " << Text(quest->cellsArea);
        auto *list = dynamic_cast<QVGame::CTaskClue *>(scene->FindTask(L"list"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetClueItems().size(), 6u);
        for (QVGame::CTaskItemClue *name : list->GetClueItems()) {
            int x = 0, y = 0, width = 0;
            name->GetRect(&x, &y, &width);
            // The line is drawn about its y, some 13 pixels high.
            const QVCommon::Rect line(x, y - 8, width, 16);
            EXPECT_TRUE(Inside(line, body)) << "name " << Text(line);
        }
    }
}

// The goals announcement lies on the scene: the HUD is drawn over a windowed
// minigame and the in-scene dialog, the announcement under them.
TEST_F(GameHud, TheAnnouncementIsDrawnUnderMinigamesAndDialogs)
{
    Start();
    Shown();
    Send(Hud::kMessageAnnounce, 0, L"Hello");
    Run(250 + 500);
    ASSERT_EQ(hud->goalsAnimation->phase, Game::cGoalsAnimation::kTyping);
    ImageRecordingGraphics graphics;
    container->Draw(&graphics);
    const auto picture = [](const wchar_t *id) {
        return QVCommon::g_spriteManager->GetImageSprite(id, true, true)->GetImage();
    };
    const auto firstOf = [&](QVCommon::CImageBase *image) {
        for (size_t k = 0; k < graphics.pictures.size(); ++k)
            if (graphics.pictures[k].image == image)
                return static_cast<int>(k);
        return -1;
    };
    QVCommon::CImageBase *tail = picture(L"IMAGE_UI_TASK_TAIL_L");
    const int announcement = firstOf(tail);
    ASSERT_GE(announcement, 0);
    EXPECT_LT(announcement, firstOf(picture(L"IMAGE_UI_PANEL")));
    ImageRecordingGraphics overPanel;
    hud->DrawOverPanel(&overPanel);
    for (const ImageRecordingGraphics::Picture &drawn : overPanel.pictures)
        EXPECT_NE(drawn.image, tail);
}
