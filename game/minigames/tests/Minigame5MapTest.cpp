// The map on the tower's table: notes taken from the pile top first, put on
// a highlighted free place, kept on their own place or shaken and sent home
// on their curve; the patch, the cover and the arrow; saves.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/mg5_map/Minigame5Map.h"
#include "game/minigames/mg5_map/Minigame5MapItem.h"
#include "game/minigames/mg5_map/Minigame5MapPlace.h"
#include "game/minigames/tests/Minigame5Fixture.h"

#include <memory>

namespace {

using Game::Minigame5Map;
using Game::Minigame5MapItem;

// Lies inside the pile, so it serves both to take the top note and to let a carried note go at
// home.
const QVCommon::Point kMapTestPile(1000, 400);
// The place each note belongs on, notes 1 to 4.
const int kMapTestRightPlace[4] = {6, 2, 0, 4};

// Plays the map without a play screen. The helpers build on one another: Click and Run make up
// PutTopNoteOn, and four of those make up SolveNotes.
class MapPlay : public Minigame5Fixture {
protected:
    void SetUp() override
    {
        // The pictures have to be declared before the map is built. The first update after Reset
        // then moves the game on to kPlacing, the state in which notes can be taken.
        DeclarePictures();
        map = std::make_unique<Minigame5Map>(nullptr, std::wstring(), L"MG_5_MAP");
        map->Reset();
        Run(20);
    }
    void Run(int ms)
    {
        // Time passes in whole 20 ms steps and is rounded up: Run(30) makes two steps, 40 ms, and
        // Run(0) makes none.
        for (; ms > 0; ms -= 20)
            map->UpdateGame(20);
    }
    void Click(int x, int y)
    {
        map->GameMouseDown(x, y, 0, 1);
        map->GameMouseUp(x, y, 0, 1);
    }
    // A point of the place that no later place covers.
    static QVCommon::Point OnPlace(const Minigame5Map &game, int place)
    {
        const QVCommon::Point centre = game.places[static_cast<size_t>(place)]->GetCentre();
        return {centre.x + 5, centre.y + 5};
    }
    // Notes are numbered from 1 and stored from 0, so Note(4), the top of the full pile, is
    // notes[3].
    Minigame5MapItem &Note(int number) { return *map->notes[static_cast<size_t>(number - 1)]; }
    // Takes the pile's top note onto the place and lets it go.
    void PutTopNoteOn(int place)
    {
        Click(kMapTestPile.x, kMapTestPile.y);
        // The pickup has to be over first: a release while the note is still being picked up
        // changes nothing.
        Run(320);
        const QVCommon::Point at = OnPlace(*map, place);
        // The move comes before the click because a place takes a note only while it is
        // highlighted, and moving the mouse is what highlights it.
        map->GameMouseMove(at.x, at.y);
        Click(at.x, at.y);
    }
    void SolveNotes()
    {
        // The pile gives its notes from 4 down to 1, so these are the right places read backwards.
        for (const int place : {4, 0, 2, 6}) {
            PutTopNoteOn(place);
            Run(340);
        }
    }

    std::unique_ptr<Minigame5Map> map;
};

} // namespace

// The point hit belongs to note 1's picture, yet note 4 comes up, because the pile hands out its
// top note wherever it is clicked. The rest follows that note from kPickedUp through kCarried back
// to kHome.
TEST_F(MapPlay, AClickAnywhereOnThePileTakesItsTopNote)
{
    ASSERT_EQ(map->GameState, Minigame5Map::kPlacing);
    // Note 1's picture, under the others in the pile.
    Click(1076, 185);
    EXPECT_EQ(map->heldNote, &Note(4));
    EXPECT_EQ(Note(4).state, Minigame5MapItem::kPickedUp);
    EXPECT_EQ(Sounds(L"s_5_map_pickup"), 1);
    // Still being picked up: the release changes nothing; the next click puts it home.
    Run(320);
    EXPECT_EQ(Note(4).state, Minigame5MapItem::kCarried);
    Click(kMapTestPile.x, kMapTestPile.y);
    EXPECT_EQ(map->heldNote, nullptr);
    // Let go at home it arrives at once.
    EXPECT_EQ(Note(4).timer, 0);
    // The timer is already 0 after the click, but the state changes to kHome in the next update.
    Run(20);
    EXPECT_EQ(Note(4).state, Minigame5MapItem::kHome);
    EXPECT_EQ(Sounds(L"s_5_map_return"), 1);
}

TEST_F(MapPlay, EachNoteStaysOnlyOnItsOwnPlace)
{
    for (int number = 4; number >= 1; --number) {
        // Tries each free wrong place before the right one. The right place then stays taken, so
        // every later note has one place fewer to try.
        for (int place = 0; place < 12; ++place) {
            // A place that holds a note is never highlighted: no drop there.
            if (place == kMapTestRightPlace[number - 1] || map->places[static_cast<size_t>(place)]->taken)
                continue;
            SCOPED_TRACE(::testing::Message() << "note " << number << " on place " << place);
            PutTopNoteOn(place);
            Run(320);
            EXPECT_EQ(Note(number).state, Minigame5MapItem::kWrong);
            Run(1000);
            EXPECT_EQ(Note(number).state, Minigame5MapItem::kFlyingHome);
            // The place is free again while the note is still in the air, not only once it is
            // home.
            EXPECT_EQ(map->places[static_cast<size_t>(place)]->taken, nullptr);
            Run(1500);
            EXPECT_EQ(Note(number).state, Minigame5MapItem::kHome);
        }
        PutTopNoteOn(kMapTestRightPlace[number - 1]);
        Run(320);
        EXPECT_EQ(Note(number).state, Minigame5MapItem::kFinished);
    }
    // Note 4 has twelve places less its own to fail on, which makes 11. Note 3 also skips the
    // place note 4 holds, 10, then 9 and 8, so 38 wrong drops in all.
    EXPECT_EQ(Sounds(L"s_5_map_wrong"), 11 + 10 + 9 + 8);
    // The whole list is compared, so the wrong drops must leave no action behind. The numbers rise
    // from map1 to map4 although the notes are placed from 4 down to 1.
    EXPECT_EQ(Actions(), (std::vector<std::wstring>{L"Minigame.ExecuteAction(S_5_TOWER_VIDEO.back.map1)",
                                                    L"Minigame.ExecuteAction(S_5_TOWER_VIDEO.back.map2)",
                                                    L"Minigame.ExecuteAction(S_5_TOWER_VIDEO.back.map3)",
                                                    L"Minigame.ExecuteAction(S_5_TOWER_VIDEO.back.map4)"}));
}

// A dropping or shaking note blocks the pile, but a note already flying home can be caught again.
// The waits lead it through those three states in turn.
TEST_F(MapPlay, ThePileRefusesWhileItsTopNoteDropsOrShakes)
{
    PutTopNoteOn(1);
    ASSERT_EQ(Note(4).state, Minigame5MapItem::kDropping);
    EXPECT_TRUE(map->IsBusy());
    Click(kMapTestPile.x, kMapTestPile.y);
    EXPECT_EQ(map->heldNote, nullptr);
    Run(320);
    ASSERT_EQ(Note(4).state, Minigame5MapItem::kWrong);
    Click(kMapTestPile.x, kMapTestPile.y);
    EXPECT_EQ(map->heldNote, nullptr);
    Run(1020);
    ASSERT_EQ(Note(4).state, Minigame5MapItem::kFlyingHome);
    // Caught on its way home it stops where the curve had taken it.
    Run(100);
    // The position is read after a draw and once more after the catching click; both must agree,
    // so the note does not jump when it is caught.
    Note(4).Draw(1.0f, nullptr);
    float x = 0.0f, y = 0.0f;
    Note(4).sprite->GetPosition(&x, &y);
    Click(kMapTestPile.x, kMapTestPile.y);
    EXPECT_EQ(map->heldNote, &Note(4));
    EXPECT_EQ(Note(4).state, Minigame5MapItem::kPickedUp);
    float afterX = 0.0f, afterY = 0.0f;
    Note(4).sprite->GetPosition(&afterX, &afterY);
    EXPECT_EQ(afterX, x);
    EXPECT_EQ(afterY, y);
    // Without this the two checks above would also pass for a note that had already arrived, where
    // there is nothing left to catch.
    EXPECT_NE(x, Note(4).homeX);
}

TEST_F(MapPlay, OnlyAHighlightedFreePlaceTakesANote)
{
    PutTopNoteOn(4);
    Run(340);
    ASSERT_EQ(Note(4).state, Minigame5MapItem::kFinished);
    // The taken place is never highlighted: the next note goes home.
    Click(kMapTestPile.x, kMapTestPile.y);
    Run(320);
    const QVCommon::Point taken = OnPlace(*map, 4);
    map->GameMouseMove(taken.x, taken.y);
    EXPECT_FALSE(map->places[4]->hovered);
    Click(taken.x, taken.y);
    // Over a taken place the note flies home at once. The kWrong shake belongs to a free place
    // that is not the note's own.
    EXPECT_EQ(Note(3).state, Minigame5MapItem::kFlyingHome);
    EXPECT_EQ(Note(3).currentPlace, nullptr);
}

// Dropped by hand, note 2 rests kNoteTwoLift pixels above the centre of its place; loaded from a
// save it rests on the centre itself. Both positions are pinned here.
TEST_F(MapPlay, TheSecondNoteRestsAboveItsPlaceUntilALoad)
{
    // Three drops leave note 1 in the pile, so the save holds finished notes and one unfinished
    // note side by side.
    for (const int place : {4, 0, 2}) {
        PutTopNoteOn(place);
        Run(340);
    }
    const QVCommon::Point centre = map->places[2]->GetCentre();
    float x = 0.0f, y = 0.0f;
    Note(2).sprite->GetPosition(&x, &y);
    EXPECT_EQ(static_cast<int>(x), centre.x);
    EXPECT_EQ(static_cast<int>(y), centre.y - Minigame5MapItem::kNoteTwoLift);

    QVCommon::CDataContainer node(L"MG_5_MAP");
    map->Save(&node);
    Minigame5Map loaded(nullptr, std::wstring(), L"MG_5_MAP");
    loaded.Load(&node);
    Minigame5MapItem &second = *loaded.notes[1];
    EXPECT_EQ(second.state, Minigame5MapItem::kFinished);
    second.sprite->GetPosition(&x, &y);
    EXPECT_EQ(static_cast<int>(y), centre.y);
    EXPECT_EQ(loaded.notes[0]->state, Minigame5MapItem::kHome);
}

TEST_F(MapPlay, ThePatchFadesAndTheMapOpensOnTime)
{
    SolveNotes();
    ASSERT_EQ(map->GameState, Minigame5Map::kAllPlaced);
    EXPECT_TRUE(map->IsBusy());
    // Some time has already run since the last note landed, so what remains is read from GameTime,
    // which counts down. The patch starts to fade when kAllPlacedMs - kPatchWaitMs are left. The
    // first wait stops one 20 ms step short of that moment and the next 40 ms cross it.
    const int left = map->GameTime;
    Run(left - (Minigame5Map::kAllPlacedMs - Minigame5Map::kPatchWaitMs) - 20);
    EXPECT_FALSE(map->endSound->HasPlayed());
    EXPECT_FLOAT_EQ(map->Sprites[Minigame5Map::kPatch]->GetAlpha(), 1.0f);
    Run(40);
    EXPECT_TRUE(map->endSound->HasPlayed());
    EXPECT_LT(map->Sprites[Minigame5Map::kPatch]->GetAlpha(), 1.0f);
    Run(480);
    EXPECT_EQ(map->GameState, Minigame5Map::kMapOpened);
    EXPECT_EQ(Actions().back(), L"Minigame.ExecuteAction(S_5_TOWER.mask_map.open_1)");

    Click(900, 60);
    EXPECT_EQ(map->GameState, Minigame5Map::kCoverMoving);
    // One step longer than the move, so the check does not hang on which side of the last step the
    // state changes.
    Run(Minigame5Map::kCoverMoveMs + 20);
    EXPECT_EQ(map->GameState, Minigame5Map::kArrowWaiting);
    EXPECT_EQ(map->GlintSystem->glints.size(), 1u);
    std::vector<QVGame::HintTargetRect> targets;
    ASSERT_TRUE(map->GetHintTargets(targets));
    EXPECT_EQ(targets[0].x, 887);
    Click(930, 80);
    EXPECT_EQ(map->GameState, Minigame5Map::kArrowTaken);
    EXPECT_EQ(Actions().back(), L"Minigame.ExecuteAction(S_5_TOWER.arrow_zoom.take)");
}

TEST_F(MapPlay, ASaveWithTheArrowWaitingLoadsTheOpenedMap)
{
    SolveNotes();
    Run(2000);
    Click(900, 60);
    Run(Minigame5Map::kCoverMoveMs + 20);
    ASSERT_EQ(map->GameState, Minigame5Map::kArrowWaiting);
    QVCommon::CDataContainer node(L"MG_5_MAP");
    map->Save(&node);

    Minigame5Map loaded(nullptr, std::wstring(), L"MG_5_MAP");
    loaded.Load(&node);
    EXPECT_EQ(loaded.GameState, Minigame5Map::kArrowWaiting);
    float x = 0.0f, y = 0.0f;
    loaded.Sprites[Minigame5Map::kCover]->GetPosition(&x, &y);
    // The cover's x is 889 before it moves. After loading it stands at its shifted place at once,
    // without sliding there again.
    EXPECT_EQ(x, 889.0f - Minigame5Map::kCoverShift);
    EXPECT_FLOAT_EQ(loaded.Sprites[Minigame5Map::kPatch]->GetAlpha(), 0.0f);
    EXPECT_EQ(loaded.GlintSystem->glints.size(), 1u);
    for (const auto &note : loaded.notes)
        EXPECT_EQ(note->state, Minigame5MapItem::kFinished);
    for (const int place : kMapTestRightPlace)
        EXPECT_NE(loaded.places[static_cast<size_t>(place)]->taken, nullptr);
}

TEST_F(MapPlay, AStrangeSavedStateLoadsAsJustReset)
{
    QVCommon::CDataContainer node(L"MG_5_MAP");
    // 9 is no state of the map and 7 is no valid finished mark. The game falls back to kReset and
    // the note, notes[1] for the container ending in 2, stays home. The first update then starts
    // play as after a normal reset.
    node.SetInt(L"GameState", 9);
    node.AddContainer(L"Minigame5MapItem_2")->SetInt(L"IsFinish", 7);
    Minigame5Map loaded(nullptr, std::wstring(), L"MG_5_MAP");
    loaded.Load(&node);
    EXPECT_EQ(loaded.GameState, Minigame5Map::kReset);
    EXPECT_EQ(loaded.notes[1]->state, Minigame5MapItem::kHome);
    loaded.UpdateGame(20);
    EXPECT_EQ(loaded.GameState, Minigame5Map::kPlacing);
}

TEST_F(MapPlay, HighlightsSoundOnlyWhenTheyTurnOn)
{
    Note(4).SetHighlight(true);
    Note(4).SetHighlight(true);
    map->places[3]->SetHover(true);
    map->places[3]->SetHover(true);
    // Four calls but two sounds, one for the note and one for the place: turning on what is
    // already on is silent. Both use the same sound event, so one count covers them.
    EXPECT_EQ(Sounds(L"s_5_map_toggle"), 2);
    EXPECT_FALSE(map->CanSkip());
}
