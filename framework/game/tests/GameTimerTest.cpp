#include "framework/game/play/CGameTimer.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/play/data_text_format.h"
#include "framework/game/tests/ProfilesTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

// The timer hands its count to a profile list, which lives in the user folder.
class GameTimer : public profiletest::UserFolderTest {};

} // namespace

// No string table is loaded in this process, so the built-in format holds.
TEST_F(GameTimer, FormatsHoursAndMinutes)
{
    struct {
        int ms;
        const wchar_t *text;
    } const cases[] = {
        {0, L"0:00"},         {59999, L"0:00"},          {60000, L"0:01"},
        {3725000, L"1:02"},   {360000000, L"100:00"},    {INT_MAX, L"596:31"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CGameTimer::FormatTime(c.ms), c.text) << c.ms;

    CGameTimer timer(nullptr);
    timer.Update(3725000);
    EXPECT_EQ(timer.GetTimeText(), L"1:02");
}

// The string table's format is data: its numbers are put in by the code.
TEST_F(GameTimer, DataFormatsTakeOnlyNumbers)
{
    struct {
        const wchar_t *format;
        std::vector<int> values;
        const wchar_t *text;
    } const cases[] = {
        {L"%d:%02d", {1, 2}, L"1:02"},
        {L"%d h %02d min", {12, 30}, L"12 h 30 min"},
        {L"%i|%5d|%-3d|", {1, 2, 3}, L"1|    2|3  |"},
        {L"%03d", {-5}, L"-05"},
        {L"100%% %d", {7}, L"100% 7"},
        {L"%s %n %d %x", {4}, L"%s %n 4 %x"},
        {L"%d %d %d", {1, 2}, L"1 2 %d"},
        {L"%", {1}, L"%"},
        {L"%0999999999999999999999d", {1}, L"00000000000000000000000000000001"},
        {L"", {1}, L""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDataText(c.format, c.values), c.text) << c.format;
}

TEST_F(GameTimer, SavesIntoTheProfileRootAndTheProfile)
{
    QVGame::ProfilesManager profiles = MakeManager();
    ASSERT_EQ(profiles.AddProfile(L"Ann"), 0);
    profiles.SetTime(5);

    // A fresh timer writes an empty "Timer" (replacing what was there) and a time of 0.
    CGameTimer timer(&profiles);
    CDataContainer root(L"Save");
    root.AddContainer(L"Timer")->SetInt(L"Old", 1);
    timer.Save(&root);
    ASSERT_NE(root.GetContainer(L"Timer"), nullptr);
    EXPECT_TRUE(root.GetContainer(L"Timer")->Ints().empty());
    EXPECT_EQ(profiles.GetTime(), 0);

    timer.Update(1500);
    timer.Update(20);
    timer.Save(&root);
    EXPECT_EQ(root.GetContainer(L"Timer")->GetInt(L"Time"), 1520);
    EXPECT_EQ(profiles.GetTime(), 1520);
    timer.Save(nullptr);

    // Loading: a "Timer" without "Time" is 0; no "Timer" keeps the count.
    CGameTimer loaded(nullptr);
    loaded.Load(&root);
    EXPECT_EQ(loaded.GetTotal(), 1520);
    CDataContainer without(L"Save");
    loaded.Load(&without);
    loaded.Load(nullptr);
    EXPECT_EQ(loaded.GetTotal(), 1520);
    without.AddContainer(L"Timer");
    loaded.Load(&without);
    EXPECT_EQ(loaded.GetTotal(), 0);
}

TEST_F(GameTimer, StopsAtTheLargestCount)
{
    CGameTimer timer(nullptr);
    timer.Update(INT_MAX - 10);
    timer.Update(20);
    timer.Update(20);
    EXPECT_EQ(timer.GetTotal(), INT_MAX);
}

// The sample game's string gives the built-in form.
TEST_F(GameTimer, SampleStringTableFormat)
{
    const std::filesystem::path folder =
        std::filesystem::canonical(std::filesystem::path(ADVENTURE_SOURCE_DIR) / "data/properties/invariant");
    platform::fs::dataPathResolver().addRoot(folder.string());
    QVCommon::CTextLibrary texts({(folder / "strings.xml").wstring()}, L"en");
    ASSERT_TRUE(texts.HasText(L"STR_TIME_FORMAT_UNNAMED"));
    EXPECT_EQ(FormatDataText(texts.GetText(L"STR_TIME_FORMAT_UNNAMED"), {1, 2}), L"1:02");
}
