// The game's options on the sample data: 60 pixels higher over the pause
// menu; the check boxes toggled by a click on their captions; the narrator's
// voice stepped both ways with its sample and stored only by OK; the game's
// own test sounds, none when the dialog opens and one when a moved slider
// is released; full screen refused where no window can be had.
#include "game/dialogs/OptionsDialog.h"
#include "game/tests/FrontEndFixture.h"

#include "framework/common/media/CSoundInstanceDidor.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/common/xml/CTextLibrary.h"

#include <gtest/gtest.h>

namespace {

using Game::OptionsDialog;

struct CountedSound : QVCommon::CSoundInstanceDidor {
    CountedSound() : CSoundInstanceDidor(-1, L"counted", L"counted", 100, false, 1) {}
    bool Load() override { return true; }
    void Play() override { ++plays; }
    void SetVolume(int volume) override { lastVolume = volume; }
    int plays = 0;
    int lastVolume = -1;
};

// The game's dialog: the test sounds it made while its sliders took their
// start values are noted, then counting ones take their places.
class CountingOptions : public OptionsDialog {
public:
    CountingOptions() : OptionsDialog(L"Options", nullptr)
    {
        for (QVCommon::CSoundInstanceBase *sound : m_testSounds)
            asked.push_back(sound ? sound->GetPath() : L"");
        m_testSounds = {&counted[0], &counted[1], &counted[2], nullptr};
    }
    std::vector<std::wstring> asked;
    CountedSound counted[3];
};

// A window mode the test sets: full screen, and whether a window can be had.
class WindowModeApp : public gametest::TestGameApp {
public:
    void SetWindowChoice(bool windowed, bool available)
    {
        m_windowed = windowed;
        m_windowedModeAvailable = available;
    }
};

class OptionsTest : public gametest::FrontEndFixture {
protected:
    static int ShownVoiceName(const OptionsDialog &options)
    {
        int shown = 0;
        for (int voice = 1; voice <= 3; ++voice)
            if (options.GetLabels()[static_cast<size_t>(OptionsDialog::kFirstVoiceName + voice - 1)]->visible)
                shown = shown == 0 ? voice : -1;
        return shown;
    }
};

} // namespace

TEST_F(OptionsTest, StandsHigherOverThePauseMenu)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    int overMenu = 0;
    {
        OptionsDialog options(L"Options", nullptr);
        overMenu = options.GetBackY();
        EXPECT_EQ(options.GetBackX(), (1366 - 500) / 2);
        EXPECT_EQ(overMenu, (800 - 620) / 2);
    }
    auto *pause = new QVCommon::WidgetWrapper;
    pause->deleteOnRemove = true;
    Stage().PushActor(L"GameMenu", pause, nullptr, false, 0);
    {
        OptionsDialog options(L"Options", nullptr);
        EXPECT_EQ(options.GetBackY(), overMenu - OptionsDialog::kOverPauseMenuLift);
    }
    Stage().PopUntil(L"MainMenu", 0, 0);
    app->Run();
}

// From no voice the arrows go to male (next) or none (previous) and cycle;
// each shows its name alone and plays its sample after stopping both.
TEST_F(OptionsTest, VoiceArrowsCycleBothWays)
{
    auto app = Start();
    SkipLogo();
    const struct {
        int stored;
        std::vector<int> arrows; // +1 next, -1 previous
        int voice;
        std::vector<std::wstring> lastSounds;
    } cases[] = {
        {0, {}, 0, {}},
        {0, {1}, 1, {L"stop global_voice_male", L"stop global_voice_female", L"play global_voice_male 683"}},
        {0, {-1}, 3, {L"stop global_voice_male", L"stop global_voice_female"}},
        {0, {-1, -1}, 2, {L"stop global_voice_male", L"stop global_voice_female", L"play global_voice_female 683"}},
        {0, {1, 1, 1, 1}, 1, {L"stop global_voice_male", L"stop global_voice_female", L"play global_voice_male 683"}},
        {3, {1}, 1, {L"stop global_voice_male", L"stop global_voice_female", L"play global_voice_male 683"}},
        {2, {}, 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", " << c.arrows.size() << " presses");
        Profiles().DeleteAllProfiles();
        AddProfile(L"Ann", c.stored);
        OptionsDialog options(L"Options", nullptr);
        options.OnAddedToManager();
        EXPECT_EQ(ShownVoiceName(options), c.stored);
        gametest::RecordingSounds::events.clear();
        for (int arrow : c.arrows)
            options.OnButtonPressed(arrow > 0 ? OptionsDialog::kNextVoice : OptionsDialog::kPreviousVoice);
        EXPECT_EQ(options.GetVoice(), c.voice);
        EXPECT_EQ(ShownVoiceName(options), c.voice);
        const auto &events = gametest::RecordingSounds::events;
        const size_t tail = std::min(events.size(), c.lastSounds.size());
        EXPECT_EQ(std::vector<std::wstring>(events.end() - static_cast<long>(tail), events.end()), c.lastSounds);
    }
    app->Run();
}

// OK stores the voice in the player and the text macro; with none chosen it stores nothing.
TEST_F(OptionsTest, OkStoresTheVoice)
{
    auto app = Start();
    SkipLogo();
    const struct {
        int arrow; // 0: none pressed
        int presses;
        int stored;
        const wchar_t *hello;
    } cases[] = {
        {0, 0, 0, L"STR_SG_HELLO_MALE"},
        {OptionsDialog::kNextVoice, 1, 1, L"STR_SG_HELLO_MALE"},
        {OptionsDialog::kNextVoice, 2, 2, L"STR_SG_HELLO_FEMALE"},
        {OptionsDialog::kPreviousVoice, 1, 3, L"STR_SG_HELLO_NONE"},
    };
    QVCommon::CTextLibrary &texts = *QVCommon::GetTextLibrary();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Profiles().DeleteAllProfiles();
        AddProfile(L"Ann", 0);
        QVCommon::GetTextMacroTable()->SetMacro(L"SEX", L"MALE");
        OptionsDialog options(L"Options", nullptr);
        options.OnAddedToManager();
        for (int press = 0; press < c.presses; ++press)
            options.OnButtonPressed(c.arrow);
        options.OnButtonPressed(OptionsDialog::kOk);
        EXPECT_EQ(Profiles().GetExtraValue(L"SEX"), c.stored);
        EXPECT_EQ(Profiles().GetSelectedProfile()->Extra.count(L"SEX"), c.stored == 0 ? 0u : 1u);
        EXPECT_EQ(texts.GetText(L"STR_SG_HELLO_@SEX@"), texts.GetText(c.hello));
    }
    app->Run();
}

TEST_F(OptionsTest, GameTestSoundsPlayOnlyOnAReleaseAfterAChange)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann").Music = 30;
    CountingOptions options;
    options.OnAddedToManager();
    options.SetState(OptionsDialog::kShown);
    EXPECT_EQ(options.asked, (std::vector<std::wstring>{L"sfx/sound/1_demo/test_sound",
                                                         L"sfx/sound/1_demo/test_ambience",
                                                         L"sfx/sound/1_demo/test_music", L""}));
    for (const CountedSound &sound : options.counted)
        EXPECT_EQ(sound.plays, 0);
    QVCommon::UISlider &music = *options.GetSliders()[OptionsDialog::kMusic];
    EXPECT_DOUBLE_EQ(music.value, 0.3);
    const int y = music.y + music.height / 2;
    const int at80 = music.x + music.width * 8 / 10;
    // A release without a move plays nothing.
    options.MouseUp(music.x + music.width * 3 / 10, y, 1, 1);
    EXPECT_EQ(options.counted[2].plays, 0);
    options.MouseDown(at80, y, 1, 1);
    options.MouseUp(at80, y, 1, 1);
    EXPECT_EQ(options.counted[2].plays, 1);
    EXPECT_EQ(options.counted[2].lastVolume, 80);
    EXPECT_EQ(options.counted[0].plays + options.counted[1].plays, 0);
    app->Run();
}

TEST_F(OptionsTest, CheckBoxCaptionsToggleTheirBoxes)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann").CustomCursors = false;
    OptionsDialog options(L"Options", nullptr);
    options.OnAddedToManager();
    options.SetState(OptionsDialog::kShown);
    const QVCommon::UIButton &cursorBox = *options.GetButtons()[OptionsDialog::kCustomCursor];
    EXPECT_EQ(cursorBox.state, QVCommon::UIButton::kNormal);
    // On the caption's far end; just beyond it nothing happens.
    const QVCommon::UILabel &caption = *options.GetLabels()[5];
    const int y = cursorBox.y + cursorBox.height / 2;
    ClickAt(options, cursorBox.x + cursorBox.width + caption.GetWidth() + 2, y);
    EXPECT_EQ(cursorBox.state, QVCommon::UIButton::kNormal);
    ClickAt(options, cursorBox.x + cursorBox.width + caption.GetWidth() - 2, y);
    EXPECT_EQ(cursorBox.state, QVCommon::UIButton::kHeld);
    EXPECT_TRUE(Profiles().GetCustomCursors());
    app->Run();
}

// In full screen without a window mode the box stays and the message box
// says why; windowed, the box follows.
TEST_F(OptionsTest, FullScreenRefusedWhereNoWindowCanBeHad)
{
    auto app = Start<WindowModeApp>();
    SkipLogo();
    AddProfile(L"Ann");
    app->SetWindowChoice(false, false);
    Profiles().SetFullscreen(true);
    OptionsDialog options(L"Options", nullptr);
    options.OnAddedToManager();
    options.SetState(OptionsDialog::kShown);
    const QVCommon::UIButton &box = *options.GetButtons()[OptionsDialog::kFullScreen];
    EXPECT_EQ(box.state, QVCommon::UIButton::kHeld);
    Click(options, box);
    EXPECT_EQ(box.state, QVCommon::UIButton::kHeld);
    EXPECT_TRUE(Profiles().IsFullscreen());
    EXPECT_TRUE(Stage().HasActor(L"MessageBox"));
    Stage().PopUntil(L"MainMenu", 0, 0);
    app->Run();
}
