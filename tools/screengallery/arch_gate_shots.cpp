#include "tools/screengallery/shots.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg11_plates/Minigame11Plates.h"
#include "game/minigames/mg14_eyes/Minigame14Eyes.h"
#include "game/minigames/mg14_niches/Minigame14Numb.h"
#include "game/minigames/mg14_plates/Minigame14Plates.h"
#include "game/minigames/mg14_rune_gate/Minigame14X.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom4.h"
#include "game/minigames/mg14_rune_gate/Minigame14XZoom5.h"

namespace gallery {

namespace {

// The arch's second board in play: its first plate selected with its
// arrows, the cell under the pointer lit, the first board's indicator on.
int ShowPlates(GalleryApp &app)
{
    auto *plates = OpenedMinigame<Game::Minigame11Plates>(app, L"S_11_TREE_ARCH", L"MG_11_PLATES");
    if (!plates)
        return -1;
    plates->ApplyRequiredItems();
    app.Step(1200);
    plates->Skip();
    app.Step(1200);
    const Game::Minigame11PlatesCell *cell = plates->Plates(1).front()->cell;
    plates->GameMouseUp(cell->CentreX(), cell->CentreY(), 0, 1);
    if (plates->reachableCells.empty())
        return -1;
    const Game::Minigame11PlatesCell *lit = plates->reachableCells.back();
    plates->GameMouseMove(lit->CentreX(), lit->CentreY());
    return 100;
}

// The eyes in play: open eyes, a right pair turning, the disc it uncovered
// turning to its number as the next active disc.
int ShowEyes(GalleryApp &app)
{
    auto *eyes = OpenedMinigame<Game::Minigame14Eyes>(app, L"S_14_GATE", L"MG_14_EYES");
    if (!eyes)
        return -1;
    eyes->ApplyRequiredItems();
    app.Step(100);
    eyes->OnVideoCompleted(Game::Minigame14Eyes::kFirstHead);
    app.Step(1500);
    // Disc 28 is the first active disc's pair.
    const Game::Minigame14EyesDisc *pair = eyes->Disc(Game::Minigame14Eyes::kDiscCount - 1);
    eyes->GameMouseUp(pair->x + 45, pair->y + 60, 0, 1);
    return 700;
}

// The niche window over the darkened gate, its first three plates held in
// and lit green.
int ShowNiches(GalleryApp &app)
{
    auto *niches = OpenedMinigame<Game::Minigame14Numb>(app, L"S_14_GATE", L"MG_14_NUMBS");
    if (!niches)
        return -1;
    niches->prunerTaken = niches->noteTaken = true;
    niches->ApplyRequiredItems();
    app.Step(300);
    for (int index = 0; index < 3; ++index) {
        niches->Niche(index).Press(true);
        app.Step(1000);
    }
    return 100;
}

// The stone head in play: the side plates turned so that their gems light,
// the bottom plate under the pointer, and the face swelling halfway through
// its quarter turn.
int ShowHead(GalleryApp &app)
{
    using Game::Minigame14Plates;
    auto *head = OpenedMinigame<Minigame14Plates>(app, L"S_14_GATE", L"MG_14_PLATES");
    if (!head)
        return -1;
    head->ApplyRequiredItems();
    app.Step(500);
    for (const int side : {Minigame14Plates::kRight, Minigame14Plates::kLeft}) {
        head->Plate(side).Turn(2, false, true);
        head->Plate(side).CheckMatched();
    }
    app.Step(400);
    float x = 0.0f, y = 0.0f;
    head->Plate(Minigame14Plates::kBottom).plate->GetPosition(&x, &y);
    head->GameMouseMove(static_cast<int>(x), static_cast<int>(y));
    head->Plate(Minigame14Plates::kCentre).Turn(1, true, false);
    return 350;
}

// The rune gate's map from its start to the place given (1 to 6), each
// place before it solved and closed; the place's close-up made and closed.
Game::Minigame14X *RuneGateAtPlace(GalleryApp &app, int place)
{
    auto *gate = OpenedMinigame<Game::Minigame14X>(app, L"S_14_X", L"MG_14_X");
    if (!gate)
        return nullptr;
    // The first way is drawn after a second on the map.
    app.Step(Game::Minigame14X::kResetMs + Game::Minigame14X::kWayMs + 200);
    for (int reached = 1; reached < place; ++reached) {
        Game::Minigame14XZoomBase *closeUp = gate->CloseUp();
        if (!closeUp)
            return nullptr;
        closeUp->enteredCount = closeUp->requiredCount;
        app.Step(Game::Minigame14X::kWayMs + 400);
    }
    return gate->GameState == Game::Minigame14X::kFirstCloseUp + place - 1 ? gate : nullptr;
}

// The close-up of the place open over the darkened map, its photo's first
// show over and laid aside.
template <class CloseUp> CloseUp *OpenRuneGateCloseUp(GalleryApp &app, int place)
{
    Game::Minigame14X *gate = RuneGateAtPlace(app, place);
    QVCommon::CFxSprite *point = gate ? gate->CurrentPoint() : nullptr;
    if (!point)
        return nullptr;
    float x = 0.0f, y = 0.0f;
    point->GetPosition(&x, &y);
    const int centreX = static_cast<int>(x) + point->GetWidth() / 2, centreY = static_cast<int>(y) + point->GetHeight() / 2;
    gate->GameMouseDown(centreX, centreY, 0, 1);
    gate->GameMouseUp(centreX, centreY, 0, 1);
    app.Step(3000);
    return dynamic_cast<CloseUp *>(gate->CloseUp());
}

// A click on the middle of a rune's glow, in the close-up's own input.
void ClickRune(Game::Minigame14XZoomBase &closeUp, int rune)
{
    const Game::ZoomRune *row = closeUp.Rune(rune);
    float x = 0.0f, y = 0.0f;
    row->runeGlow->GetPosition(&x, &y);
    closeUp.MouseUp(static_cast<int>(x) + row->runeGlow->GetWidth() / 2,
                    static_cast<int>(y) + row->runeGlow->GetHeight() / 2, 0, 1);
}

// The rune gate's map at the third place: the two ways before it drawn, its
// glow pulsing.
int ShowRuneGateMap(GalleryApp &app)
{
    return RuneGateAtPlace(app, 3) ? 400 : -1;
}

// The blocks' place: the third rune's cap off and the rune tried, so that
// the third group of blocks sinks; taken halfway down.
int ShowRuneGateBlocks(GalleryApp &app)
{
    auto *closeUp = OpenRuneGateCloseUp<Game::Minigame14XZoom4>(app, 4);
    if (!closeUp)
        return -1;
    ClickRune(*closeUp, 2);
    app.Step(800);
    ClickRune(*closeUp, 2);
    return 800;
}

// The owl's place: the owl resting on its perch, three caps off, and the
// door a pair's drop lower.
int ShowRuneGateOwl(GalleryApp &app)
{
    using Game::Minigame14XZoom5;
    auto *closeUp = OpenRuneGateCloseUp<Minigame14XZoom5>(app, 5);
    if (!closeUp)
        return -1;
    // The owl's first clip ends in a second; its resting loop follows.
    app.Step(1500);
    for (const int rune : {0, 1, 2}) {
        ClickRune(*closeUp, rune);
        app.Step(600);
    }
    for (const int slot : {Minigame14XZoom5::kDoor, Minigame14XZoom5::kDoorShadow}) {
        float x = 0.0f, y = 0.0f;
        closeUp->Slot(slot)->GetPosition(&x, &y);
        closeUp->Slot(slot)->SetPositionF(x, y + Minigame14XZoom5::kDoorDrop);
    }
    return 100;
}

} // namespace

std::vector<Shot> ArchAndGateShots()
{
    return {
        {"mg_11_plates", L"MG_11_PLATES", ShowPlates},
        {"mg_14_niches", L"MG_14_NUMBS", ShowNiches},
        {"mg_14_eyes", L"MG_14_EYES", ShowEyes},
        {"mg_14_plates", L"MG_14_PLATES", ShowHead},
        {"mg_14_x_map", L"MG_14_X", ShowRuneGateMap},
        {"mg_14_x_zoom4", L"MG_14_X", ShowRuneGateBlocks},
        {"mg_14_x_zoom5", L"MG_14_X", ShowRuneGateOwl},
    };
}

} // namespace gallery
