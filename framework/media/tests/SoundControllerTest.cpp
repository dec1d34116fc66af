#include "framework/media/sound/CSoundController.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/media/sound/CAmbientSystem.h"
#include "framework/media/sound/CDelayedSound.h"
#include "framework/media/sound/CMusicSystem.h"
#include "framework/media/tests/SoundFakes.h"

using namespace QVCommon;
using namespace soundfakes;

namespace {

const char kDesign[] = "<Sound_Design><Sounds><Default_Parameters volume=\"1\" scope=\"1\" path=\"sfx/sound/\"/>"
                       "<Events><sg_take pan=\"1\" is_dynamic=\"1\"><file file1=\"take\"/></sg_take>"
                       "<vo_MALE><file file1=\"male\"/></vo_MALE></Events></Sounds></Sound_Design>";

class SoundControllerTest : public SoundTablesTest {
protected:
    SoundControllerTest()
    {
        write("sfx/sound_design.xml", kDesign);
        copyFixture("music_plain.xml", "sfx/music.xml");
        write("sfx/ambient/ini/s01_barn.ini", "[barn.ogg]\r\nloop = 1\r\n");
        write("sfx/ambient/ini/0_menu.ini", "[menu.ogg]\r\nloop = 1\r\n");
    }

    std::unique_ptr<CSoundController> MakeController()
    {
        return std::make_unique<CSoundController>(manager, 1366, L"sfx/sound_design.xml");
    }

    FakeSound *Take() const { return manager.Sound(L"sfx/sound/take"); }
};

} // namespace

// Without an output device every operation is a no-op and the getters give
// empty text; a device that appears is used from the next call on.
TEST_F(SoundControllerTest, WithoutADeviceNothingHappens)
{
    devices = 0;
    auto controller = MakeController();
    EXPECT_FALSE(controller->IsAudioAvailable());
    controller->SetSoundVolume(70.0);
    controller->SetMusicVolume(70);
    controller->SetAmbientVolume(70.0);
    controller->ToMenu();
    controller->PlaySound(L"sg_take", 0);
    controller->PlayAmbient(L"s01_barn.ini");
    controller->SetSuspended(true);
    controller->Update();
    controller->FromMenu(false);
    controller->PlayMusic(L"intro_loop");
    EXPECT_EQ(Take()->plays, 0);
    EXPECT_EQ(Take()->GetVolume(), 0);
    EXPECT_EQ(controller->GetMusicSystem()->GetMode(), CMusicSystem::kModeInitial);
    EXPECT_EQ(controller->GetAmbientSystem()->GetCurrentSet(), nullptr);
    EXPECT_FALSE(controller->IsSuspended());
    EXPECT_EQ(controller->GetMusicState(), L"");
    EXPECT_EQ(controller->GetCurrentAmbient(), L"");

    devices = 1;
    controller->PlaySound(L"sg_take", 683);
    EXPECT_EQ(Take()->plays, 1);
    controller->ToMenu();
    EXPECT_EQ(controller->GetMusicState(), L"menu");
    EXPECT_EQ(controller->GetCurrentAmbient(), L"0_menu.ini");
}

// A dynamic event pans by the x of its source: fully left at the screen's
// left edge, centred at g_soundCentreX, fully right at the right edge.
TEST_F(SoundControllerTest, PanFollowsTheScreenX)
{
    auto controller = MakeController();
    EXPECT_EQ(g_soundCentreX, 683);
    for (auto [x, pan] : {std::pair{0, -100}, {683, 0}, {1366, 100}, {341, -50}, {5000, 100}}) {
        controller->PlaySound(L"sg_take", x);
        EXPECT_EQ(Take()->GetPan(), pan) << x;
    }
    controller->PlaySound(L"undefined", 0);
    controller->StopSound(L"undefined");
}

TEST_F(SoundControllerTest, EventNamesExpandTextMacros)
{
    auto table = std::make_unique<CMacroTable>(L"@");
    table->SetMacro(L"SEX", L"MALE");
    SetTextMacroTable(std::move(table));
    auto controller = MakeController();
    controller->PlaySound(L"vo_@SEX@", 683);
    SetTextMacroTable(nullptr);
    EXPECT_EQ(manager.Sound(L"sfx/sound/male")->plays, 1);
}

TEST_F(SoundControllerTest, VolumesReachTheSystems)
{
    auto controller = MakeController();
    controller->ToMenu();
    controller->SetSoundVolume(40.0);
    controller->SetMusicVolume(30);
    controller->SetAmbientVolume(20.0);
    EXPECT_EQ(Take()->GetVolume(), 40);
    EXPECT_EQ(manager.Music(L"sfx/music/menu")->applied, 30);
    EXPECT_EQ(manager.Sound(L"sfx/ambient/ini/0_menu.ini_sfx/ambient/sound/menu.ogg")->GetVolume(), 20);
    controller->SetMusicVolume(1000); // a damaged profile cannot take the engine past its range
    EXPECT_EQ(manager.Music(L"sfx/music/menu")->applied, 100);
}

// Leaving the menu with the game's state brings back the game music and the
// scene's set; dropping it keeps the menu set until a scene plays its own.
TEST_F(SoundControllerTest, MenuAndBack)
{
    auto controller = MakeController();
    controller->ToMenu();
    controller->FromMenu(true);
    controller->PlayMusic(L"pause_loop");
    controller->PlayAmbient(L"s01_barn.ini");
    controller->Update();
    controller->ToMenu();
    EXPECT_EQ(controller->GetCurrentAmbient(), L"0_menu.ini");
    controller->FromMenu(false);
    EXPECT_EQ(controller->GetCurrentAmbient(), L"s01_barn.ini");
    EXPECT_EQ(controller->GetMusicState(), L"pause_loop:0");

    controller->ToMenu();
    controller->FromMenu(true);
    EXPECT_EQ(controller->GetCurrentAmbient(), L"0_menu.ini");
    EXPECT_EQ(controller->GetAmbientSystem()->GetMenuReturnName(), L"");
    EXPECT_EQ(controller->GetMusicState(), L"");
}

// Suspended, the controller's step does nothing: the music does not start.
TEST_F(SoundControllerTest, SuspendedControllerDoesNotStep)
{
    auto controller = MakeController();
    controller->ToMenu();
    controller->SetSuspended(true);
    controller->Update();
    EXPECT_EQ(manager.Music(L"sfx/music/menu")->IsPlaying(), false);
    controller->SetSuspended(false);
    controller->Update();
    EXPECT_TRUE(manager.Music(L"sfx/music/menu")->IsPlaying());
}

// "Sound" goes through the real save writer and reader; set names that
// start with a digit survive as element names.
TEST_F(SoundControllerTest, SaveAndLoadRoundTrip)
{
    auto controller = MakeController();
    controller->ToMenu();
    controller->FromMenu(true);
    controller->PlayMusic(L"intro_loop");
    controller->SetAmbientState(L"0_menu.ini", 3);
    controller->SetAmbientState(L"s01_barn.ini", 2);
    controller->Update();
    manager.Music(L"sfx/music/intro")->Finish();
    controller->Update();
    controller->Update(); // START: the event is at its second PLAY
    CDataContainer profile(L"Profile");
    profile.AddContainer(L"Other")->SetInt(L"kept", 7);
    controller->Save(&profile);
    ASSERT_TRUE(profile.Save(L"profile.xml"));

    std::unique_ptr<CDataContainer> loaded = CDataContainer::Load(L"profile.xml");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetContainer(L"Sound")->GetString(L"Music"), L"intro_loop:2");
    auto restored = MakeController();
    restored->ToMenu();
    restored->Load(loaded.get());
    EXPECT_TRUE(restored->IsChanged());
    EXPECT_EQ(restored->GetMusicState(), L"intro_loop:2");
    EXPECT_EQ(restored->GetAmbientSystem()->GetAmbientSet(L"0_menu.ini")->GetState(), 3);
    EXPECT_EQ(restored->GetAmbientSystem()->GetAmbientSet(L"s01_barn.ini")->GetState(), 2);

    // In the menu no "Music" is written, and none is restored.
    CDataContainer menu(L"Profile");
    restored->ToMenu();
    restored->Save(&menu);
    EXPECT_FALSE(menu.GetContainer(L"Sound")->HasString(L"Music"));
}

// Without a device the music is not restored, the ambient states are.
TEST_F(SoundControllerTest, LoadWithoutADeviceRestoresOnlyTheAmbientStates)
{
    CDataContainer profile(L"Profile");
    CDataContainer *sound = profile.AddContainer(L"Sound");
    sound->SetString(L"Music", L"intro_loop:1");
    sound->AddContainer(L"Ambients")->AddContainer(L"0_menu.ini")->SetInt(L"status", 4);
    devices = 0;
    auto controller = MakeController();
    controller->Load(&profile);
    devices = 1;
    EXPECT_EQ(controller->GetMusicSystem()->GetMode(), CMusicSystem::kModeInitial);
    EXPECT_EQ(controller->GetAmbientSystem()->GetAmbientSet(L"0_menu.ini")->GetState(), 4);
}

// A damaged "Sound" node restores nothing harmful and leaves the rest of
// the save alone.
TEST_F(SoundControllerTest, DamagedSoundNodeGivesDefaults)
{
    write("profile.xml", "<!-- QVL_XML_DATA_V2 --><Profile><Other kept=\"7\"/>"
                         "<Sound Music=\"intro_loop:x:9\" Ambients=\"3\"><Ambients><_ status=\"many\"/>"
                         "<s01_barn.ini status=\"-2147483648\"/></Ambients></Sound></Profile>");
    std::unique_ptr<CDataContainer> loaded = CDataContainer::Load(L"profile.xml");
    ASSERT_NE(loaded, nullptr);
    auto controller = MakeController();
    controller->ToMenu();
    controller->Load(loaded.get());
    EXPECT_EQ(controller->GetMusicState(), L"intro_loop:0");
    controller->PlayAmbient(L"s01_barn.ini");
    controller->Update();
    EXPECT_EQ(loaded->GetContainer(L"Other")->GetInt(L"kept"), 7);

    CDataContainer empty(L"Profile");
    controller->Load(&empty); // no "Sound": nothing restored
    EXPECT_EQ(controller->GetMusicState(), L"intro_loop:0");
}

// A delayed sound plays once, on the first update that finds its delay over,
// and only while armed.
TEST_F(SoundControllerTest, DelayedSoundPlaysOnceWhenArmedAndDue)
{
    CSoundControllerBase *previous = g_soundController;
    auto controller = MakeController();
    g_soundController = controller.get();
    CDelayedSound now(L"sg_take", 0, 683);
    now.Update(10);
    EXPECT_EQ(Take()->plays, 0);
    now.SetArmed(true);
    now.Update(10);
    now.Update(10);
    EXPECT_EQ(Take()->plays, 1);

    CDelayedSound later(L"sg_take", 250, 0);
    later.SetArmed(true);
    later.Update(200);
    EXPECT_FALSE(later.HasPlayed());
    later.Update(200);
    EXPECT_TRUE(later.HasPlayed());
    EXPECT_EQ(Take()->plays, 2);
    EXPECT_EQ(Take()->GetPan(), -100);
    g_soundController = previous;
}
