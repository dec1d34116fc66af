#pragma once
// What the quest panel and the main-object panel do alike with the cells of
// their strips besides the arithmetic of QuestStrip: the pointer handed on
// to the cells with the cursor kinds it shows, the list of cells taken to
// the cursor, and the hint flight that holds a strip still.
#include <vector>

namespace QVGame {

class CSceneDatabase;
class CTaskItemQuest;

// The pointer over a strip: the pointer cursor while it is over the panel;
// then the first shownCount cells that are not used up (null entries
// skipped) get the move while it is over the panel or they are in their
// hover animation, and a ready cell under it shows the hand.
void PassPointerToCells(const std::vector<CTaskItemQuest *> &cells, int x, int y, bool overPanel, int shownCount);
// held: the cell is appended unless listed; not held: its last occurrence
// leaves the list.
void UpdateHeldCells(std::vector<CTaskItemQuest *> &held, CTaskItemQuest *cell, bool isHeld);
// Whether the hint system's sparkles are early on their way to a panel, when
// a strip does not follow the pointer.
bool IsHintFlyingToPanel(CSceneDatabase *database);

} // namespace QVGame
