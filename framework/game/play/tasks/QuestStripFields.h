#pragma once
// The fields a panel with a quest strip keeps: its cells area and cell
// sizes, the pointer's last place over it, the cells held on the cursor and
// the strip's scroll animation. The quest panel and the main-object panel
// both carry them, and both read their strip from them.
#include "framework/common/graphics/geometry.h"
#include "framework/game/play/tasks/QuestStrip.h"

#include <vector>

namespace QVGame {

class CTaskItemQuest;

struct QuestStripFields {
    // The strip's arithmetic on the present fields.
    QuestStrip StripView() const { return QuestStrip(cellsArea, cellSpace, scrollOffset); }

    QVCommon::Rect cellsArea;
    int cellSpace = 0;
    QVCommon::Point cellSize;
    QVCommon::Point cursorIconSize;
    QVCommon::Point clipMargins;
    bool laidOut = false;
    int shownCount = 0;
    bool mouseOverPanel = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
    std::vector<CTaskItemQuest *> cursorList;
    bool scrolling = false;
    int scrollDuration = 0;
    int scrollRemaining = 0;
    int scrollOffset = 0;
    int scrollFrom = 0;
    int scrollTo = 0;
    bool lastCanScroll = false;
};

} // namespace QVGame
