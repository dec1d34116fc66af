#include "framework/media/sound/CSoundDesign.h"

#include "engine/tests/LogCapture.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/media/tests/SoundFakes.h"

#include <sstream>

using namespace QVCommon;
using namespace soundfakes;

namespace {

// One line per event: its values and its files, "~" marking a stream.
std::vector<std::string> Describe(const CSoundDesign &design)
{
    std::vector<std::string> lines;
    for (const auto &[name, event] : design.GetEvents()) {
        const SoundEventParameters &p = event->GetParameters();
        std::ostringstream line;
        line << Narrow(name) << " volume=" << p.volume << " pan=" << p.pan << " once=" << p.once
             << " scope=" << p.scope << " loop=" << p.loop << " dynamic=" << p.dynamic << " files=";
        for (const CSoundEvent::Instance &instance : event->GetInstances())
            line << (instance.music ? "~" : "") << Narrow(instance.path) << ";";
        lines.push_back(line.str());
    }
    return lines;
}

class SoundDesignTest : public SoundTablesTest {};

} // namespace

// The plain file and the workbook describe the same table: the workbook's
// "default" rows give sections their folder and values, each starting from
// the global values; "is_stream" counts only as "true" there; an event named
// twice keeps its later definition in both forms.
TEST_F(SoundDesignTest, PlainAndWorkbookFormsGiveTheSameEvents)
{
    const std::vector<std::string> expected = {
        "global_button_click volume=1 pan=0 once=-1 scope=2 loop=0 dynamic=1 files=sfx/sound/ui/click;",
        "sg_door volume=1 pan=0 once=2 scope=1 loop=0 dynamic=1 files=sfx/sound/sg/door;",
        "sg_loop volume=1 pan=0 once=0 scope=1 loop=1 dynamic=1 files=sfx/sound/sg/loop;",
        "sg_take volume=0.5 pan=0.25 once=0 scope=1 loop=0 dynamic=1 files=sfx/sound/sg/take_1;sfx/sound/sg/take_2;",
        "vo_intro volume=1 pan=0 once=0 scope=1 loop=0 dynamic=0 files=~sfx/sound/vo/intro;",
    };
    for (const char *fixture : {"sound_design_plain.xml", "sound_design_workbook.xml"}) {
        SCOPED_TRACE(fixture);
        FakeSoundManager own;
        copyFixture(fixture, "sfx/sound_design.xml");
        CSoundDesign design(L"sfx/sound_design.xml", own);
        EXPECT_EQ(Describe(design), expected);
        // A single voice for "once -1"; stream files become music instances.
        EXPECT_EQ(own.Sound(L"sfx/sound/ui/click")->GetVoices(), 1);
        EXPECT_EQ(own.Sound(L"sfx/sound/sg/door")->GetVoices(), 2);
        EXPECT_EQ(own.Sound(L"sfx/sound/ui/click")->GetGroup(), 2);
        EXPECT_NE(own.Music(L"sfx/sound/vo/intro"), nullptr);
    }
}

TEST_F(SoundDesignTest, WorkbookEventsNeedTheDefaultsSheetFirstAndFallBackToTheDefaultFile)
{
    auto workbook = [](const std::string &sheets) {
        return "<?mso-application progid=\"Excel.Sheet\"?><Workbook>" + sheets + "</Workbook>";
    };
    auto sheet = [](const std::string &name, const std::string &rows) {
        return "<Worksheet ss:Name=\"" + name + "\"><Table>" + rows + "</Table></Worksheet>";
    };
    auto row = [](const std::string &a, const std::string &b) {
        return "<Row><Cell><Data>" + a + "</Data></Cell><Cell><Data>" + b + "</Data></Cell></Row>";
    };
    const std::string defaults = sheet("default_parameters", row("path", "sfx/") + row("file", "fallback"));
    const std::string events = sheet("events", row("h", "") + row("h", "") + row("plain", ""));

    write("before.xml", workbook(events + defaults));
    EXPECT_TRUE(CSoundDesign(L"before.xml", manager).GetEvents().empty());

    write("after.xml", workbook(defaults + events));
    CSoundDesign design(L"after.xml", manager);
    ASSERT_NE(design.FindEvent(L"plain"), nullptr);
    EXPECT_EQ(design.FindEvent(L"plain")->GetInstances().at(0).path, L"sfx/fallback");
}

// The element after an event is taken as its file list whatever it is, so a
// "file" element that is not the first child, or none at all, gives no files.
TEST_F(SoundDesignTest, PlainEventsTakeOnlyAFileElementRightAfterThem)
{
    write("design.xml", "<Sound_Design><Sounds><Default_Parameters path=\"p/\"/><Events>"
                        "<first><note/><file file1=\"x\"/></first><second/>"
                        "<third><file file1=\"a\" file2=\"b\"/></third></Events></Sounds></Sound_Design>");
    CSoundDesign design(L"design.xml", manager);
    EXPECT_TRUE(design.FindEvent(L"first")->GetInstances().empty());
    EXPECT_TRUE(design.FindEvent(L"second")->GetInstances().empty());
    EXPECT_EQ(design.FindEvent(L"third")->GetInstances().size(), 2u);
    EXPECT_EQ(design.FindEvent(L"missing"), nullptr);
}

TEST_F(SoundDesignTest, MissingFileIsSilentAndMalformedOneKeepsWhatCameBeforeWithALogLine)
{
    LogCapture log;
    EXPECT_TRUE(CSoundDesign(L"sfx/none.xml", manager).GetEvents().empty());
    EXPECT_TRUE(log.lines().empty());

    write("cut.xml", "<Sound_Design><Sounds><Events><kept><file file1=\"k\"/></kept><lost><file file1=\"l\"/>"
                     "</lost><<");
    CSoundDesign cut(L"cut.xml", manager);
    EXPECT_NE(cut.FindEvent(L"kept"), nullptr);
    EXPECT_TRUE(log.mentions("[CSoundDesign::CSoundDesign] !!! "));

    write("book.xml", "<?mso-application progid=\"Excel.Sheet\"?><Workbook><Worksheet");
    EXPECT_TRUE(CSoundDesign(L"book.xml", manager).GetEvents().empty());
}

// The master volume times the event's volume reaches every instance; a
// negative volume keeps the master volume.
TEST_F(SoundDesignTest, VolumeReachesSamplesAndStreams)
{
    copyFixture("sound_design_plain.xml", "design.xml");
    CSoundDesign design(L"design.xml", manager);
    design.SetVolume(60.0);
    EXPECT_EQ(manager.Sound(L"sfx/sound/sg/take_1")->GetVolume(), 30);
    EXPECT_EQ(manager.Music(L"sfx/sound/vo/intro")->GetVolume(), 60);
    design.SetVolume(-1.0);
    EXPECT_EQ(manager.Sound(L"sfx/sound/ui/click")->GetVolume(), 60);

    manager.Sound(L"sfx/sound/ui/click")->Play();
    manager.Music(L"sfx/sound/vo/intro")->Play(0.0f);
    design.StopAll();
    EXPECT_FALSE(manager.Sound(L"sfx/sound/ui/click")->IsPlaying());
    EXPECT_FALSE(manager.Music(L"sfx/sound/vo/intro")->IsPlaying());
}

// Once -1 plays a single voice that a second play leaves alone; other counts
// play every time (the engine overlaps that many voices). A dynamic event's
// pan follows the screen, a fixed one keeps its own.
TEST_F(SoundDesignTest, OnceRuleAndDynamicPan)
{
    struct Case {
        int once;
        bool dynamic;
        double pan;
        double screenPan;
        int plays; // of three calls
        int instancePan;
    } cases[] = {
        {-1, true, 1.0, 0.0, 1, 0},     {3, true, 1.0, 0.0, 3, 0},   {0, true, 1.0, -1.0, 3, -100},
        {0, true, 1.0, 1.0, 3, 100},    {0, true, 0.0, 1.0, 3, 0},   {0, false, 0.5, -1.0, 3, 50},
        {0, true, -0.5, 0.5, 3, -25},   {0, true, 1.0, 4.0, 3, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "once " << c.once << " dynamic " << c.dynamic << " pan " << c.pan
                                        << " at " << c.screenPan);
        FakeSoundManager own;
        SoundEventParameters parameters;
        parameters.once = c.once;
        parameters.dynamic = c.dynamic;
        parameters.pan = c.pan;
        CSoundEvent event(own, L"e", parameters);
        event.AddFile(L"f");
        for (int i = 0; i < 3; ++i)
            event.Play(c.screenPan);
        EXPECT_EQ(own.Sound(L"f")->plays, c.plays);
        EXPECT_EQ(own.Sound(L"f")->GetPan(), c.instancePan);
    }
}

TEST_F(SoundDesignTest, PlayChoosesAmongTheFilesUniformly)
{
    SeedRandom(7);
    CSoundEvent event(manager, L"e", SoundEventParameters());
    for (const wchar_t *file : {L"a", L"b", L"c"})
        event.AddFile(file);
    for (int i = 0; i < 3000; ++i)
        event.Play(0.0);
    for (const wchar_t *file : {L"a", L"b", L"c"})
        EXPECT_NEAR(manager.Sound(file)->plays, 1000, 100);
}
