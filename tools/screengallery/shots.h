#pragma once
// The gallery's table of shots: each a name and a set-up on the started
// game. Every screen of the game adds its shots here, in a function of its
// own area that Shots() joins.
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/minigames/minigame_start.h"
#include "tools/screengallery/GalleryApp.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace QVGame {
class CController;
class CGameContainer;
}

namespace Game {
class MapDialog;
}

namespace gallery {

// A dialog fades in over 250 ms.
constexpr int kDialogShownMs = 400;
// A scene's entry and a close-up's growth are over by then.
constexpr int kSceneSettledMs = 1500;
// The normal difficulty: no tutorial question comes over the scene.
constexpr int kNormalMode = 2;
// The hard one: no hints.
constexpr int kHardMode = 3;

struct Shot {
    std::string name;
    // What the picture shows: the stage's top name, or the id of the
    // minigame open in the game. The gallery refuses a picture that does not.
    std::wstring screen;
    ShotSetUp setUp;
};

// The main menu of a player who has started before (the narrator's voice
// chosen), just shown; null without a controller.
QVGame::CController *WithPlayer(GalleryApp &app);
// The same, settled.
QVGame::CController *OverMainMenu(GalleryApp &app);

// Every shot, in the order they are taken.
std::vector<Shot> Shots();

// The splash sequence, message boxes and cursor.
std::vector<Shot> FrontEndShots();
// The main and chapter menus, the pause menu and the front-end dialogs.
std::vector<Shot> MenuShots();
// The play screen's message bar, item window, close-up frames and take effect.
std::vector<Shot> PlayShots();
// The HUD, its goals, the touch HUD and the inventory's frames.
std::vector<Shot> HudShots();
// The strategy guide, the world map and the hint's offer to travel.
std::vector<Shot> InGameShots();
// The minigames of scenes 1, 2 and 4 in their states.
std::vector<Shot> MinigameShots();
// The achievement page, its puzzle and quiz, the collections, the owl
// window, the bonus close-up and the extras screen's pages.
std::vector<Shot> ExtrasShots();
// The tutorial, the credits, the survey teaser, the other-games carousel and
// the touch platforms' menu and rating prompt.
std::vector<Shot> PeripheralShots();

// The tower's clock, map and swords.
std::vector<Shot> TowerMinigameShots();
// The sewer's number programme and the boat's river.
std::vector<Shot> SewerAndRiverMinigameShots();
// The minigames of the tree arch and the gate in play.
std::vector<Shot> ArchAndGateShots();
// The stories of the street, the boulevard and the healer's house.
std::vector<Shot> StoryMinigameShots();
// The secretariat's picture story of the bonus chapter.
std::vector<Shot> SecretariatStoryShots();
// The boulevard's pipes, the cellar's rack, the square's skulls and the temple's fresco in play.
std::vector<Shot> UpperTownMinigameShots();
// The library's shelf in play.
std::vector<Shot> LibraryMinigameShots();
// The bonus chapter's coin safe in play and open.
std::vector<Shot> CoinSafeShots();
// The ritual room's skull fight in its skull phase and its bar phase.
std::vector<Shot> SkullFightShots();
// The ritual room's rune sphere in play.
std::vector<Shot> RuneSphereShots();
// The ritual room itself, its sphere's glow shaded and its embers rising.
std::vector<Shot> RitualRoomShots();
// The gold house's arrows in play.
std::vector<Shot> GoldHouseMinigameShots();
// The bonus chapter's duel in play.
std::vector<Shot> BonusChapterMinigameShots();
// The level editor's dialog alone, the mask editor and the movie editor.
std::vector<Shot> EditorShots();
// The bonus chapter hall's lock in play.
std::vector<Shot> BonusLockShots();
// The penthouse's battle aiming on the middle ring.
std::vector<Shot> FinalBattleShots();
// The bonus chapter's HUD in the hall and its map.
std::vector<Shot> BonusHudShots();

// A new game at that difficulty over the main menu (as a game started from
// it would be), in the scene and settled; null when it fails. A scene of the
// bonus chapter ("CE_...") is played in that chapter, with its HUD, map and
// inventory; every other scene in the main story.
QVGame::CGameContainer *InScene(GalleryApp &app, const wchar_t *scene, int difficulty = kNormalMode);
// The world map of a new game over the scenes entered in turn, the last one
// the current place, shown; null when it fails.
Game::MapDialog *OpenWorldMap(GalleryApp &app, std::initializer_list<const wchar_t *> scenes);

// The fade of a minigame's opening is over by then.
constexpr int kMinigameOpenedMs = 600;

// The minigame opened the game's way in its host scene of a new game, its
// opening over; null when it fails.
template <class Minigame> Minigame *OpenedMinigame(GalleryApp &app, const wchar_t *scene, const wchar_t *id)
{
    QVGame::CGameContainer *container = InScene(app, scene);
    if (!container || !Game::ShowMinigameInHostScene(*container, id))
        return nullptr;
    app.Step(kMinigameOpenedMs);
    return dynamic_cast<Minigame *>(container->GetMinigameManager()->ActiveMinigame);
}

} // namespace gallery
