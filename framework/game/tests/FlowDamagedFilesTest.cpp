// What the player is told when files are damaged: profiles set aside at
// start-up, a save file that cannot be read, a chapter whose scenes are
// missing. Each message box shows where the player sees it, and nothing of
// the profile changes for a chapter that cannot start.
#include "framework/game/tests/FlowAppFixture.h"

#include "engine/tests/LogCapture.h"
#include "framework/game/flow/profile_crc.h"

#include <gtest/gtest.h>

using namespace QVGame;
using namespace flowtest;

namespace {

class FlowDamage : public flowtest::FlowFixture {
protected:
    void WriteData(const std::string &name, const std::string &text)
    {
        testsupport::writeFile(m_data / "properties/invariant" / name, text);
    }

    static int FileCrc(const fs::path &path)
    {
        const std::string bytes = testsupport::readFile(path);
        return ProfileCrc(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    }
};

bool Contains(const std::vector<std::wstring> &names, const std::wstring &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// A list written by a newer version of the game, with CRC files that match
// it, is set aside by the version check: the player is told.
TEST_F(FlowDamage, ProfilesSetAsideByTheVersionCheckAreReported)
{
    WriteData("game_info.xml", "<!-- QVL_XML_DATA_V2 --><Root><Global VersionNumber=\"3\" "
                               "LastValidVersionNumber=\"2\"/></Root>");
    fs::path folder;
    {
        auto app = StartWithProfile();
        folder = app->UserFolder();
        app->Run();
    }
    std::string list = testsupport::readFile(folder / "profiles.xml");
    const std::string stored = "\"VersionNumber\" Value=\"3\"";
    ASSERT_NE(list.find(stored), std::string::npos) << list;
    list.replace(list.find(stored), stored.size(), "\"VersionNumber\" Value=\"4\"");
    testsupport::writeFile(folder / "profiles.xml", list);
    const std::string crc = std::to_string(FileCrc(folder / "profiles.xml"));
    testsupport::writeFile(folder / "crc1.dat", crc);
    testsupport::writeFile(folder / "crc2.dat", crc);

    auto again = Start();
    EXPECT_TRUE(Controller().AreProfilesInvalid());
    EXPECT_EQ(StageNames(), (std::vector<std::wstring>{L"MainMenu", L"CreateProfile", L"MessageBox"}));
    again->Run();
}

// The box about a save that cannot be read lies over the game, not under it.
TEST_F(FlowDamage, AnUnreadableSaveIsReportedOverTheGame)
{
    auto app = StartWithProfile();
    CController &controller = Controller();
    testsupport::writeFile(QVCommon::WStringToString(controller.GetProfiles()->GetSelectedSaveFile()),
                           "<Container Name=\"Root\"><Int Name=");
    controller.StartChapter(L"ChapterSE", false, 1);
    controller.ShowGame(false, true);
    EXPECT_EQ(StageNames(), (std::vector<std::wstring>{L"MainMenu", L"Game", L"MessageBox"}));
    app->Run();
}

// A chapter whose start scene or global scene is not there goes back to the
// menu with a message and a log line naming the scene; the profile is
// neither started nor given a save.
TEST_F(FlowDamage, AChapterWithoutItsStartOrGlobalSceneStaysInTheMenu)
{
    testsupport::writeFile(m_data / "scenes/main.xml", "<Scenes><MAIN><Objects><back><States><day Width=\"1366\" "
                                                       "Height=\"800\" Enabled=\"1\"/></States></back></Objects>"
                                                       "</MAIN></Scenes>");
    const std::string longName(100000, 'G');
    const struct {
        const char *label;
        std::string description;
        std::string line;
    } cases[] = {
        {"no start scene", "<Game><StartScene Chapter=\"ChapterSE\" Name=\"S_NOWHERE\"/></Game>",
         "[Controller::StartChapter] !!! Chapter ChapterSE cannot start: scene \"S_NOWHERE\" does not exist or "
         "cannot be read; back to the main menu."},
        {"no global scene",
         "<Game><Game GlobalScene=\"G_NOWHERE\"/><StartScene Chapter=\"ChapterSE\" Name=\"MAIN\"/>"
         "<Scene Name=\"MAIN\" File=\"scenes/main.xml\"/></Game>",
         "[Controller::StartChapter] !!! Chapter ChapterSE cannot start: scene \"G_NOWHERE\" does not exist or "
         "cannot be read; back to the main menu."},
        {"a global scene named at length",
         "<Game><Game GlobalScene=\"" + longName + "\"/><StartScene Chapter=\"ChapterSE\" Name=\"MAIN\"/>"
         "<Scene Name=\"MAIN\" File=\"scenes/main.xml\"/></Game>",
         "[Controller::StartChapter] !!! Chapter ChapterSE cannot start: scene \"" + std::string(80, 'G') +
             "... (100000 characters)\" does not exist or cannot be read; back to the main menu."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        WriteData("game_desc.xml", c.description);
        auto app = StartWithProfile();
        CController &controller = Controller();
        const std::string listBefore = testsupport::readFile(app->UserFolder() / "profiles.xml");

        LogCapture log;
        controller.StartChapter(L"ChapterSE", true, 1);
        controller.ShowGame(false, true);
        EXPECT_EQ(controller.GetGame(), nullptr);
        EXPECT_TRUE(log.contains(c.line)) << log.text();
        const std::vector<std::wstring> names = StageNames();
        EXPECT_FALSE(Contains(names, L"Game"));
        EXPECT_EQ(names.back(), L"MessageBox");
        EXPECT_FALSE(controller.GetProfiles()->GetStarted());
        EXPECT_EQ(testsupport::readFile(app->UserFolder() / "profiles.xml"), listBefore);
        EXPECT_FALSE(fs::exists(app->UserFolder() / "profile_0.xml"));
        app->Run();
    }
}
