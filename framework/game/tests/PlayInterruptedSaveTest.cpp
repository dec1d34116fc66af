// A game save of the play screen that stops part-way: a forked child plays
// the sample barn and saves it over Bob's save as the controller does (the
// save file, then the list, then crc1 and crc2), dying in the write of one
// of them. The next start is clean, nothing is set aside as damaged, and
// Bob's previous game (or the new one when nothing was cut) loads.
#include "framework/game/tests/InterruptedSave.h"
#include "framework/game/tests/PlayFakes.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include "engine/tests/LogCapture.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/scene/CContainerState.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace QVGame;
using namespace profiletest;

namespace {

class PlayInterruptedSave : public UserFolderTest {
protected:
    // Bob (selected in the fixture) enters the barn and saves, cut at the step.
    static void PlayAndSave(Step crashAt)
    {
        ProfilesManager profiles = MakeManager();
        profiles.LoadProfiles();
        profiles.SelectProfile(1);
        const std::wstring path = profiles.GetSelectedSaveFile();
        playtest::PlayWorld world;
        world.container->LoadGame(path, false);
        world.container->ChangeScene(L"S_2_STREET", nullptr, nullptr, nullptr);
        SaveCutIn(crashAt, profiles, [&] { world.container->SaveGame(path); });
    }
};

} // namespace

TEST_F(PlayInterruptedSave, ThePreviousGameStaysLoadableAndNothingIsErased)
{
    const std::string fixtureBob = testsupport::readFile(FixturePath("profile_0.xml"));
    for (Step crashAt : {kSaveFile, kList, kCrc1, kCrc2, kNoCrash}) {
        const std::string what = std::string("cut in ") + kStepNames[crashAt];
        SetUp();
        InstallFixture();
        const int signal = InChild([crashAt] { PlayAndSave(crashAt); });
        EXPECT_EQ(signal, crashAt == kNoCrash ? 0 : SIGXFSZ) << what;

        ProfilesManager profiles = MakeManager();
        LogCapture log;
        EXPECT_TRUE(profiles.ValidateCrc(0, false)) << what;
        profiles.LoadProfiles();
        EXPECT_TRUE(profiles.ValidateCrc(0, true)) << what << "\n" << log.text();
        EXPECT_TRUE(SetAsideFolders("damaged").empty()) << what;
        const std::string saved = Read("profile_0.xml");
        if (crashAt == kNoCrash)
            EXPECT_NE(saved.find("S_2_STREET;"), std::string::npos) << what;
        else
            EXPECT_EQ(saved, fixtureBob) << what;

        playtest::PlayWorld world;
        world.container->LoadGame(QVCommon::StringToWString((UserFolder() / "profile_0.xml").string()), false);
        ASSERT_NE(world.container->GetContainerState(), nullptr) << what;
        EXPECT_FALSE(world.container->GetTopSceneName().empty()) << what;
    }
}
