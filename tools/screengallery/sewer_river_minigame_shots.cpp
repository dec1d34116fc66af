// The sewer's number programme and the boat's river, played to a moment that
// shows most of what they draw.
#include "tools/screengallery/shots.h"

#include "framework/common/util/random_and_platform.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/minigames/mg6_turns/Minigame6Turns.h"
#include "game/minigames/mg6_turns/Minigame6TurnsParts.h"
#include "game/minigames/mg8_boat/Minigame8Boat.h"
#include "game/minigames/mg8_boat/Minigame8BoatTrack.h"
#include "game/minigames/minigame_start.h"

namespace gallery {

namespace {

// The lid has flipped open by then.
constexpr int kLidOpenMs = 400;
// The first number of the solution walks 7 points; then the figure rests
// 800 ms on point 8.
constexpr int kIntoTheFirstPauseMs = 7 * 300 + 400;
constexpr unsigned kRiverSeed = 20;
constexpr float kMidRiver = 30.0f;
// A hit's jolt is over by then, and the rain has fallen for a while.
constexpr int kJoltOverMs = 2000;

template <class Minigame>
Minigame *ShownMinigame(GalleryApp &app, const wchar_t *scene, const wchar_t *id)
{
    QVGame::CGameContainer *container = InScene(app, scene);
    if (!container || !Game::ShowMinigameInHostScene(*container, id))
        return nullptr;
    return dynamic_cast<Minigame *>(container->GetMinigameManager()->ActiveMinigame);
}

// The board uncovered, the solution laid, the lid open and the figure
// resting on point 8 after the first number, the marker on the second slot.
int ShowTurns(GalleryApp &app)
{
    auto *turns = ShownMinigame<Game::Minigame6Turns>(app, L"S_6_SEWER", L"MG_6_TURNS");
    if (!turns)
        return -1;
    for (int state = Game::Minigame6Turns::kMoss2; state <= Game::Minigame6Turns::kPlay; ++state)
        turns->SetState(state, 0);
    turns->ArrangeSolution();
    app.Step(kLidOpenMs);
    if (turns->Cap->state != Game::Minigame6TurnsCap::kOpen)
        return -1;
    turns->RunProgramme();
    return kIntoTheFirstPauseMs;
}

// A fixed river a third of the way down: blocks at several depths, fog over
// the boat, the rain, one life lost and the route strip cut from the left.
int ShowBoat(GalleryApp &app)
{
    auto *boat = ShownMinigame<Game::Minigame8Boat>(app, L"S_8_BOAT", L"MG_8_BOAT");
    if (!boat)
        return -1;
    QVCommon::SeedRandom(kRiverSeed);
    boat->Reset();
    boat->Track->distance = kMidRiver;
    boat->OnHit(0);
    return kJoltOverMs;
}

} // namespace

std::vector<Shot> SewerAndRiverMinigameShots()
{
    return {
        {"mg_6_turns", L"MG_6_TURNS", ShowTurns},
        {"mg_8_boat", L"MG_8_BOAT", ShowBoat},
    };
}

} // namespace gallery
