#include "tools/screengallery/shots.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg16_snake/Minigame16Snake.h"
#include "game/minigames/mg17_bottles/Minigame17Bottles.h"
#include "game/minigames/mg18_skulls/Minigame18Skulls.h"
#include "game/minigames/mg22_fresco/Minigame22Fresco.h"

namespace gallery {

namespace {

// The boulevard's pipes in play: the green and yellow segments open and
// full, the closed yellow inlet blinking red at its brightest, the pointer
// over the lit green vial.
int ShowPipes(GalleryApp &app)
{
    using Game::CPipeNode;
    using Game::Minigame16Snake;
    using Game::PipeLiquid;
    auto *pipes = OpenedMinigame<Minigame16Snake>(app, L"S_16_BOULEVAR", L"MG_16_SNAKE");
    if (!pipes)
        return -1;
    pipes->ApplyRequiredItems();
    app.Step(600);
    // Segment 1, empty and open, keeps the network from counting as solved.
    for (auto &node : pipes->nodes)
        if (node->kind != PipeLiquid::kNone || node.get() == &pipes->Node(1))
            node->SetState(CPipeNode::kOpening, Minigame16Snake::kToggleMs);
    app.Step(600);
    for (auto &node : pipes->nodes)
        if (node->kind != PipeLiquid::kNone)
            node->Fill(node->kind, 0);
    app.Step(400);
    QVCommon::CFxSprite *yellowVial = pipes->Sprites[Minigame16Snake::kYellowVial];
    float x = 0.0f, y = 0.0f;
    yellowVial->GetPosition(&x, &y);
    pipes->GameMouseUp(static_cast<int>(x) + yellowVial->GetWidth() / 2, static_cast<int>(y) + 100, 0, 1);
    QVCommon::CFxSprite *greenVial = pipes->Sprites[Minigame16Snake::kGreenVial];
    greenVial->GetPosition(&x, &y);
    pipes->GameMouseMove(static_cast<int>(x) + greenVial->GetWidth() / 2, static_cast<int>(y) + 100);
    return 500;
}

// The cellar's rack in play: the red numbers and the five gold ones of the
// start layout (number 5 turning gold as well, now that the bottle of slot
// 23 has left its line), the bottle of slot 26 selected and glowing, free
// slot 12 lit under the pointer, and the bottle of slot 23 shrinking away
// on its way to slot 27.
int ShowRack(GalleryApp &app)
{
    using Game::Minigame17Bottles;
    auto *rack = OpenedMinigame<Minigame17Bottles>(app, L"S_17_CELLAR", L"MG_17_BOTTLES");
    if (!rack)
        return -1;
    rack->ApplyRequiredItems();
    app.Step(Minigame17Bottles::kLiftMs + 100);
    rack->ApplyRequiredItems();
    app.Step(500);
    if (rack->GameState != Minigame17Bottles::kPlaying)
        return -1;
    const auto centre = [&](int slot) { return rack->slots[static_cast<size_t>(slot)].get(); };
    rack->GameMouseUp(centre(26)->centreX, centre(26)->centreY, 0, 1);
    centre(23)->occupant->PlaceAt(centre(27));
    rack->GameMouseMove(centre(12)->centreX, centre(12)->centreY);
    return 200;
}

// The square's second skull sequence in the fog: the five skulls perched,
// the first two clicked and their eyes lit, the bar on the sword at two
// fifths under the second level's mark.
int ShowSkulls(GalleryApp &app)
{
    using Game::Minigame18Level;
    using Game::Minigame18Skulls;
    auto *skulls = OpenedMinigame<Minigame18Skulls>(app, L"S_18_SQUARE", L"MG_18_SKULLS");
    if (!skulls)
        return -1;
    const auto waitForClicks = [&] {
        for (int ms = 0; ms < 8000 && skulls->level->state != Minigame18Level::kWaiting; ms += 100)
            app.Step(100);
        return skulls->level->state == Minigame18Level::kWaiting;
    };
    const auto click = [&](int slot) {
        const Game::Minigame18Skull &skull = skulls->level->Skull(slot);
        skulls->GameMouseUp(skull.perch.x, skull.perch.y, 0, 1);
    };
    skulls->ApplyRequiredItems();
    if (!waitForClicks())
        return -1;
    for (int slot = 0; slot < skulls->level->count; ++slot)
        click(slot);
    app.Step(800);
    if (skulls->GameState != Minigame18Skulls::kFlying)
        return -1;
    skulls->OnVideoCompleted(L"VIDEO_18_MG_FLY_1");
    if (!waitForClicks())
        return -1;
    click(0);
    click(1);
    skulls->GameMouseMove(683, 560);
    return 700;
}

// The temple's fresco in play: ten pieces set in the wall under the frame,
// always the first liftable piece of the list (10, 8, 5, 7, 21, 19, 14, 27,
// 11, 18); piece 1 carried across the frame's right edge, its thickness
// drawn over the frame since the piece is not wholly inside it; piece 13
// glowing on the floor.
int ShowFresco(GalleryApp &app)
{
    using Game::Minigame22Fresco;
    using Game::Minigame22FrescoPiece;
    auto *fresco = OpenedMinigame<Minigame22Fresco>(app, L"S_22_TEMPLE_THRON", L"MG_22_FRESCO");
    if (!fresco)
        return -1;
    fresco->ApplyRequiredItems();
    app.Step(Minigame22Fresco::kBreakingMs + 200);
    if (fresco->GameState != Minigame22Fresco::kPlaying)
        return -1;
    const auto firstLiftable = [fresco]() -> Minigame22FrescoPiece * {
        for (auto &piece : fresco->pieces)
            if (piece->IsLiftable())
                return piece.get();
        return nullptr;
    };
    for (int placed = 0; placed < 10; ++placed) {
        Minigame22FrescoPiece *piece = firstLiftable();
        for (const int state : {Minigame22FrescoPiece::kLifting, Minigame22FrescoPiece::kHeld,
                                Minigame22FrescoPiece::kSetting, Minigame22FrescoPiece::kPlaced})
            piece->SetState(state, 0);
        piece->PlaceAtTarget();
    }
    Minigame22FrescoPiece &carried = *fresco->FindPieceByNumber(1);
    fresco->GameMouseDown(carried.startX + 45, carried.startY + 45, 0, 1);
    fresco->GameMouseDrag(1130, 420);
    fresco->FindPieceByNumber(13)->SetHover(true);
    return 400;
}

} // namespace

std::vector<Shot> UpperTownMinigameShots()
{
    return {
        {"mg_16_snake", L"MG_16_SNAKE", ShowPipes},
        {"mg_17_bottles", L"MG_17_BOTTLES", ShowRack},
        {"mg_18_skulls", L"MG_18_SKULLS", ShowSkulls},
        {"mg_22_fresco", L"MG_22_FRESCO", ShowFresco},
    };
}

} // namespace gallery
