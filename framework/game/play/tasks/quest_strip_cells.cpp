/*
 * Helpers for a row of quest cells that keep no state of their own: one hands pointer moves to the
 * cells and sets the cursor, one maintains the list of held cells, and one asks whether a hint is
 * early in its flight to the panel.
 */
#include "framework/game/play/tasks/quest_strip_cells.h"

#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <algorithm>

namespace QVGame {

namespace {

void ShowCursorKind(int kind)
{
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->SetCursorKind(kind);
}

} // namespace

void PassPointerToCells(const std::vector<CTaskItemQuest *> &cells, int x, int y, bool overPanel, int shownCount)
{
    if (overPanel)
        ShowCursorKind(CursorImplBase::kPointer);
    // Counts only cells that are still there, so gone ones do not use up the shown count: with 3
    // shown and the first gone, the second to fourth are offered.
    int offered = 0;
    for (CTaskItemQuest *cell : cells) {
        if (offered >= shownCount)
            break;
        if (!cell || cell->state == CTaskItemQuest::kRemoved)
            continue;
        ++offered;
        // A cell in its hover animation hears of moves off the panel too, so it can notice that
        // the pointer left.
        if (overPanel || cell->IsHoverAnimating())
            cell->MouseMove(x, y);
        // Comes after the plain pointer was set above, so a ready cell under the pointer overrides
        // it.
        if (cell->HitTest(x, y) && cell->IsReady())
            ShowCursorKind(CursorImplBase::kHand);
    }
}

void UpdateHeldCells(std::vector<CTaskItemQuest *> &held, CTaskItemQuest *cell, bool isHeld)
{
    if (isHeld) {
        if (std::find(held.begin(), held.end(), cell) == held.end())
            held.push_back(cell);
        return;
    }
    // Searches from the back and removes one entry. A reverse iterator's base lies one element
    // further on, hence the next before base.
    const auto last = std::find(held.rbegin(), held.rend(), cell);
    if (last != held.rend())
        held.erase(std::next(last).base());
}

bool IsHintFlyingToPanel(CSceneDatabase *database)
{
    const CGameContainer *container = database ? database->GetGameContainer() : nullptr;
    const CHint *hint = container ? container->GetHint() : nullptr;
    return hint && hint->IsPanelFlightEarly();
}

} // namespace QVGame
