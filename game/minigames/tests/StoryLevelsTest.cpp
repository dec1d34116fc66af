// The stories' level tables and their covers on the shipped pictures.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "game/minigames/tests/StoryFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using storytest::SoundLog;

using Game::CStoryFindItem;
using Game::MinigameStory;

class StoryLevels : public storytest::StoryFixture, public ::testing::WithParamInterface<storytest::StoryGame> {
protected:
    MinigameStory &Game() { return MakeGame(GetParam()); }
    const Game::StoryGameRules &Rules() { return GetParam().rules(); }
};

// The screen point of a sprite's top left corner; a child's position is
// relative to its parent's.
QVCommon::Point Corner(QVCommon::CFxSprite *sprite)
{
    float x = 0.0f, y = 0.0f, px = 0.0f, py = 0.0f;
    sprite->GetPosition(&x, &y);
    sprite->GetCenter(&px, &py);
    for (QVCommon::CFxSprite *parent = sprite->parent; parent; parent = parent->parent) {
        float parentX = 0.0f, parentY = 0.0f;
        parent->GetPosition(&parentX, &parentY);
        x += parentX;
        y += parentY;
    }
    return {static_cast<int>(x - px), static_cast<int>(y - py)};
}

QVCommon::Point Centre(QVCommon::CFxSprite *sprite)
{
    const QVCommon::Point corner = Corner(sprite);
    return {corner.x + sprite->GetWidth() / 2, corner.y + sprite->GetHeight() / 2};
}

// Every piece of a level that leaves has exactly one way out; four objects
// a level and four slots.
TEST_P(StoryLevels, EveryPieceLeavesOnceAndEveryLevelHasFourObjects)
{
    const auto &levels = Rules().levels;
    // The street's fourth level does not leave: it is completed in place.
    const size_t leaving = GetParam().id == std::wstring(L"MG_15_STORY") ? 3 : 4;
    for (size_t level = 0; level < 4; ++level) {
        EXPECT_EQ(levels[level].objects.size(), 4u) << level;
        std::map<int, int> rows;
        for (const auto &row : levels[level].outro)
            ++rows[row.sprite];
        if (level >= leaving) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        for (int sprite = 0; sprite < static_cast<int>(levels[level].sprites.size()); ++sprite)
            EXPECT_EQ(rows[sprite], 1) << "level " << level + 1 << " piece " << sprite;
        EXPECT_EQ(rows.size(), levels[level].sprites.size()) << level;
    }
    MinigameStory &story = Game();
    EXPECT_EQ(story.Counter().slots.size(), 4u);
    EXPECT_EQ(story.Counter().icons.size(), 4u);
}

TEST(StoryLevelTables, TheSpecialReferencesOfTheOutros)
{
    const auto &street = Game::Minigame15Story::Rules().levels;
    EXPECT_EQ(street[2].heightOf, 1);
    EXPECT_EQ(street[2].outro[0].moveY, 0);
    const auto &boulevard = Game::Minigame16Story::Rules().levels;
    EXPECT_EQ(boulevard[1].widthOf, 1);
    for (const auto &row : boulevard[3].outro)
        if (row.heights == 1)
            EXPECT_EQ(row.moveY, -10 + 150) << row.sprite;
    const auto &healer = Game::Minigame19Story::Rules().levels;
    EXPECT_EQ(healer[0].outro[4].heights, -1);
    EXPECT_EQ(healer[1].outro[1].yOf, 3);
    EXPECT_EQ(healer[3].outro[0].moveY, -10 + 150);
    EXPECT_EQ(healer[3].widthOf, 1);
}

// Each cover: a click on an opaque pixel moves it and frees its object,
// finding nothing under it; a transparent pixel passes on; the next click
// goes to the objects. The move shows the Hand exactly where a click would
// move a cover.
TEST_P(StoryLevels, ACoverMovesOnceAndFreesItsObject)
{
    for (const Game::StoryCoverRow &cover : Rules().covers) {
        MinigameStory &story = Game();
        const int play = 6 * cover.level - 2 + Rules().leadStates;
        Enter(story, play, 0);
        QVCommon::CFxSprite *sprite = story.CoverSprite(cover);
        CStoryFindItem &hidden = *story.Objects(cover.level)[static_cast<size_t>(cover.object)];
        ASSERT_EQ(hidden.state, CStoryFindItem::kHidden);
        const QVCommon::Point at = Centre(sprite);
        ASSERT_TRUE(sprite->HitTest(at.x, at.y, 0)) << cover.sprite;
        float x0 = 0.0f, y0 = 0.0f;
        sprite->GetPosition(&x0, &y0);
        // A findable object under the same point.
        CStoryFindItem *other = nullptr;
        for (auto &object : story.Objects(cover.level))
            if (object->state == CStoryFindItem::kFindable)
                other = object.get();
        ASSERT_NE(other, nullptr);
        other->Sprite()->SetPosition(at.x - 5, at.y - 5);
        // The picture's corner is clear: a click there passes on.
        const int cornerX = Corner(sprite).x + 1, cornerY = Corner(sprite).y + 1;
        EXPECT_EQ(story.ActiveCoverAt(cornerX, cornerY), nullptr) << cover.sprite;
        EXPECT_EQ(story.ActiveCoverAt(at.x, at.y), &cover);
        EXPECT_EQ(story.GameMouseMove(at.x, at.y), 1);
        SoundLog::played.clear();
        story.GameMouseUp(at.x, at.y, 0, 1);
        EXPECT_EQ(hidden.state, CStoryFindItem::kFindable);
        EXPECT_EQ(other->state, CStoryFindItem::kFindable) << "the click moved the cover only";
        EXPECT_EQ(SoundLog::Count(cover.sound), 1);
        const int soundX = cover.soundAtClick ? at.x : static_cast<int>(x0);
        EXPECT_EQ(SoundLog::played.front(), std::wstring(cover.sound) + L" " + std::to_wstring(soundX));
        Play(story, cover.ms);
        float x1 = 0.0f, y1 = 0.0f;
        sprite->GetPosition(&x1, &y1);
        if (cover.motion == Game::StoryCoverMotion::kMove) {
            EXPECT_FLOAT_EQ(x1, x0 + cover.x);
            EXPECT_FLOAT_EQ(y1, y0 + cover.y);
        } else if (cover.motion == Game::StoryCoverMotion::kFade) {
            EXPECT_FLOAT_EQ(sprite->GetAlpha(), cover.x);
        } else {
            EXPECT_FLOAT_EQ(sprite->GetAngle(), cover.x);
        }
        EXPECT_EQ(story.ActiveCoverAt(at.x, at.y), nullptr);
        story.GameMouseUp(at.x, at.y, 0, 1);
        EXPECT_EQ(other->state, CStoryFindItem::kFound);
    }
}

// On the shipped pictures every opaque pixel of a hidden object lies under
// an opaque pixel of its cover.
TEST_P(StoryLevels, EveryHiddenObjectLiesUnderItsCover)
{
    for (const Game::StoryCoverRow &cover : Rules().covers) {
        MinigameStory &story = Game();
        QVCommon::CFxSprite *sprite = story.CoverSprite(cover);
        CStoryFindItem &hidden = *story.Objects(cover.level)[static_cast<size_t>(cover.object)];
        auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(hidden.Sprite()->GetImage());
        ASSERT_NE(picture, nullptr);
        int opaque = 0, uncovered = 0;
        for (int y = 0; y < picture->GetHeight(); ++y)
            for (int x = 0; x < picture->GetWidth(); ++x) {
                if (!picture->HitTest(x, y, 0))
                    continue;
                ++opaque;
                uncovered += !sprite->HitTest(hidden.x + x, hidden.y + y, 0);
            }
        EXPECT_GT(opaque, 0);
        EXPECT_EQ(uncovered, 0) << "level " << cover.level << " cover " << cover.sprite;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, StoryLevels, ::testing::ValuesIn(storytest::StoryTableGames()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
