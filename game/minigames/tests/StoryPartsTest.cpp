// The story parts on the street story's pictures: a found object's burst,
// the counter and the scroll.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/util/random_and_platform.h"
#include "game/minigames/story/CStoryScrollText.h"
#include "game/minigames/story/CStorySparkles.h"
#include "game/minigames/tests/StoryFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using storytest::SoundLog;

using Game::CStoryCounter;
using Game::CStoryFindItem;
using Game::CStorySparkles;

class StoryParts : public storytest::StoryFixture {
protected:
    Game::MinigameStory &Street() { return MakeGame(storytest::StoryGames()[0]); }
};

float SpriteX(QVCommon::CFxSprite *sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    return x;
}

// The click's sound at the picture's x, one arrival sound, the picture gone
// within a second, the slot lit with its sound when the 3200 ms are over;
// particle i shows only from i x 20 ms and for its flight after its delay.
TEST_F(StoryParts, AFoundObjectsBurstFliesIntoItsSlotAndLightsIt)
{
    Game::MinigameStory &story = Street();
    Enter(story, 4, 0);
    CStoryFindItem &object = *story.Objects(1)[0];
    SoundLog::played.clear();
    object.OnFound(story.Counter().GetNextSlotRect());
    EXPECT_EQ(SoundLog::played.front(),
              L"s_15_mg_found " + std::to_wstring(static_cast<int>(SpriteX(object.Sprite()))));
    CStorySparkles &burst = *object.Sparkles();
    ASSERT_EQ(burst.Count(), CStoryFindItem::kParticles);
    for (int ms = 10; ms <= CStoryFindItem::kBurstMs + 100; ms += 10) {
        const size_t before = screen.quads.size();
        story.UpdateGame(10);
        story.DrawGame(&screen, 255);
        const auto drawn = static_cast<int>(screen.quads.size() - before);
        // Particles whose start step has not come are not drawn.
        EXPECT_LE(drawn, std::min(CStoryFindItem::kParticles, ms / CStorySparkles::kStartStepMs + 1)) << ms;
        if (ms == 1000)
            EXPECT_FLOAT_EQ(object.Sprite()->GetAlpha(), 0.0f);
        if (ms < CStoryFindItem::kBurstMs)
            EXPECT_EQ(object.state, CStoryFindItem::kFound) << ms;
        if (ms > burst.FlightMs() + CStorySparkles::kMaxDelayMs + CStorySparkles::kStartStepMs * 60)
            EXPECT_EQ(drawn, 0) << ms;
    }
    EXPECT_EQ(SoundLog::Count(L"s_15_mg_found_in"), 1);
    EXPECT_EQ(object.state, CStoryFindItem::kCollected);
    EXPECT_EQ(SoundLog::Count(L"s_15_mg_lamp"), 1);
    EXPECT_EQ(story.Counter().litSlots, 1);
}

// In the last second every particle fades out; with a fixed seed each
// particle leaves from its source at its size by place and ends on its
// target at full size.
TEST_F(StoryParts, ParticlesFadeInTheLastSecondAndEndOnTheirTargets)
{
    Game::MinigameStory &story = Street();
    QVCommon::SeedRandom(7);
    CStorySparkles burst(story, QVCommon::Rect(600, 700, 10, 10));
    for (int i = 0; i < 3; ++i)
        burst.AddSource(200.0f + 100.0f * i, 300.0f);
    const std::vector<QVCommon::Vector2> sources = burst.positions;
    burst.Launch(2000);
    burst.Draw(&screen, 1.0f);
    EXPECT_FLOAT_EQ(burst.positions[0].x, sources[0].x);
    EXPECT_FLOAT_EQ(burst.positions[0].y, sources[0].y);
    for (int ms = 0; ms < 2000 - CStorySparkles::kFadeMs - 10; ms += 10)
        burst.Update(10);
    EXPECT_TRUE(std::all_of(burst.fadingOut.begin(), burst.fadingOut.end(), [](bool f) { return !f; }));
    burst.Update(10);
    EXPECT_TRUE(std::all_of(burst.fadingOut.begin(), burst.fadingOut.end(), [](bool f) { return f; }));
    // The flight of a particle ends at its delay plus the flight time.
    for (size_t i = 0; i < 3; ++i) {
        const int elapsedAtEnd = burst.FlightMs() + burst.delays[i] - 1;
        burst.flightClocks[i] = burst.total - CStorySparkles::kStartStepMs * 3 - elapsedAtEnd;
        burst.startOffsets[i] = 0;
    }
    burst.Draw(&screen, 1.0f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(burst.positions[i].x, burst.targets[i].x, 2.0f) << i;
        EXPECT_NEAR(burst.positions[i].y, burst.targets[i].y, 2.0f) << i;
        EXPECT_GE(burst.targets[i].x, 595.0f);
        EXPECT_LT(burst.targets[i].x, 615.0f);
    }
}

// A picture without one opaque pixel (or none at all) still throws its 60
// particles, from its middle; a source on its target stays finite.
TEST_F(StoryParts, APictureWithoutPixelsStillThrowsItsBurst)
{
    Game::MinigameStory &story = Street();
    CStoryFindItem object(story, L"IMAGE_NO_SUCH_PICTURE", 500, 400);
    object.SetState(CStoryFindItem::kFindable, 0);
    object.OnFound(QVCommon::Rect(490, 380, 0, 0));
    ASSERT_EQ(object.Sparkles()->Count(), CStoryFindItem::kParticles);
    for (int ms = 0; ms < CStoryFindItem::kBurstMs; ms += 10) {
        object.Update(10);
        object.Sparkles()->Draw(&screen, 1.0f);
        for (const QVCommon::Vector2 &at : object.Sparkles()->positions)
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << ms;
    }
    EXPECT_EQ(object.state, CStoryFindItem::kCollected);
}

TEST_F(StoryParts, TheCounterHandsOutItsFourSlotsThenNone)
{
    Game::MinigameStory &story = Street();
    CStoryCounter counter(story, L"IMAGE_15_STREET_MG_COUNTER_BACK");
    const int slots[4][2] = {{95, 46}, {108, 103}, {302, 46}, {295, 103}};
    const int w = counter.slots[0]->GetWidth(), h = counter.slots[0]->GetHeight();
    ASSERT_GT(w, 0);
    for (const auto &slot : slots) {
        const QVCommon::Rect rect = counter.GetNextSlotRect();
        EXPECT_EQ(rect.x, 429 + slot[0] + w / 2);
        EXPECT_EQ(rect.y, 612 + slot[1] + h / 2 - 10);
        EXPECT_EQ(rect.width, 10);
    }
    const QVCommon::Rect none = counter.GetNextSlotRect();
    EXPECT_EQ(none.width + none.height + none.x + none.y, 0);
}

// New: out of view after its first update, silently; sliding in sounds,
// a repeated show only moves, sliding out sounds only when it takes time.
TEST_F(StoryParts, TheCounterSlidesWithItsSoundsAndStepsItsIcons)
{
    Game::MinigameStory &story = Street();
    SoundLog::played.clear();
    CStoryCounter counter(story, L"IMAGE_15_STREET_MG_COUNTER_BACK");
    counter.Update(10);
    float x = 0.0f, y = 0.0f;
    counter.Back()->GetPosition(&x, &y);
    EXPECT_EQ(counter.slideState, CStoryCounter::kHidden);
    EXPECT_FLOAT_EQ(y, 612.0f + static_cast<float>(counter.Back()->GetHeight()));
    EXPECT_TRUE(SoundLog::played.empty());
    counter.Show(300);
    EXPECT_EQ(SoundLog::Count(L"s_15_mg_task"), 1);
    for (int ms = 0; ms < 300; ms += 10)
        counter.Update(10);
    EXPECT_EQ(counter.slideState, CStoryCounter::kShown);
    counter.Show(300);
    EXPECT_EQ(SoundLog::Count(L"s_15_mg_task"), 1);
    EXPECT_EQ(counter.slideState, CStoryCounter::kShown);
    counter.Hide(0);
    EXPECT_EQ(SoundLog::Count(L"s_15_mg_task_out"), 0);
    counter.Update(10);
    counter.Show(0);
    counter.Update(10);
    counter.Hide(500);
    EXPECT_EQ(SoundLog::Count(L"s_15_mg_task_out"), 1);

    counter.LightSlot();
    counter.SetIcon(1);
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_story_lamp"), 1);
    for (int ms = 0; ms < 500; ms += 10)
        counter.Update(10);
    EXPECT_FLOAT_EQ(counter.icons[0]->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(counter.icons[1]->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(counter.slots[0]->GetAlpha(), 0.0f);
    EXPECT_EQ(counter.litSlots, 0);
    counter.SetIcon(4);
    EXPECT_EQ(counter.currentIcon, 4);
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_story_lamp"), 2);
    for (int i = 0; i < 4; ++i)
        counter.LightSlot();
    const int lamps = SoundLog::Count(L"s_15_mg_lamp");
    counter.LightSlot();
    EXPECT_EQ(counter.litSlots, 4);
    EXPECT_EQ(SoundLog::Count(L"s_15_mg_lamp"), lamps);
}

struct ScrollCase {
    int game;
    int restY;
};

class StoryScroll : public StoryParts, public ::testing::WithParamInterface<ScrollCase> {};

// Both tiles together cover the window.
void ExpectTilesCover(const Game::CStoryScrollText &scroll, int frame)
{
    float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
    scroll.TileA()->GetPosition(&ax, &ay);
    scroll.TileB()->GetPosition(&bx, &by);
    const float top = std::min(ay, by);
    const float bottom = std::max(ay + scroll.TileA()->GetHeight(), by + scroll.TileB()->GetHeight());
    const float gapTop = std::max(ay, by);
    const float gapBottom = std::min(ay + scroll.TileA()->GetHeight(), by + scroll.TileB()->GetHeight());
    EXPECT_LE(top, static_cast<float>(scroll.window.y)) << frame;
    EXPECT_GE(bottom, static_cast<float>(scroll.window.y + scroll.window.height)) << frame;
    EXPECT_GE(gapBottom, gapTop) << frame;
}

// Text 1 rolls and text 2 fits, in every game: the rolling text stands for
// the first quarter of its time, rolls in the middle half and stands at its
// end for the last; the fitting one stands; both close from where they
// stand, and the tiles cover the window all along.
TEST_P(StoryScroll, ALongTextRollsInTheMiddleHalfAndAShortOneStands)
{
    Game::MinigameStory &story = MakeGame(storytest::StoryGames()[static_cast<size_t>(GetParam().game)]);
    Game::CStoryScrollText &scroll = story.Scroll();
    EXPECT_EQ(scroll.RestY(), GetParam().restY);
    const int h = scroll.window.height;
    for (int text = 0; text < 2; ++text) {
        scroll.state = Game::CStoryScrollText::kClosed;
        scroll.SetText(story.GetRules().texts[static_cast<size_t>(text)]);
        scroll.Open(1000);
        int frame = 0;
        for (; scroll.state != Game::CStoryScrollText::kOpen; ++frame) {
            scroll.Update(10);
            scroll.Draw(&screen, 1.0f);
            ExpectTilesCover(scroll, frame);
        }
        const int f = 10000;
        story.GameTimeFull = f;
        const bool rolls = scroll.textHeight > h;
        EXPECT_EQ(rolls, text == 0) << scroll.textHeight;
        const int rest = scroll.RestY();
        const int end = rolls ? rest - scroll.textHeight : rest - h;
        const int middle = rolls ? static_cast<int>(0.5f * (rest - h) + 0.5f * end) : rest - h;
        const int expected[5][2] = {{f, rest - h}, {8 * f / 10, rest - h}, {f / 2, middle}, {f / 5, end}, {0, end}};
        for (const auto &[remaining, y] : expected) {
            story.GameTime = remaining;
            scroll.Draw(&screen, 1.0f);
            EXPECT_NEAR(scroll.Label().offsetY, y, 1) << text << " at " << remaining;
            ExpectTilesCover(scroll, remaining);
        }
        const int from = scroll.Label().offsetY;
        scroll.Close(1000);
        scroll.Update(10);
        scroll.Draw(&screen, 1.0f);
        EXPECT_NEAR(scroll.Label().offsetY, from, std::abs(end - (rest - 2 * h)) / 50 + 2) << text;
        while (scroll.state != Game::CStoryScrollText::kClosed) {
            scroll.Update(10);
            scroll.Draw(&screen, 1.0f);
            ExpectTilesCover(scroll, ++frame);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, StoryScroll,
                         ::testing::Values(ScrollCase{0, 791}, ScrollCase{1, 811}, ScrollCase{2, 795}));

} // namespace
