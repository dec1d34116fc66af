#include "tools/screengallery/shots.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg23_arrows/Minigame23Arrows.h"

namespace gallery {

namespace {

// Where an arrow stands now, in the window.
void ClickArrow(Game::Minigame23Arrows &arrows, size_t slot)
{
    float x = 0.0f, y = 0.0f;
    arrows.arrows[slot]->sprite->GetPosition(&x, &y);
    arrows.GameMouseUp(static_cast<int>(x), static_cast<int>(y), 0, 1);
}

// The gold house's arrows in play: the arrows of slots 3 and 4 swapping,
// both pulled out so far that the frame cuts them; arrow 2 raised and
// glowing; the disc under the pointer, glowing.
int ShowArrows(GalleryApp &app)
{
    using Game::Minigame23Arrows;
    using Game::Minigame23ArrowsArrow;
    auto *arrows = OpenedMinigame<Minigame23Arrows>(app, L"S_23_GOLD_HOUSE", L"MG_23_ARROWS");
    if (!arrows)
        return -1;
    arrows->itemIn = true;
    app.Step(Minigame23ArrowsArrow::kSetMs + 100);
    if (arrows->GameState != Minigame23Arrows::kPlaying)
        return -1;
    ClickArrow(*arrows, 3);
    app.Step(Minigame23ArrowsArrow::kRaiseMs + 20);
    ClickArrow(*arrows, 4);
    ClickArrow(*arrows, 1);
    arrows->GameMouseMove(325, 300);
    return 200;
}

} // namespace

std::vector<Shot> GoldHouseMinigameShots()
{
    return {
        {"mg_23_arrows", L"MG_23_ARROWS", ShowArrows},
    };
}

} // namespace gallery
