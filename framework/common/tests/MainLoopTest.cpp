#include "framework/common/app/QvAppBaseDidor.h"

#include "framework/common/app/CSafeDeletable.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/tests/AppFakes.h"
#include "framework/common/ui/WidgetManager.h"

#include <gtest/gtest.h>
#include <map>

using namespace QVCommon;

namespace {

// The application over a fake window and clock, with the managers the loop
// touches. The trace records the loop's calls: U fixed update, F variable
// step, D draw, P present.
class LoopApp : public QvAppBaseDidor {
public:
    LoopApp()
    {
        m_window = window = new FakeWindow;
        m_graphics = CreateGraphics(nullptr);
        m_widgetManager = new WidgetManager(this);
        SetLoopClock(clock);
        g_useRenderBuffer = false;
    }

    void Update() override
    {
        QvAppBaseDidor::Update();
        trace += 'U';
        if (onUpdate)
            onUpdate();
    }
    void UpdateF(float step) override
    {
        QvAppBaseDidor::UpdateF(step);
        trace += 'F';
        steps.push_back(step);
    }
    void Draw(Graphics *graphics) override
    {
        QvAppBaseDidor::Draw(graphics);
        trace += 'D';
        if (onDraw)
            onDraw();
    }
    int PresentFrame(int &lastTime, double &lag) override
    {
        trace += 'P';
        return QvAppBaseDidor::PresentFrame(lastTime, lag);
    }
    bool CanQuit() override
    {
        ++quitQuestions;
        return allowQuit;
    }
    void ShutdownHook() override { shutDown = true; }

    // Single passes until the trace holds `count` of `what`.
    void RunUntil(char what, size_t count, int maxPasses = 100000)
    {
        for (int i = 0; i < maxPasses && static_cast<size_t>(std::count(trace.begin(), trace.end(), what)) < count; ++i)
            Start(true, state);
    }

    using QvAppBaseDidor::CalculatePerformanceLevel;
    int UpdateCount() const { return m_updateCount; }

    FakeWindow *window;
    FakeClock clock;
    LoopState state;
    std::string trace;
    std::vector<float> steps;
    std::function<void()> onUpdate;
    std::function<void()> onDraw;
    bool allowQuit = true;
    int quitQuestions = 0;
    bool shutDown = false;
};

// Updates between successive draws.
std::vector<int> updatesPerDraw(const std::string &trace)
{
    std::vector<int> counts;
    int updates = 0;
    for (char c : trace) {
        if (c == 'U')
            ++updates;
        if (c == 'D') {
            counts.push_back(updates);
            updates = 0;
        }
    }
    return counts;
}

} // namespace

// Without display sync the loop waits for each 10 ms tick; every fixed update
// is followed by one variable step of 1.0 and, the lag being used up, a draw.
TEST(MainLoop, SteadyTicksWithoutDisplaySync)
{
    LoopApp app;
    app.SetDisplaySync(false);
    app.RunUntil('P', 21);

    std::string expected = "DP";
    for (int i = 0; i < 20; ++i)
        expected += "UFDP";
    EXPECT_EQ(app.trace, expected);
    EXPECT_EQ(app.steps, std::vector<float>(20, 1.0f));
    // The loop waited for every tick, and once more before the game clock had
    // moved at all.
    EXPECT_EQ(app.clock.waits, std::vector<int>(21, 10));
    EXPECT_EQ(app.state.waitCount, static_cast<int>(app.clock.waits.size()));
}

// A one-second stall adds only 200 ms of lag. At most 9 fixed updates run
// before the next draw; the rest of the lag is consumed after it.
TEST(MainLoop, StallIsClampedAndCaughtUpBetweenDraws)
{
    LoopApp app;
    app.SetDisplaySync(false);
    app.RunUntil('P', 5);
    app.onDraw = [&app] {
        app.clock.now += 1000;
        app.onDraw = nullptr;
    };
    app.RunUntil('P', 11);
    std::vector<int> counts = updatesPerDraw(app.trace);
    ASSERT_EQ(counts.size(), 11u);
    EXPECT_EQ(std::vector<int>(counts.begin() + 6, counts.end()), (std::vector<int>{9, 9, 2, 1, 1}));
    EXPECT_LT(app.state.lag, 10.0);
}

// At 60 Hz with display sync a cycle is one refresh of 16.67 ms worth 1.6666666
// ticks: three cycles run five fixed updates, one in each cycle and two from
// the carried fraction. The lag stays under one refresh.
TEST(MainLoop, FrameLockedAtSixtyHertz)
{
    LoopApp app;
    app.SetDisplaySync(true);
    int refresh = 0;
    // Each present waits for the next refresh: 16, 17, 17 ms.
    app.window->onFlip = [&] { app.clock.now += ++refresh % 3 == 1 ? 16 : 17; };
    app.RunUntil('F', 3);

    EXPECT_EQ(app.trace, "DPUFDPUUFDPUUF");
    EXPECT_EQ(app.steps, std::vector<float>(3, 1000.0f / 600.0f));
    EXPECT_FLOAT_EQ(app.steps[0], 1.6666666f);
    app.RunUntil('F', 60);
    EXPECT_EQ(std::count(app.trace.begin(), app.trace.end(), 'U'), 100);
    EXPECT_GE(app.state.lag, 0.0);
    EXPECT_LT(app.state.lag, 1000.0 / 60);
    EXPECT_TRUE(app.IsDisplaySyncActive());
    EXPECT_TRUE(app.clock.waits.empty()); // the refresh paces the loop
}

// A refresh that does not pace the loop (100 updates in at most 800 ms, three
// checks running) ends frame locking for good; the cycle stays one refresh long.
TEST(MainLoop, WatchdogGivesUpFrameLockingWhenTheRefreshDoesNotPace)
{
    LoopApp app;
    app.SetDisplaySync(true);
    app.window->frequency = 0; // not reported: 60 Hz is assumed
    int brokenAt = -1;
    std::map<int, int> updateTimes; // clock at each update of the timing phase
    app.onUpdate = [&] {
        if (brokenAt < 0 && !app.IsDisplaySyncActive())
            brokenAt = app.UpdateCount();
        updateTimes.emplace(app.UpdateCount(), app.clock.now);
    };
    // Presents do not wait for the refresh; every pass takes a millisecond.
    for (int pass = 0; pass < 100000 && app.UpdateCount() < 340; ++pass) {
        app.Start(true, app.state);
        app.clock.now += 1;
    }
    EXPECT_EQ(brokenAt, 299); // checked before the 300th update of the timing phase
    EXPECT_FALSE(app.IsDisplaySyncActive());
    // Unlocked, the loop waits for its ticks, which are still one refresh long.
    int elapsed = updateTimes[330] - updateTimes[310];
    EXPECT_GE(elapsed, 20 * 15); // 10 ms ticks would take 200
    EXPECT_LE(elapsed, 20 * 17);
}

// The level is measured from the mean of the draw and dirty frame rates and
// drops only after 500 slow frames in a row; it never rises again.
TEST(MainLoop, PerformanceLevelDropsAfterFiveHundredSlowFrames)
{
    LogFile log;
    LoopApp app;
    ASSERT_EQ(app.GetPerformanceLevel(), 2);
    auto frames = [&](int drawRate, int dirtyRate, int count) {
        g_drawFps.value = drawRate;
        g_dirtyFps.value = dirtyRate;
        for (int i = 0; i < count; ++i)
            app.CalculatePerformanceLevel();
    };
    frames(40, 10, 499); // mean 25
    frames(40, 30, 1);   // one good frame restarts the count
    frames(40, 10, 499);
    EXPECT_EQ(app.GetPerformanceLevel(), 2);
    frames(40, 10, 1);
    EXPECT_EQ(app.GetPerformanceLevel(), 1);
    frames(60, 0, 2000); // a counter without a value measures nothing
    frames(60, 60, 600);
    EXPECT_EQ(app.GetPerformanceLevel(), 1);
    frames(10, 10, 500);
    EXPECT_EQ(app.GetPerformanceLevel(), 0);
    g_drawFps.value = g_dirtyFps.value = 0;
    EXPECT_TRUE(log.contains("[AppBase::CalculatePerformanceLevel] Changing performance level to 1."));
    EXPECT_TRUE(log.contains("[AppBase::CalculatePerformanceLevel] Changing performance level to 0."));
}

// Objects queued during an update are deleted once the pass is over, never
// while it runs, even when the update asks for the deletion itself.
TEST(MainLoop, SafeDeleteWaitsForTheEndOfThePass)
{
    struct Tracked : CSafeDeletable {
        explicit Tracked(bool &gone) : gone(gone) {}
        ~Tracked() override { gone = true; }
        bool &gone;
    };
    LoopApp app;
    app.SetDisplaySync(false);
    bool gone = false;
    bool goneDuringUpdate = true;
    app.onUpdate = [&] {
        auto *object = new Tracked(gone);
        app.AddToSafeDeleteList(object);
        app.AddToSafeDeleteList(object); // listed once
        app.PerformSafeDeleteList();
        goneDuringUpdate = gone;
        app.onUpdate = nullptr;
    };
    app.RunUntil('U', 1);
    EXPECT_FALSE(goneDuringUpdate);
    EXPECT_TRUE(gone);
}

// The game clock follows the raw clock in steps of at most 250 ms and never
// runs backwards: a step back counts as one mean step.
TEST(MainLoop, GameClockIsMonotonicAndBounded)
{
    LoopApp app;
    const struct {
        int advance;
        int expected;
    } steps[] = {
        {0, 0},      // the first reading only starts the clock
        {20, 20},    {40, 60},   {0, 60},
        {-500, 90},  // the mean of 20 and 40
        {1000, 340}, // a stall counts 250 ms
        {250, 590},
    };
    for (const auto &step : steps) {
        app.clock.now += step.advance;
        EXPECT_EQ(app.GetTime(), step.expected) << step.advance;
    }
}

// A close request asks CanQuit each time; a refusal keeps the loop running,
// consent ends it through the shut-down sequence.
TEST(MainLoop, CloseRequestsAreAskedAndCounted)
{
    LoopApp app;
    app.SetDisplaySync(false);
    app.allowQuit = false;
    app.window->setQuit(true);
    app.RunUntil('U', 3);
    EXPECT_EQ(app.quitQuestions, 1);
    EXPECT_FALSE(app.window->isQuit());
    EXPECT_FALSE(app.shutDown);

    app.allowQuit = true;
    app.onUpdate = [&app] { app.window->setQuit(true); };
    LoopState state;
    EXPECT_EQ(app.Start(false, state), 1);
    EXPECT_EQ(app.GetCloseRequestCount(), 2);
    EXPECT_TRUE(app.shutDown);

    LoopApp ignoring;
    ignoring.SetDisplaySync(false);
    ignoring.SetHandleCloseRequests(false);
    ignoring.window->setQuit(true);
    ignoring.onUpdate = [&ignoring] { ignoring.Quit(true); };
    EXPECT_EQ(ignoring.Start(false, ignoring.state), 1);
    EXPECT_EQ(ignoring.quitQuestions, 0);
    EXPECT_EQ(ignoring.GetCloseRequestCount(), 0);
    EXPECT_EQ(ignoring.Start(false, ignoring.state), 1); // quitting: returns at once
}
