// The bonus chapter's picture story: its own states around the story frame
// (the part going in first, the closing picture sliding away from the
// reward), the voices, the covers of its tables, skipping and restoring.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/minigames/ce7_story/CStoryScrollTextCE7.h"
#include "game/minigames/ce7_story/ce7_story_levels.h"
#include "game/minigames/tests/StoryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using storytest::SoundLog;

using Game::CStoryFindItem;
using Game::MinigameCE7Story;

class SecretariatStory : public storytest::StoryFixture {
protected:
    MinigameCE7Story &Game()
    {
        return dynamic_cast<MinigameCE7Story &>(MakeGame(storytest::StoryTableGames().back()));
    }
    static QVCommon::Point Middle(QVCommon::CFxSprite *sprite)
    {
        float x = 0.0f, y = 0.0f;
        sprite->GetPosition(&x, &y);
        return {static_cast<int>(x) + sprite->GetWidth() / 2, static_cast<int>(y) + sprite->GetHeight() / 2};
    }
    static float Y(QVCommon::CFxSprite &sprite)
    {
        float x = 0.0f, y = 0.0f;
        sprite.GetPosition(&x, &y);
        return y;
    }
    static std::unique_ptr<QVCommon::CDataContainer> Saved(int state, int time, int timeFull)
    {
        auto node = std::make_unique<QVCommon::CDataContainer>(L"MG_CE_7_STORY");
        node->SetInt(L"GameState", state);
        node->SetInt(L"GameTime", time);
        node->SetInt(L"GameTimeFull", timeFull);
        return node;
    }
};

// Each state whose time runs out goes on with its own time; the searches,
// the reward and the waiting for the part wait for the player.
TEST_F(SecretariatStory, TimedStatesGoOnWithTheirTimes)
{
    MinigameCE7Story &story = Game();
    const int steps[][3] = {{1, 2, 1000},   {2, 3, 16800},  {3, 4, 1000},   {4, 5, 0},      {6, 7, 0},
                            {7, 8, 1000},   {8, 9, 18500},  {9, 10, 1000},  {10, 11, 0},    {12, 13, 0},
                            {13, 14, 1000}, {14, 15, 17600}, {15, 16, 1000}, {16, 17, 0},   {18, 19, 0},
                            {19, 20, 1000}, {20, 21, 16800}, {22, 23, 0},   {24, 25, 1000}, {25, 26, 18400},
                            {26, 27, 1000}, {27, 28, 2000}, {28, 29, 0}};
    for (const auto &[from, to, time] : steps) {
        story.GameState = from;
        story.GameTime = 0;
        story.UpdateGame(20);
        EXPECT_EQ(story.GameState, to) << from;
        EXPECT_EQ(story.GameTimeFull, time) << from;
    }
    for (int waiting : {0, 5, 11, 17, 23, 29}) {
        story.GameState = waiting;
        story.GameTime = 0;
        story.UpdateGame(20);
        EXPECT_EQ(story.GameState, waiting);
    }
    // A picture leaves over 2500 ms, the last over 2000 ms.
    const int leaving[][3] = {{6, 2500, 0}, {12, 2500, 1}, {18, 2500, 2}, {24, 2000, 3}};
    for (const auto &[state, time, level] : leaving) {
        SoundLog::played.clear();
        Enter(story, state, MinigameCE7Story::kLevelDoneMs);
        EXPECT_EQ(story.GameTimeFull, time) << state;
        EXPECT_EQ(SoundLog::Count(MinigameCE7Story::Rules().outSounds[static_cast<size_t>(level)]), 1) << state;
    }
}

TEST_F(SecretariatStory, BusyFinishedSolvedAndWaitingFollowTheState)
{
    MinigameCE7Story &story = Game();
    const std::set<int> busy = {1, 2, 4, 6, 7, 8, 10, 12, 13, 14, 16, 18, 19, 20, 22, 24, 28};
    for (int state = 0; state <= 30; ++state) {
        story.GameState = state;
        EXPECT_EQ(story.IsBusy(), busy.count(state) == 1) << state;
        EXPECT_EQ(story.IsFinished(), state > 27) << state;
        EXPECT_EQ(story.IsSolved(), state == 30) << state;
        EXPECT_EQ(story.IsWaitingForItem(), state == 0) << state;
    }
}

// Without the part a click asks for it and nothing starts; the part flashes
// in over 600 ms while the empty picture fades in the second half, then
// text 1 opens with the picture's activation and the HUD locked.
TEST_F(SecretariatStory, ThePartGoesInAndTheFirstTextOpens)
{
    MinigameCE7Story &story = Game();
    EXPECT_EQ(story.GameMouseMove(683, 300), 1);
    SoundLog::played.clear();
    story.GameMouseUp(683, 300, 0, 1);
    EXPECT_EQ(story.GameState, 0);
    EXPECT_EQ(SoundLog::Count(L"ce_7_mg_try"), 1);
    EXPECT_EQ(SoundLog::played.back(), L"ce_7_mg_try 683");
    int x = 0, y = 0, w = 0, h = 0;
    std::wstring item;
    EXPECT_FALSE(story.GetHintTarget(&x, &y, &w, &h, &item)) << "no part on the panel";
    EXPECT_TRUE(story.HoverGlowEnabled);

    story.ApplyRequiredItems();
    ASSERT_EQ(story.GameState, 1);
    EXPECT_EQ(story.GameTimeFull, MinigameCE7Story::kPartMs);
    EXPECT_TRUE(Sounded(L"ce_7_mg_start"));
    QVCommon::CFxSprite *empty = story.Sprites[Game::secretariat::kEmptyPicture];
    QVCommon::CFxSprite *part = story.Sprites[Game::secretariat::kPicturePart];
    Play(story, 290);
    EXPECT_FLOAT_EQ(empty->GetAlpha(), 1.0f);
    EXPECT_GT(part->GetAlpha(), 0.9f);
    Play(story, 300);
    EXPECT_LT(empty->GetAlpha(), 0.1f);
    EXPECT_LT(part->GetAlpha(), 0.1f);
    EXPECT_EQ(story.GameState, 1);
    EXPECT_FALSE(Started(L"CE_7_SECRETARIAT.picture.activate"));
    Play(story, 20);
    EXPECT_EQ(story.GameState, 2);
    EXPECT_TRUE(Started(L"CE_7_SECRETARIAT.picture.activate"));
    EXPECT_TRUE(Sounded(L"s_15_mg_scroll_in"));
    EXPECT_FALSE(story.HoverGlowEnabled);
    EXPECT_EQ(Panel(story), (std::vector<int>{40}));
    Play(story, 1000);
    EXPECT_EQ(story.GameState, 3);
    EXPECT_EQ(story.Arrow().state, QVCommon::UIButton::kNormal);
    EXPECT_TRUE(Sounded(L"ce_7_mg_txt_1"));
}

// A text ended by the arrow still takes 1000 ms to close and silences its
// voice; hidden and shown again during text 2 its voice and its 18500 ms
// start afresh.
TEST_F(SecretariatStory, TheVoicesFollowTheTexts)
{
    MinigameCE7Story &story = Game();
    Enter(story, 9, 18500);
    Play(story, 2000);
    QVGame::GetServiceTrace().Clear();
    SoundLog::played.clear();
    story.OnHide();
    EXPECT_TRUE(Traced(L"Sound.StopSound(ce_7_mg_txt_2)"));
    story.OnShow();
    EXPECT_EQ(SoundLog::Count(L"ce_7_mg_txt_2"), 1);
    EXPECT_EQ(story.GameTime, 18500);
    EXPECT_EQ(Panel(story), (std::vector<int>{41, 40}));

    const int x = story.Arrow().x + story.Arrow().width / 2, y = story.Arrow().y + story.Arrow().height / 2;
    story.GameMouseDown(x, y, 0, 1);
    story.GameMouseUp(x, y, 0, 1);
    EXPECT_EQ(story.GameState, 10);
    EXPECT_EQ(story.GameTimeFull, 1000);
    EXPECT_TRUE(Traced(L"Sound.StopSound(ce_7_mg_txt_2)"));
    Play(story, 990);
    EXPECT_EQ(story.GameState, 10);
    Play(story, 20);
    EXPECT_EQ(story.GameState, 11);
    EXPECT_TRUE(Started(L"CE_7_SECRETARIAT.picture.change1"));
    // The panel stays locked through the story and is given back with the reward.
    for (int state : {1, 28}) {
        story.GameState = state;
        Panel(story).clear();
        story.OnHide();
        story.OnShow();
        EXPECT_EQ(Panel(story), (std::vector<int>{41, 40})) << state;
    }
    story.GameState = 29;
    Panel(story).clear();
    story.OnHide();
    EXPECT_TRUE(Panel(story).empty());
}

// Every cover is drawn again over the objects, so that it hides them.
TEST_F(SecretariatStory, EveryCoverIsAnOverlay)
{
    const auto &rules = MinigameCE7Story::Rules();
    for (const Game::StoryCoverRow &cover : rules.covers) {
        const Game::StoryLevelTable &level = rules.levels[static_cast<size_t>(cover.level - 1)];
        EXPECT_NE(std::find(level.overdrawn.begin(), level.overdrawn.end(), cover.sprite), level.overdrawn.end())
            << cover.level << " " << cover.sprite;
        EXPECT_TRUE(level.objects[static_cast<size_t>(cover.object)].hidden) << cover.level << " " << cover.sprite;
    }
}

// In the shields' picture a click on the stone and the veil at once frees
// only the first shield; once it is free the veil's rule takes the click.
TEST_F(SecretariatStory, TheVeilsRuleOnlyWhenTheStonesDidNotApply)
{
    MinigameCE7Story &story = Game();
    Enter(story, 17, 0);
    QVCommon::CFxSprite *stone = story.Piece(3, Game::secretariat::kLevel3Stone);
    QVCommon::CFxSprite *veil = story.Piece(3, Game::secretariat::kLevel3Dark);
    const QVCommon::Point at = Middle(stone);
    veil->SetPosition(at.x - veil->GetWidth() / 2, at.y - veil->GetHeight() / 2);
    auto &shields = story.Objects(3);
    SoundLog::played.clear();
    story.GameMouseUp(at.x, at.y, 0, 1);
    EXPECT_EQ(shields[0]->state, CStoryFindItem::kFindable);
    EXPECT_EQ(shields[1]->state, CStoryFindItem::kHidden);
    EXPECT_EQ(SoundLog::played, (std::vector<std::wstring>{L"ce_7_mg_3_stone " + std::to_wstring(at.x)}));
    story.GameMouseUp(at.x, at.y, 0, 1);
    EXPECT_EQ(shields[1]->state, CStoryFindItem::kFindable);
    EXPECT_EQ(SoundLog::Count(L"ce_7_mg_3_dark"), 1);
    EXPECT_EQ(shields[0]->state, CStoryFindItem::kFindable) << "a moved cover's click finds nothing";
}

// The hand stays turned and falls with its layer when picture 2 leaves;
// picture 4's eight layers, its back among them, lift 10 px and fall 140 px
// further than the back is tall, while the backs of pictures 1 to 3 fade.
TEST_F(SecretariatStory, ThePicturesLeaveAsTheirTablesSay)
{
    MinigameCE7Story &story = Game();
    Enter(story, 11, 0);
    QVCommon::CFxSprite *layer = story.Piece(2, Game::secretariat::kLevel2LightDark);
    QVCommon::CFxSprite *hand = layer->children.front();
    hand->SetAngle(50.0f);
    const float layerY = Y(*layer);
    Enter(story, 12, MinigameCE7Story::kLevelDoneMs);
    Play(story, 2500);
    EXPECT_FLOAT_EQ(hand->GetAngle(), 50.0f);
    EXPECT_FLOAT_EQ(Y(*layer), layerY - 10.0f + static_cast<float>(story.Piece(2, 0)->GetHeight() + 75));
    EXPECT_FLOAT_EQ(story.Piece(2, 0)->GetAlpha(), 0.0f);
    for (int level : {1, 3}) {
        Enter(story, 6 * level, MinigameCE7Story::kLevelDoneMs);
        Play(story, 2000);
        EXPECT_FLOAT_EQ(story.Piece(level, 0)->GetAlpha(), 0.0f) << level;
    }
    std::vector<float> starts;
    for (auto &piece : story.LevelSprites(4))
        starts.push_back(Y(*piece));
    const float fall = static_cast<float>(story.Piece(4, 0)->GetHeight() + 140);
    Enter(story, 24, MinigameCE7Story::kLevelDoneMs);
    // The wait of 0 takes its first update, then half of the lift.
    Play(story, 110);
    EXPECT_FLOAT_EQ(Y(*story.Piece(4, 0)), starts[0] - 5.0f);
    Play(story, 1910);
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_FLOAT_EQ(Y(*story.LevelSprites(4)[i]), starts[i] + fall) << i;
        EXPECT_FLOAT_EQ(story.LevelSprites(4)[i]->GetAlpha(), 1.0f) << i;
    }
}

// Skip during a text only ends the text; during search 3 every shield,
// the covered ones too, flies to the counter and the story goes on.
TEST_F(SecretariatStory, SkipEndsATextOrFindsTheWholeSearch)
{
    MinigameCE7Story &story = Game();
    Enter(story, 15, 17600);
    story.Skip();
    EXPECT_EQ(story.GameState, 16);
    EXPECT_FALSE(story.Skipped);
    Enter(story, 17, 0);
    story.Skip();
    EXPECT_TRUE(story.Skipped);
    for (auto &shield : story.Objects(3))
        EXPECT_EQ(shield->state, CStoryFindItem::kFound);
    Play(story, CStoryFindItem::kBurstMs + 20);
    EXPECT_EQ(story.GameState, 18);
    EXPECT_EQ(story.Counter().litSlots, 4);
}

// After text 5 the closing picture and the patch slide 500 px up in
// 2000 ms, the scroll with them; the reward waits with its glint and the
// hint, and its click solves and closes the story.
TEST_F(SecretariatStory, TheClosingPictureSlidesAwayFromTheReward)
{
    MinigameCE7Story &story = Game();
    Enter(story, 27, 1000);
    Play(story, 1010);
    ASSERT_EQ(story.GameState, 28);
    EXPECT_TRUE(Sounded(L"ce_7_mg_end"));
    EXPECT_EQ(story.ScrollCE7().state, Game::CStoryScrollTextCE7::kSlidingAway);
    EXPECT_FALSE(story.ScrollCE7().Label().visible);
    EXPECT_FLOAT_EQ(story.ScrollCE7().TileB()->GetAlpha(), 0.0f);
    Play(story, 1000);
    EXPECT_NEAR(story.ScrollCE7().window.y, 615 - 250, 10);
    EXPECT_GT(Y(story.Patch()), -450.0f);
    EXPECT_LT(Y(story.Patch()), -50.0f);
    Play(story, 1000);
    ASSERT_EQ(story.GameState, 29);
    Play(story, 100);
    EXPECT_EQ(story.ScrollCE7().window.y, 615 - 500);
    EXPECT_EQ(story.ScrollCE7().state, Game::CStoryScrollTextCE7::kSlidingAway);
    EXPECT_FLOAT_EQ(Y(story.Patch()), -500.0f);
    EXPECT_FLOAT_EQ(Y(*story.Piece(5, 0)), -482.0f);
    EXPECT_EQ(story.GlintSystem->glints.size(), 1u);
    EXPECT_TRUE(Started(L"CE_7_SECRETARIAT.picture.completion"));
    EXPECT_EQ(Panel(story).back(), 41);
    QVCommon::CFxSprite *reward = story.Sprites[Game::secretariat::kReward];
    int x = 0, y = 0, w = 0, h = 0;
    std::wstring item;
    ASSERT_TRUE(story.GetHintTarget(&x, &y, &w, &h, &item));
    EXPECT_EQ(x, 660);
    EXPECT_EQ(y, 270);
    EXPECT_EQ(w, reward->GetWidth());
    const QVCommon::Point at = Middle(reward);
    story.GameMouseUp(at.x, at.y, 0, 1);
    EXPECT_EQ(story.GameState, 30);
    EXPECT_TRUE(Started(L"CE_7_SECRETARIAT.picture.complete"));
    EXPECT_FLOAT_EQ(reward->GetAlpha(), 0.0f);
    EXPECT_TRUE(story.IsSolved());
}

struct SecretariatRestored {
    int saved;
    int state;
    // -1: the saved time.
    int time;
};

// A save comes back in the state whose entry it replays: searches from
// their texts (search 1 from itself), texts from their openings, text 5
// from the last picture's leaving; passed pictures hidden, the counter's
// icon stepped; the part stays in.
TEST_F(SecretariatStory, ASaveComesBackInTheStateItReenters)
{
    const SecretariatRestored rows[] = {{0, 0, -1},   {1, 1, -1},   {3, 2, 1000},  {5, 5, -1},  {9, 8, 1000},
                                        {11, 7, -1},  {17, 13, -1}, {23, 19, -1},  {26, 24, 2000},
                                        {28, 28, 2000}, {29, 29, -1}, {30, 30, -1}};
    for (const SecretariatRestored &row : rows) {
        const auto node = Saved(row.saved, 700, 900);
        node->SetInt(L"CurLevel", 3);
        QVGame::GetServiceTrace().Clear();
        MinigameCE7Story &story = Game();
        story.Load(node.get());
        EXPECT_EQ(story.GameState, row.state) << row.saved;
        EXPECT_EQ(story.GameTime, row.time < 0 ? 700 : row.time) << row.saved;
        EXPECT_EQ(story.currentLevel, 3) << row.saved;
        const int passed[] = {5, 11, 17, 23};
        for (int level = 1; level <= 4; ++level)
            EXPECT_EQ(story.Objects(level)[0]->visible, row.saved <= passed[level - 1]) << row.saved << " " << level;
        EXPECT_EQ(story.Counter().currentIcon,
                  (row.saved > 5) + (row.saved > 11) + (row.saved > 17) + (row.saved > 23))
            << row.saved;
        const bool partIn = row.saved > 1;
        EXPECT_FLOAT_EQ(story.Sprites[Game::secretariat::kEmptyPicture]->GetAlpha(), partIn ? 0.0f : 1.0f)
            << row.saved;
        EXPECT_EQ(story.HoverGlowEnabled, !partIn) << row.saved;
        EXPECT_EQ(story.ScrollCE7().state == Game::CStoryScrollTextCE7::kSlidingAway, row.saved >= 28) << row.saved;
        if (row.saved == 29) {
            EXPECT_FLOAT_EQ(story.Sprites[Game::secretariat::kReward]->GetAlpha(), 1.0f);
            EXPECT_TRUE(Started(L"CE_7_SECRETARIAT.picture.completion"));
        }
    }
}

// Restored in search 3, the shield icon stands, pictures 1 and 2 are gone,
// and text 3 opens again before search 3 starts afresh with its change.
TEST_F(SecretariatStory, ASearchRestoredReplaysItsText)
{
    const auto node = Saved(17, 0, 0);
    MinigameCE7Story &story = Game();
    story.Load(node.get());
    ASSERT_EQ(story.GameState, 13);
    EXPECT_EQ(story.Counter().currentIcon, 2);
    for (int level : {1, 2})
        for (auto &object : story.Objects(level))
            EXPECT_FALSE(object->visible) << level;
    Play(story, 20);
    EXPECT_EQ(story.GameState, 14);
    Play(story, 1000);
    EXPECT_EQ(story.GameState, 15);
    story.Skip();
    QVGame::GetServiceTrace().Clear();
    Play(story, 1000);
    EXPECT_EQ(story.GameState, 17);
    EXPECT_TRUE(Started(L"CE_7_SECRETARIAT.picture.change2"));
    for (auto &shield : story.Objects(3))
        EXPECT_TRUE(shield->visible);
    EXPECT_EQ(story.Objects(3)[0]->state, CStoryFindItem::kHidden);
}

// Search 1 is saved without "GameState": a node without it restarts search
// 1. A state the story does not have, which the frame's step would accept
// and never leave, loads as the story reset, with a log line; a time below
// 0 counts as run out.
TEST_F(SecretariatStory, AMissingStateIsSearchOneAndADamagedOneStartsAfresh)
{
    MinigameCE7Story &saver = Game();
    Enter(saver, 5, 0);
    QVCommon::CDataContainer saved(L"MG_CE_7_STORY");
    saver.Save(&saved);
    EXPECT_FALSE(saved.HasInt(L"GameState"));
    MinigameCE7Story &searching = Game();
    searching.Load(&saved);
    EXPECT_EQ(searching.GameState, 5);

    for (int state : {-5, 31, 40}) {
        const auto node = Saved(state, 500, 500);
        LogCapture log;
        MinigameCE7Story &story = Game();
        story.Load(node.get());
        EXPECT_EQ(story.GameState, 0) << state;
        EXPECT_EQ(story.GameTime, 0) << state;
        EXPECT_EQ(story.Counter().currentIcon, 0) << state;
        EXPECT_NE(log.text().find("starts afresh"), std::string::npos) << state;
        EXPECT_TRUE(story.IsWaitingForItem()) << state;
    }
    const auto node = Saved(1, -400, -400);
    MinigameCE7Story &story = Game();
    story.Load(node.get());
    EXPECT_EQ(story.GameState, 1);
    EXPECT_EQ(story.GameTime, 0);
    EXPECT_EQ(story.GameTimeFull, 0);
    story.UpdateGame(20);
    EXPECT_EQ(story.GameState, 2);
}

} // namespace
