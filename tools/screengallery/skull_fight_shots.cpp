// The ritual room's skull fight: its skull phase with shots on their way,
// and its bar phase with the glove's first stone lit.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/random_and_platform.h"
#include "game/minigames/mg26_skulls/Minigame26Skulls.h"
#include "tools/screengallery/shots.h"

namespace gallery {

namespace {

using Game::Minigame26Skulls;

// The skulls' bobbing phases come from the generator.
constexpr unsigned kFightShotSeed = 26;

// The fight opened in the room, its skulls arrived and shown.
Minigame26Skulls *FightInSkullPhase(GalleryApp &app)
{
    QVCommon::SeedRandom(kFightShotSeed);
    auto *fight = OpenedMinigame<Minigame26Skulls>(app, L"S_26_RITUAL_ROOM", L"MG_26_SKULLS");
    if (!fight)
        return nullptr;
    app.Step(Minigame26Skulls::kArriveMs + 200);
    return fight->GameState == Minigame26Skulls::kSkullPhase ? fight : nullptr;
}

// The four skulls before the windows; a shot bursting on the room's floor
// to the left, a second on its way to the left window past the shield, and
// the aim cursor on the third skull.
int ShowSkullPhase(GalleryApp &app)
{
    Minigame26Skulls *fight = FightInSkullPhase(app);
    if (!fight)
        return -1;
    fight->GameMouseMove(450, 500);
    fight->GameMouseUp(450, 500, 0, 1);
    Game::CFireball *floor = fight->fireballs.empty() ? nullptr : fight->fireballs.back().get();
    app.Step(250);
    fight->Shoot(300, 150, 0, false);
    for (int ms = 0; floor && ms < 3000 && floor->state == Game::CFireball::kFlying; ms += 10)
        app.Step(10);
    if (!floor || floor->state != Game::CFireball::kBursting)
        return -1;
    app.Step(100);
    fight->GameMouseMove(730, 117);
    return 10;
}

// The bar phase of the second step: the first stone lit on the glove, the
// vertical bar stopped with its slide in the middle and lit, the
// horizontal one swinging.
int ShowBarPhase(GalleryApp &app)
{
    Minigame26Skulls *fight = FightInSkullPhase(app);
    if (!fight)
        return -1;
    fight->step = 2;
    fight->Stone(0)->SetAlpha(1.0f);
    fight->SetState(Minigame26Skulls::kShotClip, 0);
    fight->OnVideoCompleted(Minigame26Skulls::kShotVideo);
    if (fight->GameState != Minigame26Skulls::kBarPhase)
        return -1;
    // The glove at rest rather than in its throw.
    fight->Sprites[Minigame26Skulls::kGlove]->StopAction();
    // Two updates short of a whole swing: the slide stops in the middle.
    fight->verticalBar->phase = 6.28f - 2.0f * Game::CAimBar::kPhaseStep;
    app.Step(20);
    fight->GameMouseDown(683, 400, 0, 1);
    fight->horizontalBar->phase = 0.6f;
    app.Step(100);
    return 10;
}

} // namespace

std::vector<Shot> SkullFightShots()
{
    return {
        {"mg_26_skulls", L"MG_26_SKULLS", ShowSkullPhase},
        {"mg_26_skulls_bars", L"MG_26_SKULLS", ShowBarPhase},
    };
}

} // namespace gallery
