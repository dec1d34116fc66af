// The minigames of scenes 1, 2 and 4 as a player meets them: the plates
// waiting for their parts, in play with a plate under the pointer and open
// on the ruler; the hex board in play, half faded in a deadlock and solved;
// the runes with one selected over a right and a wrong hole, and the gate
// opened.
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/minigames/mg1_plates/Minigame1Plates.h"
#include "game/minigames/mg1_plates/Minigame1PlatesBoard.h"
#include "game/minigames/mg2_hex/Minigame2Hex.h"
#include "game/minigames/mg2_hex/Minigame2HexBoard.h"
#include "game/minigames/mg4_runes/Minigame4Runes.h"
#include "game/minigames/minigame_start.h"
#include "tools/screengallery/shots.h"

namespace gallery {

namespace {

// The minigame's fade-in is over by then.
constexpr int kMinigameOpenMs = 400;

template <class Kind> Kind *OpenMinigame(GalleryApp &app, const wchar_t *scene, const wchar_t *id)
{
    QVGame::CGameContainer *container = InScene(app, scene);
    if (!container || !Game::ShowMinigameInHostScene(*container, id))
        return nullptr;
    auto *minigame = dynamic_cast<Kind *>(container->GetMinigameManager()->FindMinigame(id));
    if (minigame)
        app.Step(kMinigameOpenMs);
    return minigame;
}

Game::Minigame1Plates *PlatesInPlay(GalleryApp &app)
{
    auto *plates = OpenMinigame<Game::Minigame1Plates>(app, L"S_1_BARN", L"MG_1_PLATES");
    if (plates)
        plates->ApplyRequiredItems();
    return plates;
}

int ShowPlatesWaiting(GalleryApp &app)
{
    return OpenMinigame<Game::Minigame1Plates>(app, L"S_1_BARN", L"MG_1_PLATES") ? 0 : -1;
}

int ShowPlatesHover(GalleryApp &app)
{
    Game::Minigame1Plates *plates = PlatesInPlay(app);
    if (!plates)
        return -1;
    const QVCommon::Point gear = plates->Board->PlacePosition(1);
    plates->GameMouseMove(gear.x, gear.y);
    return 0;
}

int ShowPlatesRuler(GalleryApp &app)
{
    Game::Minigame1Plates *plates = PlatesInPlay(app);
    if (!plates)
        return -1;
    plates->Board->PlaceAllHome();
    app.Step(Game::Minigame1Plates::kOpenMs + 200);
    return plates->GameState == 3 ? 0 : -1;
}

Game::Minigame2Hex *HexInPlay(GalleryApp &app)
{
    auto *hex = OpenMinigame<Game::Minigame2Hex>(app, L"S_2_STREET", L"MG_2_HEX");
    if (!hex || !hex->SetState(1, Game::Minigame2Hex::kIntroMs))
        return nullptr;
    app.Step(Game::Minigame2Hex::kIntroMs + 100);
    return hex->GameState == 2 ? hex : nullptr;
}

// Each slide pointed at its last cell, until it has ended.
void Slide(GalleryApp &app, Game::Minigame2Hex &hex, int row, int column)
{
    const Game::Minigame2HexCell *cell = hex.Board->CellAt(row, column);
    hex.GameMouseUp(cell->X, cell->Y, 0, 1);
    for (int waited = 0; hex.Board->Walker->Moving && waited < 2000; waited += GalleryApp::kTickMs)
        app.Step(GalleryApp::kTickMs);
}

int ShowHexPlay(GalleryApp &app)
{
    Game::Minigame2Hex *hex = HexInPlay(app);
    if (!hex)
        return -1;
    Slide(app, *hex, 4, 3);
    return 0;
}

int ShowHexDeadlock(GalleryApp &app)
{
    Game::Minigame2Hex *hex = HexInPlay(app);
    if (!hex)
        return -1;
    for (const auto &[row, column] : {std::pair{1, 2}, {3, 3}, {2, 4}, {1, 3}})
        Slide(app, *hex, row, column);
    // A quarter of the deadlock: the board half faded out.
    return hex->GameState == 3 ? Game::Minigame2Hex::kDeadlockMs / 4 : -1;
}

int ShowHexSolved(GalleryApp &app)
{
    Game::Minigame2Hex *hex = HexInPlay(app);
    if (!hex)
        return -1;
    hex->Skip();
    return Game::Minigame2Hex::kSolvedMs + 200;
}

Game::Minigame4Runes *RunesInPlay(GalleryApp &app)
{
    auto *runes = OpenMinigame<Game::Minigame4Runes>(app, L"S_4_GATE_TOWER", L"MG_4_RUNES");
    return runes && runes->SetState(1, 0) ? runes : nullptr;
}

int ShowRunesSelected(GalleryApp &app)
{
    Game::Minigame4Runes *runes = RunesInPlay(app);
    if (!runes)
        return -1;
    Game::Minigame4RunesRune *bottom = runes->Runes[3].get();
    runes->GameMouseUp(bottom->X, bottom->Y, 0, 1);
    // The bottom rune's own row in the last column, and a row it may not take.
    runes->Holes[11]->SetHover(true, runes->CanMove(bottom, runes->Holes[11].get()));
    runes->Holes[6]->SetHover(true, runes->CanMove(bottom, runes->Holes[6].get()));
    return 0;
}

int ShowRunesOpened(GalleryApp &app)
{
    Game::Minigame4Runes *runes = RunesInPlay(app);
    if (!runes)
        return -1;
    runes->Skip();
    return 700;
}

// The help of the hex board, asked for from its tab.
int ShowMinigameHelp(GalleryApp &app)
{
    Game::Minigame2Hex *hex = HexInPlay(app);
    if (!hex)
        return -1;
    hex->ShowHelp();
    return kDialogShownMs;
}

} // namespace

std::vector<Shot> MinigameShots()
{
    return {
        {"mg_1_plates_waiting", L"MG_1_PLATES", ShowPlatesWaiting}, {"mg_1_plates_play_hover", L"MG_1_PLATES", ShowPlatesHover},
        {"mg_1_plates_ruler", L"MG_1_PLATES", ShowPlatesRuler},     {"mg_2_hex_play", L"MG_2_HEX", ShowHexPlay},
        {"mg_2_hex_deadlock", L"MG_2_HEX", ShowHexDeadlock},     {"mg_2_hex_solved", L"MG_2_HEX", ShowHexSolved},
        {"minigame_help", L"MinigameHelp", ShowMinigameHelp},
        {"mg_4_runes_selected", L"MG_4_RUNES", ShowRunesSelected}, {"mg_4_runes_opened", L"MG_4_RUNES", ShowRunesOpened},
    };
}

} // namespace gallery
