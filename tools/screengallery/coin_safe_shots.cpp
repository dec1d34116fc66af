// The bonus chapter's coin safe: in play with the lever running, and open
// on its knife.
#include "tools/screengallery/shots.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/game/minigame/CMinigameGlint.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/play/CGameMode.h"
#include "game/minigames/ce6_safe/MinigameCE6Safe.h"

namespace gallery {

namespace {

using Game::CSafeCoin;
using Game::CSafePlace;
using Game::MinigameCE6Safe;

// A glint rests up to 5 s, then flares up.
constexpr int kKnifeGlintWaitMs = 7000;

// The paper on the panel starts the safe by itself; its flight is over.
MinigameCE6Safe *PlayedSafe(GalleryApp &app)
{
    auto *safe = OpenedMinigame<MinigameCE6Safe>(app, L"CE_6_AIR_BALLOON_BOXES", L"MG_CE_6_SAFE");
    if (!safe)
        return nullptr;
    app.Step(MinigameCE6Safe::kPaperArrivesMs + 200);
    return safe->GameState == MinigameCE6Safe::kPlaying ? safe : nullptr;
}

// The right coins of places 0 to 3 set in, the lever pulled and its arrow
// half way (places 0 to 2 pushed), and coin 4 held over place 4, which
// lights.
int ShowSafe(GalleryApp &app)
{
    MinigameCE6Safe *safe = PlayedSafe(app);
    if (!safe)
        return -1;
    const int rightCoins[] = {1, 0, 6, 2};
    for (int place = 0; place < 4; ++place)
        safe->coins[static_cast<size_t>(rightCoins[place])]->MoveTo(safe->places[static_cast<size_t>(place)].get(),
                                                                    CSafeCoin::kSetInto);
    app.Step(400);
    safe->PullLever();
    app.Step(MinigameCE6Safe::kLeverRunMs / 2);
    CSafeCoin *held = safe->coins[4].get();
    held->SetPicked();
    safe->heldCoin = held;
    for (auto &place : safe->places)
        if (place->state == CSafePlace::kFree)
            place->state = CSafePlace::kOffered;
    app.Step(20);
    const QVCommon::Point over = safe->places[4]->Target();
    safe->GameMouseMove(over.x, over.y);
    return 0;
}

// Skipped in play, the safe opens; the knife waits with its glint at its
// brightest.
int ShowOpenSafe(GalleryApp &app)
{
    MinigameCE6Safe *safe = PlayedSafe(app);
    if (!safe || !safe->GetContainer())
        return -1;
    // The normal difficulty shows no glints; this picture wants one.
    safe->GetContainer()->GetGameMode().SetParam(QVGame::CGameMode::kGlintsAvailable, 1);
    safe->Skip();
    app.Step(MinigameCE6Safe::kOpeningMs + 100);
    if (safe->GameState != MinigameCE6Safe::kKnifeShown || safe->GlintSystem->glints.size() != 1)
        return -1;
    const QVGame::CMinigameGlint &glint = *safe->GlintSystem->glints.begin()->second;
    for (int waited = 0; waited < kKnifeGlintWaitMs; waited += GalleryApp::kTickMs) {
        if (glint.sprite && glint.sprite->GetAlpha() >= 0.95f)
            return 0;
        app.Step(GalleryApp::kTickMs);
    }
    return -1;
}

} // namespace

std::vector<Shot> CoinSafeShots()
{
    return {
        {"mg_ce_6_safe", L"MG_CE_6_SAFE", ShowSafe},
        {"mg_ce_6_safe_open", L"MG_CE_6_SAFE", ShowOpenSafe},
    };
}

} // namespace gallery
