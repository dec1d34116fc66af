#pragma once
// The duel's four dummies: where each hangs at rest and where its lunge ends
// in front of the player.
namespace Game {

struct FightDummyRow {
    int restX;
    int restY;
    int targetX;
    int targetY;
};

inline constexpr FightDummyRow kFightDummies[] = {
    {319, 200, 320, -79},
    {524, 199, 320, -75},
    {715, 199, 320, -78},
    {922, 200, 320, -80},
};

inline constexpr int kFightPanelX = 408;
inline constexpr int kFightPanelY = 452;

} // namespace Game
