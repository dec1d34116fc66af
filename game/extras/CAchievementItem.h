#pragma once
// One achievement's progress: its counter (−1 after a broken streak), the
// awarded state, whether its award sparkle has run, and for the speed
// achievements the clock of the current task with a stamp at every find.
#include "framework/common/xml/CProgressKeeper.h"
#include "game/extras/achievement_table.h"

#include <string>
#include <vector>

namespace Game {

class CAchievementItem final : public QVCommon::CProgressKeeper {
public:
    CAchievementItem(const sAchievementInfo &info, int target, int timeLimit)
        : target(target), timeLimit(timeLimit), info(info)
    {
    }

    // Value + 1 with the clock stamped; true when the value reached the target.
    bool Advance();
    // Whether the last finds lie within the time limit (the last target + 1
    // stamps, or all of them when there are exactly target).
    bool IsWithinTimeLimit() const;

    // Reads its own "%d" child when present, else keeps its state.
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    bool loaded = false;
    int value = 0;
    int target;
    bool awarded = false;
    bool effectShown = false;
    int clock = 0;
    int timeLimit;
    std::vector<int> stamps;
    sAchievementInfo info;
    std::wstring tag;
};

} // namespace Game
