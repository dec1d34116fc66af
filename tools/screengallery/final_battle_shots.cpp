#include "tools/screengallery/shots.h"

#include "game/minigames/ce8_final/MinigameCE8Final.h"

namespace gallery {

namespace {

// The battle's sector on the middle ring for the picture: its middle at 120
// degrees, away from the ball.
constexpr float kShotSectorStart = 100.0f;
constexpr float kShotSectorEnd = 140.0f;
constexpr float kShotBallAngle = 250.0f;

// The penthouse's battle aiming the first shot on the middle ring: its
// sector and glow, the ball, the curtains, the staff and the monster's clip.
int ShowFinalBattle(GalleryApp &app)
{
    using Game::CFinalBall;
    using Game::CFinalRing;
    using Game::MinigameCE8Final;
    auto *battle = OpenedMinigame<MinigameCE8Final>(app, L"CE_8_PENTHOUSE", L"MG_CE_8_FINAL");
    if (!battle || battle->GameState != MinigameCE8Final::kAiming)
        return -1;
    for (int step = 0; step < 400; ++step) {
        CFinalRing *ring = battle->currentRing;
        if (ring && ring->state == CFinalRing::kRunning && ring->ball.state == CFinalBall::kTurning &&
            ring->BallInSector())
            break;
        app.Step(20);
    }
    battle->GameMouseDown(0, 0, 0, 1);
    if (!battle->hitPending)
        return -1;
    app.Step(1600);
    CFinalRing *middle = battle->currentRing;
    if (!middle || middle->index != 1 || middle->state != CFinalRing::kRunning)
        return -1;
    middle->greenStart = kShotSectorStart;
    middle->greenEnd = kShotSectorEnd;
    middle->ball.angle = kShotBallAngle;
    // Plenty of aiming time left for the picture.
    battle->aimLeft = MinigameCE8Final::kAimMs;
    return 0;
}

} // namespace

std::vector<Shot> FinalBattleShots()
{
    return {
        {"mg_ce_8_final", L"MG_CE_8_FINAL", ShowFinalBattle},
    };
}

} // namespace gallery
