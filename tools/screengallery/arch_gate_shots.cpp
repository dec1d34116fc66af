#include "tools/screengallery/shots.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/minigames/mg11_plates/Minigame11Plates.h"
#include "game/minigames/mg14_eyes/Minigame14Eyes.h"
#include "game/minigames/mg14_niches/Minigame14Numb.h"
#include "game/minigames/mg14_plates/Minigame14Plates.h"
#include "game/minigames/minigame_start.h"

namespace gallery {

namespace {

// The fade of a minigame's opening is over by then.
constexpr int kArchGateOpenMs = 600;

template <class Minigame> Minigame *OpenArchGateMinigame(GalleryApp &app, const wchar_t *scene, const wchar_t *id)
{
    QVGame::CGameContainer *container = InScene(app, scene);
    if (!container || !Game::ShowMinigameInHostScene(*container, id))
        return nullptr;
    app.Step(kArchGateOpenMs);
    return dynamic_cast<Minigame *>(container->GetMinigameManager()->ActiveMinigame);
}

// The arch's second board in play: its first plate selected with its
// arrows, the cell under the pointer lit, the first board's indicator on.
int ShowPlates(GalleryApp &app)
{
    auto *plates = OpenArchGateMinigame<Game::Minigame11Plates>(app, L"S_11_TREE_ARCH", L"MG_11_PLATES");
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
    auto *eyes = OpenArchGateMinigame<Game::Minigame14Eyes>(app, L"S_14_GATE", L"MG_14_EYES");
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
    auto *niches = OpenArchGateMinigame<Game::Minigame14Numb>(app, L"S_14_GATE", L"MG_14_NUMBS");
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
    auto *head = OpenArchGateMinigame<Minigame14Plates>(app, L"S_14_GATE", L"MG_14_PLATES");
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

} // namespace

std::vector<Shot> ArchAndGateShots()
{
    return {
        {"mg_11_plates", L"MG_11_PLATES", ShowPlates},
        {"mg_14_niches", L"MG_14_NUMBS", ShowNiches},
        {"mg_14_eyes", L"MG_14_EYES", ShowEyes},
        {"mg_14_plates", L"MG_14_PLATES", ShowHead},
    };
}

} // namespace gallery
