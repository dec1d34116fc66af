// The title and user folder follow the edition and the survey mode: the
// larger edition's keys for 101..103, the standard edition's for anything
// else, the survey keys whenever "survey.txt" lies in the working folder.
// The folder name from the string table is made safe before it becomes a
// folder.
#include "engine/core/system.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "game/app/CGameApp.h"
#include "platform/special_folders.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The data folder and the working folder the application is made with;
// the build's folders come back afterwards.
class EditionFolders {
public:
    EditionFolders(const fs::path &data, const fs::path &working)
        : m_previousWorking(platform::workingFolder()), m_previousCurrent(fs::current_path())
    {
        setDataFolder(data.string());
        platform::setWorkingFolder(working.string());
    }
    ~EditionFolders()
    {
        setDataFolder(ADVENTURE_GAME_DIR);
        platform::setWorkingFolder(m_previousWorking);
        fs::current_path(m_previousCurrent);
    }

private:
    std::string m_previousWorking;
    fs::path m_previousCurrent;
};

void WriteStrings(const fs::path &data)
{
    std::string strings = "<Strings>\n";
    for (const char *key : {"STR_GAME_TITLE", "STR_GAME_TITLE_SE", "STR_GAME_TITLE_SURV", "STR_GAME_SAVE_FOLDER",
                            "STR_GAME_SAVE_FOLDER_SE", "STR_GAME_SAVE_FOLDER_SURV"})
        strings += std::string("  <") + key + " Data=\"text of " + key + "\"/>\n";
    testsupport::writeFile(data / "properties/invariant/strings.xml", strings + "</Strings>\n");
}

void WriteEdition(const fs::path &data, const std::string &globalAttributes)
{
    testsupport::writeFile(data / "properties/invariant/game_info.xml",
                           "<!-- QVL_XML_DATA_V2 -->\n<Info>\n\t<Global" + globalAttributes + "/>\n</Info>\n");
}

} // namespace

TEST(GameEdition, TitleAndFolderKeysByEditionAndSurvey)
{
    const struct {
        const char *global;
        bool survey;
        const wchar_t *title;
        const wchar_t *folder;
    } cases[] = {
        {" Version=\"102\"", false, L"text of STR_GAME_TITLE", L"text of STR_GAME_SAVE_FOLDER"},
        {" Version=\"105\"", false, L"text of STR_GAME_TITLE_SE", L"text of STR_GAME_SAVE_FOLDER_SE"},
        {" Version=\"107\"", false, L"text of STR_GAME_TITLE_SE", L"text of STR_GAME_SAVE_FOLDER_SE"},
        {"", false, L"text of STR_GAME_TITLE_SE", L"text of STR_GAME_SAVE_FOLDER_SE"},
        {" Version=\"102\"", true, L"text of STR_GAME_TITLE_SURV", L"text of STR_GAME_SAVE_FOLDER_SURV"},
        {" Version=\"105\"", true, L"text of STR_GAME_TITLE_SURV", L"text of STR_GAME_SAVE_FOLDER_SURV"},
        {"", true, L"text of STR_GAME_TITLE_SURV", L"text of STR_GAME_SAVE_FOLDER_SURV"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.global) + (c.survey ? " survey" : ""));
        testsupport::TempDir data;
        testsupport::TempDir working;
        WriteStrings(data.path());
        WriteEdition(data.path(), c.global);
        if (c.survey)
            testsupport::writeFile(working / "survey.txt", "https://example.invalid/survey");
        EditionFolders folders(data.path(), working.path());
        Game::CGameApp app;
        EXPECT_EQ(app.GetTitle(), c.title);
        EXPECT_EQ(app.GetDataFolderName(), c.folder);
        EXPECT_EQ(app.GetCompanyFolder(), L"Tessellaria");
        EXPECT_EQ(app.IsSurveyMode(), c.survey);
    }
}

// A save folder name that climbs ("..", "/", "\") stays one folder below the
// company folder.
TEST(GameEdition, HostileSaveFolderStaysUnderTheCompanyFolder)
{
    testsupport::TempDir home;
    ScopedEnv xdg("XDG_DATA_HOME", (home / "data").string());
    testsupport::TempDir working;
    EditionFolders folders(fs::path(ADVENTURE_TESTS_DIR) / "data/hostile_save_folder", working.path());
    Game::CGameApp app;
    EXPECT_EQ(app.GetTitle(), L"Hostile");
    EXPECT_EQ(app.GetDataFolderName(), L"__x__y");
    QVCommon::ForgetUserDataPath();
    const std::wstring path = QVCommon::InitUserDataPath(app.GetCompanyFolder(), app.GetDataFolderName());
    QVCommon::ForgetUserDataPath();
    EXPECT_EQ(path, QVCommon::StringToWString((home / "data/Tessellaria/__x__y/").string()));
    EXPECT_TRUE(fs::is_directory(home / "data/Tessellaria/__x__y"));
}
