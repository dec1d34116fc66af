// The credits: the tree of lines read from the string table (order, gaps,
// a hostile depth), the edition tags, picture lines, the roll's length and
// the name lines' places under their role; then the screen in the running
// program: the roll stands still out of focus, the achievement at 76 %, the
// end at 82 % or on a click, the sound put back on every way out, and the
// sample's lines drawn and read back.
#include "game/dialogs/CreditsDialog.h"
#include "game/tests/FrontEndFixture.h"

#include "engine/window/gl/KWindowGL.h"
#include "framework/common/tests/AppFakes.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CAchievementItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <map>
#include <utility>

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

// Each text starts where the text before it ends: the first name under its
// role's text, the second under the first.
TEST(CreditsLines, NamesStartWhereTheTextBeforeEnds)
{
    CreditsLine role(1, L"Role", false, false);
    role.children.push_back(std::make_unique<CreditsLine>(2, L"Name", false, false));
    role.children.push_back(std::make_unique<CreditsLine>(2, L"Other", false, false));
    const int total = role.Measure([](const CreditsLine &) { return 20; });
    // Role: 30 + 20 + 30; first name: -30 + 20 + 10; second: -10 + 20 + 10.
    EXPECT_EQ(total, 80 + 0 + 20);
    EXPECT_EQ(role.TotalHeight(), total);
    int y = 0, textEnd = 0;
    const auto place = [&](const CreditsLine &line) {
        const int textTop = y + line.PlacedTopMargin();
        EXPECT_EQ(textTop, textEnd) << QVCommon::WStringToString(line.text);
        textEnd = textTop + line.ownHeight;
        y = textEnd + line.bottomMargin;
    };
    textEnd = role.topMargin;
    place(role);
    for (const auto &name : role.children)
        place(*name);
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

namespace {

// The text lines of the tree, depth first.
void TextLines(const CreditLines &lines, std::vector<CreditsLine *> &out)
{
    for (const auto &line : lines) {
        if (line->HasFont())
            out.push_back(line.get());
        TextLines(line->children, out);
    }
}

// The window's picture, top row first whichever way the drawing target
// keeps its rows: a bar drawn along the top of the screen tells.
class PictureReader {
public:
    PictureReader(KWindowGL &window, QVCommon::Graphics &g, int screenWidth, int screenHeight)
        : m_window(window), m_g(g), m_screenWidth(screenWidth), m_screenHeight(screenHeight)
    {
        Clear();
        m_g.SetColor({255, 255, 255, 255});
        m_g.FillRect(0, 0, screenWidth, 4);
        const std::vector<uint32_t> bar = Read();
        m_flipped = (bar[Index(m_width / 2, 0)] & 0xFFu) < 128;
    }
    void Clear()
    {
        m_g.SetColor({0, 0, 0, 255});
        m_g.FillRect(0, 0, m_screenWidth, m_screenHeight);
    }
    std::vector<uint32_t> Read()
    {
        const std::unique_ptr<uint32_t[]> pixels = m_window.readPicture(m_width, m_height);
        std::vector<uint32_t> rows(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
        for (int y = 0; y < m_height; ++y)
            std::copy_n(&pixels[Index(0, m_flipped ? m_height - 1 - y : y)], m_width, &rows[Index(0, y)]);
        return rows;
    }
    // The first and last rows where the pictures differ; -1 for both when
    // they are the same.
    std::pair<int, int> RowsThatDiffer(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b) const
    {
        std::pair<int, int> rows{-1, -1};
        for (int y = 0; y < m_height; ++y)
            if (!std::equal(&a[Index(0, y)], &a[Index(0, y)] + m_width, &b[Index(0, y)])) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.second = y;
            }
        return rows;
    }

    // Whether rows found by RowsThatDiffer lie inside the picture, clear of
    // its edges.
    bool WhollyShown(const std::pair<int, int> &rows) const { return rows.first > 0 && rows.second < m_height - 1; }

private:
    size_t Index(int x, int y) const
    {
        return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    }

    KWindowGL &m_window;
    QVCommon::Graphics &m_g;
    int m_screenWidth, m_screenHeight;
    int m_width = 0, m_height = 0;
    bool m_flipped = false;
};

} // namespace

// The lines are drawn at the background's scale, which a layout may set to
// any number: a picture line's height saturates at the int's ends (none for
// a scale that is not a number).
TEST_F(CreditsScreen, APictureLineScaledBeyondTheIntRangeSaturatesItsHeight)
{
    auto app = Start<FocusApp>();
    ASSERT_NE(Open(*app, false), nullptr);
    CreditsLine picture(1, L"%IMAGE_UI_CREDITS_LOGO", false);
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float scale;
        int height;
    } cases[] = {{1.0f, 150},
                 {1e30f, INT_MAX},
                 {infinity, INT_MAX},
                 {-1e30f, INT_MIN},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto &c : cases) {
        picture.Draw(app->GetGraphics(), Game::CreditsDialog::kLinesX, 0, 1.0f, c.scale);
        EXPECT_EQ(picture.ownHeight, c.height) << c.scale;
    }
    app->Run();
}

// The sample's credits as the screen lays them out, drawn one text line at a
// time and read back: every line's rows lie below the line before.
TEST_F(CreditsScreen, TheSamplesLinesNeverOverlap)
{
    auto app = Start<FocusApp>();
    Game::CreditsDialog *credits = Open(*app, false);
    ASSERT_NE(credits, nullptr);
    auto *window = dynamic_cast<KWindowGL *>(app->GetWindow());
    ASSERT_NE(window, nullptr);
    std::vector<CreditsLine *> text;
    TextLines(credits->GetLines(), text);
    ASSERT_GE(text.size(), 5u);
    QVCommon::Graphics *g = app->GetGraphics();
    PictureReader reader(*window, *g, app->GetScreenWidth(), app->GetScreenHeight());
    int total = 0;
    for (const auto &line : credits->GetLines())
        total += line->TotalHeight();
    // The tree from the top y; only the one line given its colour shows (the
    // picture lines always do).
    const auto drawOnly = [&](const CreditsLine *shown, int top) {
        for (CreditsLine *line : text)
            line->colour.a = line == shown ? 255 : 0;
        reader.Clear();
        int y = top;
        for (const auto &line : credits->GetLines()) {
            line->Draw(g, Game::CreditsDialog::kLinesX, y, 1.0f, 1.0f);
            y += line->TotalHeight();
        }
        return reader.Read();
    };
    // Pages 500 rows apart, each 800 rows tall: each pair of neighbours lies
    // whole on one of them.
    std::vector<std::vector<std::pair<int, int>>> pages;
    for (int top = 0; top > -total; top -= 500) {
        const std::vector<uint32_t> pictures = drawOnly(nullptr, top);
        std::vector<std::pair<int, int>> rows;
        for (CreditsLine *shown : text)
            rows.push_back(reader.RowsThatDiffer(drawOnly(shown, top), pictures));
        pages.push_back(rows);
    }
    for (size_t i = 1; i < text.size(); ++i) {
        SCOPED_TRACE(QVCommon::WStringToString(text[i]->text));
        bool seen = false;
        for (const auto &rows : pages) {
            if (!reader.WhollyShown(rows[i - 1]) || !reader.WhollyShown(rows[i]))
                continue;
            seen = true;
            // The window shows the screen scaled down: neighbours may share
            // the row their edges round to, but never run into each other.
            EXPECT_GE(rows[i].first, rows[i - 1].second);
            break;
        }
        EXPECT_TRUE(seen);
    }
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

// The sample's credits are long enough for the roll's five seconds a 250
// pixels to give a reader time: it runs over 15 s before it ends at 82 %.
TEST_F(CreditsScreen, TheSamplesRollLastsLongEnoughToRead)
{
    auto app = Start<FocusApp>();
    Game::CreditsDialog *credits = Open(*app, false);
    ASSERT_NE(credits, nullptr);
    const CreditsRoll &roll = credits->GetRoll();
    EXPECT_GT((roll.endTick - roll.startTick) * 82 / 100, 15000);
    app->Run();
}

// The credits load their own font; the options under them read as before:
// their title still fits its one line.
TEST_F(CreditsScreen, TheOptionsReadTheSameAfterThem)
{
    auto app = Start<FocusApp>();
    SkipLogo();
    AddProfile(L"Ann");
    Controller().ShowOptions();
    auto *options = OnStage<QVGame::CGameDialogBase>(L"Options");
    ASSERT_NE(options, nullptr);
    UntilShown(*app, *options);
    QVCommon::UILabel &title = *options->GetLabels()[0];
    QVCommon::Graphics *g = app->GetGraphics();
    const int before = title.Draw(g, title.x, title.y, 1.0f, false);
    Controller().ShowCredits(false);
    auto *credits = OnStage<Game::CreditsDialog>(L"Credits");
    ASSERT_NE(credits, nullptr);
    UntilShown(*app, *credits);
    credits->Draw(g);
    credits->MouseUp(10, 10, 1, 1);
    Step(*app, 100);
    ASSERT_EQ(Stage().GetTopName(), L"Options");
    EXPECT_EQ(title.Draw(g, title.x, title.y, 1.0f, false), before);
    app->Run();
}
