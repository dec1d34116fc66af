// The ritual room in play: its sphere's glow drawn through a pixel shader
// and its brazier's embers, with the HUD.
#include "tools/screengallery/shots.h"

#include "framework/common/util/random_and_platform.h"

namespace gallery {

namespace {

// The embers' scatter of this seed, the same on every renderer.
constexpr unsigned kEmbersSeed = 26;
// An ember lives 3 s at the most: by then every one risen before the seed
// has gone, and the plume is wholly the seed's.
constexpr int kEmbersRenewedMs = 3100;

// The room as a player first enters it: the sphere's glow is part of the
// scene from the start, so nothing needs setting. The seed comes once the
// room has settled: what a new game draws at random on its way there
// depends on the shots before.
int ShowRitualRoom(GalleryApp &app)
{
    if (!InScene(app, L"S_26_RITUAL_ROOM"))
        return -1;
    QVCommon::SeedRandom(kEmbersSeed);
    return kEmbersRenewedMs;
}

} // namespace

std::vector<Shot> RitualRoomShots()
{
    return {
        {"ritual_room_glow", L"Game", ShowRitualRoom},
    };
}

} // namespace gallery
