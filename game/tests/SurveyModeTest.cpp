// Survey mode: the first request to close shows the survey screen and keeps
// the game running, a later one quits, and at shut-down the address of
// "survey.txt" goes to the opener once, trimmed. Only one absolute web
// address ever reaches it; anything else in the file is logged and opens
// nothing.
#include "game/app/SurveyPage.h"
#include "game/tests/GameAppFixture.h"

#include "framework/game/dialogs/CGameDialogBase.h"
#include "platform/launcher.h"
#include "platform/special_folders.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

// The program started in a folder of the test's choosing; every address the
// program opens is recorded instead.
class SurveyMode : public gametest::GameAppFixture {
protected:
    SurveyMode() : m_previousWorking(platform::workingFolder())
    {
        platform::setLauncher([this](const std::string &target) {
            opened.push_back(target);
            return 0;
        });
    }
    ~SurveyMode() override
    {
        platform::setLauncher(nullptr);
        platform::setWorkingFolder(m_previousWorking);
    }
    void StartIn(const fs::path &folder) { platform::setWorkingFolder(folder.string()); }
    static fs::path Fixture(const std::string &name) { return fs::path(ADVENTURE_TESTS_DIR) / "data" / name; }

    std::vector<std::string> opened;

private:
    std::string m_previousWorking;
};

bool Logged(const std::vector<std::string> &lines, const std::string &start)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string &line) { return line.rfind(start, 0) == 0; });
}

} // namespace

TEST_F(SurveyMode, FirstCloseShowsTheSurveySecondQuitsAndThePageOpensOnce)
{
    StartIn(Fixture("survey"));
    auto app = Start();
    ASSERT_TRUE(app->IsSurveyMode());
    EXPECT_EQ(app->GetTitle(), L"Tessellaria Sample (Preview)");

    EXPECT_FALSE(app->CanQuit());
    EXPECT_EQ(Stage().GetTopName(), L"Survey");
    EXPECT_TRUE(Controller().IsSurveyShown());
    app->CountCloseRequest();
    EXPECT_TRUE(app->CanQuit());

    app->Run(); // one tick, then the shut-down opens the page
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/survey"});
    app->OpenSurveyPageNow();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Logged(app->LogLines(), "Opening URL: https://example.invalid/survey"));
}

// Once the survey was shown, even a first request of a new count quits; a
// new run shows it again on its own first request.
TEST_F(SurveyMode, ShownSurveyOrNoSurveyScreen)
{
    StartIn(Fixture("survey"));
    {
        auto app = Start();
        Controller().ShowSurvey();
        EXPECT_TRUE(app->CanQuit());
        app->Run();
    }
    auto app = Start();
    EXPECT_FALSE(app->CanQuit());
    EXPECT_EQ(Stage().GetTopName(), L"Survey");
    app->CountCloseRequest();
    EXPECT_TRUE(app->CanQuit());
    app->Run();
}

TEST_F(SurveyMode, OutsideSurveyModeEveryCloseQuitsAndNothingOpens)
{
    testsupport::TempDir empty;
    StartIn(empty.path());
    auto app = Start();
    EXPECT_FALSE(app->IsSurveyMode());
    EXPECT_EQ(app->GetTitle(), L"Tessellaria Sample");
    EXPECT_TRUE(app->CanQuit());
    EXPECT_NE(Stage().GetTopName(), L"Survey");
    app->Run();
    EXPECT_TRUE(opened.empty());
}

TEST_F(SurveyMode, HostileSurveyFilesOpenNothing)
{
    for (const char *name : {"file_address", "script_address", "two_lines"}) {
        SCOPED_TRACE(name);
        StartIn(Fixture("survey_hostile") / name);
        auto app = Start();
        ASSERT_TRUE(app->IsSurveyMode());
        app->Run();
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(Logged(app->LogLines(), "[GameApp::OpenSurveyPage] Nothing is opened: "));
        QVCommon::ForgetUserDataPath();
    }
}

TEST(SurveyAddress, OnlyOneAbsoluteWebAddressPasses)
{
    const struct {
        const wchar_t *text;
        const wchar_t *address;
    } cases[] = {
        {L"https://example.invalid/survey", L"https://example.invalid/survey"},
        {L"\xfeff \t HTTP://Example.invalid/a?b=c \r\n\n", L"HTTP://Example.invalid/a?b=c"},
        {L"", L""},
        {L" \r\n\xfeff", L""},
        {L"file:///etc/passwd", L""},
        {L"javascript:alert(1)", L""},
        {L"ftp://example.invalid/", L""},
        {L"example.invalid/survey", L""},
        {L"https://", L""},
        {L"https:///path", L""},
        {L"https://a.invalid/x\nhttps://b.invalid/", L""},
        {L"https://a.invalid/x https://b.invalid/", L""},
        {L"https://a.invalid/\x7f", L""},
        {L"https://a.invalid/\x1b[2J", L""},
    };
    for (const auto &c : cases) {
        std::string why;
        EXPECT_EQ(Game::SurveyAddress(c.text, &why), c.address) << QVCommon::WStringToString(c.text);
        EXPECT_EQ(why.empty(), *c.address != 0);
    }
}
