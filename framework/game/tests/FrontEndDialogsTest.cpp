// The profile list and the options dialog inside the running flow: the list's
// buttons follow the profiles, choosing selects at once, creating returns to
// the main menu; the options write into the selected profile at once, play
// one test sound per moved and released volume slider, and save the list at
// each switch.
#include "framework/common/media/CSoundInstanceDidor.h"
#include "framework/game/dialogs/OptionsDialogBase.h"
#include "framework/game/dialogs/ProfilesDialogBase.h"
#include "framework/game/tests/FlowAppFixture.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace QVGame;
using namespace flowtest;
using QVCommon::UIButton;

namespace {

using Names = std::vector<std::wstring>;

// The game's list fills the nine places; these buttons have no pictures.
class ProfileList : public ProfilesDialogBase {
public:
    ProfileList() : ProfilesDialogBase(L"ProfilesMenu", nullptr)
    {
        for (int id = 0; id < kButtonPlaces; ++id) {
            m_buttons[static_cast<size_t>(id)] = new UIButton(id, this);
            m_buttons[static_cast<size_t>(id)]->SetPosition(0, id * 50);
        }
    }
    int State(int id) const { return m_buttons[static_cast<size_t>(id)]->state; }
};

struct CountingSound : QVCommon::CSoundInstanceDidor {
    CountingSound() : CSoundInstanceDidor(-1, L"count", L"count", 100, false, 1) {}
    bool Load() override { return true; }
    void Play() override { ++plays; }
    void SetVolume(int volume) override { lastVolume = volume; }
    int plays = 0;
    int lastVolume = -1;
};

// Two switches at (0, 0) and (0, 100), close and credits below them, and
// four sliders 100 wide at y = 300, 340, 380, 420.
class Options : public OptionsDialogBase {
public:
    Options() : OptionsDialogBase(L"Options", nullptr)
    {
        for (int id = 0; id < 4; ++id) {
            auto *button = new UIButton(id, this);
            button->width = 60;
            button->height = 40;
            button->SetPosition(0, id * 100);
            m_buttons[static_cast<size_t>(id)] = button;
            auto *slider = new QVCommon::UISlider(id, this);
            slider->x = 100;
            slider->y = 300 + id * 40;
            slider->width = 100;
            slider->height = 20;
            m_sliders[static_cast<size_t>(id)] = slider;
        }
    }
    void LoadTestSounds() override { m_testSounds = {&sounds[0], &sounds[1], &sounds[2], nullptr}; }
    void Click(int x, int y)
    {
        MouseDown(x, y, 0, 1);
        MouseUp(x, y, 0, 1);
    }
    CountingSound sounds[3];
};

class FrontEndDialogs : public FlowFixture {
protected:
    ProfilesManager &Profiles() { return *Controller().GetProfiles(); }
};

} // namespace

TEST_F(FrontEndDialogs, TheProfileListFollowsTheProfiles)
{
    auto app = Start();
    Controller().OnDialogResult(L"CreateProfile", 1, L"Anna");
    Profiles().AddProfile(L"Bob");
    ProfileList list;
    list.SetProfiles(&Profiles());
    list.RefreshList();
    EXPECT_EQ(list.GetButtons()[3]->caption, L"Anna");
    EXPECT_EQ(list.GetButtons()[4]->caption, L"Bob");
    struct Expect {
        const char *when;
        std::vector<int> states; // places 2 (delete) to 8
    };
    auto check = [&](const Expect &expect) {
        std::vector<int> states;
        for (int id = 2; id < 9; ++id)
            states.push_back(list.State(id));
        EXPECT_EQ(states, expect.states) << expect.when;
    };
    check({"two, the second selected", {0, 0, 3, 5, 5, 5, 5}});
    list.OnButtonPressed(3);
    EXPECT_EQ(Profiles().GetSelectedIndex(), 0);
    check({"the first chosen", {0, 3, 0, 5, 5, 5, 5}});
    list.OnButtonPressed(3);
    check({"the selected one again", {0, 3, 0, 5, 5, 5, 5}});
    list.OnDialogResult(L"DeleteProfileConfirmation", 0, L"");
    EXPECT_EQ(Profiles().GetProfilesCount(), 2);
    list.OnDialogResult(L"DeleteProfileConfirmation", 1, L"");
    EXPECT_EQ(Profiles().GetProfilesCount(), 1);
    EXPECT_EQ(list.GetButtons()[3]->caption, L"Bob");
    check({"one left", {4, 3, 5, 5, 5, 5, 5}});
    app->Run();
}

TEST_F(FrontEndDialogs, CreatingFromTheListReturnsToTheMainMenuAndAFullListCreatesNothing)
{
    auto app = Start();
    Controller().OnDialogResult(L"CreateProfile", 1, L"Anna");
    GetStage()->PopUntil(L"MainMenu", 0, 0);
    Controller().ShowProfiles();
    ASSERT_EQ(StageNames(), (Names{L"MainMenu", L"ProfilesMenu"}));
    auto *list = dynamic_cast<ProfilesDialogBase *>(GetStage()->FindActorWidget(L"ProfilesMenu"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetProfiles(), &Profiles());
    list->OnButtonPressed(ProfilesDialogBase::kNew);
    EXPECT_EQ(StageNames(), (Names{L"MainMenu", L"ProfilesMenu", L"CreateProfile"}));
    list->OnDialogResult(L"CreateProfile", 1, L"Cid");
    EXPECT_EQ(StageNames(), Names{L"MainMenu"});
    ASSERT_NE(Profiles().GetSelectedProfile(), nullptr);
    EXPECT_EQ(Profiles().GetSelectedProfile()->Name, L"Cid");

    ProfileList full;
    full.SetProfiles(&Profiles());
    for (const wchar_t *name : {L"D", L"E", L"F", L"G"})
        Profiles().AddProfile(name);
    ASSERT_EQ(Profiles().GetProfilesCount(), Profiles().GetMaxProfilesCount());
    full.OnButtonPressed(ProfilesDialogBase::kNew);
    EXPECT_EQ(StageNames(), Names{L"MainMenu"});
    full.OnButtonPressed(ProfilesDialogBase::kDelete);
    EXPECT_EQ(StageNames(), (Names{L"MainMenu", L"DeleteProfileConfirmation"}));
    app->Run();
}

TEST_F(FrontEndDialogs, OptionsReleases)
{
    auto app = Start();
    Controller().OnDialogResult(L"CreateProfile", 1, L"Anna");
    const fs::path list = app->UserFolder() / "profiles.xml";
    Options options;
    options.SetState(CGameDialogBase::kShown);
    OptionsDialogBase::SetMusicVolume(50);

    // The music slider moved to 0.8: the volume follows at once, one test sound plays at 80 on release.
    options.MouseDown(180, 380, 0, 1);
    EXPECT_EQ(OptionsDialogBase::GetMusicVolume(), 80);
    EXPECT_EQ(options.sounds[2].plays, 0);
    options.MouseUp(180, 380, 0, 1);
    EXPECT_EQ(options.sounds[2].plays, 1);
    EXPECT_EQ(options.sounds[2].lastVolume, 80);
    // Released again without a move: nothing plays.
    options.MouseUp(180, 380, 0, 1);
    EXPECT_EQ(options.sounds[2].plays, 1);
    // The gamma slider sets the brightness and plays nothing.
    options.Click(125, 420);
    EXPECT_EQ(OptionsDialogBase::GetGamma(), 25);
    EXPECT_EQ(app->GetBrightness(), 25);
    for (const CountingSound &sound : options.sounds)
        EXPECT_LE(sound.plays, 1);

    // The cursor switch: flipped and saved at each click, back after two.
    const bool custom = OptionsDialogBase::GetCustomCursors();
    testsupport::writeFile(list, "");
    options.Click(10, 10);
    EXPECT_EQ(options.GetButtons()[0]->state, UIButton::kHeld);
    EXPECT_NE(OptionsDialogBase::GetCustomCursors(), custom);
    EXPECT_NE(testsupport::readFile(list), "") << "saved";
    testsupport::writeFile(list, "");
    options.Click(10, 10);
    EXPECT_EQ(options.GetButtons()[0]->state, UIButton::kNormal);
    EXPECT_EQ(OptionsDialogBase::GetCustomCursors(), custom);
    EXPECT_NE(testsupport::readFile(list), "") << "saved again";

    // The full-screen switch where the window can change: the application
    // switches (as far as the window lets it) and the list keeps the outcome.
    if (app->IsWindowed() || app->IsWindowedModeAvailable()) {
        options.Click(10, 110);
        EXPECT_EQ(options.GetButtons()[1]->state, UIButton::kHeld);
        EXPECT_EQ(OptionsDialogBase::GetFullscreen(), !app->IsWindowed());
        EXPECT_FALSE(GetStage()->HasActor(L"MessageBox"));
    }

    app->Run();
}
