// The rune gate's map on plain close-ups that leave by one exit: the states
// it may change between, a play through all six places, clicks while the
// timer runs, the map's miss text, the hint per state and what a saved
// gate brings back, broken saves included.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/minigames/mg14_rune_gate/Minigame14X.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoomPattern.h"
#include "game/minigames/tests/ArchAndGateFixture.h"

#include <gtest/gtest.h>

namespace {

using Game::Minigame14X;
using Game::Minigame14XZoomBase;

const QVCommon::Rect kPlainFrame(333, 90, 700, 500);
const QVCommon::Rect kPlainExit(340, 500, 80, 80);
// Where the points of places 1 to 6 lie; their pictures are 80 x 80.
const int kPointCorners[6][2] = {{270, 251}, {335, 119}, {530, 157}, {841, 95}, {655, 175}, {948, 344}};

// A close-up without runes, left by its exit: it counts as solved then.
class PlainCloseUp : public Minigame14XZoomBase {
public:
    PlainCloseUp(int placeNumber, QVGame::MinigameBase *owner) : Minigame14XZoomBase(owner), number(placeNumber)
    {
        frameRect = kPlainFrame;
        origin = {kPlainFrame.x, kPlainFrame.y};
        runeCount = 0;
        requiredCount = 1;
        hotspots[0] = {kPlainExit.x, kPlainExit.y, kPlainExit.width, kPlainExit.height, std::wstring(), true, 1, 0};
    }
    void Draw(QVCommon::Graphics *, float) override {}
    void OnSolved() override {}
    void OnHotspotClicked(int index) override
    {
        if (index != 0)
            return;
        enteredCount = requiredCount;
        state = kClosing;
        timer = 400;
    }
    bool CanClick(int, int) override { return clickable; }

    int number;
    bool clickable = true;
};

class RuneGateGame : public ArchAndGateFixture {
protected:
    std::unique_ptr<Minigame14X> MakeGate()
    {
        auto gate = std::make_unique<Minigame14X>(nullptr, std::wstring(), L"MG_14_X",
                                                  [this](int number, Minigame14X &owner) {
                                                      made.push_back(number);
                                                      return std::make_unique<PlainCloseUp>(number, &owner);
                                                  });
        gate->Reset();
        gate->State = QVGame::MinigameBase::kOpen;
        return gate;
    }
    // A close-up made at once: its point shows without the map's pulse.
    static void MakeCloseUpAt(Minigame14X &gate, int place)
    {
        gate.GameState = Minigame14X::kDrawingWay;
        gate.SetState(place + 1, 0);
        gate.Sprites[static_cast<size_t>(Minigame14X::kFirstPoint - 1 + place)]->SetAlpha(1.0f);
    }
    static PlainCloseUp *CloseUp(Minigame14X &gate) { return static_cast<PlainCloseUp *>(gate.CloseUp()); }
    static void ClickPoint(Minigame14X &gate, int place)
    {
        gate.GameMouseUp(kPointCorners[place - 1][0] + 40, kPointCorners[place - 1][1] + 40, 0, 1);
    }
    static void ClickExit(Minigame14X &gate) { gate.GameMouseUp(kPlainExit.x + 10, kPlainExit.y + 10, 0, 1); }
    std::unique_ptr<Minigame14X> Loaded(QVCommon::CDataContainer &node)
    {
        auto gate = MakeGate();
        gate->Load(&node);
        gate->State = QVGame::MinigameBase::kOpen;
        return gate;
    }

    std::vector<int> made;
};

} // namespace

// Only the listed changes act, each with its own entry.
TEST_F(RuneGateGame, StatesChangeOnlyAlongTheGatesWay)
{
    const struct {
        int from;
        int to;
        bool accepted;
    } rows[] = {
        {0, 1, true}, {0, 8, true}, {0, 0, true},  {0, 2, false}, {0, 9, false}, {1, 2, true},  {1, 7, true},
        {1, 8, true}, {1, 0, true}, {1, 9, true},  {2, 0, true},  {7, 0, true},  {2, 3, false}, {7, 8, false},
        {8, 9, true}, {8, 0, true}, {8, 1, false}, {9, 0, true},  {9, 8, false}, {3, 1, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << " -> " << row.to);
        auto gate = MakeGate();
        gate->GameState = row.from;
        gate->step = 1;
        EXPECT_EQ(gate->SetState(row.to, 300), row.accepted);
        EXPECT_EQ(gate->GameState, row.accepted ? row.to : row.from);
        if (!row.accepted)
            continue;
        const bool closeUp = row.from == Minigame14X::kDrawingWay && row.to >= 2 && row.to <= 7;
        ASSERT_EQ(gate->CloseUp() != nullptr, closeUp);
        if (closeUp) {
            EXPECT_EQ(CloseUp(*gate)->number, row.to - 1);
            EXPECT_EQ(gate->CloseUp()->state, Minigame14XZoomBase::kClosed);
            for (int way = 1; way <= 6; ++way)
                EXPECT_FLOAT_EQ(gate->Sprites[static_cast<size_t>(way)]->GetAlpha(), way < row.to ? 1.0f : 0.0f)
                    << way;
        }
        // A way is drawn in 2000 ms, whatever time is asked.
        EXPECT_EQ(gate->GameTime, row.to == Minigame14X::kDrawingWay && row.from == 0 ? 2000 : 300);
        EXPECT_EQ(gate->step, row.to == Minigame14X::kDrawingWay && row.from == 0 ? 2 : 1);
        EXPECT_EQ(TraceCount(L"Minigame.ExecuteAction(S_14_X.mask_lab.end)"), row.from == Minigame14X::kFinishing && row.to == Minigame14X::kDone ? 1 : 0);
        QVGame::GetServiceTrace().Clear();
    }
}

// The timings of a play through: 1000 ms to the first way, 2000 ms of
// drawing, 100 ms before a new close-up takes clicks, 100 ms after a solved
// one, and 500 + 500 ms of finishing; the opening once, the end action once.
TEST_F(RuneGateGame, PlaysThroughTheSixPlacesInTime)
{
    auto gate = MakeGate();
    gate->UpdateGame(20);
    EXPECT_TRUE(gate->openingShown);
    Advance(*gate, 980);
    EXPECT_EQ(gate->GameState, Minigame14X::kDrawingWay);
    EXPECT_EQ(gate->step, 1);
    for (int place = 1; place <= 6; ++place) {
        SCOPED_TRACE(testing::Message() << "place " << place);
        Advance(*gate, 1980);
        EXPECT_EQ(gate->GameState, Minigame14X::kDrawingWay);
        gate->UpdateGame(20);
        ASSERT_EQ(gate->GameState, place + 1);
        EXPECT_EQ(gate->GameTime, 100);
        ClickPoint(*gate, place);
        EXPECT_EQ(gate->CloseUp()->state, Minigame14XZoomBase::kClosed) << "the timer runs: ignored";
        Advance(*gate, 100);
        ClickPoint(*gate, place);
        EXPECT_EQ(gate->CloseUp()->state, Minigame14XZoomBase::kOpening);
        Advance(*gate, 500);
        ClickExit(*gate);
        Advance(*gate, 400);
        EXPECT_EQ(gate->GameState, Minigame14X::kOnMap);
        EXPECT_EQ(gate->GameTime, 100);
        EXPECT_EQ(gate->CloseUp(), nullptr);
        Advance(*gate, 100);
    }
    EXPECT_EQ(gate->GameState, Minigame14X::kFinishing);
    EXPECT_TRUE(gate->IsFinished());
    EXPECT_TRUE(gate->IsBusy());
    Advance(*gate, 480);
    EXPECT_EQ(TraceCount(L"Minigame.ExecuteAction(S_14_X.mask_lab.end)"), 0);
    gate->UpdateGame(20);
    EXPECT_TRUE(gate->IsSolved());
    EXPECT_EQ(TraceCount(L"Minigame.ExecuteAction(S_14_X.mask_lab.end)"), 1);
    EXPECT_EQ(gate->State, QVGame::MinigameBase::kClosing);
    EXPECT_EQ(made, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(gate->CanSkip());
}

// The border's close leaves a close-up unsolved in its place; its point
// opens it again.
TEST_F(RuneGateGame, ACloseUpClosedUnsolvedStaysAndReopens)
{
    auto gate = MakeGate();
    MakeCloseUpAt(*gate, 2);
    ClickPoint(*gate, 2);
    Advance(*gate, 500);
    gate->CloseUp()->state = Minigame14XZoomBase::kClosing;
    gate->CloseUp()->timer = 500;
    Advance(*gate, 600);
    EXPECT_EQ(gate->GameState, 3);
    ASSERT_NE(gate->CloseUp(), nullptr);
    ClickPoint(*gate, 2);
    EXPECT_EQ(gate->CloseUp()->state, Minigame14XZoomBase::kOpening);
}

// The first miss has its own text, and the flag is saved; a click the open
// close-up refuses is a miss as well.
TEST_F(RuneGateGame, AMissShowsTheMapTextOncePerSave)
{
    auto gate = MakeGate();
    MakeCloseUpAt(*gate, 1);
    gate->GameMouseUp(1200, 300, 0, 1);
    EXPECT_FALSE(gate->mapMessagePending);
    QVCommon::CDataContainer node(L"MG");
    gate->Save(&node);
    EXPECT_EQ(node.GetInt(L"msg_map", -1), 0);
    EXPECT_FALSE(Loaded(node)->mapMessagePending);

    auto fresh = MakeGate();
    MakeCloseUpAt(*fresh, 1);
    ClickPoint(*fresh, 1);
    Advance(*fresh, 500);
    CloseUp(*fresh)->clickable = false;
    EXPECT_TRUE(fresh->mapMessagePending);
    ClickExit(*fresh);
    EXPECT_FALSE(fresh->mapMessagePending) << "refused by the close-up: a miss";
    EXPECT_EQ(fresh->CloseUp()->state, Minigame14XZoomBase::kOpen);
}

// Nothing to point at on the way or at the end; the place's glow (20 px
// above its bottom) while its close-up is closed; inside it while open.
TEST_F(RuneGateGame, TheHintFollowsTheState)
{
    auto gate = MakeGate();
    int x = -1, y = -1, width = -1, height = -1;
    std::wstring item;
    for (const int state : {0, 1, 8, 9}) {
        gate->GameState = state;
        EXPECT_FALSE(gate->GetHintTarget(&x, &y, &width, &height, &item)) << state;
    }
    MakeCloseUpAt(*gate, 3);
    height = -1;
    ASSERT_TRUE(gate->GetHintTarget(&x, &y, &width, &height, &item));
    EXPECT_EQ(x, kPointCorners[2][0]);
    EXPECT_EQ(y, kPointCorners[2][1] + 80 - 20);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, -1);
    EXPECT_FALSE(gate->GetHintTarget(&x, &y, &width, nullptr, &item));
    ClickPoint(*gate, 3);
    Advance(*gate, 500);
    ASSERT_TRUE(gate->GetHintTarget(&x, &y, &width, &height, &item));
    EXPECT_TRUE(kPlainExit.Contains(x + width / 2, y + height / 2));
}

// A saved gate comes back in its state with the way into it replayed and
// the timers of a load; a save that could not be played on loads as the
// start, its messages as saved.
TEST_F(RuneGateGame, ASavedGateReplaysTheWayIntoItsState)
{
    const struct {
        const char *name;
        int state;
        int step;
        int time;
        int loadedState;
        int loadedTime;
        int loadedStep;
        int closeUp;
    } rows[] = {
        {"on the map", 0, 2, 100, 0, 100, 2, 0},
        {"drawing way 3", 1, 3, 1500, 1, 400, 3, 0},
        {"close-up 1", 2, 1, 50, 2, 700, 1, 1},
        {"close-up 4", 5, 4, 0, 5, 700, 4, 4},
        {"close-up 6", 7, 6, 0, 7, 700, 6, 6},
        {"finishing", 8, 6, 300, 8, 300, 6, 0},
        {"done", 9, 6, 0, 9, 0, 6, 0},
        {"step -1", 2, -1, 0, 0, 1000, 0, 0},
        {"step 7", 0, 7, 100, 0, 1000, 0, 0},
        {"step 99", 4, 99, 0, 0, 1000, 0, 0},
        {"way to step 0", 1, 0, 300, 0, 1000, 0, 0},
        {"state 10", 10, 3, 300, 0, 1000, 0, 0},
        {"state -1", -1, 3, 300, 0, 1000, 0, 0},
        {"the map without time", 0, 2, 0, 0, 1000, 0, 0},
        {"finishing without time", 8, 6, 0, 0, 1000, 0, 0},
        {"finishing with negative time", 8, 6, -50, 0, 1000, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        made.clear();
        QVCommon::CDataContainer node(L"MG");
        node.SetInt(L"GameState", row.state);
        node.SetInt(L"GameTime", row.time);
        node.SetInt(L"step", row.step);
        node.SetInt(L"msg", 0);
        node.SetInt(L"msg_map", 0);
        auto gate = Loaded(node);
        EXPECT_EQ(gate->GameState, row.loadedState);
        EXPECT_EQ(gate->GameTime, row.loadedTime);
        EXPECT_EQ(gate->step, row.loadedStep);
        EXPECT_FALSE(gate->mapMessagePending);
        EXPECT_EQ(gate->openingShown, row.state >= 1 && row.state <= 7 && row.loadedTime != 1000);
        EXPECT_EQ(gate->CloseUp() != nullptr, row.closeUp > 0);
        if (row.closeUp > 0) {
            EXPECT_EQ(CloseUp(*gate)->number, row.closeUp);
            EXPECT_EQ(gate->CloseUp()->state, Minigame14XZoomBase::kClosed);
            EXPECT_EQ(made, std::vector<int>{row.closeUp});
        }
        if (row.loadedTime == 1000)
            EXPECT_TRUE(log.mentions("cannot be played on"));
    }
}

// A finish comes back to run the end action when its time runs out; a done
// gate closes at the next update without running it again; a restored
// close-up ignores clicks for 700 ms.
TEST_F(RuneGateGame, ARestoredGateMovesOnFromItsState)
{
    QVCommon::CDataContainer finishing(L"MG");
    finishing.SetInt(L"GameState", 8);
    finishing.SetInt(L"GameTime", 300);
    finishing.SetInt(L"step", 6);
    auto gate = Loaded(finishing);
    Advance(*gate, 300);
    EXPECT_EQ(TraceCount(L"Minigame.ExecuteAction(S_14_X.mask_lab.end)"), 1);
    EXPECT_EQ(gate->State, QVGame::MinigameBase::kClosing);

    QVGame::GetServiceTrace().Clear();
    QVCommon::CDataContainer done(L"MG");
    done.SetInt(L"GameState", 9);
    done.SetInt(L"step", 6);
    auto closed = Loaded(done);
    closed->UpdateGame(20);
    EXPECT_EQ(closed->State, QVGame::MinigameBase::kClosing);
    EXPECT_EQ(TraceCount(L"Minigame.ExecuteAction(S_14_X.mask_lab.end)"), 0);

    QVCommon::CDataContainer atPlace(L"MG");
    atPlace.SetInt(L"GameState", 4);
    atPlace.SetInt(L"step", 3);
    auto restored = Loaded(atPlace);
    Advance(*restored, 680);
    ClickPoint(*restored, 3);
    EXPECT_EQ(restored->CloseUp()->state, Minigame14XZoomBase::kClosed);
    Advance(*restored, 20);
    // The restored point pulses down to 0: click it while it shows.
    restored->Sprites[Minigame14X::kFirstPoint + 2]->SetAlpha(1.0f);
    ClickPoint(*restored, 3);
    EXPECT_EQ(restored->CloseUp()->state, Minigame14XZoomBase::kOpening);
}

// The game's own gate makes the close-up of each place.
TEST_F(RuneGateGame, EachPlaceGetsItsOwnCloseUp)
{
    Minigame14X gate(nullptr, std::wstring(), L"MG_14_X");
    for (int place = 1; place <= 6; ++place) {
        gate.GameState = Minigame14X::kDrawingWay;
        gate.SetState(place + 1, 0);
        auto *closeUp = dynamic_cast<Game::Minigame14XZoomPattern *>(gate.CloseUp());
        ASSERT_NE(closeUp, nullptr) << place;
        EXPECT_EQ(closeUp->values.number, place);
    }
}
