// A save that stops part-way: the write of the save file, "profiles.xml",
// crc1 or crc2 is cut off by a file-size limit in a forked child (the
// process dies in the write, as in a crash or power loss). The next start
// must find every profile in its previous or its new state, report nothing
// as damaged and erase nothing.
#include "framework/game/flow/ProfilesManager.h"

#include "engine/tests/LogCapture.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/tests/InterruptedSave.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>

using namespace QVGame;
using namespace profiletest;

namespace {

constexpr int kPlayedMs = 60000;

std::string NewSaveText()
{
    return std::string(2000, 'n');
}

// A round of play saved, cut in the write of one step.
void PlayAndSave(Step crashAt)
{
    ProfilesManager profiles(nullptr, kVersionNumber, kLastValidVersionNumber);
    profiles.LoadProfiles();
    const std::wstring path = profiles.GetSelectedSaveFile();
    profiles.SetTime(profiles.GetTime() + kPlayedMs);
    QVCommon::CDataContainer tree(L"Save");
    tree.SetString(L"Progress", QVCommon::StringToWString(NewSaveText()));
    SaveCutIn(crashAt, profiles, [&] { ProfilesManager::SaveGuardedTree(tree, path); });
}

// Every file set aside by a recovery, by name, with its bytes.
std::multimap<std::string, std::string> Interrupted()
{
    std::multimap<std::string, std::string> files;
    for (const fs::path &folder : SetAsideFolders("interrupted"))
        for (const std::string &name : FilesIn(folder))
            files.emplace(name, testsupport::readFile(folder / name));
    return files;
}

bool Holds(const std::multimap<std::string, std::string> &files, const std::string &name, const std::string &part)
{
    auto [first, last] = files.equal_range(name);
    for (auto it = first; it != last; ++it)
        if (it->second.find(part) != std::string::npos)
            return true;
    return false;
}

class ProfilesInterruptedWrite : public UserFolderTest {
protected:
    // The start-up checks, which must all pass quietly.
    void ExpectCleanStart(ProfilesManager &profiles, const std::string &what)
    {
        LogCapture log;
        EXPECT_TRUE(profiles.ValidateCrc(0, false)) << what;
        profiles.LoadProfiles();
        EXPECT_TRUE(profiles.ValidateCrc(0, true)) << what;
        EXPECT_TRUE(profiles.ValidateProfiles()) << what;
        EXPECT_FALSE(log.mentions("invalid")) << what << "\n" << log.text();
        EXPECT_FALSE(log.mentions("Erasing")) << what << "\n" << log.text();
        EXPECT_TRUE(SetAsideFolders("damaged").empty()) << what;
        EXPECT_EQ(Names(profiles), (std::vector<std::string>{"Ann", "Bob", "Cid"})) << what;
    }
};

} // namespace

TEST_F(ProfilesInterruptedWrite, EveryProfileIsInItsPreviousOrNewState)
{
    const std::string fixtureBob = testsupport::readFile(FixturePath("profile_0.xml"));
    const std::string fixtureCid = testsupport::readFile(FixturePath("profile_1.xml"));
    // Bob saves over his save; Ann saves for the first time.
    for (int player : {1, 0}) {
        for (Step crashAt : {kSaveFile, kList, kCrc1, kCrc2, kNoCrash}) {
            const std::string what = std::string(player ? "Bob" : "Ann") + ", cut in " + kStepNames[crashAt];
            SetUp();
            InstallFixture();
            ProfilesManager before = MakeManager();
            before.LoadProfiles();
            before.SelectProfile(player);
            const int timeBefore = before.GetTime();

            const int signal = InChild([crashAt] { PlayAndSave(crashAt); });
            EXPECT_EQ(signal, crashAt == kNoCrash ? 0 : SIGXFSZ) << what;

            ProfilesManager profiles = MakeManager();
            ExpectCleanStart(profiles, what);
            const ProfileInfo &played = profiles.GetProfiles()[player];
            const bool saved = crashAt == kNoCrash;
            EXPECT_EQ(played.Time, timeBefore + (saved ? kPlayedMs : 0)) << what;
            const std::string saveFile = player ? "profile_0.xml" : "profile_2.xml";
            if (saved) {
                EXPECT_EQ(QVCommon::WStringToString(played.FileName), saveFile) << what;
                EXPECT_NE(Read(saveFile).find(NewSaveText()), std::string::npos) << what;
                for (const std::string &name : FilesIn(UserFolder()))
                    EXPECT_EQ(name.find(".prev"), std::string::npos) << what << ": " << name;
            } else if (player) {
                EXPECT_EQ(Read(saveFile), fixtureBob) << what;
            } else {
                EXPECT_EQ(played.FileName, L"") << what << ": Ann has no save yet";
            }
            EXPECT_EQ(Read("profile_1.xml"), fixtureCid) << what;

            // What the cut-off sequence had written is kept aside.
            const auto kept = Interrupted();
            const bool listWritten = crashAt == kCrc1 || crashAt == kCrc2;
            EXPECT_EQ(Holds(kept, saveFile, NewSaveText()), player == 1 && (crashAt == kList || listWritten)) << what;
            EXPECT_EQ(Holds(kept, "profiles.xml", std::to_string(timeBefore + kPlayedMs)), listWritten) << what;
        }
    }
}

// Deleting a profile retires its save first; dying before the list is
// written brings the profile back whole.
TEST_F(ProfilesInterruptedWrite, DeletingAProfileThatDiesBeforeTheListIsWritten)
{
    InstallFixture();
    const int signal = InChild([] {
        ProfilesManager profiles(nullptr, kVersionNumber, kLastValidVersionNumber);
        profiles.LoadProfiles();
        LimitFileSize(64);
        profiles.DeleteProfile(2);
    });
    EXPECT_EQ(signal, SIGXFSZ);

    ProfilesManager profiles = MakeManager();
    ExpectCleanStart(profiles, "delete");
    EXPECT_EQ(Read("profile_1.xml"), testsupport::readFile(FixturePath("profile_1.xml")));
}

// Saves whose CRC files cannot be written (a full disk) fail one after the
// other: the copies the CRC files describe stay until a save completes, so
// the next start brings them back instead of taking everything for damage.
TEST_F(ProfilesInterruptedWrite, FailedSequencesInARowKeepTheCopiesTheCrcFilesDescribe)
{
    const std::string fixtureBob = testsupport::readFile(FixturePath("profile_0.xml"));
    for (int failures : {2, 3}) {
        const std::string what = std::to_string(failures) + " failed saves";
        SetUp();
        InstallFixture();
        int timeBefore = 0;
        {
            ProfilesManager profiles = MakeManager();
            profiles.LoadProfiles();
            timeBefore = profiles.GetTime();
            // A folder in crc1's place: the rename over it fails.
            fs::rename(UserFolder() / "crc1.dat", UserFolder() / "crc1.keep");
            fs::create_directories(UserFolder() / "crc1.dat" / "blocked");
            for (int n = 1; n <= failures; ++n) {
                profiles.SetTime(timeBefore + n * kPlayedMs);
                QVCommon::CDataContainer tree(L"Save");
                tree.SetString(L"Progress", L"round " + std::to_wstring(n));
                EXPECT_TRUE(ProfilesManager::SaveGuardedTree(tree, profiles.GetSelectedSaveFile())) << what;
                EXPECT_FALSE(profiles.SaveProfiles()) << what;
            }
            fs::remove_all(UserFolder() / "crc1.dat");
            fs::rename(UserFolder() / "crc1.keep", UserFolder() / "crc1.dat");
        }

        ProfilesManager profiles = MakeManager();
        ExpectCleanStart(profiles, what);
        EXPECT_EQ(profiles.GetProfiles()[1].Time, timeBefore) << what;
        EXPECT_EQ(Read("profile_0.xml"), fixtureBob) << what;
        EXPECT_TRUE(Holds(Interrupted(), "profile_0.xml", "round " + std::to_string(failures))) << what;
    }
}
