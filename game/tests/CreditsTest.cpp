// The credits: the tree of lines read from the string table (order, gaps,
// a hostile depth), the edition tags, picture lines, the roll's length and
// the name lines' place beside their role; then the screen in the running
// program: the roll stands still out of focus, the achievement at 76 %, the
// end at 82 % or on a click, and the sound put back on every way out.
#include "game/dialogs/CreditsDialog.h"
#include "game/tests/FrontEndFixture.h"

#include "framework/common/tests/AppFakes.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CAchievementItem.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Game::CreditLines;
using Game::CreditsLine;
using Game::CreditsRoll;

// A string table of the given keys; every other key is missing.
CreditsLine::TextLookup Table(std::map<std::wstring, std::wstring> keys)
{
    return [keys = std::move(keys)](const std::wstring &key) {
        const auto found = keys.find(key);
        return found == keys.end() ? key : found->second;
    };
}

// The tree depth first as "level:text".
void Flatten(const CreditLines &lines, std::vector<std::wstring> &out)
{
    for (const auto &line : lines) {
        out.push_back(std::to_wstring(line->level) + L":" + line->text);
        Flatten(line->children, out);
    }
}

} // namespace

TEST(CreditsLines, AreReadDepthFirstAndAGapEndsALevel)
{
    CreditLines lines;
    Game::BuildCreditLines(L"STR_CREDITS", lines, 0,
                           Table({{L"STR_CREDITS_1", L"Title"},
                                  {L"STR_CREDITS_1_1", L"Role"},
                                  {L"STR_CREDITS_1_1_1", L"Name A"},
                                  {L"STR_CREDITS_1_1_2", L"Name B"},
                                  {L"STR_CREDITS_1_2", L"Role 2"},
                                  // After the gap at _1_3, _1_4 is never read.
                                  {L"STR_CREDITS_1_4", L"Lost"},
                                  {L"STR_CREDITS_2", L"Thanks"}}),
                           false, false);
    std::vector<std::wstring> flat;
    Flatten(lines, flat);
    EXPECT_EQ(flat, (std::vector<std::wstring>{L"0:Title", L"1:Role", L"2:Name A", L"2:Name B", L"1:Role 2",
                                               L"0:Thanks"}));
}

TEST(CreditsLines, AHostileDepthIsCutWithOneLogLine)
{
    // Every "_1" chain up to 10,000 levels has a text, as a hostile table could.
    const CreditsLine::TextLookup deep = [](const std::wstring &key) {
        const bool chain = key.size() <= 11 + 2 * 10000 && key.ends_with(L"_1");
        return chain ? std::wstring(L"x") : key;
    };
    LogFile log;
    CreditLines lines;
    Game::BuildCreditLines(L"STR_CREDITS", lines, 0, deep, false, false);
    int depth = 0;
    for (const CreditLines *level = &lines; !level->empty(); level = &level->front()->children)
        ++depth;
    EXPECT_EQ(depth, CreditsLine::kMaxDepth);
    int noted = 0;
    for (const std::string &line : log.lines())
        noted += line.find("[Credits] The credit keys nest deeper than 32 levels") != std::string::npos ? 1 : 0;
    EXPECT_EQ(noted, 1);
}

TEST(CreditsLines, TagsShowTheRestOnlyInTheirEdition)
{
    const struct {
        const wchar_t *raw;
        bool larger;
        const wchar_t *visible;
    } cases[] = {
        {L"Art&CE& and more", true, L"Art and more"},   {L"Art&CE& and more", false, L"Art"},
        {L"Art&SE& and more", false, L"Art and more"},  {L"Art&SE& and more", true, L"Art"},
        {L"A&X&B&CE&C", false, L"ABC"}, // the tags add up: "XCE" is no edition tag                   {L"Open &CE", false, L"Open "},
        {L"Plain", true, L"Plain"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QVCommon::WStringToString(c.raw));
        EXPECT_EQ(CreditsLine::VisibleText(c.raw, c.larger), c.visible);
    }
}

TEST(CreditsLines, StylesByLevelAndPictureLines)
{
    const CreditsLine picture(1, L"%IMAGE_UI_CREDITS_LOGO", false, false);
    EXPECT_TRUE(picture.IsImageLine());
    EXPECT_FALSE(picture.HasFont());
    EXPECT_EQ(picture.topMargin + picture.bottomMargin, 0);
    const CreditsLine title(0, L"T", false, false), role(1, L"R", false, false), name(2, L"N", false, false),
        deeper(3, L"D", false, false), empty(1, L"", false, false);
    EXPECT_EQ(title.justification, 0);
    EXPECT_EQ(role.justification, -1);
    EXPECT_EQ(name.justification, 1);
    EXPECT_EQ(name.topMargin, -30);
    EXPECT_FALSE(deeper.HasFont());
    EXPECT_FALSE(empty.HasFont());
    EXPECT_FALSE(empty.IsImageLine());
}

TEST(CreditsLines, ANameStartsWhereItsRoleEnds)
{
    CreditsLine role(1, L"Role", false, false);
    role.children.push_back(std::make_unique<CreditsLine>(2, L"Name", false, false));
    role.children.push_back(std::make_unique<CreditsLine>(2, L"Other", false, false));
    const int total = role.Measure([](const CreditsLine &) { return 20; });
    // Role: 30 + 20 + 30; each name: -30 + 20 + 10.
    EXPECT_EQ(total, 80 + 2 * 0);
    const CreditsLine &name = *role.children.front();
    const int roleTextEnd = role.topMargin + role.ownHeight;
    const int nameTextTop = role.topMargin + role.ownHeight + role.bottomMargin + name.topMargin;
    EXPECT_EQ(nameTextTop, roleTextEnd);
}

TEST(CreditsRollTime, FiveSecondsForEveryFull250Pixels)
{
    const struct {
        int height, ms;
    } cases[] = {{0, 1000}, {249, 1000}, {250, 5000}, {499, 5000}, {500, 10000}, {-400, 1000}};
    for (const auto &c : cases)
        EXPECT_EQ(CreditsRoll::DurationFor(c.height), c.ms) << c.height;

    CreditsRoll roll;
    roll.Start(600, QVCommon::Rect(0, 100, 1366, 800), 1000);
    EXPECT_EQ(roll.start, QVCommon::Point(0, 800));
    EXPECT_EQ(roll.end, QVCommon::Point(0, -1500));
    EXPECT_EQ(roll.endTick, 1000 + 10000);
    roll.Advance(6000, false);
    EXPECT_FLOAT_EQ(roll.progress, 0.5f);
    EXPECT_EQ(roll.current.y, -350);
    // Frozen for 3 s: nothing moves, the end moves on.
    roll.Advance(9000, true);
    EXPECT_FLOAT_EQ(roll.progress, 0.5f);
    EXPECT_EQ(roll.endTick, 14000);
}

namespace {

// The player's music volume, which the credits mute and give back.
constexpr int kPlayerMusic = 40;
// The achievement the credits earn when watched far enough.
constexpr int kCreditsAchievement = 10001;

// The program, its window's focus set by the test.
class FocusApp : public gametest::DrawingApp {
public:
    bool HasFocus() override { return focus; }
    bool focus = true;
};

class CreditsScreen : public gametest::FrontEndFixture {
protected:
    Game::CreditsDialog *Open(FocusApp &app, bool inGame)
    {
        SkipLogo();
        AddProfile(L"Ann").Music = kPlayerMusic;
        QVGame::GetServiceTrace().Clear();
        Controller().ShowCredits(inGame);
        auto *credits = OnStage<Game::CreditsDialog>(L"Credits");
        if (!credits)
            return nullptr;
        credits->SetClock([this] { return now; });
        UntilShown(app, *credits);
        credits->Draw(app.GetGraphics());
        return credits;
    }
    // The clock at that share of the roll, drawn and stepped once.
    void At(FocusApp &app, Game::CreditsDialog &credits, float share)
    {
        const CreditsRoll &roll = credits.GetRoll();
        now = roll.startTick + static_cast<int>(share * static_cast<float>(roll.endTick - roll.startTick));
        credits.Draw(app.GetGraphics());
        Step(app, 20);
    }
    // Whether the credits' achievement was earned (0 or 1); -1 without a game.
    static int CreditEvents()
    {
        QVGame::CGameContainer *container = Controller().GetGameContainer();
        auto *manager = container ? dynamic_cast<Game::CAchievementManager *>(container->GetAchievementManager()) : nullptr;
        const Game::CAchievementItem *item = manager ? manager->FindItem(kCreditsAchievement) : nullptr;
        return item ? (item->awarded ? 1 : 0) : -1;
    }
    static bool Traced(const std::wstring &line) { return QVGame::GetServiceTrace().Contains(line); }

    int now = 100000;
};

} // namespace

TEST_F(CreditsScreen, CountAt76PercentAndEndAt82BackInTheMainMenu)
{
    auto app = Start<FocusApp>();
    Game::CreditsDialog *credits = Open(*app, true);
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(Traced(L"Sound.SetMusicVolume(0)"));
    EXPECT_TRUE(Traced(L"Sound.PlayAmbient(credits)"));
    At(*app, *credits, 0.5f);
    EXPECT_EQ(CreditEvents(), 0);
    At(*app, *credits, 0.77f);
    At(*app, *credits, 0.78f);
    EXPECT_EQ(CreditEvents(), 1);
    At(*app, *credits, 0.83f);
    EXPECT_EQ(Stage().GetTopName(), L"MainMenu");
    EXPECT_TRUE(Traced(L"Sound.SetMusicVolume(" + std::to_wstring(kPlayerMusic) + L")"));
    EXPECT_EQ(QVGame::GetServiceTrace().Count(L"Sound.PlayAmbient("), 2);
    app->Run();
}

TEST_F(CreditsScreen, AClickBeforeTheCountEndsThemWithoutIt)
{
    auto app = Start<FocusApp>();
    Game::CreditsDialog *credits = Open(*app, false);
    ASSERT_NE(credits, nullptr);
    At(*app, *credits, 0.3f);
    credits->MouseUp(10, 10, 1, 1);
    Step(*app, 40);
    EXPECT_EQ(OnStage<Game::CreditsDialog>(L"Credits"), nullptr);
    EXPECT_EQ(CreditEvents(), 0);
    EXPECT_TRUE(Traced(L"Sound.SetMusicVolume(" + std::to_wstring(kPlayerMusic) + L")"));
    app->Run();
}

TEST_F(CreditsScreen, TheRollStandsStillOutOfFocus)
{
    auto app = Start<FocusApp>();
    Game::CreditsDialog *credits = Open(*app, false);
    ASSERT_NE(credits, nullptr);
    At(*app, *credits, 0.5f);
    const CreditsRoll before = credits->GetRoll();
    app->focus = false;
    now += 60000;
    credits->Draw(app->GetGraphics());
    Step(*app, 20);
    app->focus = true;
    const CreditsRoll &after = credits->GetRoll();
    EXPECT_FLOAT_EQ(after.progress, before.progress);
    EXPECT_EQ(after.current, before.current);
    EXPECT_EQ(after.endTick, before.endTick + 60000);
    EXPECT_EQ(CreditEvents(), 0);
    EXPECT_NE(OnStage<Game::CreditsDialog>(L"Credits"), nullptr);
    app->Run();
}
