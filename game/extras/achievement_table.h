#pragma once
// The game's 22 achievements: their fixed table and the description each
// item and pop-up carries (texts already localised).
#include <string>

namespace Game {

struct AchievementPoint {
    int x = 0;
    int y = 0;
};

// One row of the table; the description key is the name key with "_DESC".
struct AchievementRow {
    int id;
    int tier;
    int target;
    int timeLimit; // ms; only the speed achievements have one
    const wchar_t *nameKey;
    const wchar_t *doneKey; // empty: the description serves as done text
    const wchar_t *iconKey;
    AchievementPoint icon;
    AchievementPoint addIcon;
    const wchar_t *tileKey;
    AchievementPoint tile;
    const wchar_t *hoverKey;
    AchievementPoint hover; // tier 1 only
    AchievementPoint mark;  // (0, 0): the tile has no mark
};

constexpr int kAchievementCount = 22;
extern const AchievementRow kAchievementTable[kAchievementCount];

struct sAchievementInfo {
    sAchievementInfo() = default;
    explicit sAchievementInfo(const AchievementRow &row);

    int id = 0;
    int tier = 1;
    std::wstring iconKey;
    AchievementPoint icon;
    std::wstring addIconKey;
    AchievementPoint addIcon;
    std::wstring hoverKey;
    AchievementPoint hover;
    std::wstring tileKey;
    AchievementPoint tile;
    AchievementPoint mark;
    std::wstring name;
    std::wstring description;
    std::wstring done;
};

// Group of an id (id / 1000): 1 hints, 2 help, 3 owls, 4 skips, 5 speed,
// 6 quiz, 10 credits, 11 figures, 12 picture, 13 all.
inline int AchievementGroup(int id)
{
    return id / 1000;
}

} // namespace Game
