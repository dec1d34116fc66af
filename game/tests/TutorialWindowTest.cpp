// The game's tutorial window and question on a play screen without a
// display: the window sized to its text, the inventory steps pinning the
// panel around their item, clicks through the mask to the scene, the skip
// button, the quest items (the bucket, the corkscrew) that queue their steps
// and the question's answers.
#include "game/dialogs/TutorialAskDialog.h"
#include "game/dialogs/TutorialDialog.h"
#include "game/tests/HudFixture.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/sprites/ISprite.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/TutorialStep.h"
#include "framework/game/play/CGameMode.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

namespace {

using Game::TutorialDialog;
using QVGame::TutorialStep;

// The steps of the tests' tutorial file: the three inventory steps, a step
// that needs a click on its mask, the corkscrew's use, one that keeps clicks
// from the scene, a special one and one of plain text in a rectangle 120 high.
const char *const kTutorialFile = R"(<Tutorials>
  <Tutorial Id="6_inventory" TextFont="FONT_DEFAULT" TextRect="40,40,60,120" WindowLocation="433,240" Text="T_SHORT" MaskRect="331,658,704,142" ShadowLocation="331,658"/>
  <Tutorial Id="10_ho_take" TextFont="FONT_DEFAULT" TextRect="40,40,60,120" WindowLocation="433,240" Text="T_SHORT" MaskRect="331,658,704,142" ShadowLocation="331,658"/>
  <Tutorial Id="15_item_plus" TextFont="FONT_DEFAULT" TextRect="40,40,60,120" WindowLocation="433,240" Text="T_SHORT" MaskRect="331,658,704,142" ShadowLocation="331,658"/>
  <Tutorial Id="7_use" TextFont="FONT_DEFAULT" TextRect="40,40,60,120" WindowLocation="433,240" RequreClick="1" Text="T_SHORT" MaskRect="500,100,100,100" ShadowLocation="400,0"/>
  <Tutorial Id="10_ho_use" TextFont="FONT_DEFAULT" TextRect="40,40,60,120" WindowLocation="433,240" Text="T_SHORT" MaskRect="500,100,100,100" ShadowLocation="400,0"/>
  <Tutorial Id="free" TextFont="FONT_DEFAULT" TextRect="40,40,60,120" WindowLocation="433,240" Text="T_SHORT" MaskRect="500,100,100,100" ShadowLocation="400,0"/>
  <Tutorial Id="held" TextFont="FONT_DEFAULT" TextRect="40,40,60,120" WindowLocation="433,240" SkipClickToScene="0" Text="T_SHORT" MaskRect="0,0,0,0"/>
  <Tutorial Id="special" TextFont="FONT_DEFAULT" TextRect="40,40,60,120" WindowLocation="433,240" IsSpecial="1" Text="T_SHORT" MaskRect="0,0,0,0"/>
  <Tutorial Id="lines_4" TextFont="FONT_DEFAULT" TextRect="40,40,60,120" WindowLocation="433,240" Text="T_4" MaskRect="0,0,0,0"/>
</Tutorials>)";

// The play screen, counting the clicks the tutorial passes on.
class ClickRecordingContainer : public QVGame::CGameContainer {
public:
    ClickRecordingContainer() : CGameContainer(L"ChapterSE", 1) {}
    void MouseDown(int x, int y, int button, int clicks) override
    {
        ++presses;
        CGameContainer::MouseDown(x, y, button, clicks);
    }
    void MouseUp(int x, int y, int button, int clicks) override
    {
        ++releases;
        CGameContainer::MouseUp(x, y, button, clicks);
    }
    int presses = 0;
    int releases = 0;
};

class TutorialWindow : public HudFixture {
protected:
    void StartTutorial()
    {
        folder.writeText("properties/invariant/tutorial.xml", kTutorialFile);
        Start();
        for (const auto &[id, w, h] : {std::tuple{"IMAGE_UI_TUTORIAL_WINDOW_BIG", 500, 260},
                                       std::tuple{"IMAGE_UI_TUTORIAL_WINDOW_SMALL", 490, 170},
                                       std::tuple{"IMAGE_UI_TUTORIAL_AREA_HOLE", 480, 470},
                                       std::tuple{"IMAGE_UI_TUTORIAL_AREA_LIGHT", 480, 470},
                                       std::tuple{"IMAGE_UI_TUTORIAL_BTN_N", 150, 40}, std::tuple{"IMAGE_BIG", 90, 90}})
            Picture(id, w, h);
        container->GetGameMode().SetParam(QVGame::CGameMode::kTutorialAvailable, 1);
        tutorial = dynamic_cast<TutorialDialog *>(container->GetTutorialDialog());
        ASSERT_NE(tutorial, nullptr);
        tutorial->SetScope(1);
        ASSERT_NE(container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr), nullptr);
    }
    // The step shown, laid out and faded in.
    void Show(const std::wstring &id)
    {
        ASSERT_TRUE(tutorial->ShowTutorial(id));
        tutorial->OnAddedToManager();
        tutorial->Draw(&g);
        tutorial->Update(TutorialDialog::kFadeMs);
        ASSERT_TRUE(tutorial->IsShown());
    }
    void Press(int x, int y)
    {
        tutorial->MouseDown(x, y, 1, 1);
        tutorial->MouseUp(x, y, 1, 1);
    }
    std::unique_ptr<QVGame::CGameContainer> MakeContainer() override
    {
        auto made = std::make_unique<ClickRecordingContainer>();
        scene = made.get();
        return made;
    }
    // The presses and releases that reached the play screen.
    int ReturnClicks() const { return scene->releases; }
    static std::wstring PictureOf(QVCommon::CFxSprite *sprite) { return sprite->GetImage()->GetName(); }

    ImageRecordingGraphics g;
    TutorialDialog *tutorial = nullptr;
    ClickRecordingContainer *scene = nullptr;
};

// A room with a quest panel, as the hidden-object scenes have.
constexpr const char *kQuestRoom = R"(<Scenes><S_ROOM><Objects>
  <back><States><day X="0" Y="0" Enabled="1"/></States></back>
  <a><States><on X="10" Y="10" Enabled="1"/></States></a>
</Objects><Tasks><kit TaskType="quest"><TaskItems><lamp><a/></lamp></TaskItems></kit></Tasks></S_ROOM></Scenes>)";

QVCommon::Rect RectOf(const QVCommon::UIButton &button)
{
    return {button.x, button.y, button.GetWidth(), button.GetHeight()};
}

} // namespace

// The sample's tutorial files on every scene the game selects: a step that
// points at a control of the HUD holds the control in its mask, and the
// spotlight's centre lies in the mask. Every step of the files is named here
// with its control, so a new step needs its control said.
TEST_F(TutorialWindow, TheSampleStepsFrameTheControlsTheyPointAt)
{
    enum Control { kNoControl, kInventoryCells, kQuestCells, kHintButton, kMapButton };
    const std::map<std::wstring, Control> controls = {
        // The whole screen, and a place in the barn's own picture.
        {L"1_welcome", kNoControl},
        {L"7_use", kNoControl},
        {L"3_take_harpoon", kInventoryCells},
        {L"3_take_anchor", kInventoryCells},
        {L"6_inventory", kInventoryCells},
        {L"15_item_plus", kInventoryCells},
        {L"10_ho_take", kQuestCells},
        {L"10_ho_use", kQuestCells},
        {L"12_info", kHintButton},
        {L"20_map", kMapButton},
    };
    for (const auto &[desktopWidth, desktopHeight] : kTableDesktops) {
        HudGame game = SceneOf(desktopWidth, desktopHeight);
        game.sampleLayout = true;
        game.room = kQuestRoom;
        Start(game);
        const std::string file = app->IsWideScreen() ? "tutorial_wide.xml" : "tutorial.xml";
        SCOPED_TRACE(std::to_string(game.scene.width) + "x" + std::to_string(game.scene.height) + " " + file);
        std::ifstream stream(std::string(ADVENTURE_GAME_DIR) + "/properties/invariant/" + file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        const auto steps = QVGame::ReadTutorialBytes(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
        ASSERT_TRUE(steps.has_value());
        ASSERT_FALSE(steps->empty());

        QVGame::CScene *room = container->GetDatabase()->LoadScene(L"S_ROOM");
        ASSERT_NE(room, nullptr);
        auto *quest = dynamic_cast<QVGame::CTaskQuest *>(room->FindTask(L"kit"));
        ASSERT_NE(quest, nullptr);
        const std::map<Control, QVCommon::Rect> places = {
            {kInventoryCells, dynamic_cast<QVGame::CInventory &>(*container->GetInventory()).cellsArea},
            {kQuestCells, quest->cellsArea},
            {kHintButton, RectOf(Button(Game::Hud::kHint))},
            {kMapButton, RectOf(Button(Game::Hud::kMap))},
        };
        for (const TutorialStep &step : *steps) {
            SCOPED_TRACE(std::string(step.id.begin(), step.id.end()));
            const auto named = controls.find(step.id);
            ASSERT_NE(named, controls.end()) << "a step whose control is not known";
            if (named->second == kNoControl)
                continue;
            const QVCommon::Rect &control = places.at(named->second);
            const QVCommon::Rect &mask = step.maskRect;
            EXPECT_TRUE(Inside(control, mask)) << "control " << control.x << "," << control.y << " " << control.width
                                               << "x" << control.height << " mask " << mask.x << "," << mask.y << " "
                                               << mask.width << "x" << mask.height;
            const QVCommon::Rect centre(step.shadowLocation.x + 240, step.shadowLocation.y + 235, 1, 1);
            EXPECT_TRUE(step.hasShadow && Inside(centre, mask))
                << "spotlight centre " << centre.x << "," << centre.y;
        }
    }
}

TEST_F(TutorialWindow, TheWindowSizesItselfToItsText)
{
    StartTutorial();
    constexpr float kAt55 = 55.0f / 120.0f;
    const struct {
        int textHeight; // at the window's text scale of 0.5
        const wchar_t *window;
        float scaleY;
        QVCommon::Rect textRect;
        int labelHeight;
        int labelY;
    } cases[] = {
        // Lower than 55: the small window with its own text rectangle.
        {40, L"IMAGE_UI_TUTORIAL_WINDOW_SMALL", 1.0f, {61, 62, 369, 55}, 55, 240 + 62},
        {54, L"IMAGE_UI_TUTORIAL_WINDOW_SMALL", 1.0f, {61, 62, 369, 55}, 55, 240 + 62},
        // 55 of a rectangle 120 high: the big window shrunk to the text.
        {55, L"IMAGE_UI_TUTORIAL_WINDOW_BIG", kAt55, {40, 40, 60, 120}, static_cast<int>(120 * kAt55),
         240 + static_cast<int>(40 * kAt55)},
        // Taller than the rectangle: the big window at full size.
        {150, L"IMAGE_UI_TUTORIAL_WINDOW_BIG", 1.0f, {40, 40, 60, 120}, 120, 240 + 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.textHeight);
        tutorial->shown.clear();
        tutorial->steps = QVGame::ReadTutorialFile(L"properties/invariant/tutorial.xml").value();
        ASSERT_TRUE(tutorial->ShowTutorial(L"lines_4"));
        EXPECT_TRUE(tutorial->IsLayoutPending());
        g.textHeight = c.textHeight * 2;
        g.writes.clear();
        tutorial->Draw(&g);
        EXPECT_FALSE(tutorial->IsLayoutPending());
        EXPECT_TRUE(g.writes.empty()); // the layout pass draws nothing
        EXPECT_EQ(PictureOf(tutorial->GetWindowSprite()), c.window);
        float sx = 0.0f, sy = 0.0f;
        tutorial->GetWindowSprite()->GetScale(&sx, &sy);
        EXPECT_FLOAT_EQ(sy, c.scaleY);
        EXPECT_EQ(tutorial->currentStep->textRect, c.textRect);
        QVCommon::UILabel &label = *tutorial->GetTextLabel();
        EXPECT_EQ(label.height, c.labelHeight);
        EXPECT_EQ(label.x, 433 + c.textRect.x);
        EXPECT_EQ(label.y, c.labelY);
        const QVCommon::UIButton &skip = *tutorial->GetButtons().front();
        EXPECT_EQ(skip.x, label.x + c.textRect.width / 2 - skip.width / 2);
        EXPECT_EQ(skip.y, label.y + static_cast<int>(static_cast<float>(c.textRect.height) * c.scaleY));
        tutorial->Close(true);
    }
}

TEST_F(TutorialWindow, InventoryStepsPinThePanelAroundTheirItem)
{
    StartTutorial();
    container->GetInventory()->AddItemByPath(L"bucket", L"S_ROOM.back", L"STR_bucket", L"IMAGE_BIG");
    QVCommon::Rect bucket;
    ASSERT_TRUE(container->GetPanelItemRect(L"bucket", bucket.x, bucket.y, bucket.width, bucket.height));

    const struct {
        const wchar_t *step;
        bool pinnedAfter;
    } cases[] = {{L"6_inventory", false}, {L"10_ho_take", false}, {L"15_item_plus", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << QVCommon::WStringToString(c.step));
        hud->pinned = false;
        Show(c.step);
        EXPECT_TRUE(hud->IsPinned());
        const TutorialStep &step = *tutorial->currentStep;
        // The bucket is in the panel; the other steps' items are not, and keep the file's rectangle.
        const QVCommon::Rect expected = c.step == std::wstring(L"6_inventory") ? bucket : QVCommon::Rect(331, 658, 704, 142);
        EXPECT_EQ(step.maskRect, expected);
        const QVCommon::Point hole{expected.x + expected.width / 2 - 240, expected.y + expected.height / 2 - 235};
        EXPECT_EQ(step.shadowLocation, hole);
        float lightX = 0.0f, lightY = 0.0f;
        tutorial->GetLightSprite()->GetPosition(&lightX, &lightY);
        EXPECT_EQ(QVCommon::Point(static_cast<int>(lightX), static_cast<int>(lightY)), hole);
        tutorial->Close(true);
        EXPECT_EQ(hud->IsPinned(), c.pinnedAfter);
    }
}

TEST_F(TutorialWindow, AStepThatNeedsAClickTakesItOnlyOnItsMask)
{
    StartTutorial();
    // Outside the mask of a step that needs a click: neither closed nor passed on.
    Show(L"7_use");
    Press(10, 650);
    EXPECT_TRUE(tutorial->IsShown());
    EXPECT_EQ(ReturnClicks(), 0);
    // On the mask it closes, and the click acts on the scene below.
    Press(550, 150);
    EXPECT_EQ(tutorial->GetState(), TutorialDialog::kDisappearing);
    EXPECT_EQ(ReturnClicks(), 1);
    tutorial->Update(TutorialDialog::kFadeMs);
    EXPECT_EQ(tutorial->currentStep, nullptr);

    // The same press on a step without the need closes it and reaches the scene.
    Show(L"free");
    Press(10, 650);
    EXPECT_EQ(tutorial->GetState(), TutorialDialog::kDisappearing);
    EXPECT_EQ(ReturnClicks(), 2);
    tutorial->Update(TutorialDialog::kFadeMs);

    // A step that keeps clicks from the scene closes on the release alone.
    Show(L"held");
    Press(10, 650);
    EXPECT_EQ(tutorial->GetState(), TutorialDialog::kDisappearing);
    EXPECT_EQ(ReturnClicks(), 2);
    EXPECT_EQ(scene->presses, 2);
}

TEST_F(TutorialWindow, TheFadeIsHalfASecondEachWay)
{
    StartTutorial();
    ASSERT_TRUE(tutorial->ShowTutorial(L"free"));
    tutorial->OnAddedToManager();
    tutorial->Draw(&g);
    tutorial->Update(250);
    EXPECT_EQ(tutorial->GetAlpha(), 127);
    tutorial->Update(250);
    EXPECT_TRUE(tutorial->IsShown());
    Press(10, 650);
    tutorial->Update(400);
    EXPECT_EQ(tutorial->GetAlpha(), static_cast<int>(0.2f * 255.0f));
    EXPECT_NE(tutorial->currentStep, nullptr);
    tutorial->Update(100);
    EXPECT_EQ(tutorial->currentStep, nullptr);
    EXPECT_TRUE(tutorial->IsHidden());
}

TEST_F(TutorialWindow, SkipEndsEveryLaterStepAndIsSaved)
{
    StartTutorial();
    Show(L"free");
    const QVCommon::UIButton &skip = *tutorial->GetButtons().front();
    Press(skip.x + skip.width / 2, skip.y + skip.height / 2);
    EXPECT_TRUE(tutorial->tutorialsOff);
    EXPECT_EQ(ReturnClicks(), 0);
    EXPECT_EQ(tutorial->GetState(), TutorialDialog::kDisappearing);
    container->QueueTutorial(L"lines_4", 0);
    EXPECT_TRUE(tutorial->GetQueue().empty());

    QVCommon::CDataContainer saved(L"root");
    tutorial->Save(&saved);
    TutorialDialog reloaded(nullptr, {});
    reloaded.tutorialsOff = false;
    reloaded.Load(&saved);
    EXPECT_TRUE(reloaded.tutorialsOff);
}

TEST_F(TutorialWindow, TheBucketInThePanelShowsItsStepOnce)
{
    StartTutorial();
    const std::wstring bucket = L"S_1_BARN.bucket";
    container->SendMessage(3, 6, 0, 0, &bucket, nullptr);
    container->SendMessage(3, 6, 0, 0, &bucket, nullptr);
    // Only known steps are queued; the tests' file has "7_use".
    ASSERT_EQ(tutorial->GetQueue().size(), 2u);
    EXPECT_EQ(tutorial->GetQueue().front().id, L"7_use");
    EXPECT_TRUE(tutorial->ShowTutorial(L"7_use"));
    tutorial->Close(true);
    EXPECT_FALSE(tutorial->ShowTutorial(L"7_use"));
    // Another sender or text queues nothing.
    const std::wstring other = L"S_1_BARN.rope";
    tutorial->queue.clear();
    container->SendMessage(2, 6, 0, 0, &bucket, nullptr);
    container->SendMessage(3, 6, 0, 0, &other, nullptr);
    EXPECT_TRUE(tutorial->GetQueue().empty());
}

// The corkscrew clicked in the quest panel puts its step before those
// waiting, while the mode offers the tutorial and it is not skipped; other
// senders and texts queue nothing.
TEST_F(TutorialWindow, TheCorkscrewInThePanelPutsItsStepFirst)
{
    StartTutorial();
    const std::wstring corkscrew = L"S_1_BARN_HO.corkscrew";
    const std::wstring elsewhere = L"S_1_BARN.corkscrew";
    const struct {
        int sender;
        const std::wstring *text;
        int available;
        bool skipped;
        std::vector<std::wstring> queued;
    } cases[] = {
        {3, &corkscrew, 1, false, {L"10_ho_use", L"lines_4"}},
        {3, &corkscrew, 0, false, {}},
        {3, &corkscrew, 1, true, {}},
        {2, &corkscrew, 1, false, {L"lines_4"}},
        {3, &elsewhere, 1, false, {L"lines_4"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sender << " " << QVCommon::WStringToString(*c.text) << " available "
                                        << c.available << " skipped " << c.skipped);
        tutorial->queue.clear();
        tutorial->tutorialsOff = c.skipped;
        container->GetGameMode().SetParam(QVGame::CGameMode::kTutorialAvailable, c.available);
        container->QueueTutorial(L"lines_4", 0);
        container->SendMessage(c.sender, 6, 0, 0, c.text, nullptr);
        std::vector<std::wstring> queued;
        for (const QVGame::TutorialRequest &request : tutorial->GetQueue())
            queued.push_back(request.id);
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(TutorialWindow, TheAnswerSetsWhichStepsAreQueued)
{
    StartTutorial();
    const struct {
        int answer;
        std::vector<std::wstring> queued;
    } cases[] = {{0, {}}, {1, {L"special", L"lines_4"}}, {2, {L"special"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        tutorial->queue.clear();
        container->OnDialogResult(L"TutorialAsk", c.answer, L"");
        for (const wchar_t *id : {L"lines_4", L"special"})
            container->QueueTutorial(id, 0);
        std::vector<std::wstring> queued;
        for (const QVGame::TutorialRequest &request : tutorial->GetQueue())
            queued.push_back(request.id);
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(TutorialWindow, TheQuestionAnswersAndClosesAtOnce)
{
    StartTutorial();
    Picture("IMAGE_UI_WINDOW_BACK_FULL", 600, 400);
    Picture("IMAGE_UI_WINDOW_BTN_N", 220, 56);
    Picture("IMAGE_UI_BTN_VERY_LONG_N", 360, 56);
    const struct {
        int button;
        int answer;
    } cases[] = {{Game::TutorialAskDialog::kYes, 1}, {Game::TutorialAskDialog::kNo, 0},
                 {Game::TutorialAskDialog::kSpecial, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        struct : QVGame::IGameDialogListener {
            void OnDialogResult(const std::wstring &name, int result, const std::wstring &) override
            {
                answers.emplace_back(name, result);
            }
            std::vector<std::pair<std::wstring, int>> answers;
        } listener;
        Game::TutorialAskDialog ask(L"TutorialAsk", &listener);
        ask.OnAddedToManager();
        ask.Update(1000);
        ASSERT_TRUE(ask.IsShown());
        // The window at a third of the free height, the buttons under the question.
        EXPECT_EQ(ask.GetWindowPosition(), QVCommon::Point((1366 - 600) / 2, (800 - 400) / 3));
        const QVCommon::UIButton &yes = *ask.GetButtons()[0];
        EXPECT_EQ(yes.x, 383 + (600 - 2 * 220 - 110) / 2);
        EXPECT_EQ(yes.y, 133 + 400 - 84 - 60);
        EXPECT_EQ(ask.GetButtons()[1]->x, yes.x + 330);
        EXPECT_EQ(ask.GetButtons()[2]->x, 383 + 300 - 180);
        EXPECT_EQ(ask.GetButtons()[2]->y, yes.y + 61);
        EXPECT_TRUE(yes.clickSound.empty());
        const QVCommon::UIButton &pressed = *ask.GetButtons()[static_cast<size_t>(c.button)];
        ask.MouseDown(pressed.x + 5, pressed.y + 5, 1, 1);
        ask.MouseUp(pressed.x + 5, pressed.y + 5, 1, 1);
        ASSERT_EQ(listener.answers.size(), 1u);
        EXPECT_EQ(listener.answers.front(), std::make_pair(std::wstring(L"TutorialAsk"), c.answer));
        EXPECT_TRUE(ask.IsHidden());
    }
}
