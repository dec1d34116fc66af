#include "framework/media/sound/CAmbientSystem.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/media/tests/SoundFakes.h"

using namespace QVCommon;
using namespace soundfakes;

namespace {

const std::wstring kIniFolder = L"sfx/ambient/ini/";

class AmbientSystemTest : public SoundTablesTest {
protected:
    AmbientSystemTest() { SeedRandom(5); }

    void WriteSet(const std::string &name, const std::string &text) { write("sfx/ambient/ini/" + name, text); }

    // Runs the 100 ms steps; the ticks at which a sample started, by file.
    std::vector<std::string> Run(CAmbientSystem &ambience, int ticks)
    {
        std::vector<std::string> played;
        for (int i = 0; i < ticks; ++i) {
            ++m_tick;
            manager.journal.clear();
            ambience.Update();
            for (const std::string &entry : manager.journal)
                if (entry.rfind("play ", 0) == 0)
                    played.push_back(std::to_string(m_tick) + " " + entry.substr(entry.rfind('/') + 1));
        }
        return played;
    }

    static FakeSound *Instance(CAmbientSet *set, size_t sound)
    {
        return static_cast<FakeSound *>(set->GetSounds().at(sound).GetInstance());
    }

    int m_tick = 0;
};

} // namespace

// A repeating sound waits a newly drawn pause after each end of its sample,
// counted in 0.1 s steps, and comes back with a new file and loudness.
TEST_F(AmbientSystemTest, LoopingSoundWaitsItsPauseBetweenRepeats)
{
    WriteSet("s01_barn.ini", "[bed]\r\nfile = bed_1.ogg/bed_2.ogg\r\nloop = 1\r\npause = 5/5\r\nvolume = 0.5/1\r\n");
    CAmbientSystem ambience(kIniFolder, manager);
    ambience.SetVolume(80.0f);
    ambience.PlayAmbient(L"s01_barn.ini");
    CAmbientSet *set = ambience.GetCurrentSet();
    const std::vector<std::string> first = Run(ambience, 30);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].substr(0, 2), "1 ");
    FakeSound *sample = Instance(set, 0);
    EXPECT_GE(sample->GetVolume(), 40);
    EXPECT_LE(sample->GetVolume(), 80);

    sample->Finish();
    const std::vector<std::string> second = Run(ambience, 60);
    ASSERT_EQ(second.size(), 1u);
    // Ended at tick 31; 50 steps of silence, one more where the float count
    // stops just short of 0.
    const int replay = std::stoi(second[0]);
    EXPECT_GE(replay, 81);
    EXPECT_LE(replay, 82);
    EXPECT_EQ(sample->unloads, 1); // the old file is freed for the new draw
    EXPECT_EQ(set->GetSounds()[0].GetInstance()->GetGroup(), 1);
}

// A sound that does not repeat plays once, after its delay, and again only
// when its set is started anew.
TEST_F(AmbientSystemTest, OneShotPlaysOnceAfterItsDelay)
{
    WriteSet("s01_barn.ini", "[chime.ogg]\r\ndelay = 2\r\n");
    WriteSet("s02_street.ini", "[street.ogg]\r\n");
    CAmbientSystem ambience(kIniFolder, manager);
    ambience.PlayAmbient(L"s01_barn.ini");
    const std::vector<std::string> played = Run(ambience, 100);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NEAR(std::stoi(played[0]), 20, 1);
    Instance(ambience.GetCurrentSet(), 0)->Finish();
    EXPECT_TRUE(Run(ambience, 100).empty());

    ambience.PlayAmbient(L"s02_street.ini");
    ambience.PlayAmbient(L"s01_barn.ini");
    EXPECT_EQ(Run(ambience, 10).size(), 1u);
}

// Outside its state a sound counts as playing without sounding; a change of
// the set's state stops the samples it excludes and lets the others start at
// their next scheduled start.
TEST_F(AmbientSystemTest, StateFilterDecidesWhatSounds)
{
    WriteSet("s12_tent.ini", "[calm.ogg]\r\nloop = 1\r\nstate = 1\r\n\r\n[storm.ogg]\r\nloop = 1\r\npause = 1\r\nstate = 2\r\n");
    CAmbientSystem ambience(kIniFolder, manager);
    ambience.PlayAmbient(L"s12_tent.ini");
    EXPECT_EQ(Run(ambience, 30), (std::vector<std::string>{"1 calm.ogg"}));

    ambience.GetAmbientSet(L"s12_tent.ini")->SetState(2);
    EXPECT_FALSE(Instance(ambience.GetCurrentSet(), 0)->IsPlaying());
    const std::vector<std::string> played = Run(ambience, 20);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].find("storm.ogg"), std::string::npos);
}

// Replaying the current set changes nothing; an empty name leaves no set.
TEST_F(AmbientSystemTest, SwitchingSets)
{
    WriteSet("s01_barn.ini", "[barn.ogg]\r\nloop = 1\r\n");
    CAmbientSystem ambience(kIniFolder, manager);
    ambience.SetVolume(50.0f);
    ambience.PlayAmbient(L"s01_barn.ini");
    Run(ambience, 1);
    FakeSound *barn = Instance(ambience.GetCurrentSet(), 0);
    ambience.PlayAmbient(L"s01_barn.ini");
    EXPECT_TRUE(barn->IsPlaying());
    EXPECT_EQ(ambience.GetCurrentAmbient(), L"s01_barn.ini");

    ambience.ToMenu();
    EXPECT_EQ(ambience.GetMenuReturnName(), L"s01_barn.ini");
    EXPECT_EQ(ambience.GetCurrentAmbient(), L"0_menu.ini");
    EXPECT_FALSE(barn->IsPlaying());
    EXPECT_EQ(barn->GetVolume(), 0);

    ambience.PlayAmbient(L"");
    EXPECT_EQ(ambience.GetCurrentSet(), nullptr);
    EXPECT_EQ(ambience.GetCurrentAmbient(), L"");
    EXPECT_TRUE(Run(ambience, 20).empty());
    EXPECT_FALSE(barn->IsPlaying());
}

// While the application's audio is paused the set keeps its loudness; a new
// ambient volume reaches it once the audio comes back.
TEST_F(AmbientSystemTest, VolumeWaitsWhileTheApplicationAudioIsPaused)
{
    WriteSet("s01_barn.ini", "[barn.ogg]\r\nloop = 1\r\nvolume = 0.5\r\n");
    CAmbientSystem ambience(kIniFolder, manager);
    ambience.SetVolume(80.0f);
    ambience.PlayAmbient(L"s01_barn.ini");
    Run(ambience, 1);
    FakeSound *barn = Instance(ambience.GetCurrentSet(), 0);
    EXPECT_EQ(barn->GetVolume(), 40);

    QvAppBaseDidor application;
    application.SetAudioPaused(true);
    ambience.SetVolume(20.0f);
    Run(ambience, 3);
    EXPECT_EQ(barn->GetVolume(), 40);
    application.SetAudioPaused(false);
    Run(ambience, 1);
    EXPECT_EQ(barn->GetVolume(), 10);
}

// The workbook wins over an ini file of the same set.
TEST_F(AmbientSystemTest, DatabaseSetsComeBeforeIniFiles)
{
    WriteSet("s01_barn.ini", "[from_ini.ogg]\r\n");
    write("sfx/ambient/ambient.xml", "<?mso-application progid=\"Excel.Sheet\"?><Workbook><Worksheet><Table>"
                                     "<Row><Cell><Data>name</Data></Cell></Row>"
                                     "<Row><Cell><Data>s01_barn</Data></Cell></Row>"
                                     "<Row><Cell ss:Index=\"2\"><Data>from_book.ogg</Data></Cell></Row>"
                                     "</Table></Worksheet></Workbook>");
    CAmbientSystem ambience(kIniFolder, manager);
    ambience.PlayAmbient(L"s01_barn.ini");
    EXPECT_EQ(Run(ambience, 1), (std::vector<std::string>{"1 from_book.ogg"}));
    EXPECT_NE(manager.Sound(L"s01_barn.ini_sfx/ambient/sound/from_book.ogg"), nullptr);
}

// Menu ambience is group 2: a pause of the menu (mask 2) and of the whole
// application (mask -1) each hold it; it plays again only when both are lifted.
TEST_F(AmbientSystemTest, MenuSetsAreGroupTwoAndPauseKeysStack)
{
    WriteSet("0_menu.ini", "[menu.ogg]\r\nloop = 1\r\n");
    WriteSet("s01_barn.ini", "[barn.ogg]\r\n");
    CAmbientSystem ambience(kIniFolder, manager);
    ambience.PlayAmbient(L"s01_barn.ini");
    FakeSound *barn = Instance(ambience.GetCurrentSet(), 0);
    ambience.ToMenu();
    Run(ambience, 1);
    FakeSound *menu = Instance(ambience.GetCurrentSet(), 0);
    EXPECT_EQ(menu->GetGroup(), 2);
    EXPECT_EQ(barn->GetGroup(), 1);

    manager.PauseGroups(2);
    manager.PauseGroups(-1);
    manager.ResumeGroups(2);
    EXPECT_TRUE(menu->IsPaused());
    manager.ResumeGroups(-1);
    EXPECT_FALSE(menu->IsPaused());
    EXPECT_TRUE(menu->IsPlaying());
}

// Saved states are taken when a set is next asked for; a set in state 1
// leaves a child without "status".
TEST_F(AmbientSystemTest, StatesAreSavedAndTakenAtTheNextRequest)
{
    CAmbientSystem ambience(kIniFolder, manager);
    ambience.GetAmbientSet(L"0_menu.ini")->SetState(3);
    ambience.GetAmbientSet(L"s01_barn.ini");
    CDataContainer node(L"Sound");
    ambience.Save(&node);
    const CDataContainer *ambients = node.GetContainer(L"Ambients");
    ASSERT_NE(ambients, nullptr);
    EXPECT_EQ(ambients->GetContainer(L"0_menu.ini")->GetInt(L"status"), 3);
    EXPECT_FALSE(ambients->GetContainer(L"s01_barn.ini")->HasInt(L"status"));

    CAmbientSystem restored(kIniFolder, manager);
    restored.Load(&node);
    EXPECT_TRUE(restored.IsChanged());
    EXPECT_EQ(restored.GetAmbientSet(L"0_menu.ini")->GetState(), 3);
    EXPECT_EQ(restored.GetAmbientSet(L"s01_barn.ini")->GetState(), 1);
    restored.Load(nullptr);
    EXPECT_EQ(restored.GetAmbientSet(L"0_menu.ini")->GetState(), 1);
}
