/*
 * Holds the layout of the plate puzzle and decides which slides are allowed. The constructor turns
 * the place table into window coordinates and lays out the plates; afterwards a click picks a
 * plate, which asks the board for the free place and the path to it. Occupancy is not stored
 * separately: it is read from each plate's CurrentPlace, which changes only when a slide ends or a
 * plate is placed at once. For that reason hovering and clicking are ignored while a plate moves.
 */
#include "game/minigames/mg1_plates/Minigame1PlatesBoard.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg1_plates/Minigame1PlatesItem.h"

#include <algorithm>

namespace Game {

namespace {

const QVCommon::Point kPlatesPlaces[Minigame1PlatesBoard::kPlaceCount] = {
    {104, 169}, {308, 106}, {512, 172}, {512, 363}, {308, 419}, {104, 361}, {307, 264},
};

// Each place's links, both ways.
const bool kPlatesLinks[Minigame1PlatesBoard::kPlaceCount][Minigame1PlatesBoard::kPlaceCount] = {
    {false, true, false, false, false, true, true},   {true, false, true, false, false, false, true},
    {false, true, false, true, false, false, true},   {false, false, true, false, true, false, true},
    {false, false, false, true, false, true, false},  {true, false, false, false, true, false, true},
    {true, true, true, true, false, true, false},
};

// The id doubles as the plate's home place, since the constructor passes it for both; startPlace
// is where the plate lies on a new board.
struct PlateRow {
    int id;
    const wchar_t *part;
    const wchar_t *empty;
    const wchar_t *green;
    int startPlace;
};

// Places 0 to 5 are filled and the centre, 6, is free. Mites, hammer and anvil start at home,
// while gear (home 5) lies on 1, saw (home 3) on 5 and lock (home 1) on 3.
const PlateRow kPlateRows[] = {
    {4, L"IMAGE_1_BARN_MG_ANVIL_PART", L"IMAGE_1_BARN_MG_ANVIL_EMPTY", L"IMAGE_1_BARN_MG_ANVIL_GREEN", 4},
    {5, L"IMAGE_1_BARN_MG_GEAR_PART", L"", L"IMAGE_1_BARN_MG_GEAR_GREEN", 1},
    {2, L"IMAGE_1_BARN_MG_HAMMER_PART", L"", L"IMAGE_1_BARN_MG_HAMMER_GREEN", 2},
    {1, L"IMAGE_1_BARN_MG_LOCK_PART", L"", L"IMAGE_1_BARN_MG_LOCK_GREEN", 3},
    {0, L"IMAGE_1_BARN_MG_MITES_PART", L"IMAGE_1_BARN_MG_MITES_EMPTY", L"IMAGE_1_BARN_MG_MITES_GREEN", 0},
    {3, L"IMAGE_1_BARN_MG_SAW_PART", L"", L"IMAGE_1_BARN_MG_SAW_GREEN", 5},
};

const wchar_t *const kPlatesSelectImage = L"IMAGE_1_BARN_MG_SELECT";

} // namespace

Minigame1PlatesBoard::Minigame1PlatesBoard(int originX, int originY, Minigame1Plates *owner)
    : OriginX(originX), OriginY(originY), Owner(owner)
{
    // Places must be filled before the plates are made, because PlaceAt looks its position up
    // there.
    for (const QVCommon::Point &place : kPlatesPlaces) {
        RelativePlaces.push_back(place);
        Places.emplace_back(originX + place.x, originY + place.y);
    }
    for (const PlateRow &row : kPlateRows) {
        Plates.push_back(std::make_unique<Minigame1PlatesItem>(row.id, this, row.part, row.empty, row.green,
                                                               kPlatesSelectImage, row.id));
        Plates.back()->PlaceAt(row.startPlace);
    }
}

Minigame1PlatesBoard::~Minigame1PlatesBoard() = default;

bool Minigame1PlatesBoard::Linked(int from, int to)
{
    return from >= 0 && to >= 0 && from < kPlaceCount && to < kPlaceCount && kPlatesLinks[from][to];
}

QVCommon::Point Minigame1PlatesBoard::PlacePosition(int place) const
{
    // A place out of range gives the board's origin instead of failing.
    return place >= 0 && place < static_cast<int>(Places.size()) ? Places[static_cast<size_t>(place)]
                                                                  : QVCommon::Point(OriginX, OriginY);
}

std::vector<QVCommon::Point> Minigame1PlatesBoard::GetLinkPath(int from, int to) const
{
    for (const auto &plate : Plates)
        if (plate->CurrentPlace == to)
            return {};
    // With 6 free, the anvil on 4 gets an empty path, as those two are not linked, while the gear
    // on 1 gets one.
    if (!Linked(from, to))
        return {};
    return {PlacePosition(from), PlacePosition(to)};
}

int Minigame1PlatesBoard::FirstFreeSlot() const
{
    // Six plates on seven places leave one free, so the first found is the only one. During a
    // slide the destination still counts as free and the place being left as taken.
    for (int place = 0; place < static_cast<int>(Places.size()); ++place) {
        const bool taken = std::any_of(Plates.begin(), Plates.end(),
                                       [place](const auto &plate) { return plate->CurrentPlace == place; });
        if (!taken)
            return place;
    }
    return -1;
}

Minigame1PlatesItem *Minigame1PlatesBoard::PlateAt(int x, int y)
{
    for (const auto &plate : Plates)
        if (!plate->Moving && !plate->Missing && plate->PartSprite->HitTest(x, y, 0))
            return plate.get();
    return nullptr;
}

bool Minigame1PlatesBoard::AnyMoving() const
{
    return std::any_of(Plates.begin(), Plates.end(), [](const auto &plate) { return plate->Moving != 0; });
}

bool Minigame1PlatesBoard::AllHome() const
{
    return std::all_of(Plates.begin(), Plates.end(),
                       [](const auto &plate) { return plate->CurrentPlace == plate->HomePlace; });
}

void Minigame1PlatesBoard::PlaceAllHome()
{
    for (const auto &plate : Plates)
        plate->PlaceAt(plate->HomePlace);
}

void Minigame1PlatesBoard::Hover(int x, int y)
{
    if (AnyMoving())
        return;
    Minigame1PlatesItem *under = PlateAt(x, y);
    for (const auto &plate : Plates)
        plate->SetHover(plate.get() == under);
}

void Minigame1PlatesBoard::Click(int x, int y)
{
    if (AnyMoving())
        return;
    // The choice is kept between clicks, so a click beside the plates moves the last one again: a
    // plate just slid from 1 to 6 goes back to 1. The pointer refers into Plates, which owns the
    // plate.
    if (Minigame1PlatesItem *under = PlateAt(x, y))
        LastClicked = under;
    if (LastClicked)
        LastClicked->MoveToFreeSlot();
}

void Minigame1PlatesBoard::Update(int ms)
{
    for (const auto &plate : Plates)
        plate->Update(ms);
}

void Minigame1PlatesBoard::MakePresent(int id)
{
    // Looks up by id, not by the place where the plate lies; an unknown id changes nothing.
    for (const auto &plate : Plates) {
        if (plate->Id == id) {
            plate->Missing = false;
            return;
        }
    }
}

} // namespace Game
