/*
 * Drives a ProfilesManager against real files in a user folder and checks how it loads, changes
 * and saves the list of profiles. A test installs the three-profile fixture or writes its own list
 * text, builds a manager, and has it load the list before asking about profiles. It then compares
 * the state in memory with the files on disk and the log. Where a change must have reached the
 * disk, a second manager loads the same folder and has to show the same list. Small recording
 * doubles catch what a selection sends to the listener, the sound controller, the application and
 * the cursor hook.
 */
#include "framework/game/flow/ProfilesManager.h"

#include "engine/tests/LogCapture.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/game/flow/ApplyProfileSettings.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace QVGame;
using namespace profiletest;

namespace {

// Counts notifications, so a test can tell one from none or two. Tests hand its address to the
// manager and declare it first, so it outlives the manager that holds it.
struct CountingListener : IProfilesManagerListener {
    void OnSelectedProfileChanged() override { ++calls; }
    int calls = 0;
};

// What the profile's settings reached, in order.
struct SettingsLog {
    // One list shared by the sound, application and cursor doubles, which makes the order of calls
    // between them visible and not just the order within each.
    std::vector<std::string> calls;
};

// The double volumes are cut to int before they are logged, because std::to_string on a double
// would give "80.000000" where the expected text is "sound 80".
struct RecordingSound : QVCommon::CSoundControllerBase {
    explicit RecordingSound(SettingsLog &log) : log(log) {}
    void SetMusicVolume(int volume) override { log.calls.push_back("music " + std::to_string(volume)); }
    void SetSoundVolume(double volume) override { log.calls.push_back("sound " + std::to_string(int(volume))); }
    void SetAmbientVolume(double volume) override { log.calls.push_back("ambient " + std::to_string(int(volume))); }
    SettingsLog &log;
};

// Shares the log with RecordingSound. SettingsTargets only constructs this object; unlike the
// sound controller and the cursor hook, it is not assigned to anything here.
struct RecordingApp : QVCommon::QvAppBaseDidor {
    explicit RecordingApp(SettingsLog &log) : log(log) {}
    void SetBrightness(int value) override { log.calls.push_back("brightness " + std::to_string(value)); }
    void SetSoftwareCursor(bool on) override { log.calls.push_back(on ? "software cursor" : "system cursor"); }
    SettingsLog &log;
};

// The application, the sound controller and the game cursor, recording what
// the selected profile's settings do, for the life of the object.
class SettingsTargets {
public:
    SettingsTargets() : m_sound(log), m_app(log)
    {
        // A plain pointer to a member, valid only while this object lives, so the targets must be
        // declared before the manager that uses them.
        QVCommon::g_soundController = &m_sound;
        // The lambda captures this, so the object must stay where it was built until the
        // destructor takes the hook out again.
        SetGameCursorProfileHook([this](bool custom) { log.calls.push_back(custom ? "game cursor custom" : "game cursor system"); });
    }
    ~SettingsTargets()
    {
        // The global and the hook outlast the object. Without this reset a later test that selects
        // a profile would call into a destroyed log.
        QVCommon::g_soundController = nullptr;
        SetGameCursorProfileHook(nullptr);
    }

    // Declared before the two doubles because members are built in order of declaration: both take
    // a reference to the log, and it is destroyed after them.
    SettingsLog log;

private:
    RecordingSound m_sound;
    RecordingApp m_app;
};

class ProfilesManagerTest : public UserFolderTest {};

} // namespace

TEST_F(ProfilesManagerTest, ReadsEveryFieldOfTheFixture)
{
    // The values expected below are those of the fixture files, so a change to the fixture has to
    // be repeated here.
    InstallFixture();
    ProfilesManager profiles = MakeManager();
    profiles.LoadProfiles();
    // An assertion and not an expectation, since the lines below index entries 0 to 2 and would
    // read past the end of a shorter list.
    ASSERT_EQ(Names(profiles), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(profiles.GetSelectedIndex(), 1);
    EXPECT_FALSE(profiles.IsFullscreen());
    EXPECT_EQ(profiles.GetStoredVersionNumber(), 3);

    const ProfileInfo &ann = profiles.GetProfiles()[0];
    // Ann has no save file yet, and an empty name stands for that. Bob and Cid hold profile_0.xml
    // and profile_1.xml, so the number in a save name is not the index of its profile.
    EXPECT_EQ(ann.FileName, L"");
    EXPECT_TRUE(ann.CustomCursors);
    EXPECT_EQ(ann.Gamma, 50);
    const ProfileInfo &bob = profiles.GetProfiles()[1];
    EXPECT_EQ(bob.FileName, L"profile_0.xml");
    // Comparing the six numbers as one vector prints them all together when one differs.
    EXPECT_EQ(std::vector<int>({bob.Music, bob.Sound, bob.Ambient, bob.Gamma, bob.Time, bob.Completed}),
              std::vector<int>({70, 60, 40, 55, 3725000, kChapterSE}));
    EXPECT_FALSE(bob.CustomCursors);
    EXPECT_TRUE(bob.Extras);
    EXPECT_TRUE(bob.Started);
    // The getters without an index answer for the selected profile, here Bob at index 1. A key he
    // lacks reads as 0 and not as an error.
    EXPECT_EQ(profiles.GetExtraValue(L"SEX"), 2);
    EXPECT_EQ(profiles.GetExtraValue(L"missing"), 0);
    EXPECT_EQ(profiles.GetMusic(), 70);
    EXPECT_EQ(profiles.GetProfiles()[2].FileName, L"profile_1.xml");
}

// Keys a profile entry may lack, stored names with a folder part or of a
// file this list never writes, and selections out of range.
TEST_F(ProfilesManagerTest, LoadingFillsGapsAndRefusesForeignNames)
{
    // Builds a list in the attribute form, where each profile is an element with its values as
    // attributes; SaveProfiles writes nested Container and Int elements instead. A leading "$" in
    // a value is not part of it: Name="$A" loads as "A".
    auto list = [](const std::string &root, const std::string &profiles) {
        return "<!-- QVL_XML_DATA_V2 --><List " + root + ">" + profiles + "</List>";
    };
    struct {
        const char *what;
        std::string text;
        std::vector<std::string> names;
        int selected;
        // May be left empty for rows where names and selection say enough; the loop tests it
        // before the call, as calling an empty std::function throws.
        std::function<void(const ProfilesManager &)> check;
    } const cases[] = {
        {"absent keys take their defaults", list("", "<Profile_0 Name=\"$A\"/>"), {"A"}, 0,
         [](const ProfilesManager &p) {
             const ProfileInfo &a = p.GetProfiles()[0];
             // Gamma is the one number whose default is not 0: a missing key gives 50, the middle
             // of its range.
             EXPECT_EQ(std::vector<int>({a.Music, a.Sound, a.Ambient, a.Gamma, a.Time, a.Completed}),
                       std::vector<int>({0, 0, 0, 50, 0, 0}));
             EXPECT_FALSE(a.CustomCursors);
             EXPECT_FALSE(p.IsFullscreen());
         }},
        {"flags are true only for 1", list("Fullscreen=\"1\"", "<Profile_0 CustomCursors=\"2\" Extras=\"1\"/>"), {""},
         0,
         [](const ProfilesManager &p) {
             // The stored "2" is not 1, so it reads as false although it is not zero.
             EXPECT_FALSE(p.GetProfiles()[0].CustomCursors);
             EXPECT_TRUE(p.GetProfiles()[0].Extras);
             EXPECT_TRUE(p.IsFullscreen());
         }},
        {"save names", list("", "<Profile_0 FileName=\"C:\\\\Games\\\\old\\\\Profile_7.XML\"/>"
                                 "<Profile_1 FileName=\"../../profile_3.xml\"/><Profile_2 FileName=\"$notes.txt\"/>"
                                 "<Profile_3 FileName=\"$profile_100.xml\"/><Profile_4 FileName=\"$profile_07.xml\"/>"),
         {"", "", "", "", ""}, 0,
         [](const ProfilesManager &p) {
             std::vector<std::wstring> files;
             for (const ProfileInfo &profile : p.GetProfiles())
                 files.push_back(profile.FileName);
             // The folder part is dropped and the case lowered, so "Profile_7.XML" under a Windows
             // path becomes profile_7.xml. A name of another pattern, a number of three digits
             // (100) and a leading zero (07) are refused, and the profile stays with an empty
             // name.
             EXPECT_EQ(files, (std::vector<std::wstring>{L"profile_7.xml", L"profile_3.xml", L"", L"", L""}));
         }},
        // The options' sliders go from 0 to 100; a play time never runs backwards.
        {"settings out of range are held to it",
         list("", "<Profile_0 Music=\"2147483647\" Sound=\"-5\" Ambient=\"101\" Gamma=\"-2147483648\" "
                  "Time=\"-1\"/>"),
         {""}, 0,
         [](const ProfilesManager &p) {
             const ProfileInfo &a = p.GetProfiles()[0];
             // The largest int and 101 both end at 100; -5 and the smallest int end at 0, and so
             // does the time of -1.
             EXPECT_EQ(std::vector<int>({a.Music, a.Sound, a.Ambient, a.Gamma, a.Time}),
                       std::vector<int>({100, 0, 100, 0, 0}));
         }},
        {"no selection takes the first", list("SelectedProfile=\"-1\"", "<Profile_0/><Profile_1/>"), {"", ""}, 0, {}},
        {"a selection past the end takes the first", list("SelectedProfile=\"7\"", "<Profile_0/><Profile_1/>"),
         {"", ""}, 0, {}},
        {"an empty list selects nothing", list("SelectedProfile=\"1\"", ""), {}, -1, {}},
        {"entries stop at the first gap", list("SelectedProfile=\"1\"", "<Profile_0/><Profile_1/><Profile_3/>"),
         {"", ""}, 1, {}},
        {"at most the profile limit",
         list("", "<Profile_0/><Profile_1/><Profile_2/><Profile_3/><Profile_4/><Profile_5/>"), {"", "", "", "", ""},
         0, {}},
    };
    for (const auto &c : cases) {
        Write("profiles.xml", c.text);
        // A limit of 5 lets the five save-name entries through whole and cuts the six entries of
        // the last row to five.
        ProfilesManager profiles = MakeManager(nullptr, 5);
        profiles.LoadProfiles();
        EXPECT_EQ(Names(profiles), c.names) << c.what;
        // With two entries, a stored -1 and a stored 7 both become 0. Only a list without entries
        // gives -1, so a loaded list that has profiles has a valid selection.
        EXPECT_EQ(profiles.GetSelectedIndex(), c.selected) << c.what;
        if (c.check)
            c.check(profiles);
    }
}

TEST_F(ProfilesManagerTest, WritesTheVersionOneFormTheSameEveryTime)
{
    InstallFixture();
    ProfilesManager profiles = MakeManager();
    profiles.LoadProfiles();
    // Set before the first save so that both saves carry it and the reread below can show it was
    // stored.
    profiles.SetEditionCode(2);
    ASSERT_TRUE(profiles.SaveProfiles());
    const std::string first = Read("profiles.xml");
    ASSERT_TRUE(profiles.SaveProfiles());
    // Equal bytes mean the output holds nothing that varies between saves, such as a time or a
    // counter. The CRC depends on that: the same profiles give the same number.
    EXPECT_EQ(Read("profiles.xml"), first);

    EXPECT_NE(first.find("<Container Name=\"List\">"), std::string::npos) << first;
    EXPECT_NE(first.find("<Int Name=\"Version\" Value=\"2\"/>"), std::string::npos);
    EXPECT_NE(first.find("<Container Name=\"Profile_2\">"), std::string::npos);
    // Only Bob has named values.
    EXPECT_EQ(first.find("Name=\"Extra\""), first.rfind("Name=\"Extra\""));
    EXPECT_FALSE(Exists("profiles.xml.prev")) << "previous copies go once the CRC files are written";

    // A fresh manager knows only what is on disk, so these checks cover the writer and the reader
    // together.
    ProfilesManager again = MakeManager();
    again.LoadProfiles();
    ASSERT_EQ(again.GetProfilesCount(), 3);
    EXPECT_EQ(again.GetProfiles()[1].Extra, (std::map<std::wstring, int>{{L"SEX", 2}}));
    EXPECT_EQ(again.GetProfiles()[1].Time, 3725000);
    EXPECT_EQ(again.GetEditionCode(), 2);
    EXPECT_EQ(again.GetSelectedIndex(), 1);

    // The CRC files describe what was written.
    EXPECT_EQ(Read("crc1.dat"), std::to_string(Crc(first)));
    // crc2.dat holds the CRC of the list and then one number per save, in the order of the
    // profiles. Ann has no save and adds no number, so three profiles give three numbers: the
    // list, Bob's and Cid's.
    EXPECT_EQ(Read("crc2.dat"), std::to_string(Crc(first)) + "," + std::to_string(Crc(Read("profile_0.xml"))) +
                                    "," + std::to_string(Crc(Read("profile_1.xml"))));
}

TEST_F(ProfilesManagerTest, SelectAddAndDelete)
{
    struct {
        const char *what;
        std::function<void(ProfilesManager &)> change;
        std::vector<std::string> names;
        int selected;
        // Adding, selecting another profile and deleting a single one each notify once, even when
        // the selected index stays 1. Refused calls notify nobody, and neither do deleting several
        // or all.
        int listenerCalls;
        std::vector<std::string> saves; // the save files left, in name order
        // The fixture fills a limit of 3 exactly, so an add is refused with -1 unless the row
        // raises the limit, as the "add" row does with 4.
        int limit = 3;
    } const cases[] = {
        {"select the selected one", [](ProfilesManager &p) { EXPECT_FALSE(p.SelectProfile(1)); },
         {"Ann", "Bob", "Cid"}, 1, 0, {"profile_0.xml", "profile_1.xml"}},
        {"select out of range",
         [](ProfilesManager &p) {
             // Just below and just above the valid indices 0 to 2.
             EXPECT_FALSE(p.SelectProfile(-1));
             EXPECT_FALSE(p.SelectProfile(3));
         },
         {"Ann", "Bob", "Cid"}, 1, 0, {"profile_0.xml", "profile_1.xml"}},
        {"select another", [](ProfilesManager &p) { EXPECT_TRUE(p.SelectProfile(2)); }, {"Ann", "Bob", "Cid"}, 2, 1,
         {"profile_0.xml", "profile_1.xml"}},
        {"add", [](ProfilesManager &p) { EXPECT_EQ(p.AddProfile(L"bob"), 3); }, {"Ann", "Bob", "Cid", "bob"}, 3, 1,
         {"profile_0.xml", "profile_1.xml"}, 4},
        {"add beyond the limit", [](ProfilesManager &p) { EXPECT_EQ(p.AddProfile(L"Dan"), -1); },
         {"Ann", "Bob", "Cid"}, 1, 0, {"profile_0.xml", "profile_1.xml"}},
        {"delete the selected one", [](ProfilesManager &p) { p.DeleteProfile(1); }, {"Ann", "Cid"}, 1, 1,
         {"profile_1.xml"}},
        {"delete the last one", [](ProfilesManager &p) { p.DeleteProfile(2); }, {"Ann", "Bob"}, 1, 1,
         {"profile_0.xml"}},
        {"delete out of range", [](ProfilesManager &p) { p.DeleteProfile(3); }, {"Ann", "Bob", "Cid"}, 1, 0,
         {"profile_0.xml", "profile_1.xml"}},
        {"delete several in any order", [](ProfilesManager &p) { p.DeleteProfiles({2, 0, 2, 9}); }, {"Bob"}, 0, 0,
         {"profile_0.xml"}},
        {"delete all", [](ProfilesManager &p) { p.DeleteAllProfiles(); }, {}, -1, 0, {}},
    };
    for (const auto &c : cases) {
        // The test framework has already run SetUp once for the test. It runs again for each row
        // because the expected file lists allow nothing left over from the row before.
        SetUp();
        InstallFixture();
        // A save that no entry points to. Deleting single profiles must leave it alone, which
        // shows that deletion goes by the names in the list and not by a pattern.
        Write("profile_7.xml", "a save no profile names");
        CountingListener listener;
        ProfilesManager profiles = MakeManager(&listener, c.limit);
        profiles.LoadProfiles();
        // Deleting Bob at index 1 moves Cid up into his place, so the selection stays 1. Deleting
        // {2, 0, 2, 9} ignores the repeat and the index past the end, and Bob, still selected,
        // moves from 1 to 0.
        c.change(profiles);

        EXPECT_EQ(Names(profiles), c.names) << c.what;
        EXPECT_EQ(profiles.GetSelectedIndex(), c.selected) << c.what;
        EXPECT_EQ(listener.calls, c.listenerCalls) << c.what;
        // The list on disk is the list in memory, and no previous copy is left behind.
        ProfilesManager reread = MakeManager(nullptr, 4);
        // Its limit of 4 covers the longest list a row leaves, the four names after "add"; a
        // smaller one would cut that list on loading.
        reread.LoadProfiles();
        EXPECT_EQ(Names(reread), c.names) << c.what;
        EXPECT_EQ(reread.GetSelectedIndex(), c.selected) << c.what;
        // rfind with position 0 matches only at the start of the name. The stray save is left out
        // here and checked separately below.
        std::vector<std::string> saves;
        for (const std::string &name : FilesIn(UserFolder()))
            if (name.rfind("profile_", 0) == 0 && name != "profile_7.xml")
                saves.push_back(name);
        EXPECT_EQ(saves, c.saves) << c.what;
        EXPECT_EQ(Exists("profile_7.xml"), c.names.size() > 0) << c.what << ": only erasing all takes every name";
        // Called after loading, with the saves included: each change has to leave CRC files that
        // match the new list and the remaining saves.
        EXPECT_TRUE(reread.ValidateCrc(0, true)) << c.what;
    }
}

TEST_F(ProfilesManagerTest, DeletingOnlyProfileIsRefused)
{
    CountingListener listener;
    ProfilesManager profiles = MakeManager(&listener);
    // The folder has no fixture here, so loading gives an empty list and the first profile gets
    // index 0.
    profiles.LoadProfiles();
    ASSERT_EQ(profiles.AddProfile(L"Solo"), 0);
    profiles.DeleteProfile(0);
    EXPECT_EQ(Names(profiles), std::vector<std::string>{"Solo"});
    // The one call comes from adding Solo. The refused deletion adds none; DeleteAllProfiles is
    // the way to an empty list.
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(ProfilesManagerTest, FindProfileIgnoresLetterCase)
{
    InstallFixture();
    ProfilesManager profiles = MakeManager();
    profiles.LoadProfiles();
    EXPECT_EQ(profiles.FindProfile(L"BOB"), 1);
    EXPECT_EQ(profiles.FindProfile(L"cid"), 2);
    // The whole name must match; a beginning such as "Bo" finds nothing.
    EXPECT_EQ(profiles.FindProfile(L"Bo"), -1);
}

TEST_F(ProfilesManagerTest, SaveFileNamesAreHandedOutOnce)
{
    InstallFixture();
    ProfilesManager profiles = MakeManager();
    EXPECT_EQ(profiles.GetSelectedSaveFile(), L"") << "no selection before loading";
    profiles.LoadProfiles();
    const std::wstring folder = QVCommon::GetUserDataPath();
    EXPECT_EQ(profiles.GetSelectedSaveFile(), folder + L"profile_0.xml");

    // Ann and a new profile have no save yet: each gets its own free name,
    // although neither file exists until the game saves.
    ASSERT_EQ(profiles.AddProfile(L"Dan"), 3);
    // Adding Dan selected him. The numbers 0 and 1 are taken, so he gets the lowest free one, 2.
    EXPECT_EQ(profiles.GetSelectedSaveFile(), folder + L"profile_2.xml");
    ASSERT_TRUE(profiles.SelectProfile(0));
    // Ann gets 3 and not 2, although profile_2.xml is not on disk: the manager also counts names
    // its list has already handed out.
    EXPECT_EQ(profiles.GetSelectedSaveFile(), folder + L"profile_3.xml");
    // The static function has no list to look at and goes by the files alone, so it still offers
    // 2. Code that needs a name for a profile should ask the manager.
    EXPECT_EQ(ProfilesManager::FindFreeProfileFileName(), L"profile_2.xml");

    // A name is written with the next list (here when Ann was selected).
    ProfilesManager reread = MakeManager();
    reread.LoadProfiles();
    EXPECT_EQ(reread.GetProfiles()[3].FileName, L"profile_2.xml");
    // Ann's name was handed out after the selection had saved the list, so it is still in memory
    // only.
    EXPECT_EQ(reread.GetProfiles()[0].FileName, L"");

    // With every name taken no save is possible, and that is said.
    for (int n = 0; n < 100; ++n)
        if (!Exists("profile_" + std::to_string(n) + ".xml"))
            Write("profile_" + std::to_string(n) + ".xml", "x");
    // Names run from profile_0.xml to profile_99.xml; with all hundred present the answer is an
    // empty string.
    EXPECT_EQ(ProfilesManager::FindFreeProfileFileName(), L"");
    ASSERT_EQ(reread.AddProfile(L"Eve"), 4);
    // Starts after the add, so the line can only come from the call below.
    LogCapture log;
    EXPECT_EQ(reread.GetSelectedSaveFile(), L"");
    EXPECT_TRUE(log.mentions("[ProfilesManager::GetSelectedSaveFile] Every save file name is taken")) << log.text();
}

TEST_F(ProfilesManagerTest, SelectingAppliesTheProfileSettings)
{
    InstallFixture();
    // Set up before loading, and the first comparison expects just one round of calls: loading a
    // list applies no settings, selecting does.
    SettingsTargets targets;
    ProfilesManager profiles = MakeManager();
    profiles.LoadProfiles();
    ASSERT_TRUE(profiles.SelectProfile(2));
    // The values are Cid's. The order is part of the check: sound first, then brightness, then the
    // two cursor calls, both driven by the one custom cursor flag.
    EXPECT_EQ(targets.log.calls, (std::vector<std::string>{"music 20", "sound 80", "ambient 30", "brightness 45",
                                                            "software cursor", "game cursor custom"}));

    // Deleting the selected profile applies the one that takes its place.
    targets.log.calls.clear();
    // Cid was last, so the selection falls back to Bob at index 1, whose flag is off and turns
    // both cursors to the system one.
    profiles.DeleteProfile(2);
    EXPECT_EQ(targets.log.calls, (std::vector<std::string>{"music 70", "sound 60", "ambient 40", "brightness 55",
                                                            "system cursor", "game cursor system"}));

    // Without a selection nothing is touched.
    targets.log.calls.clear();
    // This manager has not loaded anything, so it has no selected profile.
    ProfilesManager empty = MakeManager();
    ApplyProfileSettings(empty);
    EXPECT_TRUE(targets.log.calls.empty());
}

// A list the CRC files vouch for, with entries no game writes (a name of
// invalid UTF-8 hundreds of kilobytes long, a save file climbing out of the
// folder onto another profile's save): those entries alone go aside, the
// list as it was is kept in "damaged/", and the other profiles stay
// playable with their saves.
TEST_F(ProfilesManagerTest, AFaultyEntryIsSetAsideAloneWithACopyOfTheList)
{
    InstallFixture();
    std::string list = Read("profiles.xml");
    // The search texts include the quotes and the attribute, so they match a whole value. Each is
    // asserted to exist before the replace, which would throw on a position of npos.
    const std::string ann = "Value=\"Ann\"", cid = "Value=\"profile_1.xml\"";
    ASSERT_NE(list.find(ann), std::string::npos);
    std::string invalid;
    // 150000 rounds of two bytes give 300000. The byte FF cannot occur in UTF-8, and C3 opens a
    // two-byte sequence that the following FF or quote breaks.
    for (int i = 0; i < 150000; ++i)
        invalid += "\xFF\xC3";
    list.replace(list.find(ann), ann.size(), "Value=\"" + invalid + "\"");
    ASSERT_NE(list.find(cid), std::string::npos);
    list.replace(list.find(cid), cid.size(), "Value=\"../profile_0.xml\"");
    // The list must be on disk before the CRC files are made to match, or the check after loading
    // would fail for another reason than the one tested.
    Write("profiles.xml", list);
    // As the game reckons them: Cid's save read where its name points.
    WriteMatchingCrcFiles({"profile_0.xml", "profile_0.xml"});
    const std::string save0 = Read("profile_0.xml"), save1 = Read("profile_1.xml");

    LogCapture log;
    ProfilesManager profiles = MakeManager();
    profiles.LoadProfiles();
    EXPECT_EQ(Names(profiles), std::vector<std::string>{"Bob"});
    // Bob was selected at index 1; with Ann's entry gone he is at 0 and the selection follows him.
    EXPECT_EQ(profiles.GetSelectedIndex(), 0);
    EXPECT_EQ(profiles.GetProfiles()[0].FileName, L"profile_0.xml");
    // Loading has to rewrite the CRC files for the shortened list, as the old ones described three
    // entries.
    EXPECT_TRUE(profiles.ValidateCrc(0, true));
    EXPECT_TRUE(profiles.TakeSetAsideNotice());
    EXPECT_EQ(Read("profile_0.xml"), save0);
    EXPECT_EQ(Read("profile_1.xml"), save1);
    const std::vector<fs::path> damaged = SetAsideFolders("damaged");
    ASSERT_EQ(damaged.size(), 1u);
    // The saves are not in the folder: Cid's entry pointed at Bob's file, and moving that would
    // have cost Bob his progress.
    EXPECT_EQ(FilesIn(damaged[0]), (std::vector<std::string>{"crc1.dat", "crc2.dat", "profiles.xml"}));
    EXPECT_EQ(testsupport::readFile(damaged[0] / "profiles.xml"), list);
    const std::string folder = damaged[0].string();
    // The numbers 2 and 0 are positions in the list as it was read, not in the one that is left.
    EXPECT_TRUE(log.contains("[ProfilesManager::LoadProfiles] !!! Profile 2 has a save file outside the user folder; "
                             "the list and the entry's files are kept in " + folder + ", the other profiles stay."))
        << log.text();
    // The cut to 2000 characters keeps a failure report readable.
    EXPECT_TRUE(log.contains("[ProfilesManager::LoadProfiles] !!! Profile 0 has a name longer than any player types; "
                             "the list and the entry's files are kept in " + folder + ", the other profiles stay."))
        << log.text().substr(0, 2000);
}

// A list that cannot be read goes aside with its previous copy, which the
// write of the empty list would otherwise drop.
TEST_F(ProfilesManagerTest, AnUnreadableListGoesAsideWithItsPreviousCopy)
{
    InstallFixture();
    const std::string previous = Read("profiles.xml");
    Write("profiles.xml.prev", previous);
    // Cut off in the middle of an attribute, so the parser cannot reach the end of the first
    // entry.
    Write("profiles.xml", "<Container Name=\"List\"><Int Name=");
    ProfilesManager profiles = MakeManager();
    profiles.LoadProfiles();
    EXPECT_TRUE(profiles.GetProfiles().empty());
    const std::vector<fs::path> damaged = SetAsideFolders("damaged");
    ASSERT_EQ(damaged.size(), 1u);
    // Both files land in one folder with their bytes unchanged, so the intact previous copy can
    // still be found beside the broken list.
    EXPECT_EQ(testsupport::readFile(damaged[0] / "profiles.xml.prev"), previous);
    EXPECT_EQ(testsupport::readFile(damaged[0] / "profiles.xml"), "<Container Name=\"List\"><Int Name=");
}
