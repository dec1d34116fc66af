// The glints of a minigame take turns: the second spot first, then round in
// id order, one flare at a time, 5.5 to 7 s a flare and 5 s between two;
// ids are never handed out twice.
#include "framework/game/minigame/CMinigameGlint.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using QVGame::CMinigameGlintSystem;

namespace {

constexpr int kGlintStepMs = 10;

// The id of the spot whose flare plays, 0 while none does.
int PlayingGlintId(const CMinigameGlintSystem &system)
{
    for (const auto &[id, glint] : system.glints)
        if (glint->IsPlaying())
            return id;
    return 0;
}

// The spots whose flares start within the time, in order, with the length
// of each finished flare.
struct GlintRun {
    std::vector<int> order;
    std::vector<int> lengths;
};

GlintRun RunGlints(CMinigameGlintSystem &system, int ms, const std::function<void(int elapsed)> &each = nullptr)
{
    GlintRun run;
    int playing = 0;
    int startedAt = 0;
    for (int elapsed = 0; elapsed < ms; elapsed += kGlintStepMs) {
        system.Update(kGlintStepMs);
        const int now = PlayingGlintId(system);
        if (now != 0 && now != playing) {
            run.order.push_back(now);
            startedAt = elapsed;
        } else if (now == 0 && playing != 0) {
            run.lengths.push_back(elapsed - startedAt);
        }
        playing = now;
        if (each)
            each(elapsed);
    }
    return run;
}

} // namespace

TEST(MinigameGlints, OneSpotPlaysEveryTimeAndTwoTakeTurnsFromTheSecond)
{
    CMinigameGlintSystem one;
    const int spot[2] = {5, 5};
    const int only = one.AddGlint(spot);
    const std::vector<int> plays = RunGlints(one, 36000).order;
    EXPECT_GE(plays.size(), 3u);
    EXPECT_EQ(plays, std::vector<int>(plays.size(), only));

    CMinigameGlintSystem two;
    const int a = two.AddGlint(spot);
    const int b = two.AddGlint(spot);
    const GlintRun run = RunGlints(two, 36000);
    ASSERT_GE(run.order.size(), 3u);
    EXPECT_EQ(std::vector<int>(run.order.begin(), run.order.begin() + 3), (std::vector<int>{b, a, b}));
    for (const int length : run.lengths) {
        // Measured from the tick the flare started in.
        EXPECT_GE(length, 5500 - kGlintStepMs);
        EXPECT_LE(length, 6999 + kGlintStepMs);
    }
}

TEST(MinigameGlints, ANewSpotWaitsForItsTurnAndIdsGrowAfterClear)
{
    CMinigameGlintSystem system;
    const int spot[2] = {0, 0};
    const int first = system.AddGlint(spot);
    int added = 0;
    const GlintRun run = RunGlints(system, 12000, [&](int elapsed) {
        if (elapsed == 1000)
            added = system.AddGlint(spot);
    });
    ASSERT_FALSE(run.order.empty());
    EXPECT_EQ(run.order[0], first);
    EXPECT_EQ(run.lengths.size(), 1u) << "the flare of the first spot ran to its end";

    system.Clear();
    EXPECT_EQ(PlayingGlintId(system), 0);
    EXPECT_EQ(system.AddGlint(spot), added + 1);
    system.RemoveGlint(999);
    EXPECT_EQ(system.glints.size(), 1u);
}
