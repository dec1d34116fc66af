#include "tools/screengallery/shots.h"

#include "framework/game/play/CGameContainer.h"
#include "game/play/hud/Hud.h"

namespace gallery {

namespace {

// The panel slides in over 300 ms and the taken things fly into it in about a second.
constexpr int kPanelWithItemsMs = 1800;

// The hall of a new bonus game: the panel pinned by its padlock, the
// shield and the sword taken into their one cell, where they stand stacked,
// and no owl button where the main story's HUD has one.
int ShowBonusHallHud(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"CE_1_HALL");
    auto *hud = container ? dynamic_cast<Game::Hud *>(container->GetHud()) : nullptr;
    if (!hud)
        return -1;
    hud->OnButtonPressed(Game::Hud::kPadlockOpen);
    for (const wchar_t *take : {L"CE_1_HALL.shield_inv.take", L"CE_1_HALL.sword_inv.take"})
        if (!container->ExecuteAction(take))
            return -1;
    return kPanelWithItemsMs;
}

} // namespace

std::vector<Shot> BonusHudShots()
{
    return {
        {"bonus_hall_hud", L"Game", ShowBonusHallHud},
        // The guild house's map at the start of the bonus chapter: the hall
        // is the current place, the four others not yet visited.
        {"map_bonus_chapter", L"Map",
         [](GalleryApp &app) { return OpenWorldMap(app, {L"CE_1_HALL"}) ? kDialogShownMs : -1; }},
    };
}

} // namespace gallery
