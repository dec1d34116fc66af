#include "tools/screengallery/shots.h"

#include "game/minigames/ce5_fight/MinigameCE5Fight.h"

namespace gallery {

namespace {

// The training room's duel in its execution: dummy 2 lunging in front,
// dummy 1's cracked shield in pieces in the air, a shield and a sword set
// in the first two slots and slot 4 crossed, and the bar at three
// quarters with the bright line fading where the quarter went.
int ShowDuel(GalleryApp &app)
{
    using Game::MinigameCE5Fight;
    using Game::sIntrface;
    auto *duel = OpenedMinigame<MinigameCE5Fight>(app, L"CE_5_TRAINING_ROOM", L"MG_CE_5_FIGHT");
    if (!duel)
        return -1;
    duel->ApplyRequiredItems();
    app.Step(MinigameCE5Fight::kResetMs + 100);
    if (duel->GameState != MinigameCE5Fight::kFighting)
        return -1;
    sIntrface &panel = duel->Panel();
    panel.MarkDefeated(3);
    panel.OnButtonPressed(sIntrface::kLeftButton);
    panel.OnButtonPressed(sIntrface::kRightButton);
    duel->Dummy(0).TakeShieldHit();
    app.Step(600);
    duel->Dummy(1).Attack(Game::MinigameCE5FightDummy::kNoGuard);
    app.Step(200);
    panel.LoseHealth(0);
    app.Step(500);
    return 0;
}

} // namespace

std::vector<Shot> BonusChapterMinigameShots()
{
    return {
        {"mg_ce_5_fight", L"MG_CE_5_FIGHT", ShowDuel},
    };
}

} // namespace gallery
