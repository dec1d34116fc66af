#include "framework/media/sound/CMusicSystem.h"

#include "engine/tests/LogCapture.h"
#include "framework/media/tests/SoundFakes.h"

#include <cstring>
#include <sstream>

using namespace QVCommon;
using namespace soundfakes;

namespace {

std::string Describe(const MusicDefinitions &definitions)
{
    std::ostringstream out;
    for (const auto &[name, event] : definitions) {
        out << Narrow(name) << "/" << event.group << ":";
        for (const MusicOperationDefinition &operation : event.operations)
            out << " " << operation.type << "," << operation.number << "," << Narrow(operation.text) << ","
                << operation.group;
        out << "\n";
    }
    return out.str();
}

class MusicSystemTest : public SoundTablesTest {
protected:
    MusicSystemTest()
    {
        copyFixture("music_plain.xml", "sfx/music.xml");
        music = std::make_unique<CMusicSystem>(L"sfx/music.xml", manager);
    }

    // Runs the 100 ms ticks and notes, by tick, what started playing; the
    // tick count goes on over calls.
    std::vector<std::string> Run(int ticks)
    {
        std::vector<std::string> played;
        for (int i = 0; i < ticks; ++i) {
            ++m_tick;
            manager.journal.clear();
            music->Update();
            for (const std::string &entry : manager.journal)
                if (entry.rfind("play ", 0) == 0)
                    played.push_back(std::to_string(m_tick) + " " + entry.substr(5 + 10)); // "sfx/music/" cut
        }
        return played;
    }

    FakeMusic *File(const char *name) const
    {
        return manager.Music(L"sfx/music/" + std::wstring(name, name + std::strlen(name)));
    }

    std::unique_ptr<CMusicSystem> music;
    int m_tick = 0;
};

} // namespace

// Both forms give the same scripts; an operation before the first event
// joins none, and an event named again gets the later operations appended.
TEST_F(MusicSystemTest, PlainAndWorkbookFormsGiveTheSameEvents)
{
    const std::string expected = "intro_loop/1: 1,0,sfx/music/intro,1 2,0,,1 1,0,sfx/music/a,1 3,0,,1\n"
                                 "menu/2: 1,0,sfx/music/menu,2 3,0,,2\n"
                                 "odd/1: 1,0,sfx/music/a,1 -1,0,,1 -1,0,,1 1,0,sfx/music/b,1\n"
                                 "pause_loop/1: 1,0,sfx/music/a,1 0,3000,,1 3,0,,1\n";
    EXPECT_EQ(Describe(music->GetDefinitions()), expected);
    copyFixture("music_workbook.xml", "book.xml");
    EXPECT_EQ(Describe(CMusicSystem(L"book.xml", manager).GetDefinitions()), expected);
}

TEST_F(MusicSystemTest, MissingFileIsSilentAndMalformedOneKeepsWhatCameBeforeWithALogLine)
{
    LogCapture log;
    EXPECT_TRUE(CMusicSystem(L"nothing.xml", manager).GetDefinitions().empty());
    EXPECT_TRUE(log.lines().empty());
    write("cut.xml", "<Events><Event Name=\"kept\"><Operation Type=\"START\"/></Event><Event Name=\"x\" <");
    EXPECT_EQ(CMusicSystem(L"cut.xml", manager).GetDefinitions().count(L"kept"), 1u);
    EXPECT_TRUE(log.mentions("[CMusicSystem::CMusicSystem] !!! "));
}

// [PLAY intro, START, PLAY a, LOOP]: the intro plays once, then "a" again
// and again; each operation starts on the tick after the one before ended.
TEST_F(MusicSystemTest, LoopReturnsToTheStartMark)
{
    music->ToMenu();
    music->FromMenu(true);
    music->PlayMusic(L"intro_loop");
    EXPECT_EQ(Run(3), (std::vector<std::string>{"1 intro"}));
    File("intro")->Finish();
    EXPECT_EQ(Run(3), (std::vector<std::string>{"6 a"})); // 4 intro ends, 5 START, 6 a
    for (int round = 0; round < 3; ++round) {
        File("a")->Finish();
        const std::string again = std::to_string(m_tick + 4) + " a"; // a ends, LOOP, START, a again
        EXPECT_EQ(Run(4), (std::vector<std::string>{again}));
    }
    EXPECT_EQ(music->GetStateString(), L"intro_loop:2");
}

// [PLAY a, PAUSE 3000, LOOP] has no START: after the file, 3 s of silence
// (counted from the tick after the PAUSE started), then from the beginning.
TEST_F(MusicSystemTest, PauseWaitsItsTimeAndLoopWithoutStartBeginsAnew)
{
    music->ToMenu();
    music->FromMenu(true);
    music->PlayMusic(L"pause_loop");
    EXPECT_EQ(Run(1), (std::vector<std::string>{"1 a"}));
    File("a")->Finish();
    // 2 a ends, 3 PAUSE starts, 4..34 it counts to 3000, 35 LOOP, 36 a.
    EXPECT_EQ(Run(40), (std::vector<std::string>{"36 a"}));
}

// Pause stops the clock of a PAUSE (and fades a file); Resume goes on where
// it stopped.
TEST_F(MusicSystemTest, PauseFreezesAPauseOperation)
{
    music->ToMenu();
    music->FromMenu(true);
    music->PlayMusic(L"pause_loop");
    Run(1);
    File("a")->Finish();
    Run(12); // the PAUSE has counted 1000 ms
    const CMusicOperation &pause = *music->GetCurrentEvent()->GetOperations()[1];
    ASSERT_EQ(pause.GetElapsed(), 1000);
    music->Pause();
    EXPECT_TRUE(Run(100).empty());
    EXPECT_EQ(pause.GetElapsed(), 1000);
    music->Resume();
    EXPECT_EQ(Run(30), (std::vector<std::string>{"136 a"}));
}

TEST_F(MusicSystemTest, UnknownOperationCompletesAtOnce)
{
    music->ToMenu();
    music->FromMenu(true);
    music->PlayMusic(L"odd");
    Run(1);
    File("a")->Finish();
    // 2 a ends, 3 and 4 the unknown operations, 5 b.
    EXPECT_EQ(Run(5), (std::vector<std::string>{"5 b"}));
}

// Before the first menu only "survey_music" plays; the menu music starts with
// the first ToMenu; a game event already playing is not restarted; "empty"
// fades it out.
TEST_F(MusicSystemTest, ModesDecideWhatPlays)
{
    music->PlayMusic(L"intro_loop");
    EXPECT_EQ(music->GetCurrentEvent(), nullptr);
    music->ToMenu();
    EXPECT_EQ(music->GetStateString(), L"menu");
    EXPECT_EQ(Run(1), (std::vector<std::string>{"1 menu"}));
    music->PlayMusic(L"intro_loop");
    EXPECT_EQ(music->GetCurrentEvent()->GetName(), L"menu");

    music->FromMenu(true);
    EXPECT_EQ(File("menu")->lastFade, -1.16f);
    music->PlayMusic(L"intro_loop");
    Run(2);
    music->PlayMusic(L"intro_loop");
    EXPECT_TRUE(Run(2).empty());
    music->PlayMusic(L"empty");
    EXPECT_EQ(music->GetCurrentEvent(), nullptr);
    EXPECT_EQ(File("intro")->lastFade, -1.16f);
    EXPECT_EQ(music->GetStateString(), L"");
}

// A scene entered while a new game loads behind the menu asks for its music
// then: it starts when the game comes back. What an earlier visit of the menu
// was asked is forgotten.
TEST_F(MusicSystemTest, MusicAskedWhileTheMenuPlaysStartsWithTheGame)
{
    music->ToMenu();
    Run(1);
    music->PlayMusic(L"intro_loop");
    EXPECT_EQ(music->GetCurrentEvent()->GetName(), L"menu");
    music->FromMenu(true);
    EXPECT_EQ(music->GetStateString(), L"intro_loop:0");
    EXPECT_EQ(Run(1), (std::vector<std::string>{"2 intro"}));

    music->ToMenu();
    music->PlayMusic(L"pause_loop");
    music->ToMenu();
    music->FromMenu(true);
    EXPECT_EQ(music->GetCurrentEvent(), nullptr);
}

// Entering the menu remembers "name:index" of the game music; leaving it
// restarts that operation from its beginning; the same string restores a
// saved game. Its operations are written to the log.
TEST_F(MusicSystemTest, MenuSwitchAndRestoreOfTheState)
{
    LogCapture log;
    music->ToMenu();
    music->FromMenu(true);
    music->PlayMusic(L"intro_loop");
    Run(1);
    File("intro")->Finish();
    Run(3); // "a" plays: operation 2
    music->ToMenu();
    EXPECT_EQ(File("a")->lastFade, -1.16f);
    EXPECT_EQ(Run(1), (std::vector<std::string>{"5 menu"}));
    music->FromMenu(false);
    EXPECT_EQ(music->GetStateString(), L"intro_loop:2");
    EXPECT_EQ(Run(1), (std::vector<std::string>{"6 a"}));
    EXPECT_TRUE(log.contains("[MusicSystem::RestoreStateFromString] intro_loop:2."));
    EXPECT_TRUE(log.contains("[MusicOperation] Start intro_loop:PLAY=sfx/music/a."));

    CMusicSystem restored(L"sfx/music.xml", manager);
    restored.ToMenu();
    restored.RestoreStateFromString(L"no colon");
    EXPECT_EQ(restored.GetMode(), CMusicSystem::kModeGame);
    EXPECT_EQ(restored.GetCurrentEvent(), nullptr);
    restored.RestoreStateFromString(L"pause_loop:1");
    EXPECT_EQ(restored.GetStateString(), L"pause_loop:1");
    restored.RestoreStateFromString(L"pause_loop:99"); // nothing to jump to
    EXPECT_EQ(restored.GetStateString(), L"pause_loop:0");
}

TEST_F(MusicSystemTest, VolumeIsHeardAtOnce)
{
    music->ToMenu();
    music->SetVolume(40);
    EXPECT_EQ(File("menu")->applied, 40);
    Run(1);
    EXPECT_EQ(File("menu")->GetVolume(), 40);
}
