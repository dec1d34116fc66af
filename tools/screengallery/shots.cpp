#include "tools/screengallery/shots.h"

namespace gallery {

std::vector<Shot> Shots()
{
    std::vector<Shot> shots;
    for (std::vector<Shot> area : {FrontEndShots(), MenuShots(), PlayShots(), HudShots(), InGameShots(),
                                   MinigameShots(), TowerMinigameShots(), SewerAndRiverMinigameShots(),
                                   ArchAndGateShots(), StoryMinigameShots(), UpperTownMinigameShots(),
                                   LibraryMinigameShots(), ExtrasShots(), PeripheralShots(), EditorShots(),
                                   BonusLockShots(), CoinSafeShots(), FinalBattleShots()})
        for (Shot &shot : area)
            shots.push_back(std::move(shot));
    return shots;
}

} // namespace gallery
