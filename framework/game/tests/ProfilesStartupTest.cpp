// The start-up checks of the profile files, one row per state of the user
// folder: the order is the controller's (crc1 alone on the empty list, the
// list, crc1 and crc2 with the saves, then the version window).
#include "framework/game/flow/ProfilesManager.h"

#include "engine/tests/LogCapture.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/stat.h>

using namespace QVGame;
using namespace profiletest;

namespace {

// These texts are compared with whole log lines, character for character, so a change of wording
// in the manager has to be made here too.
const std::string kNoCrcFile = "[ProfilesManager::ValidateCrc] CRC file doesn't exists. Erasing profiles.";
const std::string kListInvalid =
    "[ProfilesManager::ValidateCrc] CRC for file with list of profiles is invalid. Erasing profiles.";
const std::string kSavesInvalid = "[ProfilesManager::ValidateCrc] CRC for profiles is invalid. Erasing profiles.";
// Only the beginning of a line: the rows add the index of the profile and a full stop, as in "2.".
const std::string kProfileInvalid = "[ProfilesManager::ValidateCrc] CRC for profile is invalid. Erasing profile ";
const std::string kOk = "[ProfilesManager::ValidateProfiles] Profiles are ok.";
const std::string kInvalid = "[ProfilesManager::ValidateProfiles] Profiles are invalid.";

// In name order, because the rows compare it with directory listings.
const std::vector<std::string> kAllFiles = {"crc1.dat", "crc2.dat", "profile_0.xml", "profile_1.xml", "profiles.xml"};
const std::vector<std::string> kSaves = {"profile_0.xml", "profile_1.xml"};

// Replaces the first match and leaves the CRC files alone, so the next check sees a mismatch. The
// assertion ends only this function; the test itself runs on.
void ChangeOneByte(const std::string &name, const std::string &from, const std::string &to)
{
    std::string bytes = Read(name);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << name;
    bytes.replace(at, from.size(), to);
    Write(name, bytes);
}

// Expects the fixture's version 3 in the list. The CRC files are made to match afterwards, so that
// only the version check can object.
void StoreVersionNumber(const std::string &number)
{
    ChangeOneByte("profiles.xml", "\"VersionNumber\" Value=\"3\"", "\"VersionNumber\" Value=\"" + number + "\"");
    WriteMatchingCrcFiles(kSaves);
}

// Taken before the manager runs, it is what set-aside and untouched files are later compared with.
std::map<std::string, std::string> Snapshot()
{
    std::map<std::string, std::string> files;
    for (const std::string &name : FilesIn(UserFolder()))
        files[name] = Read(name);
    return files;
}

// The lines of the checks themselves, in order.
std::vector<std::string> CheckLines(const LogCapture &log)
{
    // Keeps lines that begin with one of the two prefixes. Messages from loading are dropped here,
    // and rows that care about them search the log in their own check.
    std::vector<std::string> lines;
    for (const std::string &line : log.lines())
        if (line.rfind("[ProfilesManager::ValidateCrc] CRC", 0) == 0 ||
            line.rfind("[ProfilesManager::ValidateProfiles]", 0) == 0)
            lines.push_back(line);
    return lines;
}

class ProfilesStartup : public UserFolderTest {};

} // namespace

TEST_F(ProfilesStartup, ChecksEachStateOfTheUserFolder)
{
    // A row prepares the folder, and the loop then runs the same start-up sequence for each one.
    // The expected values describe the state after the whole sequence, not after the step that
    // found the damage.
    struct Row {
        const char *what;
        std::function<void()> prepare;
        std::vector<std::string> names;
        int selected;
        std::vector<std::string> lines;     // the checks' own lines
        std::vector<std::string> setAside;  // files in "damaged/<date-time>/"
        std::vector<std::string> untouched; // files still in place as they were
        std::function<void(ProfilesManager &, const LogCapture &)> check;
        // Left at the manager's default except in the row about the limit, which sets 2 against
        // the fixture's three profiles.
        int maxProfiles = ProfilesManager::kDefaultMaxProfilesCount;
    };
    const std::vector<std::string> all = {"Ann", "Bob", "Cid"};
    const Row rows[] = {
        {"first start", [] {}, {}, -1, {kNoCrcFile, kOk}, {}, {},
         [](ProfilesManager &, const LogCapture &) {
             // Without saves crc2.dat holds only the number for the list, so both files have the
             // same content.
             const std::string list = std::to_string(Crc(Read("profiles.xml")));
             EXPECT_EQ(Read("crc1.dat"), list);
             EXPECT_EQ(Read("crc2.dat"), list);
         }},
        {"untouched", InstallFixture, all, 1, {kOk}, {}, kAllFiles, {}},
        {"a save changed after a profile without one",
         [] {
             InstallFixture();
             // Ann has no number in crc2.dat, so the third number there belongs to the profile at
             // index 2, and the log must name 2. Counting saves instead of profiles would blame
             // Bob.
             ChangeOneByte("profile_1.xml", "60000", "60001");
         },
         {"Ann", "Bob"}, 1, {kProfileInvalid + "2.", kOk}, {"crc1.dat", "crc2.dat", "profile_1.xml", "profiles.xml"},
         {"profile_0.xml"}, {}},
        {"the first save changed",
         [] {
             InstallFixture();
             // profile_0.xml belongs to Bob at index 1. Once he is gone Cid moves to index 1, so
             // the selection keeps its number but means another profile.
             ChangeOneByte("profile_0.xml", "kept", "kepT");
         },
         {"Ann", "Cid"}, 1, {kProfileInvalid + "1.", kOk}, {"crc1.dat", "crc2.dat", "profile_0.xml", "profiles.xml"},
         {"profile_1.xml"}, {}},
        {"the list changed",
         [] {
             InstallFixture();
             // A changed list can no longer say which save belongs to whom, so all profiles go,
             // together with intact saves.
             ChangeOneByte("profiles.xml", "Ann", "Anx");
         },
         {}, -1, {kListInvalid, kOk}, kAllFiles, {}, {}},
        {"a CRC file missing",
         [] {
             InstallFixture();
             // One missing CRC file counts as much as a wrong one here: the profiles go aside,
             // with the one that is left.
             fs::remove(UserFolder() / "crc2.dat");
         },
         {}, -1, {kNoCrcFile, kOk}, {"crc1.dat", "profile_0.xml", "profile_1.xml", "profiles.xml"}, {}, {}},
        {"one entry too many",
         [] {
             InstallFixture();
             // The fixture gives three numbers, the list and two saves. A fourth fits no profile,
             // so the saves as a whole are judged invalid and not a single entry.
             Write("crc2.dat", Read("crc2.dat") + ",5");
         },
         {}, -1, {kSavesInvalid, kOk}, kAllFiles, {}, {}},
        {"crc1 not a number",
         [] {
             InstallFixture();
             // The digits before the x must not be accepted as a number by themselves.
             Write("crc1.dat", "18626x1204");
         },
         {}, -1, {kListInvalid, kOk}, kAllFiles, {}, {}},
        {"a version above the window",
         [] {
             InstallFixture();
             // The accepted versions are 2 and 3, so 4 is the first above and 1 the first below.
             // The CRC checks pass in both rows and log nothing, which leaves one line.
             StoreVersionNumber("4");
         },
         {}, -1, {kInvalid}, kAllFiles, {}, {}},
        {"a version below the window",
         [] {
             InstallFixture();
             StoreVersionNumber("1");
         },
         {}, -1, {kInvalid}, kAllFiles, {}, {}},
        {"the oldest valid version",
         [] {
             InstallFixture();
             StoreVersionNumber("2");
         },
         all, 1, {kOk}, {}, kSaves,
         [](ProfilesManager &profiles, const LogCapture &) {
             // The stored 2 has been replaced by the current version by the end of the sequence,
             // while the saves keep their bytes.
             EXPECT_EQ(profiles.GetStoredVersionNumber(), kVersionNumber);
         }},
        {"a list that is no save tree",
         [] {
             InstallFixture();
             Write("profiles.xml", "<Container Name=\"List\">");
             // The CRC files vouch for the broken text, so the first check passes and the fault
             // shows only when the list is loaded. The last check then sees the new empty list and
             // logs that it is ok.
             WriteMatchingCrcFiles(kSaves);
         },
         {}, -1, {kOk}, {"crc1.dat", "crc2.dat", "profiles.xml"}, kSaves,
         [](ProfilesManager &, const LogCapture &log) {
             EXPECT_TRUE(log.mentions("[ProfilesManager::LoadProfiles] The list of profiles cannot be read")) << log.text();
         }},
        // An overlong form of NUL in a name is no end of the document.
        {"a name with an overlong NUL",
         [] {
             InstallFixture();
             // C0 80 is no valid UTF-8, and each of the two bytes is read as one replacement
             // character. The file itself is not rewritten, as the row lists it as untouched.
             ChangeOneByte("profiles.xml", "Ann", "A\xC0\x80n");
             WriteMatchingCrcFiles(kSaves);
         },
         {"A\uFFFD\uFFFDn", "Bob", "Cid"}, 1, {kOk}, {}, kAllFiles, {}},
        // A CRC file too long to be one is its own damage, not the profiles'.
        {"a CRC file over the size limit",
         [] {
             InstallFixture();
             // 70000 digits in crc2.dat alone. The file goes aside and is written anew, and
             // crc1.dat stays as it was.
             Write("crc2.dat", std::string(70000, '7'));
         },
         all, 1, {kOk}, {"crc2.dat"}, {"crc1.dat", "profile_0.xml", "profile_1.xml", "profiles.xml"}, {}},
        // The extra profiles go aside with their saves; the rest is rewritten.
        {"more profiles than the limit", InstallFixture, {"Ann", "Bob"}, 1, {kOk}, {"profile_1.xml", "profiles.xml"},
         {"profile_0.xml"},
         [](ProfilesManager &, const LogCapture &log) {
             EXPECT_TRUE(log.mentions("The list holds more than 2 profiles")) << log.text();
             // Cid is the third of three with a limit of 2, so his save has to leave its place as
             // well as be copied.
             EXPECT_FALSE(Exists("profile_1.xml"));
         },
         2},
        // A FIFO in a file's place reads as unreadable instead of blocking.
        {"a FIFO for the list",
         [] {
             InstallFixture();
             fs::remove(UserFolder() / "profiles.xml");
             // Opening a FIFO for reading normally waits for a writer, so a plain open would hang
             // the start. The FIFO is not expected among the files set aside; the regular ones
             // are.
             ASSERT_EQ(mkfifo((UserFolder() / "profiles.xml").c_str(), 0600), 0);
         },
         {}, -1, {kListInvalid, kOk}, {"crc1.dat", "crc2.dat", "profile_0.xml", "profile_1.xml"}, {}, {}},
        {"a FIFO for a save",
         [] {
             InstallFixture();
             fs::remove(UserFolder() / "profile_0.xml");
             // An unreadable save is treated as damage to the saves as a whole, so no profile
             // stays, unlike a save whose bytes merely changed.
             ASSERT_EQ(mkfifo((UserFolder() / "profile_0.xml").c_str(), 0600), 0);
         },
         {}, -1, {kSavesInvalid, kOk}, {"crc1.dat", "crc2.dat", "profile_1.xml", "profiles.xml"}, {}, {}},
    };

    for (const Row &row : rows) {
        // Run again for each row, since the checks below count the set-aside folders and expect at
        // most one.
        SetUp();
        row.prepare();
        const std::map<std::string, std::string> before = Snapshot();
        // Started before the manager is built, so that it catches everything from the constructor
        // on.
        LogCapture log;
        ProfilesManager profiles = MakeManager(nullptr, row.maxProfiles);
        // With false the check covers the list alone, which is possible before loading. With true
        // it also covers the saves, whose names come from the loaded list, so it has to follow
        // LoadProfiles.
        const bool listOk = profiles.ValidateCrc(0, false);
        profiles.LoadProfiles();
        const bool savesOk = profiles.ValidateCrc(0, true);
        // Each result is kept in a variable so that all steps run even when an early one fails, as
        // the rows expect lines from later steps after a failure.
        const bool valid = profiles.ValidateProfiles();

        EXPECT_EQ(Names(profiles), row.names) << row.what;
        EXPECT_EQ(profiles.GetSelectedIndex(), row.selected) << row.what;
        EXPECT_EQ(CheckLines(log), row.lines) << row.what << "\n" << log.text();
        // Whatever is set aside is reported, by a failed check or the notice.
        const bool damaged = !row.setAside.empty();
        // On a first start the missing CRC file is logged, yet nothing is set aside and each check
        // must return true. For damage that loading or a check repairs by itself, the notice is
        // what tells the caller.
        EXPECT_EQ(listOk && savesOk && valid && !profiles.TakeSetAsideNotice(), !damaged) << row.what;

        const std::vector<fs::path> folders = SetAsideFolders("damaged");
        // Exactly one folder even when several files go aside: one start puts them all together.
        ASSERT_EQ(folders.size(), damaged ? 1u : 0u) << row.what;
        if (damaged) {
            EXPECT_EQ(FilesIn(folders[0]), row.setAside) << row.what;
            for (const std::string &name : row.setAside)
                EXPECT_EQ(testsupport::readFile(folders[0] / name), before.at(name)) << row.what << ": " << name;
        }
        for (const std::string &name : row.untouched)
            EXPECT_EQ(Read(name), before.at(name)) << row.what << ": " << name;
        // That folder name is for another case, which no row here prepares.
        EXPECT_TRUE(SetAsideFolders("interrupted").empty()) << row.what;
        // Whatever happened, the files now agree with each other.
        EXPECT_EQ(Read("crc1.dat"), std::to_string(ProfilesManager::ComputeListCrc())) << row.what;
        if (row.check)
            row.check(profiles, log);
    }
}

// Game data that cannot be right (no version number, a last valid version
// above the current one, no room for a profile) is logged and never sets the
// player's profiles aside; a list stored at version 2 is judged by each.
TEST_F(ProfilesStartup, FaultyGameDataKeepsEveryProfile)
{
    const struct {
        const char *what;
        int version, lastValid, maxProfiles;
        // Versions 0 and -3 are not stamped onto the list, which stays at 2. Version 3 is usable
        // even with a last valid version of 9, so the list moves up to 3.
        const char *storedAfter; // the version the list keeps
    } rows[] = {
        {"no version number", 0, 0, 6, "2"},
        {"a negative version number", -3, 2, 6, "2"},
        {"last valid above the version", 3, 9, 6, "3"},
        {"no room for a profile", 3, 2, 0, "3"},
    };
    for (const auto &row : rows) {
        SetUp();
        InstallFixture();
        StoreVersionNumber("2");
        LogCapture log;
        // Built directly and not through MakeManager, to pass the faulty numbers. The log starts
        // first because the message comes from the constructor.
        ProfilesManager profiles(nullptr, row.version, row.lastValid, row.maxProfiles);
        EXPECT_TRUE(profiles.ValidateCrc(0, false)) << row.what;
        profiles.LoadProfiles();
        EXPECT_TRUE(profiles.ValidateCrc(0, true)) << row.what;
        EXPECT_TRUE(profiles.ValidateProfiles()) << row.what;
        EXPECT_TRUE(log.mentions("[ProfilesManager::ProfilesManager] !!!")) << row.what << "\n" << log.text();
        EXPECT_EQ(Names(profiles), (std::vector<std::string>{"Ann", "Bob", "Cid"})) << row.what;
        EXPECT_TRUE(SetAsideFolders("damaged").empty()) << row.what;
        // A typed name still makes a profile.
        EXPECT_EQ(profiles.AddProfile(L"Dan"), 3) << row.what;
        // Read after the add, which writes the list again, so the version is the one the manager
        // uses for saving. The add at index 3 also shows that a limit of 0 is not taken literally.
        EXPECT_NE(Read("profiles.xml").find("\"VersionNumber\" Value=\"" + std::string(row.storedAfter) + "\""),
                  std::string::npos)
            << row.what;
    }
}
