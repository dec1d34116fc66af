// The stories' drawing where its order is what the player sees: scenery
// over the objects it hides, a leaving picture over the one it uncovers,
// the pictures inside the picture area's clip and the text inside its
// window's, and each burst of sparkles as one batch.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "game/minigames/story/CStoryScrollText.h"
#include "game/minigames/tests/StoryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using storytest::StoryFixture;

class StoryDrawing : public StoryFixture, public ::testing::WithParamInterface<storytest::StoryGame> {
protected:
    // The places in the last frame's pictures where the sprite's picture was drawn.
    std::vector<size_t> Draws(const QVCommon::CFxSprite *sprite) const
    {
        auto *picture = sprite ? dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage()) : nullptr;
        std::vector<size_t> places;
        for (size_t i = 0; i < screen.pictures.size(); ++i)
            if (picture && screen.pictures[i].image == picture->GetImage())
                places.push_back(i);
        return places;
    }
    void DrawFrame(Game::MinigameStory &story)
    {
        screen.pictures.clear();
        screen.batches = 0;
        story.DrawGame(&screen, 255);
    }
    // The first and last places of a level's pieces in the last frame.
    std::pair<size_t, size_t> LevelSpan(Game::MinigameStory &story, int level) const
    {
        std::pair<size_t, size_t> span{SIZE_MAX, 0};
        for (const auto &piece : story.LevelSprites(level))
            for (size_t place : Draws(piece.get())) {
                span.first = std::min(span.first, place);
                span.second = std::max(span.second, place);
            }
        return span;
    }
};

// The state in which a level is played.
int PlayState(int level)
{
    return 4 + 6 * (level - 1);
}

bool SameRect(const QVCommon::Rect &a, const QVCommon::Rect &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

TEST_P(StoryDrawing, EveryCoverIsDrawnOverTheObjectItHides)
{
    for (const Game::StoryCoverRow &cover : GetParam().rules().covers) {
        SCOPED_TRACE(cover.sprite);
        Game::MinigameStory &story = MakeGame(GetParam());
        Enter(story, PlayState(cover.level), 0);
        DrawFrame(story);
        const std::vector<size_t> object = Draws(story.Objects(cover.level)[static_cast<size_t>(cover.object)]->Sprite());
        const std::vector<size_t> scenery = Draws(story.Piece(cover.level, cover.sprite));
        ASSERT_FALSE(object.empty());
        ASSERT_FALSE(scenery.empty());
        EXPECT_GT(scenery.back(), object.back());
    }
}

TEST_P(StoryDrawing, ALeavingPictureIsDrawnOverTheNext)
{
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        Game::MinigameStory &story = MakeGame(GetParam());
        Enter(story, PlayState(level) + 1, 2000);
        DrawFrame(story);
        const auto leaving = LevelSpan(story, level);
        const auto next = LevelSpan(story, level + 1);
        ASSERT_LE(leaving.first, leaving.second);
        ASSERT_LE(next.first, next.second);
        EXPECT_GT(leaving.first, next.second);
    }
}

// The pictures are cut at the picture area, the scroll's tiles at its
// window; the counter lies over both, cut by neither.
TEST_P(StoryDrawing, PicturesAndTextAreDrawnInsideTheirClips)
{
    Game::MinigameStory &story = MakeGame(GetParam());
    Enter(story, 1, 1000);
    Play(story, 1000);
    ASSERT_EQ(story.GameState, 2);
    DrawFrame(story);
    const QVCommon::Rect &area = story.GetRules().clip;
    for (size_t place : Draws(story.LevelSprites(1).front().get())) {
        EXPECT_TRUE(screen.pictures[place].clip.on);
        EXPECT_TRUE(SameRect(screen.pictures[place].clip.rect, area));
    }
    const Game::CStoryScrollText &scroll = story.Scroll();
    for (const QVCommon::CFxSprite *tile : {scroll.TileA(), scroll.TileB()}) {
        const std::vector<size_t> places = Draws(tile);
        ASSERT_FALSE(places.empty());
        for (size_t place : places) {
            EXPECT_TRUE(screen.pictures[place].clip.on);
            EXPECT_TRUE(SameRect(screen.pictures[place].clip.rect, scroll.window));
        }
    }
    const std::vector<size_t> counter = Draws(story.Counter().Back());
    ASSERT_FALSE(counter.empty());
    EXPECT_FALSE(screen.pictures[counter.back()].clip.on);
}

TEST_P(StoryDrawing, EachBurstIsOneBatch)
{
    Game::MinigameStory &story = MakeGame(GetParam());
    Enter(story, 4, 0);
    Play(story, 500);
    for (size_t i = 0; i < 2; ++i) {
        const Game::CStoryFindItem &object = *story.Objects(1)[i];
        story.GameMouseUp(object.x + 10, object.y + 10, 0, 1);
    }
    Play(story, 1500);
    const size_t quadsBefore = screen.quads.size();
    DrawFrame(story);
    EXPECT_EQ(screen.batches, 2);
    EXPECT_GT(screen.quads.size(), quadsBefore + 60);
}

INSTANTIATE_TEST_SUITE_P(Games, StoryDrawing, ::testing::ValuesIn(storytest::StoryGames()),
                         [](const ::testing::TestParamInfo<storytest::StoryGame> &info) { return info.param.name; });
