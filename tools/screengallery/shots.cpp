/*
 * Builds the whole table afresh on each call by running the area functions in the order listed and
 * appending their shots, so a shot's place follows from its area's place here.
 */
#include "tools/screengallery/shots.h"

namespace gallery {

std::vector<Shot> Shots()
{
    std::vector<Shot> shots;
    // An initializer list's elements are const, so each area is taken by value; its shots can then
    // be moved out.
    for (std::vector<Shot> area : {FrontEndShots(), MenuShots(), PlayShots(), HudShots(), InGameShots(),
                                   MinigameShots(), TowerMinigameShots(), SewerAndRiverMinigameShots(),
                                   ArchAndGateShots(), StoryMinigameShots(), SecretariatStoryShots(),
                                   UpperTownMinigameShots(), GoldHouseMinigameShots(), LibraryMinigameShots(),
                                   SkullFightShots(), RuneSphereShots(), ExtrasShots(), PeripheralShots(),
                                   EditorShots(), BonusLockShots(), CoinSafeShots(), BonusChapterMinigameShots(),
                                   FinalBattleShots(), BonusHudShots(), RitualRoomShots()})
        for (Shot &shot : area)
            shots.push_back(std::move(shot));
    return shots;
}

} // namespace gallery
