// The cellar's rack on the game folder's pictures: the tables as
// transcribed (lines, digits, corners, the five placements that solve), a
// bottle's move and what the numbers count meanwhile, selection, the clicks
// while waiting for the weight and the wood part, the hint, a slot taken by
// a bottle on its way, the skip during moves and what a saved game brings
// back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg17_bottles/Minigame17Bottles.h"
#include "game/minigames/mg17_bottles/rack_tables.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <algorithm>
#include <set>

using Game::CRackBottle;
using Game::CRackSlot;
using Game::Minigame17Bottles;
using minigametest::SoundLog;

namespace {

constexpr const wchar_t *kRackId = L"MG_17_BOTTLES";
using Layout = std::vector<int>;

// Bit i: slot i of the table.
using SlotSet = unsigned;

// Turns a row's slots into a mask, so that counting the bottles in a line is one AND and a bit
// count. Slots 9 and 11 give 512 + 2048 = 2560. A slot number must be smaller than the number of
// bits in unsigned.
SlotSet LineOf(const Game::RackNumberRow &row)
{
    SlotSet line = 0;
    for (int n = 0; n < row.slotCount; ++n)
        line |= 1u << row.slots[n];
    return line;
}

// The numbers whose lines hold their counts with bottles in the slots.
std::set<int> NumbersMet(SlotSet filled)
{
    // Works from the tables alone, with no game running, so it can check the game's own counting.
    std::set<int> met;
    for (int number = 0; number < Game::kRackNumbers; ++number) {
        const Game::RackNumberRow &row = Game::kRackNumberTable[number];
        // The count must match exactly: a bottle too many fails like one too few. A number that
        // counts 0 is met only while its line is empty.
        if (__builtin_popcount(LineOf(row) & filled) == row.count)
            met.insert(number);
    }
    return met;
}

// Keeps only which slots are taken. Which bottle stands where is lost, as the numbers do not
// depend on it.
SlotSet Filled(const Layout &layout)
{
    SlotSet filled = 0;
    for (const int slot : layout)
        filled |= 1u << slot;
    return filled;
}

// Playing goes through the real opening, weight first and then wood. The other helpers click,
// point or read by slot and bottle number, with indexes that are not checked.
class RackGame : public minigametest::MinigameFixture {
protected:
    minigametest::Open<Minigame17Bottles> &Playing()
    {
        auto &rack = Make<Minigame17Bottles>(kRackId);
        rack.PlaceStartItem(Minigame17Bottles::kWeight);
        // The first step turns waiting into lifting, and the lift's full time then runs from
        // there. Stepping the lift time alone would fall 10 ms short.
        Step(rack, 10);
        Step(rack, Minigame17Bottles::kLiftMs);
        rack.PlaceStartItem(Minigame17Bottles::kWood);
        Step(rack, 10);
        EXPECT_EQ(rack.GameState, Minigame17Bottles::kPlaying);
        // The opening has its own sounds and scene actions. Both records are emptied so that a
        // test finds only what it causes.
        SoundLog::played.clear();
        QVGame::GetServiceTrace().Clear();
        return rack;
    }
    static CRackSlot &Slot(Minigame17Bottles &rack, int index) { return *rack.slots[static_cast<size_t>(index)]; }
    static CRackBottle &Bottle(Minigame17Bottles &rack, int index) { return *rack.bottles[static_cast<size_t>(index)]; }
    static void Click(Minigame17Bottles &rack, int slot)
    {
        // The centre serves for both uses: it picks the bottle standing in the slot, or the slot
        // itself when it is free.
        rack.GameMouseUp(Slot(rack, slot).centreX, Slot(rack, slot).centreY, 0, 1);
    }
    static void Move(Minigame17Bottles &rack, int slot)
    {
        rack.GameMouseMove(Slot(rack, slot).centreX, Slot(rack, slot).centreY);
    }
    // The numbers as the game has counted them in its last step. Time has to pass after a change
    // before this follows.
    static std::set<int> Satisfied(Minigame17Bottles &rack)
    {
        std::set<int> met;
        for (size_t i = 0; i < rack.numbers.size(); ++i)
            if (rack.numbers[i]->satisfied)
                met.insert(static_cast<int>(i));
        return met;
    }
    // Goes through the slots in rising order, so the result can be compared with the sorted
    // Solution. A bottle on its way is in no slot and does not appear.
    static Layout Occupied(Minigame17Bottles &rack)
    {
        Layout layout;
        for (int slot = 0; slot < Game::kRackSlots; ++slot)
            if (Slot(rack, slot).occupant)
                layout.push_back(slot);
        return layout;
    }
    static Layout Solution()
    {
        Layout layout;
        for (const Game::RackBottleRow &row : Game::kRackBottleTable)
            layout.push_back(row.solution);
        // The table is in order of bottles. Sorting makes this a list of slots, so comparing it
        // does not tell whether each bottle is in its own.
        std::sort(layout.begin(), layout.end());
        return layout;
    }
};

} // namespace

// Every placement of ten bottles in the 22 open slots searched: a slip in a
// line, a count or a blocked slot changes what solves.
TEST_F(RackGame, TheTablesGiveFiveSolvingPlacementsAndTheStartMeetsFiveNumbers)
{
    std::vector<int> open;
    for (int slot = 0; slot < Game::kRackSlots; ++slot)
        if (!Game::kRackSlotTable[slot].blocked)
            open.push_back(slot);
    ASSERT_EQ(open.size(), 22u);
    // Each open slot lies in one line of each direction.
    for (const int slot : open) {
        // Numbers 0 to 5 count lines of one direction and the rest the other. Slot 9, for example,
        // lies in the lines of 2 and 6, and slot 11 in those of 2 and 10.
        int first = 0, second = 0;
        for (int number = 0; number < Game::kRackNumbers; ++number)
            if (LineOf(Game::kRackNumberTable[number]) & (1u << slot))
                ++(number < 6 ? first : second);
        EXPECT_EQ(std::make_pair(first, second), std::make_pair(1, 1)) << slot;
    }
    std::vector<SlotSet> solving;
    std::vector<bool> pick(open.size(), false);
    // With the ten true values at the end, this is the first arrangement in sorted order.
    // next_permutation then visits each choice once, 646,646 in all; from any other start it would
    // miss the earlier ones.
    std::fill(pick.end() - Game::kRackBottles, pick.end(), true);
    do {
        SlotSet filled = 0;
        for (size_t i = 0; i < open.size(); ++i)
            if (pick[i])
                filled |= 1u << open[i];
        // A placement solves only when all the numbers are met together.
        if (NumbersMet(filled).size() == static_cast<size_t>(Game::kRackNumbers))
            solving.push_back(filled);
    } while (std::next_permutation(pick.begin(), pick.end()));
    EXPECT_EQ(solving.size(), 5u);
    // The solution the skip uses must be one of the five found, not merely a list that the table
    // claims to be right.
    EXPECT_NE(std::find(solving.begin(), solving.end(), Filled(Solution())), solving.end());
    Layout start;
    for (const Game::RackBottleRow &row : Game::kRackBottleTable)
        start.push_back(row.start);
    // The same five numbers are expected of the running game once play has begun, which ties the
    // tables to the game's own count.
    EXPECT_EQ(NumbersMet(Filled(start)), (std::set<int>{2, 3, 4, 8, 11}));
    // Each number's picture shows its count.
    for (const Game::RackNumberRow &row : Game::kRackNumberTable)
        EXPECT_EQ(std::wstring(row.image), L"IMAGE_17_CELLAR_MG_" + std::to_wstring(row.count) + L"_GOLD");
}

TEST_F(RackGame, EachSlotsCornersAreItsDiamondsExtremesInsideTheHitPicture)
{
    auto &rack = Make<Minigame17Bottles>(kRackId);
    for (int index = 0; index < Game::kRackSlots; ++index) {
        SCOPED_TRACE(index);
        CRackSlot &slot = Slot(rack, index);
        // A slot without corners must be a blocked one. It has no diamond or mesh to check, so the
        // loop moves on.
        if (!slot.corners) {
            EXPECT_EQ(slot.kind, CRackSlot::kBlocked);
            continue;
        }
        const Game::RackSlotQuad &q = *slot.corners;
        // Heights grow downwards on the screen, so the top corner has the smallest y. The strict
        // comparisons also reject a flat diamond or two corners swapped.
        EXPECT_LT(q.topY, std::min(q.leftY, q.rightY));
        EXPECT_GT(q.bottomY, std::max(q.leftY, q.rightY));
        EXPECT_LT(q.leftX, std::min(q.topX, q.bottomX));
        EXPECT_GT(q.rightX, std::max(q.topX, q.bottomX));
        float x = 0.0f, y = 0.0f;
        slot.hitTest->GetPosition(&x, &y);
        // Allows 10 pixels beyond the picture on each side. Left and top already lie 10 out, so
        // the size needs 20 more: x - 10 + width + 20 = x + width + 10.
        const int left = static_cast<int>(x) - 10, top = static_cast<int>(y) - 10;
        const int right = left + slot.hitTest->GetWidth() + 20, bottom = top + slot.hitTest->GetHeight() + 20;
        for (const auto &[cx, cy] : {std::make_pair(q.topX, q.topY), std::make_pair(q.bottomX, q.bottomY),
                                     std::make_pair(q.leftX, q.leftY), std::make_pair(q.rightX, q.rightY)}) {
            EXPECT_GE(cx, left);
            EXPECT_LE(cx, right);
            EXPECT_GE(cy, top);
            EXPECT_LE(cy, bottom);
        }
        // The mesh: top, right, left, bottom.
        EXPECT_FLOAT_EQ((*slot.mesh)[1].x, static_cast<float>(q.rightX));
        // One value from each of the last three points is enough to tell their order: the right
        // corner's x, the left one's y and the bottom one's texture coordinate.
        EXPECT_FLOAT_EQ((*slot.mesh)[2].y, static_cast<float>(q.leftY));
        EXPECT_FLOAT_EQ((*slot.mesh)[3].u, 1.0f);
    }
}

TEST_F(RackGame, EverySpriteHasItsPicture)
{
    auto &rack = Make<Minigame17Bottles>(kRackId);
    std::vector<QVCommon::CFxSprite *> sprites(rack.Sprites.begin(), rack.Sprites.end());
    sprites.push_back(rack.Weight());
    for (auto &slot : rack.slots) {
        sprites.push_back(slot->hitTest.get());
        sprites.push_back(slot->highlight.get());
    }
    for (auto &bottle : rack.bottles) {
        sprites.push_back(bottle->sprite.get());
        // The bottle holds its glow as a plain pointer, so it goes into the list as it is.
        sprites.push_back(bottle->glow);
    }
    for (auto &number : rack.numbers) {
        sprites.push_back(number->sprite.get());
        // Each number's sprite must have at least one child, as the first is taken without a
        // check.
        sprites.push_back(number->sprite->children.front());
    }
    ExpectPicturesReady(sprites, Minigame17Bottles::kBack);
}

// Bottle 3 rests in slot 9 (numbers 2 and 6), sent to slot 11 (numbers 2
// and 10).
TEST_F(RackGame, AMoveLeavesAtOnceShowsAt400AndCountsAt800)
{
    auto &rack = Playing();
    // Gives the numbers time to be counted and turn gold before one of them is disturbed.
    Step(rack, 300);
    ASSERT_TRUE(rack.numbers[2]->satisfied);
    CRackBottle &bottle = Bottle(rack, 3);
    bottle.PlaceAt(&Slot(rack, 11));
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_out"), 1);
    // The old slot is free at once, but the new one is not occupied until the bottle arrives. In
    // between, the bottle stands in neither.
    EXPECT_EQ(Slot(rack, 9).occupant, nullptr);
    EXPECT_EQ(Slot(rack, 11).occupant, nullptr);
    Step(rack, 10);
    // Slots 9 and 11 both lie in number 2's line, so the line is one short while the bottle moves,
    // though it leaves from and returns to the same line.
    EXPECT_FALSE(rack.numbers[2]->satisfied);
    Step(rack, 380);
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_in"), 0);
    // Reaches 400 ms after 10 and 380: the bottle now appears at its new place, with its sound.
    Step(rack, 10);
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_in"), 1);
    float x = 0.0f, y = 0.0f;
    bottle.sprite->GetPosition(&x, &y);
    EXPECT_EQ(static_cast<int>(x), Slot(rack, 11).centreX);
    // 790 ms in, the bottle has been visible in slot 11 for some time, yet it still counts as
    // moving and the slot as empty.
    Step(rack, 390);
    EXPECT_TRUE(bottle.Moving());
    EXPECT_EQ(Slot(rack, 11).occupant, nullptr);
    Step(rack, 10);
    EXPECT_FALSE(bottle.Moving());
    EXPECT_EQ(Slot(rack, 11).occupant, &bottle);
    EXPECT_TRUE(rack.numbers[2]->satisfied);
    // Number 11 counts 0: a bottle arriving in its line takes its gold.
    ASSERT_TRUE(rack.numbers[11]->satisfied);
    bottle.PlaceAt(&Slot(rack, 12));
    Step(rack, 800);
    EXPECT_FALSE(rack.numbers[11]->satisfied);
    // A quick place takes 40 ms.
    bottle.SetTarget(&Slot(rack, 11));
    // PlaceQuick goes to the target set beforehand, whereas PlaceAt is given the slot. The quick
    // way is over after 30 + 10 ms.
    bottle.PlaceQuick();
    Step(rack, 30);
    EXPECT_TRUE(bottle.Moving());
    Step(rack, 10);
    EXPECT_EQ(Slot(rack, 11).occupant, &bottle);
}

TEST_F(RackGame, ClicksSelectUnselectSwitchAndSendTheBottle)
{
    auto &rack = Playing();
    // Slot 5 is empty and nothing is selected, so the click has nothing to send.
    Click(rack, 5);
    EXPECT_EQ(rack.selectedBottle, nullptr);
    Click(rack, 9);
    ASSERT_EQ(rack.selectedBottle, &Bottle(rack, 3));
    EXPECT_TRUE(Bottle(rack, 3).selected);
    Click(rack, 9);
    EXPECT_EQ(rack.selectedBottle, nullptr);
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_unselect"), 1);
    Click(rack, 9);
    Click(rack, 14);
    EXPECT_EQ(rack.selectedBottle, &Bottle(rack, 4));
    EXPECT_FALSE(Bottle(rack, 3).selected);
    // The two selections of bottle 3 and the one of bottle 4. Switching straight from one bottle
    // to another counts as a new selection.
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_select"), 3);
    // A free slot lights under the pointer only while a bottle is selected.
    Move(rack, 5);
    EXPECT_TRUE(Slot(rack, 5).highlighted);
    Move(rack, 14);
    EXPECT_FALSE(Slot(rack, 5).highlighted);
    EXPECT_TRUE(Bottle(rack, 4).hovered);
    Move(rack, 5);
    // Sending the bottle ends the selection at once and puts out the slot's light, without waiting
    // for the bottle to arrive.
    Click(rack, 5);
    EXPECT_EQ(rack.selectedBottle, nullptr);
    EXPECT_EQ(Bottle(rack, 4).target, &Slot(rack, 5));
    EXPECT_TRUE(Bottle(rack, 4).Moving());
    EXPECT_FALSE(Slot(rack, 5).highlighted);
    // A click on nothing lets the selection go and clears its target.
    Step(rack, 800);
    Click(rack, 9);
    rack.GameMouseUp(20, 20, 0, 1);
    EXPECT_EQ(rack.selectedBottle, nullptr);
    // A target left behind would keep a slot taken by a bottle that is not going there.
    EXPECT_EQ(Bottle(rack, 3).target, nullptr);
    EXPECT_FALSE(Bottle(rack, 3).Moving());
}

// A slot a bottle is on its way to is taken: the pointer does not light it
// and a second bottle cannot be sent there, so a layout never has two
// bottles in one slot.
TEST_F(RackGame, ASlotABottleHeadsForIsNeitherLitNorFree)
{
    auto &rack = Playing();
    Click(rack, 9);
    Click(rack, 5);
    ASSERT_TRUE(Bottle(rack, 3).Moving());
    Click(rack, 14);
    Move(rack, 5);
    EXPECT_FALSE(Slot(rack, 5).highlighted);
    // The slot has no occupant yet, as the bottle is still on its way. The answer must therefore
    // also look at where the bottles are heading.
    EXPECT_EQ(rack.FindFreeSlotAt(Slot(rack, 5).centreX, Slot(rack, 5).centreY), nullptr);
    Click(rack, 5);
    EXPECT_FALSE(Bottle(rack, 4).Moving());
    Step(rack, 800);
    EXPECT_EQ(Slot(rack, 5).occupant, &Bottle(rack, 3));
    EXPECT_EQ(Slot(rack, 14).occupant, &Bottle(rack, 4));
    // The slot bottle 3 came from is free for others from the moment it leaves.
    EXPECT_NE(rack.FindFreeSlotAt(Slot(rack, 9).centreX, Slot(rack, 9).centreY), nullptr);
}

// Bottle 3 sent from 9 to 5 and already shown there when the skip comes:
// it lands in 5 at once, then moves to its solution slot like the others,
// and the selection the skip let go is gone.
TEST_F(RackGame, ASkipDuringMovesLandsThemFirstAndSolvesTheRack)
{
    auto &rack = Playing();
    Click(rack, 9);
    Click(rack, 5);
    // Between the 400 ms at which the bottle shows in slot 5 and the 800 at which it counts there,
    // the point where sight and state disagree.
    Step(rack, 500);
    Click(rack, 14);
    ASSERT_EQ(rack.selectedBottle, &Bottle(rack, 4));
    rack.Skip();
    EXPECT_TRUE(rack.Skipped);
    EXPECT_EQ(rack.selectedBottle, nullptr);
    // Slot 5 is where bottle 3 was just shown. During the skip's moves, a click there must not
    // pick it up again.
    Click(rack, 5);
    EXPECT_EQ(rack.selectedBottle, nullptr);
    Step(rack, 800);
    EXPECT_EQ(Occupied(rack), Solution());
    for (int index = 0; index < Game::kRackBottles; ++index) {
        float x = 0.0f, y = 0.0f;
        Bottle(rack, index).sprite->GetPosition(&x, &y);
        // Occupied tells only which slots are filled. The sprite's position shows that each bottle
        // stands in the slot the table gives it.
        EXPECT_EQ(static_cast<int>(x), Slot(rack, Game::kRackBottleTable[index].solution).centreX) << index;
        EXPECT_FLOAT_EQ(Bottle(rack, index).sprite->GetAlpha(), 1.0f) << index;
    }
    // The bottles land at the end of the 800 ms, and the next step finds the rack solved and
    // begins the opening.
    Step(rack, 10);
    EXPECT_EQ(rack.GameState, Minigame17Bottles::kOpening);
    // Skip does nothing outside play.
    Make<Minigame17Bottles>(kRackId).Skip();
    EXPECT_FALSE(manager->Minigames[kRackId]->Skipped);
}

TEST_F(RackGame, TheWeightAndTheWoodPartOpenTheRackInTurn)
{
    auto &rack = Make<Minigame17Bottles>(kRackId);
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring item;
    // Without a panel nothing is offered.
    EXPECT_FALSE(rack.GetHintTarget(&x, &y, &width, &height, &item));
    // The empty hand's jerk: a second click within its 600 ms starts none.
    rack.GameMouseUp(900, 300, 0, 1);
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_try"), 1);
    EXPECT_FALSE(Game::SpriteActionOver(*rack.Sprites[Minigame17Bottles::kChain]));
    Step(rack, 300);
    rack.GameMouseUp(900, 300, 0, 1);
    // The second click is heard but must leave the movement alone. Had it started the jerk again,
    // the chain would be halfway through and not back at -50 after the next 300 ms.
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_try"), 2);
    Step(rack, 300);
    float chainX = 0.0f, chainY = 0.0f;
    rack.Sprites[Minigame17Bottles::kChain]->GetPosition(&chainX, &chainY);
    EXPECT_FLOAT_EQ(chainY, -50.0f);
    // The wood part alone starts nothing.
    rack.woodPartUsed = true;
    Step(rack, 10);
    EXPECT_EQ(rack.GameState, Minigame17Bottles::kWaitingWeight);
    rack.PlaceStartItem(Minigame17Bottles::kWeight);
    Step(rack, 10);
    EXPECT_EQ(rack.GameState, Minigame17Bottles::kLifting);
    EXPECT_TRUE(rack.IsBusy());
    // Stops 10 ms short of the lift's 2000, to show that the rack does not open early.
    Step(rack, 1990);
    EXPECT_EQ(rack.GameState, Minigame17Bottles::kLifting);
    // The lift's end opens the rack, and the wood part already used starts play.
    Step(rack, 10);
    // One step passes from the lift through the wait for the wood into play, so both opening
    // actions must have been started.
    EXPECT_EQ(rack.GameState, Minigame17Bottles::kPlaying);
    EXPECT_TRUE(Started(L"S_17_CELLAR.mask_mg.open"));
    EXPECT_TRUE(Started(L"S_17_CELLAR.mask_mg.open1"));
    // The start layout's numbers turn gold.
    Step(rack, 300);
    EXPECT_EQ(Satisfied(rack), (std::set<int>{2, 3, 4, 8, 11}));
}

TEST_F(RackGame, TheSolvedRackOpensTheDoorAndTheRewardEndsIt)
{
    auto &rack = Playing();
    rack.Skip();
    // 800 ms for the moves and one 10 ms step for the game to see the solved rack.
    Step(rack, 810);
    ASSERT_EQ(rack.GameState, Minigame17Bottles::kOpening);
    EXPECT_EQ(SoundLog::Count(L"s_17_mg_open"), 1);
    Step(rack, 1000);
    ASSERT_EQ(rack.GameState, Minigame17Bottles::kReward);
    EXPECT_TRUE(Started(L"S_17_CELLAR.mask_mg.finish"));
    int x = 0, y = 0, width = 0, height = 0;
    std::wstring item = L"x";
    ASSERT_TRUE(rack.GetHintTarget(&x, &y, &width, &height, &item));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(626, 219));
    EXPECT_TRUE(item.empty());
    // A click beside the reward must not end the game. The next one goes to the middle of the area
    // the hint gave.
    rack.GameMouseUp(20, 20, 0, 1);
    EXPECT_EQ(rack.GameState, Minigame17Bottles::kReward);
    rack.GameMouseUp(626 + width / 2, 219 + height / 2, 0, 1);
    EXPECT_EQ(rack.GameState, Minigame17Bottles::kDone);
    EXPECT_TRUE(Started(L"S_17_CELLAR.mask_mg.exit"));
}

TEST_F(RackGame, TheResetButtonInPlayPutsTheBottlesBackWhateverMoves)
{
    auto &rack = Playing();
    Click(rack, 9);
    Click(rack, 5);
    // At 100 ms bottle 3 has left slot 9 and is not yet in 5, so the reset cannot find it in any
    // slot.
    Step(rack, 100);
    rack.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_EQ(rack.GameState, Minigame17Bottles::kPlaying);
    // Checked with no step in between: the reset puts the bottles back at once instead of sending
    // them on an 800 ms way.
    EXPECT_EQ(Slot(rack, 9).occupant, &Bottle(rack, 3));
    EXPECT_FALSE(Bottle(rack, 3).Moving());
    // The start layout meets five numbers, but the reset clears the marks, and they are set again
    // only as the game is stepped.
    EXPECT_TRUE(Satisfied(rack).empty());
}

TEST_F(RackGame, ASavedGameComesBackByReplayingTheWayIntoItsState)
{
    // The time is compared only for saved 1 and 4, and a null action means that none is looked
    // for.
    struct Row {
        int saved;
        int state;
        int time;
        const wchar_t *action;
        bool solvedLayout;
    };
    const Row rows[] = {
        {0, Minigame17Bottles::kWaitingWeight, 0, nullptr, false},
        {1, Minigame17Bottles::kLifting, 2000, nullptr, false},
        {2, Minigame17Bottles::kWaitingWood, 0, L"S_17_CELLAR.mask_mg.open", false},
        {3, Minigame17Bottles::kPlaying, 0, L"S_17_CELLAR.mask_mg.open1", false},
        {4, Minigame17Bottles::kOpening, 600, nullptr, true},
        {5, Minigame17Bottles::kReward, 0, L"S_17_CELLAR.mask_mg.finish", true},
        {6, Minigame17Bottles::kDone, 0, L"S_17_CELLAR.mask_mg.exit", true},
        {9, Minigame17Bottles::kWaitingWeight, 0, nullptr, false},
        {-1, Minigame17Bottles::kWaitingWeight, 0, nullptr, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.saved);
        Make<Minigame17Bottles>(kRackId);
        QVCommon::CDataContainer node(kRackId);
        node.SetInt(L"GameState", row.saved);
        // State 4 must keep its saved 600 ms. State 1 is saved with 150 but comes back with 2000,
        // as the lift starts again from its beginning.
        node.SetInt(L"GameTime", row.saved == 4 ? 600 : 150);
        node.SetInt(L"GameTimeFull", -3);
        node.SetInt(L"Weight", 1);
        // The weight is set in all rows, the wood only from state 3 on, so state 2 stays waiting
        // for the wood and does not go on into play.
        node.SetInt(L"WoodPart", row.saved >= 3 ? 1 : 0);
        SoundLog::played.clear();
        // The rows share one record of actions. Without the clear, an action from an earlier row
        // could pass for one that this load should have started.
        QVGame::GetServiceTrace().Clear();
        LogCapture log;
        auto &loaded = LoadInto<Minigame17Bottles>(node, kRackId);
        EXPECT_EQ(loaded.GameState, row.state);
        if (row.saved == 1 || row.saved == 4)
            EXPECT_EQ(loaded.GameTime, row.time);
        EXPECT_GE(loaded.GameTimeFull, 0);
        if (row.action)
            EXPECT_TRUE(Started(row.action));
        EXPECT_EQ(log.text().find("saved game state") != std::string::npos, row.saved == 9 || row.saved == -1);
        if (row.saved == 1)
            EXPECT_FALSE(Game::SpriteActionOver(*loaded.Sprites[Minigame17Bottles::kChain]));
        // More than the 40 ms of a quick place and far less than the 800 of a usual move, so a
        // solved layout must be in place almost at once after loading.
        Step(loaded, 50);
        EXPECT_EQ(Occupied(loaded) == Solution(), row.solvedLayout);
        if (row.saved == 4 || row.saved == 5) {
            // The numbers and the door need time to fade. After it, a loaded solved rack must look
            // as if it had been solved in play: all twelve gold, the red ones gone and the open
            // door showing.
            Step(loaded, 300);
            EXPECT_EQ(Satisfied(loaded).size(), 12u);
            EXPECT_FLOAT_EQ(loaded.Sprites[Minigame17Bottles::kRedNumbers]->GetAlpha(), 0.0f);
            EXPECT_GT(loaded.Sprites[Minigame17Bottles::kOpenDoor]->GetAlpha(), 0.0f);
        }
    }
}
