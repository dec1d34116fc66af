// A quest cell: its state table with timers and sounds, the flight of a
// found object into the cell, the fade of an item that cannot be used, the
// cell's fit and hit test, its save node and the glow behind its picture.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/inventory/CFlyPath.h"
#include "framework/game/play/tasks/quest_highlight.h"
#include "framework/game/tests/TaskFixture.h"

#include <climits>

using namespace QVGame;

namespace {

class TaskItemQuestTest : public TaskFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(quest, nullptr);
        quest->Activate();
        quest->Update(10); // lays the cells out
    }
};

TEST_F(TaskItemQuestTest, StateTableWithTimersAndSounds)
{
    CTaskItemQuest *gem = Cell(L"gem");
    const struct {
        int from;
        int request;
        int ms;
        int to;
        int timer;
        const wchar_t *sound;
    } cases[] = {
        {0, 1, 0, 1, 250, nullptr},
        {1, 0, 0, 0, 250, nullptr},
        {0, 2, 700, 2, 700, nullptr},
        {2, 3, 0, 3, 0, L"ho_2_item_drop"},
        {2, 0, 0, 0, 0, L"ho_2_item_drop"},
        {2, 5, 500, 5, 500, L"ho_3_item_drop"},
        {3, 4, 0, 4, 250, nullptr},
        {4, 3, 0, 3, 250, nullptr},
        {4, 6, 300, 6, 300, L"ho_2_item_pickup"},
        {6, 7, 0, 7, 0, nullptr},
        {7, 8, 200, 8, 200, nullptr},
        {8, 3, 0, 3, 0, L"ho_2_item_drop"},
        {7, 9, 0, 9, 0, nullptr},
        {5, 9, 0, 9, 0, nullptr},
        // Refused: the state and timer stay.
        {0, 3, 0, 0, 55, nullptr},
        {9, 3, 0, 9, 55, nullptr},
        {6, 9, 0, 6, 55, nullptr},
        {2, 9, 0, 2, 55, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.request);
        sounds.played.clear();
        gem->state = c.from;
        gem->remaining = gem->duration = 55;
        gem->SetDirty(false);
        gem->SetState(c.request, c.ms);
        EXPECT_EQ(gem->state, c.to);
        EXPECT_EQ(gem->remaining, c.timer);
        EXPECT_EQ(gem->IsDirty(), c.to != c.from || c.timer != 55);
        const std::vector<std::wstring> heard =
            c.sound ? std::vector<std::wstring>{c.sound + std::wstring(L"@") + std::to_wstring(gem->cellX)}
                    : std::vector<std::wstring>{};
        EXPECT_EQ(sounds.played, heard);
    }
    // Taken and returned: the panel's cursor list follows.
    gem->state = CTaskItemQuest::kReady;
    gem->SetState(CTaskItemQuest::kToCursor, 0);
    EXPECT_EQ(quest->cursorList, std::vector<CTaskItemQuest *>{gem});
    gem->SetState(CTaskItemQuest::kOnCursor, 0);
    EXPECT_EQ(quest->GetCursorItemName(), L"gem");
    gem->SetState(CTaskItemQuest::kToPanel, 0);
    gem->SetState(CTaskItemQuest::kReady, 0);
    EXPECT_TRUE(quest->cursorList.empty());
    EXPECT_EQ(quest->GetCursorItemName(), L"empty");
}

TEST_F(TaskItemQuestTest, AnObjectSevenHundredPixelsAwayPulsesASecondAndFliesInTheNext)
{
    CTaskItemQuest *gem = Cell(L"gem");
    CTaskItemQuestObject &a = *gem->objects[0];
    a.RefreshScreenPosition();
    gem->SetCellCenter(a.screenX + 700, a.screenY);
    ASSERT_TRUE(gem->OnObjectFound(Object(L"a")));
    EXPECT_EQ(gem->state, CTaskItemQuest::kFlyingIn);
    EXPECT_EQ(gem->remaining, 2000);
    EXPECT_EQ(Count(L"global_hog_found"), 1);
    int phase = -1;
    Run(gem, 990);
    EXPECT_NEAR(a.GetFlightProgress(phase), 0.99f, 1e-4);
    EXPECT_EQ(phase, 0);
    Run(gem, 510);
    EXPECT_NEAR(a.GetFlightProgress(phase), 0.5f, 1e-4);
    EXPECT_EQ(phase, 1);
    EXPECT_EQ(gem->displayText, L"gem");
    Run(gem, 490);
    EXPECT_EQ(gem->state, CTaskItemQuest::kFlyingIn);
    Run(gem, 10);
    EXPECT_EQ(gem->state, CTaskItemQuest::kReady);
    EXPECT_EQ(Count(L"ho_2_item_drop"), 1);
    EXPECT_EQ(quest->GetItemState(L"gem"), 2);
}

// Places from data can lie beyond the int range: an object scaled by the
// largest scale inside another one so scaled is held a long way off the
// screen, and a cell at the end of the int range is flown to in a minute
// (and the pulse), so that the times added to the flight stay within range.
TEST_F(TaskItemQuestTest, PlacesBeyondTheIntRangeGiveABoundedFlight)
{
    CObject *outer = world->Object(scene, L"far");
    CObject *inner = world->Child(outer, L"in");
    for (CObject *object : {outer, inner})
        world->State(object, L"on", SceneWorld::Enabled(80, 80))->SetScale(9000.0f, 9000.0f);
    CTaskItemQuestObject far(L"S_ROOM.far.in", world->db());
    ASSERT_EQ(far.Resolve(), inner);
    far.RefreshScreenPosition();
    EXPECT_EQ(far.screenX, 1 << 20);
    EXPECT_EQ(far.screenY, 1 << 20);

    CTaskItemQuest *gem = Cell(L"gem");
    gem->SetCellCenter(INT_MIN, INT_MIN);
    ASSERT_TRUE(gem->OnObjectFound(Object(L"a")));
    EXPECT_EQ(gem->remaining, 61000);
}

TEST_F(TaskItemQuestTest, ASecondFindExtendsTheFlightAndTheCountFollowsTheMissingObjects)
{
    CTaskItemQuest *pair = Cell(L"pair");
    EXPECT_EQ(pair->displayText, L"pair x2");
    pair->SetCellCenter(0, 0);
    ASSERT_TRUE(pair->OnObjectFound(Object(L"b")));
    const int first = pair->remaining;
    Run(pair, 500);
    ASSERT_TRUE(pair->OnObjectFound(Object(L"c")));
    const int second = pair->objects[1]->duration;
    EXPECT_EQ(pair->remaining, first - 500 + second);
    EXPECT_EQ(pair->duration, first + second);
    EXPECT_EQ(pair->GetMissingCount(), 2);
    Run(pair, pair->remaining);
    EXPECT_EQ(pair->state, CTaskItemQuest::kReady);
    EXPECT_EQ(pair->displayText, L"pair");
    // A cell of one object never shows a count of one.
    EXPECT_EQ(Cell(L"gem")->displayText, L"gem");
}

TEST_F(TaskItemQuestTest, AnItemThatCannotBeUsedFadesOutAndLeavesThePanel)
{
    CTaskItemQuest *leaf = Cell(L"leaf");
    leaf->SetCellCenter(0, 0);
    ASSERT_TRUE(leaf->OnObjectFound(Object(L"quiet")));
    Run(leaf, leaf->remaining);
    EXPECT_EQ(leaf->state, CTaskItemQuest::kFading);
    EXPECT_EQ(leaf->remaining, 500);
    Run(leaf, 490);
    EXPECT_EQ(leaf->state, CTaskItemQuest::kFading);
    Run(leaf, 10);
    EXPECT_TRUE(leaf->IsCompleted());
    EXPECT_EQ(quest->GetItemState(L"leaf"), 1);
}

TEST_F(TaskItemQuestTest, TheCellFitsThePictureAndIsHitWithinItsEdges)
{
    CTaskItemQuest *gem = Cell(L"gem");
    int w = 0, h = 0;
    gem->GetCellSize(w, h);
    EXPECT_EQ(w, 80); // the 80 x 80 picture fits the 90 x 90 cell unscaled
    EXPECT_EQ(h, 90);
    EXPECT_FLOAT_EQ(gem->cellScale, 1.0f);
    EXPECT_FLOAT_EQ(gem->cursorScale, 0.75f);
    gem->SetCellCenter(200, 700);
    const struct {
        int x, y, state;
        bool hit;
    } cases[] = {
        {160, 655, 0, true}, {240, 745, 3, true}, {241, 700, 0, false},
        {200, 654, 4, false}, {200, 700, 2, false}, {200, 700, 7, false},
    };
    for (const auto &c : cases) {
        gem->state = c.state;
        EXPECT_EQ(gem->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y << " in state " << c.state;
    }
    // Generated highlights: 10 pixels around the picture.
    ASSERT_NE(gem->objects[0]->highlight, nullptr);
    EXPECT_EQ(gem->objects[0]->highlight->GetWidth(), 100);
}

TEST_F(TaskItemQuestTest, PickedUpItFliesToThePointerAndAHeldItemSavesAsReady)
{
    CTaskItemQuest *gem = Cell(L"gem");
    ASSERT_TRUE(gem->OnObjectFound(Object(L"a")));
    Run(gem, gem->remaining);
    ASSERT_TRUE(gem->IsReady());
    CursorImplBase cursor(false);
    SetGameCursor(&cursor);
    ASSERT_EQ(gem->cellX, 140); // the first cell of the strip
    cursor.mouseX = 140 + 280;
    cursor.mouseY = gem->cellY;
    gem->MouseDown(140, gem->cellY, 0, 1);
    EXPECT_EQ(gem->state, CTaskItemQuest::kToCursor);
    ASSERT_NE(gem->GetFlyPath(), nullptr);
    EXPECT_EQ(gem->remaining, 200); // 280 px at 1.4 px per ms
    Run(gem, 200);
    EXPECT_TRUE(gem->IsOnCursor());

    QVCommon::CDataContainer node(L"quest");
    gem->Save(&node);
    EXPECT_EQ(node.GetContainer(L"gem")->GetInt(L"State"), CTaskItemQuest::kReady);

    EXPECT_TRUE(quest->ReleaseCursorItem(true));
    EXPECT_EQ(gem->state, CTaskItemQuest::kToPanel);
    EXPECT_EQ(gem->remaining, 186); // 280 px at 1.5 px per ms
    SetGameCursor(nullptr);
}

TEST_F(TaskItemQuestTest, TheGlowIsGreyInsideAndFadesOutOverSixPixels)
{
    // A 4 x 4 opaque block (grey 30 becomes 80) with a half-clear pixel on its right.
    const int w = 5, h = 4;
    std::vector<uint32_t> pixels(w * h, 0xFF1E1E1Eu);
    for (int y = 0; y < h; ++y)
        pixels[y * w + 4] = y == 0 ? 0x801E1E1Eu : 0;
    const std::vector<uint32_t> glow = MakeQuestHighlight(pixels.data(), w, h);
    ASSERT_EQ(glow.size(), static_cast<size_t>((w + 20) * (h + 20)));
    const auto at = [&](int x, int y) { return glow[static_cast<size_t>(y + 10) * (w + 20) + (x + 10)]; };
    EXPECT_EQ(at(0, 0), 0xFF505050u);
    const struct {
        int x, y;
        uint32_t alpha;
    } cases[] = {
        {4, 0, 255},  // half clear: a glow pixel at distance 1
        {5, 1, 255},  // two away
        {6, 1, 120},  // three: (6 - 3) x 1.5 / 9.485
        {9, 1, 0},    // six away: nothing
        {-3, -3, 70}, // sqrt(18) away
        {-9, -9, 0},
    };
    for (const auto &c : cases) {
        const uint32_t pixel = at(c.x, c.y);
        EXPECT_NEAR(static_cast<int>(pixel >> 24), static_cast<int>(c.alpha), 1) << c.x << "," << c.y;
        if (c.alpha > 0) {
            EXPECT_EQ(pixel & 0xFFFFFFu, 0xFFFF00u) << "cyan";
        }
    }
    EXPECT_TRUE(MakeQuestHighlight(nullptr, 4, 4).empty());
    EXPECT_TRUE(MakeQuestHighlight(pixels.data(), 0, 4).empty());
}

TEST_F(TaskItemQuestTest, ADamagedSaveLeavesAnItemInASoundState)
{
    CTaskItemQuest *gem = Cell(L"gem");
    QVCommon::CDataContainer node(L"quest");
    QVCommon::CDataContainer *own = node.AddContainer(L"gem");
    const struct {
        int state, time, full;
        int wantState, wantTime;
    } cases[] = {
        {7, 100, 200, 3, 100},  // held on the cursor: back in the cell
        {42, 0, 0, 9, 0},
        {-1, 0, 0, 0, 0},
        {2, 900, 300, 2, 300},
        {2, -5, -5, 2, 0},
    };
    for (const auto &c : cases) {
        own->SetInt(L"State", c.state);
        own->SetInt(L"Time", c.time);
        own->SetInt(L"TimeFull", c.full);
        gem->Load(&node);
        EXPECT_EQ(gem->state, c.wantState) << c.state;
        EXPECT_EQ(gem->remaining, c.wantTime) << c.state;
    }
}

} // namespace
