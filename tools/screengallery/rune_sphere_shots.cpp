// The ritual room's rune sphere in play over its close-up.
#include "tools/screengallery/shots.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/random_and_platform.h"
#include "game/minigames/mg26_sphere/Minigame26Sphere.h"

namespace gallery {

namespace {

// The runes' drift of this seed.
constexpr unsigned kSphereShotSeed = 26;

void ClickRune(Game::Minigame26Sphere &sphere, const Game::CSphereRune &rune)
{
    float x = 0.0f, y = 0.0f;
    rune.sprite->GetPosition(&x, &y);
    sphere.GameMouseUp(static_cast<int>(x), static_cast<int>(y), 0, 1);
}

// The second level: the first ring's runes placed and its indicator lit,
// the sphere on its second ring; one of its right runes halfway on its
// flight in, a wrong one hovered.
int ShowSphere(GalleryApp &app)
{
    using Game::Minigame26Sphere;
    auto *sphere = OpenedMinigame<Minigame26Sphere>(app, L"S_26_RITUAL_ROOM", L"MG_26_SPHERE");
    if (!sphere)
        return -1;
    QVCommon::SeedRandom(kSphereShotSeed);
    sphere->Reset();
    app.Step(100);
    if (sphere->GameState != Minigame26Sphere::kPlaying)
        return -1;
    for (Game::CSphereRune *target : *sphere->sphere->CurrentTargets())
        ClickRune(*sphere, *target);
    app.Step(Game::CRuneSphere::kAcceptMs + Minigame26Sphere::kLevelChangeMs + 200);
    if (sphere->levelIndex != 1 || sphere->GameState != Minigame26Sphere::kPlaying)
        return -1;
    // Rune 1 is none of the second ring's.
    const Game::CSphereRune &hovered = *sphere->currentLevel->runes[0];
    float x = 0.0f, y = 0.0f;
    hovered.sprite->GetPosition(&x, &y);
    sphere->GameMouseMove(static_cast<int>(x), static_cast<int>(y));
    ClickRune(*sphere, *sphere->sphere->CurrentTargets()->front());
    return 750;
}

} // namespace

std::vector<Shot> RuneSphereShots()
{
    return {
        {"mg_26_sphere", L"MG_26_SPHERE", ShowSphere},
    };
}

} // namespace gallery
