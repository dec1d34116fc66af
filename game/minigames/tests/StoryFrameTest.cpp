// The story frame as each of the three games runs it: its states and their
// times, the texts, skipping, hiding and showing, clicks, covers, the final
// click and restoring a save.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/minigames/story/CStorySparkles.h"
#include "game/minigames/tests/StoryFixture.h"

#include <gtest/gtest.h>

namespace {

using storytest::SoundLog;

using Game::CStoryFindItem;
using Game::MinigameStory;

// Each test in this fixture runs once for each story game, with the game's own rules as the source
// of the expected times, sounds and actions.
class StoryFrame : public storytest::StoryFixture, public ::testing::WithParamInterface<storytest::StoryGame> {
protected:
    // Tests call this again wherever they need a story at its start. After such a call no test
    // touches the reference it got before, and new tests should keep to that.
    MinigameStory &Game() { return MakeGame(GetParam()); }
    const Game::StoryGameRules &Rules() { return GetParam().rules(); }
    // Gives the middle of a sprite as a click point: position less centre is the top left corner,
    // and half the size is added. With position 100, centre 20 and width 60, x is 100 - 20 + 30 =
    // 110. No parent's position is added, so it suits only sprites placed directly in screen
    // coordinates.
    static QVCommon::Point Inside(QVCommon::CFxSprite *sprite)
    {
        float x = 0.0f, y = 0.0f, px = 0.0f, py = 0.0f;
        sprite->GetPosition(&x, &y);
        sprite->GetCenter(&px, &py);
        return {static_cast<int>(x - px) + sprite->GetWidth() / 2, static_cast<int>(y - py) + sprite->GetHeight() / 2};
    }
};

TEST_P(StoryFrame, AStateChangesOnlyToTheNextOne)
{
    MinigameStory &story = Game();
    Enter(story, 4, 0);
    // From 4, a jump ahead to 6, a repeat of 4 and a step back to 3 are all refused and must leave
    // the state as it was.
    EXPECT_FALSE(story.SetState(6, 0));
    EXPECT_FALSE(story.SetState(4, 0));
    EXPECT_FALSE(story.SetState(3, 0));
    EXPECT_EQ(story.GameState, 4);
    EXPECT_TRUE(story.SetState(5, 2000));
    EXPECT_EQ(story.GameState, 5);
}

// Each state whose time runs out goes on to the next with the game's times:
// the texts with T1 to T5, the levels' leaving with the game's outro times.
TEST_P(StoryFrame, TimedStatesGoOnWithTheGamesTimes)
{
    MinigameStory &story = Game();
    const auto &t = Rules().textMs;
    // Each row is the state left, the state entered and the full time given to the state entered.
    // So {1, 2, t[0]} means that state 2 gets the first text's time once state 1 has run out. A
    // time of 0 belongs to the states that wait for the player: play in 4, 10, 16 and 22, and the
    // final click in 28.
    const int steps[][3] = {{1, 2, t[0]},   {2, 3, 1000},   {3, 4, 0},      {6, 7, 1000},   {7, 8, t[1]},
                            {8, 9, 1000},   {9, 10, 0},     {12, 13, 1000}, {13, 14, t[2]}, {15, 16, 0},
                            {18, 19, 1000}, {19, 20, t[3]}, {21, 22, 0},    {23, 24, 1000}, {24, 25, t[4]},
                            {25, 26, 1000}, {26, 27, 2000}, {27, 28, 0}};
    for (const auto &[from, to, time] : steps) {
        // The field is written directly because SetState would accept only the next state. With no
        // time left, a single short update must make the step.
        story.GameState = from;
        story.GameTime = 0;
        story.UpdateGame(10);
        EXPECT_EQ(story.GameState, to) << from;
        EXPECT_EQ(story.GameTimeFull, time) << from;
    }
    // A level's leaving state follows its play state, so level n leaves in 6n - 1: 5, 11, 17 and
    // 23.
    const int leaving[] = {5, 11, 17, 23};
    for (size_t level = 0; level < 4; ++level) {
        Enter(story, leaving[level], MinigameStory::kLevelDoneMs);
        // An outro time of 0 in the rules means that the common kLevelDoneMs stays; any other
        // value replaces the time passed on entering.
        const int expected = Rules().outroMs[level] ? Rules().outroMs[level] : MinigameStory::kLevelDoneMs;
        EXPECT_EQ(story.GameTimeFull, expected) << leaving[level];
        EXPECT_TRUE(Sounded(Rules().outSounds[level]));
    }
}

TEST_P(StoryFrame, BusyFinishedSolvedAndWaitingFollowTheState)
{
    MinigameStory &story = Game();
    // The states left out are play (4, 10, 16, 22), the texts (2, 8, 14, 20, 25) and 0, 24, 26, 28
    // and 29.
    const std::set<int> busy = {1, 3, 5, 6, 7, 9, 11, 12, 13, 15, 17, 18, 19, 21, 23, 27};
    for (int state = 0; state <= 29; ++state) {
        story.GameState = state;
        EXPECT_EQ(story.IsBusy(), busy.count(state) == 1) << state;
        // Finished comes before solved: 27 and 28 count as finished although the last click is
        // still to come, and only 29 is solved.
        EXPECT_EQ(story.IsFinished(), state > 26) << state;
        EXPECT_EQ(story.IsSolved(), state == 29) << state;
        EXPECT_EQ(story.IsWaitingForItem(), state == 0 && GetParam().id != std::wstring(L"MG_19_STORY")) << state;
    }
}

// The arrow, Skip and the text's time each close text 1; only the first counts.
TEST_P(StoryFrame, TheArrowSkipAndTheTimerEndATextOnce)
{
    for (int way = 0; way < 3; ++way) {
        MinigameStory &story = Game();
        // The first update takes the story out of state 0, and the second that follows uses up
        // state 1, which opens the text in state 2.
        story.UpdateGame(10);
        ASSERT_EQ(story.GameState, 1);
        Play(story, 1000);
        ASSERT_EQ(story.GameState, 2);
        EXPECT_EQ(story.Arrow().state, QVCommon::UIButton::kNormal);
        EXPECT_TRUE(Sounded(Rules().voices[0]));
        if (way == 0) {
            const int x = story.Arrow().x + story.Arrow().width / 2, y = story.Arrow().y + story.Arrow().height / 2;
            // The arrow is a button and gets both press and release, while the clicks on objects
            // in these tests send the release alone.
            story.GameMouseDown(x, y, 0, 1);
            story.GameMouseUp(x, y, 0, 1);
        } else if (way == 1) {
            story.Skip();
        } else {
            // GameTime is what remains of the text, so playing exactly that long ends it without
            // any input.
            Play(story, story.GameTime);
        }
        EXPECT_EQ(story.GameState, 3) << way;
        // Skip during a text must not leave the flag set that Skip during play sets.
        EXPECT_FALSE(story.Skipped) << way;
        // Both calls arrive when the text is already closing. If either still counted, the story
        // would move past 3 and cut the closing short.
        story.Skip();
        story.OnButtonPressed(MinigameStory::kArrowId);
        EXPECT_EQ(story.GameState, 3) << way;
        EXPECT_EQ(story.Arrow().state, QVCommon::UIButton::kHidden);
        EXPECT_TRUE(Traced(L"Sound.StopSound(" + std::wstring(Rules().voices[0]) + L")"));
    }
}

// Skip in play sends every object still to find (covered ones too, covers
// staying where they are) to the next slots; elsewhere it changes nothing.
TEST_P(StoryFrame, SkipInPlayFindsTheRestAndElsewhereNothing)
{
    MinigameStory &story = Game();
    for (int state : {5, 24, 26, 28}) {
        Enter(story, state, 1000);
        story.Skip();
        EXPECT_EQ(story.GameState, state);
        EXPECT_FALSE(story.Skipped);
    }
    for (int level = 1; level <= 4; ++level) {
        MinigameStory &game = Game();
        // Play of level n is state 6n - 2: 4, 10, 16 and 22.
        const int play = 6 * level - 2;
        Enter(game, play, 0);
        auto &objects = game.Objects(level);
        // Up to two objects are found by hand first, so Skip has to carry on from the slots
        // already handed out instead of starting at the first.
        int found = 0;
        for (auto &object : objects)
            if (object->state == CStoryFindItem::kFindable && found < 2) {
                object->OnFound(game.Counter().GetNextSlotRect());
                ++found;
            }
        // The covers' places are noted before Skip and compared afterwards in the same order of
        // rules, so the index i pairs each cover with its own entry.
        std::vector<QVCommon::Vector2> covers;
        for (const auto &cover : Rules().covers)
            if (cover.level == level) {
                float x = 0.0f, y = 0.0f;
                game.Piece(level, cover.sprite)->GetPosition(&x, &y);
                covers.emplace_back(x, y);
            }
        game.Skip();
        EXPECT_TRUE(game.Skipped);
        // targetSlot is the index of the slot handed out last, so four found objects leave it at
        // 3, however they were found.
        EXPECT_EQ(game.Counter().targetSlot, 3) << level;
        for (auto &object : objects)
            EXPECT_EQ(object->state, CStoryFindItem::kFound) << level;
        size_t i = 0;
        for (const auto &cover : Rules().covers)
            if (cover.level == level) {
                // A whole second is given to each cover so that a move started by Skip would show;
                // without it an unmoved position would prove nothing.
                game.Piece(level, cover.sprite)->Update(1000);
                float x = 0.0f, y = 0.0f;
                game.Piece(level, cover.sprite)->GetPosition(&x, &y);
                EXPECT_EQ(covers[i].x, x);
                EXPECT_EQ(covers[i++].y, y);
            }
        // The level is left only when the bursts have reached their slots, hence the whole burst
        // time and a little more.
        Play(game, CStoryFindItem::kBurstMs + 20);
        EXPECT_EQ(game.GameState, play + 1) << level;
    }
}

// Hidden during a text the voice stops; shown again it plays from the
// start with the text's whole time; panel messages only in states 1 to 27.
TEST_P(StoryFrame, HidingAndShowingDuringATextReplaysItsVoice)
{
    MinigameStory &story = Game();
    Enter(story, 14, Rules().textMs[2]);
    // Some of the text's time is used up first; otherwise finding the whole time again after
    // showing would not prove a restart.
    Play(story, 3000);
    // Sounds, panel messages and the service trace are emptied here so that the checks below see
    // only what hiding and showing cause.
    SoundLog::played.clear();
    Panel(story).clear();
    QVGame::GetServiceTrace().Clear();
    story.OnHide();
    EXPECT_TRUE(Traced(L"Sound.StopSound(" + std::wstring(Rules().voices[2]) + L")"));
    story.OnShow();
    EXPECT_EQ(SoundLog::Count(Rules().voices[2]), 1);
    EXPECT_EQ(story.GameTime, Rules().textMs[2]);
    EXPECT_EQ(Panel(story), (std::vector<int>{41, 40}));
    EXPECT_EQ(Traced(L"Sound.PlayMusic(music_15_mg)"), GetParam().id == std::wstring(L"MG_15_STORY"));
    for (int state : {0, 28, 29}) {
        story.GameState = state;
        Panel(story).clear();
        story.OnHide();
        story.OnShow();
        EXPECT_TRUE(Panel(story).empty()) << state;
    }
}

// One click finds every findable object under it; hidden objects and ones
// hidden at once by a load are not found.
TEST_P(StoryFrame, AClickFindsEveryFindableObjectUnderIt)
{
    MinigameStory &story = Game();
    Enter(story, 4, 0);
    auto &objects = story.Objects(1);
    const QVCommon::Point at = Inside(objects[0]->Sprite());
    // Another object moved under the same point.
    objects[1]->Sprite()->SetPosition(at.x - objects[1]->Sprite()->GetWidth() / 2,
                                      at.y - objects[1]->Sprite()->GetHeight() / 2);
    objects[2]->Sprite()->SetPosition(at.x - 5, at.y - 5);
    // HideInstantly leaves the state at kFindable, as the check below confirms, so a click has to
    // look at more than the state to pass this object over.
    objects[2]->HideInstantly();
    objects[3]->Sprite()->SetPosition(at.x - 5, at.y - 5);
    objects[3]->SetState(CStoryFindItem::kHidden, 0);
    story.GameMouseUp(at.x, at.y, 0, 1);
    EXPECT_EQ(objects[0]->state, CStoryFindItem::kFound);
    EXPECT_EQ(objects[1]->state, CStoryFindItem::kFound);
    EXPECT_EQ(objects[2]->state, CStoryFindItem::kFindable);
    EXPECT_EQ(objects[3]->state, CStoryFindItem::kHidden);
    // Two objects were found by the one click and took slots 0 and 1.
    EXPECT_EQ(story.Counter().targetSlot, 1);
}

// The hint points at the final target only while it waits for its click;
// the click solves the story with its scene action and closes it.
TEST_P(StoryFrame, TheFinalClickSolvesTheStory)
{
    MinigameStory &story = Game();
    int x = 0, y = 0, w = 0, h = 0;
    std::wstring item;
    for (int state = 0; state < 28; ++state) {
        story.GameState = state;
        EXPECT_FALSE(story.GetHintTarget(&x, &y, &w, &h, &item)) << state;
    }
    Enter(story, 27, 2000);
    Play(story, 2000);
    ASSERT_EQ(story.GameState, 28);
    QVCommon::CFxSprite *target = story.FinalTarget();
    ASSERT_TRUE(story.GetHintTarget(&x, &y, &w, &h, &item));
    float tx = 0.0f, ty = 0.0f;
    target->GetPosition(&tx, &ty);
    EXPECT_EQ(x, static_cast<int>(tx));
    // The hint takes the target's own x, but its y is moved by an amount that each game sets in
    // its rules.
    EXPECT_EQ(y, static_cast<int>(ty) + Rules().hintShiftY);
    EXPECT_EQ(w, target->GetWidth());
    EXPECT_EQ(story.GlintSystem->glints.size(), 1u);
    // A game may have no final action, and then there is nothing to look for.
    if (Rules().finalAction)
        EXPECT_TRUE(Started(Rules().finalAction));
    const QVCommon::Point at = Inside(target);
    story.GameMouseUp(at.x, at.y, 0, 1);
    EXPECT_EQ(story.GameState, 29);
    EXPECT_TRUE(Started(Rules().exitAction));
    // No update runs between the click and this check, so the target must vanish at once and not
    // fade.
    EXPECT_FLOAT_EQ(target->GetAlpha(), 0.0f);
    EXPECT_TRUE(story.IsSolved());
}

// One row of the restore table: the state written to the save and the state the story must be in
// right after loading it.
struct Restored {
    int saved;
    int state;
};

// A saved state comes back as its re-entered state with its time and
// entry: passed levels hidden, the icon stepped, texts open again.
TEST_P(StoryFrame, ASaveComesBackInTheStateItReenters)
{
    // Texts 2, 8 and 14 come back one state earlier, and 25 comes back in 23. Play of levels 2 to
    // 4 goes back four states, as 10 to 6, which lies before that level's text. Level 1's play and
    // the states from 27 on return unchanged.
    const Restored rows[] = {{0, 0},   {2, 1},   {4, 4},   {8, 7},   {10, 6},  {14, 13},
                             {16, 12}, {22, 18}, {25, 23}, {27, 27}, {28, 28}, {29, 29}};
    for (const Restored &row : rows) {
        MinigameStory &story = Game();
        story.GameState = row.saved;
        story.GameTime = 700;
        story.GameTimeFull = 900;
        story.currentLevel = 3;
        QVCommon::CDataContainer node(GetParam().id);
        story.Save(&node);
        // The state is left out of the save when it equals the game's default, so loading has to
        // assume that same default for a missing entry.
        EXPECT_EQ(node.HasInt(L"GameState"), row.saved != Rules().savedStateDefault) << row.saved;
        EXPECT_EQ(node.GetInt(L"CurLevel", -1), 3);
        // Cleared after saving, so that an action found below was started by the load itself.
        QVGame::GetServiceTrace().Clear();
        MinigameStory &loaded = Game();
        loaded.Load(&node);
        EXPECT_EQ(loaded.GameState, row.state) << row.saved;
        // States that are entered anew get their full time, 1000 or 2000; the others go on with
        // the saved 700. State 0 is left unchecked.
        const bool fixedTime = row.state == 1 || row.state == 7 || row.state == 13;
        const bool outroTime = row.state == 23;
        if (fixedTime)
            EXPECT_EQ(loaded.GameTime, 1000) << row.saved;
        else if (outroTime)
            EXPECT_EQ(loaded.GameTime, 2000) << row.saved;
        else if (row.state != 0)
            EXPECT_EQ(loaded.GameTime, 700) << row.saved;
        // A level's objects stay visible up to and including its play state. A save in 10 hides
        // level 1, whose play is 4, and shows level 2, whose play is 10.
        for (int level = 1; level <= 4; ++level)
            EXPECT_EQ(loaded.Objects(level)[0]->visible, row.saved <= 6 * level - 2) << row.saved << " " << level;
        // Each comparison adds 1 for a play state already passed: a save in 14 is beyond 4 and 10
        // and gives icon 2, while one in 22 still gives 3.
        EXPECT_EQ(loaded.Counter().currentIcon,
                  (row.saved > 4) + (row.saved > 10) + (row.saved > 16) + (row.saved > 22))
            << row.saved;
        if (row.state == 28) {
            EXPECT_FLOAT_EQ(loaded.FinalTarget()->GetAlpha(), 1.0f);
            if (Rules().finalAction)
                EXPECT_TRUE(Started(Rules().finalAction));
        }
        if (row.state == 29)
            EXPECT_TRUE(Started(Rules().exitAction));
    }
}

// A state beyond the story's, or a negative time, would never end: such a
// save starts the story afresh, and a time below 0 counts as run out.
TEST_P(StoryFrame, ADamagedSaveStartsTheStoryAfresh)
{
    // Valid states run from 0 to 29, so these values lie below the range, just above it and
    // further above it.
    for (int saved : {-5, 30, 35}) {
        QVCommon::CDataContainer node(GetParam().id);
        node.SetInt(L"GameState", saved);
        node.SetInt(L"GameTime", 500);
        MinigameStory &story = Game();
        story.Load(&node);
        EXPECT_EQ(story.GameState, 0) << saved;
        EXPECT_EQ(story.Counter().currentIcon, 0) << saved;
        EXPECT_TRUE(story.Objects(1)[0]->visible) << saved;
        story.UpdateGame(10);
        EXPECT_EQ(story.GameState, 1) << saved;
    }
    QVCommon::CDataContainer node(GetParam().id);
    node.SetInt(L"GameState", 27);
    node.SetInt(L"GameTime", -400);
    MinigameStory &story = Game();
    story.Load(&node);
    EXPECT_EQ(story.GameTime, 0);
    // With the negative time raised to 0, state 27 ends on the very next update.
    story.UpdateGame(10);
    EXPECT_EQ(story.GameState, 28);
    // A node without any entries must give the game's default state, the counterpart of leaving
    // that state out when saving.
    QVCommon::CDataContainer empty(GetParam().id);
    MinigameStory &fresh = Game();
    fresh.Load(&empty);
    EXPECT_EQ(fresh.GameState, Rules().savedStateDefault);
}

// The game's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Games, StoryFrame, ::testing::ValuesIn(storytest::StoryGames()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
