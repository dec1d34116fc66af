// The narrator's voice on the sample data: OK shows with the first choice
// and stays; a voice's sample plays only when it is newly chosen, the other
// one stops, and none stops both; a click on an option's text chooses it;
// OK stores the voice in the player and the text macro; Enter with the
// pointer on an option that is not chosen closes the dialog and stores
// nothing, so that the main menu asks again.
#include "game/dialogs/VoiceChoiceDialog.h"
#include "game/tests/FrontEndFixture.h"

#include "engine/window/KEvent.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/common/xml/CTextLibrary.h"
#include "game/menus/MainMenu.h"

#include <gtest/gtest.h>

namespace {

using Game::VoiceChoiceDialog;
using QVCommon::UIButton;

class VoiceChoiceTest : public gametest::FrontEndFixture {
protected:
    template <typename App> VoiceChoiceDialog &Open(App &app)
    {
        dialog = std::make_unique<VoiceChoiceDialog>(&recorder);
        Stage().PushActor(L"VoiceChoice", dialog.get(), nullptr, false, 0);
        UntilShown(app, *dialog);
        return *dialog;
    }
    void Drop()
    {
        if (dialog && Stage().HasActorWidget(dialog.get()))
            Stage().PopActorByWidget(dialog.get(), 0, 0);
        dialog.reset();
    }
    static std::wstring Hello()
    {
        const QVCommon::CTextLibrary &texts = *QVCommon::GetTextLibrary();
        return texts.GetText(L"STR_SG_HELLO_@SEX@");
    }

    std::unique_ptr<VoiceChoiceDialog> dialog;
};

} // namespace

TEST_F(VoiceChoiceTest, ChoicesPlayTheirSamplesOnce)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann", 0);
    VoiceChoiceDialog &voice = Open(*app);
    const UIButton &ok = *voice.GetButtons()[VoiceChoiceDialog::kOk];
    EXPECT_EQ(ok.state, UIButton::kHidden);
    const struct {
        int option;
        std::vector<std::wstring> sounds;
        std::vector<int> states; // male, female, none
    } clicks[] = {
        {VoiceChoiceDialog::kMale, {L"stop global_voice_female", L"play global_voice_male 683"}, {3, 0, 0}},
        // The chosen option again: no replay.
        {VoiceChoiceDialog::kMale, {L"stop global_voice_female"}, {3, 0, 0}},
        {VoiceChoiceDialog::kFemale, {L"stop global_voice_male", L"play global_voice_female 683"}, {0, 3, 0}},
        {VoiceChoiceDialog::kNone, {L"stop global_voice_male", L"stop global_voice_female"}, {0, 0, 3}},
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.option);
        gametest::RecordingSounds::events.clear();
        Click(voice, *voice.GetButtons()[static_cast<size_t>(c.option)]);
        // The button's own click sound comes first, unless it was chosen already.
        auto &events = gametest::RecordingSounds::events;
        std::erase_if(events, [](const std::wstring &e) { return e.starts_with(L"play global_button"); });
        EXPECT_EQ(events, c.sounds);
        std::vector<int> states;
        for (int option = VoiceChoiceDialog::kMale; option <= VoiceChoiceDialog::kNone; ++option)
            states.push_back(voice.GetButtons()[static_cast<size_t>(option)]->state);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(ok.state, UIButton::kNormal);
    }
    Drop();
    app->Run();
}

// The option's hit area spans its text: a click on the text chooses it.
TEST_F(VoiceChoiceTest, OptionTextChoosesIt)
{
    auto app = Start();
    SkipLogo();
    VoiceChoiceDialog &voice = Open(*app);
    const QVCommon::UILabel &text = *voice.GetLabels()[3];
    EXPECT_EQ(text.GetWidth(), 180);
    ClickAt(voice, text.x + text.GetWidth() - 5, voice.GetButtons()[VoiceChoiceDialog::kFemale]->y + 10);
    EXPECT_EQ(voice.GetButtons()[VoiceChoiceDialog::kFemale]->state, UIButton::kHeld);
    Drop();
    app->Run();
}

TEST_F(VoiceChoiceTest, OkStoresTheChoice)
{
    auto app = Start();
    SkipLogo();
    const struct {
        int option;
        int stored;
        const wchar_t *hello;
    } cases[] = {
        {VoiceChoiceDialog::kMale, 1, L"STR_SG_HELLO_MALE"},
        {VoiceChoiceDialog::kFemale, 2, L"STR_SG_HELLO_FEMALE"},
        {VoiceChoiceDialog::kNone, 3, L"STR_SG_HELLO_NONE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Profiles().DeleteAllProfiles();
        AddProfile(L"Ann", 0);
        QVCommon::GetTextMacroTable()->SetMacro(L"SEX", L"MALE");
        VoiceChoiceDialog &voice = Open(*app);
        Click(voice, *voice.GetButtons()[static_cast<size_t>(c.option)]);
        gametest::RecordingSounds::events.clear();
        Click(voice, *voice.GetButtons()[VoiceChoiceDialog::kOk]);
        EXPECT_EQ(Profiles().GetExtraValue(L"SEX"), c.stored);
        EXPECT_EQ(Hello(), QVCommon::GetTextLibrary()->GetText(c.hello));
        EXPECT_EQ(voice.GetState(), VoiceChoiceDialog::kDisappearing);
        EXPECT_TRUE(recorder.answers.empty());
        Step(*app, 300);
        EXPECT_FALSE(Stage().HasActor(L"VoiceChoice"));
        Drop();
    }
    app->Run();
}

// Enter while the pointer rests on an option that is not chosen: the dialog
// closes with nothing stored, and the main menu asks again the next time.
TEST_F(VoiceChoiceTest, EnterOverAnUnchosenOptionStoresNothing)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann", 0);
    VoiceChoiceDialog &voice = Open(*app);
    voice.KeyUp(K_VK_RETURN);
    EXPECT_TRUE(voice.IsShown()); // every option at rest: Enter does nothing
    const UIButton &female = *voice.GetButtons()[VoiceChoiceDialog::kFemale];
    voice.MouseMove(female.x + 5, female.y + 5);
    ASSERT_EQ(female.state, UIButton::kHover);
    voice.KeyUp(K_VK_RETURN);
    EXPECT_EQ(voice.GetState(), VoiceChoiceDialog::kDisappearing);
    EXPECT_EQ(Profiles().GetSelectedProfile()->Extra.count(L"SEX"), 0u);
    Drop();
    {
        Game::MainMenu menu;
        menu.OnAddedToManager();
        EXPECT_EQ(Stage().GetTopName(), L"VoiceChoice");
        Stage().PopUntil(L"MainMenu", 0, 0);
    }
    app->Run();
}
