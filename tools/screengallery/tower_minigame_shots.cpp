// The tower's three minigames at the moments a player meets: the clock with
// a lost piece in the hand, a slot chosen, a dial lit and the watch hands;
// the map with a note over its place, a note shaking and the arrow found;
// the swords with one chosen, the bar mid-turn and the doors open.
#include "tools/screengallery/shots.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg5_clock/Minigame5Clock.h"
#include "game/minigames/mg5_clock/Minigame5ClockDial.h"
#include "game/minigames/mg5_clock/Minigame5ClockLostPiece.h"
#include "game/minigames/mg5_clock/Minigame5ClockPiece.h"
#include "game/minigames/mg5_clock/Minigame5ClockSlot.h"
#include "game/minigames/mg5_map/Minigame5Map.h"
#include "game/minigames/mg5_map/Minigame5MapPlace.h"
#include "game/minigames/mg5_swords/Minigame5Swords.h"
#include "game/minigames/mg5_swords/Minigame5SwordsBoard.h"
#include "game/minigames/mg5_swords/Minigame5SwordsItem.h"

namespace gallery {

namespace {

// The middle of a lost piece's picture, where its shape is opaque.
constexpr int kLostPieceMiddle = 35;
// Release points for the lost pieces, in the order of lostPieces: piece 0 is let go at (762, 188).
// FillClockSlots indexes this by k, so each lost piece needs an entry.
const QVCommon::Point kTowerDrops[4] = {{762, 188}, {854, 343}, {825, 438}, {520, 442}};

// Null when the clock could not be opened; each caller checks for it and returns -1.
Game::Minigame5Clock *OpenClock(GalleryApp &app)
{
    return OpenedMinigame<Game::Minigame5Clock>(app, L"S_5_TOWER_WINDOW_BOX", L"MG_5_CLOCK");
}

// Press and release at one point with no app step in between, so the minigame gets both before any
// time passes.
void TowerClick(QVGame::MinigameBase &minigame, int x, int y)
{
    minigame.GameMouseDown(x, y, 0, 1);
    minigame.GameMouseUp(x, y, 0, 1);
}

// Clicks the middle of each of the first kLostPieces sprites, found from its current position plus
// half its size, then lets 600 ms run before the caller goes on to the pieces.
void UncoverClock(GalleryApp &app, Game::Minigame5Clock &clock)
{
    for (int k = 0; k < Game::Minigame5Clock::kLostPieces; ++k) {
        QVCommon::CFxSprite *cover = clock.Sprites[static_cast<size_t>(k)];
        float x = 0.0f, y = 0.0f;
        cover->GetPosition(&x, &y);
        TowerClick(clock, static_cast<int>(x) + cover->GetWidth() / 2, static_cast<int>(y) + cover->GetHeight() / 2);
    }
    app.Step(600);
}

// The four lost pieces on their slots and the light round the slots over.
void FillClockSlots(GalleryApp &app, Game::Minigame5Clock &clock)
{
    UncoverClock(app, clock);
    for (int k = 0; k < Game::Minigame5Clock::kLostPieces; ++k) {
        const Game::Minigame5ClockLostPiece &lost = *clock.lostPieces[static_cast<size_t>(k)];
        // The piece is picked up with a full click, then dragged after 300 ms; the second release,
        // at the drop point, sets it down.
        TowerClick(clock, lost.x + kLostPieceMiddle, lost.y + kLostPieceMiddle);
        app.Step(300);
        clock.GameMouseDrag(kTowerDrops[k].x, kTowerDrops[k].y);
        clock.GameMouseUp(kTowerDrops[k].x, kTowerDrops[k].y, 0, 1);
    }
    app.Step(2400);
}

// Piece 1 is pressed and never released, so it is still in the hand when the picture is taken. A
// missed press leaves heldPiece null and the shot fails with -1.
int ShowClockFind(GalleryApp &app)
{
    Game::Minigame5Clock *clock = OpenClock(app);
    if (!clock)
        return -1;
    UncoverClock(app, *clock);
    const Game::Minigame5ClockLostPiece &lost = *clock->lostPieces[1];
    clock->GameMouseDown(lost.x + kLostPieceMiddle, lost.y + kLostPieceMiddle, 0, 1);
    clock->GameMouseMove(700, 560);
    return clock->heldPiece ? 100 : -1;
}

// A slot can be chosen for a swap only once the lost pieces are in, so the slots are filled first;
// the final check wants both the swap phase and a selected slot.
int ShowClockSwap(GalleryApp &app)
{
    Game::Minigame5Clock *clock = OpenClock(app);
    if (!clock)
        return -1;
    FillClockSlots(app, *clock);
    const Game::Minigame5ClockSlot &slot = *clock->slots[2];
    TowerClick(*clock, slot.x + 45, slot.y + 45);
    return clock->phase == Game::Minigame5Clock::kSwap && clock->selectedSlot ? 100 : -1;
}

// Skips the swapping by attaching each piece to the slot whose index equals its value, so a piece
// of value 3 goes to slots[3]. The 3200 ms that follow let the clock notice the order and move on
// to its dials; the phase check fails the shot if it did not.
int ShowClockDials(GalleryApp &app)
{
    Game::Minigame5Clock *clock = OpenClock(app);
    if (!clock)
        return -1;
    FillClockSlots(app, *clock);
    // The pieces put in order as the swaps would.
    for (const auto &piece : clock->pieces)
        piece->AttachTo(clock->slots[static_cast<size_t>(piece->value)].get(), false);
    app.Step(3200);
    float x = 0.0f, y = 0.0f;
    // The pointer goes 45 pixels right of and below the position of the dial's current sprite,
    // which is what lights dial 1.
    clock->dials[1]->Current()->GetPosition(&x, &y);
    clock->GameMouseMove(static_cast<int>(x) + 45, static_cast<int>(y) + 45);
    return clock->phase == Game::Minigame5Clock::kTurnDials && clock->dials[1]->lit ? 100 : -1;
}

int ShowClockHands(GalleryApp &app)
{
    Game::Minigame5Clock *clock = OpenClock(app);
    if (!clock)
        return -1;
    clock->Skip();
    // Polls in steps of 100 ms, at most 110 of them, so the shot goes on as soon as the hands show
    // and a clock that never gets there cannot hang the run.
    for (int waited = 0; waited < 11000 && clock->GameState != Game::Minigame5Clock::kHandsShown; waited += 100)
        app.Step(100);
    return clock->GameState == Game::Minigame5Clock::kHandsShown ? 800 : -1;
}

Game::Minigame5Map *OpenMap(GalleryApp &app)
{
    return OpenedMinigame<Game::Minigame5Map>(app, L"S_5_TOWER", L"MG_5_MAP");
}

// The pile's top note carried over the place.
bool CarryNoteOver(GalleryApp &app, Game::Minigame5Map &map, int place)
{
    // A full click takes the note, and after 400 ms a plain move carries it, with no button held.
    // The result is the place's own hovered flag, so false means the note did not reach it.
    TowerClick(map, 1000, 400);
    app.Step(400);
    const QVCommon::Point centre = map.places[static_cast<size_t>(place)]->GetCentre();
    map.GameMouseMove(centre.x + 5, centre.y + 5);
    return map.places[static_cast<size_t>(place)]->hovered;
}

int ShowMapCarry(GalleryApp &app)
{
    Game::Minigame5Map *map = OpenMap(app);
    return map && CarryNoteOver(app, *map, 4) ? 100 : -1;
}

// Carries the top note to place 8, where it does not belong, and clicks again to drop it. The 420
// returned is the 300 ms drop plus 120 ms of shaking; a longer wait would show a later part of the
// shake.
int ShowMapWrong(GalleryApp &app)
{
    Game::Minigame5Map *map = OpenMap(app);
    if (!map || !CarryNoteOver(app, *map, 8))
        return -1;
    const QVCommon::Point centre = map->places[8]->GetCentre();
    TowerClick(*map, centre.x + 5, centre.y + 5);
    // Dropped in 300 ms, then an eighth of the shake.
    return 420;
}

// Skip solves the map, and the click at (900, 60) comes only after 2100 ms; another 1700 ms must
// then bring the state to kArrowWaiting, or the shot fails.
int ShowMapArrow(GalleryApp &app)
{
    Game::Minigame5Map *map = OpenMap(app);
    if (!map)
        return -1;
    map->Skip();
    app.Step(2100);
    TowerClick(*map, 900, 60);
    app.Step(1700);
    return map->GameState == Game::Minigame5Map::kArrowWaiting ? 800 : -1;
}

// Opens the swords with their required items already applied, so callers can click at once; null
// when the minigame did not open.
Game::Minigame5Swords *OpenSwords(GalleryApp &app)
{
    Game::Minigame5Swords *swords = OpenedMinigame<Game::Minigame5Swords>(app, L"S_5_TOWER", L"MG_5_SWORDS");
    if (!swords)
        return nullptr;
    swords->ApplyRequiredItems();
    // The swords that come in are drawn once before they can be hit.
    app.Step(100);
    return swords;
}

int ShowSwordsPlay(GalleryApp &app)
{
    Game::Minigame5Swords *swords = OpenSwords(app);
    if (!swords)
        return -1;
    // The click point is read from the sword's current position after the opening step, not from a
    // fixed coordinate.
    const QVCommon::Point at = swords->swords[1]->current;
    TowerClick(*swords, at.x, at.y);
    return swords->selected ? 100 : -1;
}

int ShowSwordsRolling(GalleryApp &app)
{
    Game::Minigame5Swords *swords = OpenSwords(app);
    if (!swords)
        return -1;
    TowerClick(*swords, 400, 360);
    app.Step(200);
    // Returns 0 because the bar is already 200 ms into its turn, and more waiting would carry it
    // further on; a rollState of 0 means it is not turning.
    return swords->board->rollState != 0 ? 0 : -1;
}

// Skips the puzzle and gives the doors 3200 ms; the picture counts only if the state has reached
// kRopeShown.
int ShowSwordsOpen(GalleryApp &app)
{
    Game::Minigame5Swords *swords = OpenSwords(app);
    if (!swords)
        return -1;
    swords->Skip();
    app.Step(3200);
    return swords->GameState == Game::Minigame5Swords::kRopeShown ? 100 : -1;
}

} // namespace

// Each entry joins a shot name, the minigame's id and the function that sets the scene. Every
// function opens its minigame itself and uses nothing left by another entry, so one can be added
// or removed alone.
std::vector<Shot> TowerMinigameShots()
{
    return {
        {"mg_5_clock_find", L"MG_5_CLOCK", ShowClockFind},     {"mg_5_clock_swap", L"MG_5_CLOCK", ShowClockSwap},
        {"mg_5_clock_dials", L"MG_5_CLOCK", ShowClockDials},   {"mg_5_clock_hands", L"MG_5_CLOCK", ShowClockHands},
        {"mg_5_map_carry", L"MG_5_MAP", ShowMapCarry},       {"mg_5_map_wrong", L"MG_5_MAP", ShowMapWrong},
        {"mg_5_map_arrow", L"MG_5_MAP", ShowMapArrow},       {"mg_5_swords_play", L"MG_5_SWORDS", ShowSwordsPlay},
        {"mg_5_swords_rolling", L"MG_5_SWORDS", ShowSwordsRolling}, {"mg_5_swords_open", L"MG_5_SWORDS", ShowSwordsOpen},
    };
}

} // namespace gallery
