// The difficulty choice on the sample presets: a new player starts on
// Casual; the values select their preset (Hard whatever the times) or
// Custom, and OK reports that mode; the common hint hides the sliders; the
// sliders give whole seconds from 1 to 90; a running game gives the
// starting values and OK writes only the nine shown, with the cursor word;
// without the presets every control still works.
#include "game/dialogs/GameModeDialog.h"
#include "game/tests/FrontEndFixture.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CGameMode.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Game::GameModeDialog;
using QVGame::CGameMode;
using QVCommon::UIButton;
using QVCommon::UISlider;

class GameModeDialogTest : public gametest::FrontEndFixture {
protected:
    // The dialog shown for the main story, answering to the recorder.
    template <typename App> GameModeDialog &Open(App &app, std::unique_ptr<GameModeDialog> made = nullptr)
    {
        dialog = made ? std::move(made) : std::make_unique<GameModeDialog>(L"GameModeMenu", &recorder);
        dialog->deleteOnRemove = false;
        dialog->SetResultText(L"ChapterSE");
        Stage().PushActor(L"GameModeMenu", dialog.get(), nullptr, false, 0);
        UntilShown(app, *dialog);
        return *dialog;
    }
    void Drop()
    {
        if (dialog && Stage().HasActorWidget(dialog.get()))
            Stage().PopActorByWidget(dialog.get(), 0, 0);
        dialog.reset();
    }
    static int ArrowY(const GameModeDialog &modes)
    {
        float x = 0.0f, y = 0.0f;
        modes.GetSprites()[GameModeDialog::kArrow]->GetPosition(&x, &y);
        return static_cast<int>(y) - modes.GetBackY();
    }
    static std::vector<bool> Flags(const GameModeDialog &modes)
    {
        std::vector<bool> flags;
        for (int control = GameModeDialog::kGlints; control < GameModeDialog::kControlCount; ++control)
            flags.push_back(modes.GetFlag(control));
        return flags;
    }
    static int BoxState(const GameModeDialog &modes, int control)
    {
        return modes.GetButtons()[static_cast<size_t>(control)]->state;
    }

    std::unique_ptr<GameModeDialog> dialog;
};

} // namespace

TEST_F(GameModeDialogTest, NewPlayerSeesCasual)
{
    auto app = Start();
    GameModeDialog &modes = Open(*app);
    Step(*app, 300);
    EXPECT_EQ(modes.GetSelectedMode(), 1);
    EXPECT_EQ(modes.GetButtons()[0]->state, UIButton::kHeld);
    for (int mode = 1; mode < 4; ++mode)
        EXPECT_EQ(modes.GetButtons()[static_cast<size_t>(mode)]->state, UIButton::kNormal);
    EXPECT_EQ(ArrowY(modes), 85);
    EXPECT_EQ(modes.GetDescriptionFade(0), 1.0f);
    EXPECT_EQ(modes.GetDescriptionFade(1), 0.0f);
    // Easy: everything on (glints, sparkles, map hint, mask cursors, common hint, tutorial).
    EXPECT_EQ(Flags(modes), std::vector<bool>(6, true));
    for (int control = GameModeDialog::kGlints; control < GameModeDialog::kControlCount; ++control)
        EXPECT_EQ(BoxState(modes, control), UIButton::kHeld);
    EXPECT_EQ(modes.GetHintTime(), 15000);
    EXPECT_EQ(modes.GetSkipTime(), 30000);
    EXPECT_EQ(modes.GetSlider(0)->state, UISlider::kNormal);
    Drop();
    app->Run();
}

// A preset button loads its values, Custom keeps them; OK reports the mode
// that the values select, with the chapter.
TEST_F(GameModeDialogTest, ValuesSelectTheirModeAndOkReportsIt)
{
    auto app = Start();
    SkipLogo();
    const struct {
        std::vector<int> clicks; // mode buttons 0..3 and check boxes 6..11, in order
        int selectedBeforeOk;
        int reported;
        int arrowY;
    } cases[] = {
        {{3}, 4, 1, 468},
        {{1}, 2, 2, 213},
        {{2}, 3, 3, 341},
        {{1, 3, GameModeDialog::kTutorial}, 4, 4, 468},
        // Hard's flags: with the common hint off the sliders go, and Hard
        // matches whatever the times.
        {{GameModeDialog::kCommonHint, GameModeDialog::kGlints, GameModeDialog::kSparkles, GameModeDialog::kMapHint,
          GameModeDialog::kMaskCursors},
         4, 4, 468},
        {{GameModeDialog::kCommonHint, GameModeDialog::kGlints, GameModeDialog::kSparkles, GameModeDialog::kMapHint,
          GameModeDialog::kMaskCursors, GameModeDialog::kTutorial},
         3, 3, 341},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "case reporting " << c.reported << " after " << c.clicks.size());
        recorder.answers.clear();
        // A new player each time: no game yet, whose values the dialog would start from.
        Profiles().DeleteAllProfiles();
        AddProfile(L"Ann");
        GameModeDialog &modes = Open(*app);
        for (int id : c.clicks)
            Click(modes, *modes.GetButtons()[static_cast<size_t>(id)]);
        Step(*app, 300);
        EXPECT_EQ(modes.GetSelectedMode(), c.selectedBeforeOk);
        EXPECT_EQ(ArrowY(modes), c.arrowY);
        EXPECT_EQ(modes.GetDescriptionFade(c.selectedBeforeOk - 1), 1.0f);
        Click(modes, *modes.GetButtons()[GameModeDialog::kOkButton]);
        EXPECT_EQ(recorder.answers, (std::vector<gametest::DialogAnswer>{{L"GameModeMenu", c.reported, L"ChapterSE"}}));
        ASSERT_NE(Controller().GetGameContainer(), nullptr);
        EXPECT_EQ(Controller().GetGameContainer()->GetGameModeParam(CGameMode::kModeId), c.reported);
        Drop();
    }
    app->Run();
}

TEST_F(GameModeDialogTest, CommonHintHidesTheSlidersAndBoxes)
{
    auto app = Start();
    GameModeDialog &modes = Open(*app);
    Click(modes, *modes.GetButtons()[GameModeDialog::kCommonHint]);
    EXPECT_FALSE(modes.GetFlag(GameModeDialog::kCommonHint));
    for (int slider : {0, 1})
        EXPECT_EQ(modes.GetSlider(slider)->state, UISlider::kHidden);
    EXPECT_EQ(modes.GetSelectedMode(), 4);
    Click(modes, *modes.GetButtons()[GameModeDialog::kCommonHint]);
    for (int slider : {0, 1})
        EXPECT_EQ(modes.GetSlider(slider)->state, UISlider::kNormal);
    EXPECT_EQ(modes.GetSelectedMode(), 1);
    // Cancel answers -1 without the chapter.
    Click(modes, *modes.GetButtons()[GameModeDialog::kCancelButton]);
    EXPECT_EQ(recorder.answers, (std::vector<gametest::DialogAnswer>{{L"GameModeMenu", -1, L""}}));
    Drop();
    app->Run();
}

// A preset whose sparkles differ from its glints shows each box as it is.
TEST_F(GameModeDialogTest, PresetShowsEachBoxOnItsOwn)
{
    auto app = Start();
    GameModeDialog &modes = Open(*app);
    Click(modes, *modes.GetButtons()[1]);
    EXPECT_EQ(BoxState(modes, GameModeDialog::kGlints), UIButton::kNormal);
    EXPECT_EQ(BoxState(modes, GameModeDialog::kSparkles), UIButton::kHeld);
    EXPECT_EQ(BoxState(modes, GameModeDialog::kTutorial), UIButton::kNormal);
    EXPECT_EQ(modes.GetHintTime(), 30000);
    EXPECT_EQ(modes.GetSkipTime(), 60000);
    Drop();
    app->Run();
}

TEST_F(GameModeDialogTest, SlidersGiveWholeSecondsFromOneToNinety)
{
    auto app = Start();
    GameModeDialog &modes = Open(*app);
    const struct {
        double value;
        int ms;
    } cases[] = {{0.0, 1000}, {1.0, 90000}, {0.5, 45000}, {0.0001, 1000}, {13000.0 / 90000, 13000},
                 {26000.0 / 90000, 26000}, {63000.0 / 90000, 63000}, {14999.0 / 90000, 14000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        modes.GetSlider(1)->SetValue(0.3);
        modes.GetSlider(1)->SetValue(c.value);
        EXPECT_EQ(modes.GetSkipTime(), c.ms);
    }
    // Dragged by the pointer to each end.
    UISlider &hint = *modes.GetSlider(0);
    const int y = hint.y + hint.height / 2;
    for (const auto &[to, ms] : {std::pair{hint.x - 50, 1000}, std::pair{hint.x + hint.width + 50, 90000}}) {
        const int thumbX = hint.x + static_cast<int>(hint.width * hint.value);
        modes.MouseDown(thumbX, y, 1, 1);
        modes.MouseDrag(to, y);
        modes.MouseUp(to, y, 1, 1);
        EXPECT_EQ(modes.GetHintTime(), ms);
    }
    Drop();

    // The boxes' text takes the seconds; any other "%" in it stays as written.
    EXPECT_EQ(GameModeDialog::SecondsText(15999), L"15 s");
    testsupport::TempDir folder;
    const auto strings = folder.path() / "strings.xml";
    testsupport::writeFile(strings, "<Strings><STR_GAME_MODE_HINT_SECONDS Data=\"%d s (%s %n 100%)\"/></Strings>");
    platform::fs::dataPathResolver().addRoot(folder.path().string());
    ASSERT_TRUE(QVCommon::GetTextLibrary()->LoadFile(strings.wstring()));
    EXPECT_EQ(GameModeDialog::SecondsText(90000), L"90 s (%s %n 100%)");
    app->Run();
}

// During play the values come from the game's mode; OK writes the nine
// shown values and the cursor word, and leaves the other parameters.
TEST_F(GameModeDialogTest, RunningGameGivesTheValuesAndOkWritesOnlyTheNine)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    Controller().StartChapter(L"ChapterSE", true, 2);
    CGameMode &mode = Controller().GetGameContainer()->GetGameMode();
    mode.SetParam(CGameMode::kHintReloadTime, 42000);
    mode.SetParam(CGameMode::kTutorialAvailable, 1);
    const int untouched[] = {CGameMode::kHintCount, CGameMode::kSkipCount, CGameMode::kHoComplexity,
                             CGameMode::kHoItemCount, CGameMode::kMinigameComplexity, CGameMode::kMapGotoAvailable};
    for (int index : untouched)
        mode.SetParam(index, 70 + index);

    for (bool maskCursors : {true, false}) {
        SCOPED_TRACE(maskCursors);
        recorder.answers.clear();
        GameModeDialog &modes = Open(*app);
        // Normal's flags with the tutorial and other times: Custom.
        EXPECT_EQ(modes.GetSelectedMode(), 4);
        EXPECT_EQ(modes.GetHintTime(), 42000);
        EXPECT_EQ(modes.GetSkipTime(), 60000);
        EXPECT_TRUE(modes.GetFlag(GameModeDialog::kTutorial));
        EXPECT_FALSE(modes.GetFlag(GameModeDialog::kGlints));
        if (modes.GetFlag(GameModeDialog::kMaskCursors) != maskCursors)
            Click(modes, *modes.GetButtons()[GameModeDialog::kMaskCursors]);
        QVGame::GetGameCursor()->SetModifiers(QVGame::CursorImplBase::kBusy | 0x40);
        Click(modes, *modes.GetButtons()[GameModeDialog::kOkButton]);
        EXPECT_EQ(recorder.answers, (std::vector<gametest::DialogAnswer>{{L"GameModeMenu", 4, L"ChapterSE"}}));
        EXPECT_EQ(mode.GetParam(CGameMode::kModeId), 4);
        EXPECT_EQ(mode.GetParam(CGameMode::kHintReloadTime), 42000);
        EXPECT_EQ(mode.GetParam(CGameMode::kSkipReloadTime), 60000);
        EXPECT_EQ(mode.GetParam(CGameMode::kGlintsAvailable), 0);
        EXPECT_EQ(mode.GetParam(CGameMode::kSparklesAvailable), 1);
        EXPECT_EQ(mode.GetParam(CGameMode::kCommonHintAvailable), 1);
        EXPECT_EQ(mode.GetParam(CGameMode::kTutorialAvailable), 1);
        EXPECT_EQ(mode.GetParam(CGameMode::kCursorFormChange), maskCursors ? 1 : 0);
        for (int index : untouched)
            EXPECT_EQ(mode.GetParam(index), 70 + index) << index;
        EXPECT_EQ(QVGame::GetGameCursor()->GetModifiers(), maskCursors ? QVGame::CursorImplBase::kFormChangeOn
                                                                        : QVGame::CursorImplBase::kFormChangeOff);
        Drop();
    }
    app->Run();
}

// Without the file or one of its presets every control exists, the missing
// values read as zeros, and OK still answers.
TEST_F(GameModeDialogTest, MissingPresetsLeaveWorkingControls)
{
    auto app = Start();
    auto withoutHard = std::make_unique<QVCommon::CDataContainer>(L"GameModes");
    QVCommon::CDataContainer *easy = withoutHard->AddContainer(L"Easy");
    easy->SetInt(L"CommonHintAvailable", 1);
    easy->SetInt(L"HintReloadTime", 20000);
    std::unique_ptr<QVCommon::CDataContainer> presets[] = {nullptr, std::move(withoutHard)};
    for (auto &tree : presets) {
        SCOPED_TRACE(tree ? "without Hard" : "without a file");
        recorder.answers.clear();
        const bool file = tree != nullptr;
        GameModeDialog &modes =
            Open(*app, std::make_unique<GameModeDialog>(L"GameModeMenu", &recorder, std::move(tree)));
        for (size_t id = 0; id < GameModeDialog::kControlCount; ++id)
            EXPECT_NE(modes.GetButtons()[id], nullptr) << id;
        for (const QVCommon::UILabel *label : modes.GetLabels())
            EXPECT_NE(label, nullptr);
        EXPECT_EQ(modes.GetFlag(GameModeDialog::kCommonHint), file);
        EXPECT_EQ(modes.GetHintTime(), file ? 20000 : 0);
        // Every button and box, both sliders, then OK.
        for (int id = 0; id < GameModeDialog::kControlCount; ++id)
            if (id != GameModeDialog::kOkButton && id != GameModeDialog::kCancelButton)
                Click(modes, *modes.GetButtons()[static_cast<size_t>(id)]);
        modes.GetSlider(0)->SetValue(0.5);
        modes.GetSlider(1)->SetValue(0.25);
        Step(*app, 100);
        Click(modes, *modes.GetButtons()[GameModeDialog::kOkButton]);
        ASSERT_EQ(recorder.answers.size(), 1u);
        EXPECT_EQ(recorder.answers[0].result, modes.GetSelectedMode());
        Drop();
    }
    app->Run();
    const std::vector<std::string> lines = app->LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "[GameModeDialog] The difficulty presets lack \"Hard\"; it reads as zeros."),
              1);
}
