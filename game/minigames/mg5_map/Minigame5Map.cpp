/*
 * Runs the map puzzle: four notes are dragged from a pile onto their places, then a patch fades,
 * the cover is clicked and slides aside, and the arrow behind it can be taken. Reset builds the
 * places and notes, and CheckGame starts play and notices when all notes are finished. From there
 * SetState drives the rest: EnterState starts each state's effects, OnStateExpired ends the timed
 * states, and mouse releases end those that wait for the player. Notes point to places by raw
 * pointer, so both lists are rebuilt together.
 */
#include "game/minigames/mg5_map/Minigame5Map.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/mg5_map/Minigame5MapItem.h"
#include "game/minigames/mg5_map/Minigame5MapPlace.h"
#include "game/minigames/minigame_caption.h"

#include <algorithm>

namespace Game {

namespace {

const wchar_t *const kMapBackground = L"IMAGE_5_TOWER_MAP_BACK";

// The row number is also the index into Sprites, so the order must agree with the sprite
// constants; AfterLoad reads the cover's row again by that index.
struct MapListRow {
    const wchar_t *image;
    int x, y;
};
const MapListRow kMapList[Minigame5Map::kListSprites] = {
    {L"IMAGE_5_TOWER_MAP_ARROW", 887, 57},
    {L"IMAGE_5_TOWER_MAP_COVER", 889, 45},
    {L"IMAGE_5_TOWER_MAP_BACK_CAP", 687, 34},
    {L"IMAGE_5_TOWER_MAP_PATCH", 727, 10},
};

struct MapPlaceRow {
    int x, y;
    QVCommon::Point point;
};
constexpr int kMapPlaceWidth = 219;
constexpr int kMapPlaceHeight = 165;
// Neighbouring areas overlap: row 0 spans x 544 to 762 and row 1 starts at 745. Code that looks
// for a place must therefore settle on one of them.
const MapPlaceRow kMapPlaces[] = {
    {544, 69, {624, 71}},   {745, 64, {828, 67}},   {202, 139, {288, 144}}, {422, 204, {502, 209}},
    {581, 236, {662, 240}}, {723, 222, {814, 223}}, {371, 318, {458, 323}}, {617, 322, {695, 335}},
    {788, 364, {871, 368}}, {191, 410, {272, 412}}, {492, 397, {585, 401}}, {714, 465, {803, 469}},
};

struct MapNoteRow {
    const wchar_t *image;
    // Row number in kMapPlaces of the place where the note belongs. Eight of the twelve places
    // belong to no note.
    int place;
    int left, top;
    int pivotX, pivotY;
    float angle;
};
// The last row is the top of the pile.
const MapNoteRow kMapNotes[] = {
    {L"IMAGE_5_TOWER_MAP_NOTE_4", 6, 990, 165, 86, 20, -17.5f},
    {L"IMAGE_5_TOWER_MAP_NOTE_3", 2, 975, 195, 100, 30, 0.0f},
    {L"IMAGE_5_TOWER_MAP_NOTE_2", 0, 990, 237, 85, 27, 12.2f},
    {L"IMAGE_5_TOWER_MAP_NOTE_1", 4, 964, 271, 110, 25, 0.0f},
};
const QVCommon::Rect kMapPile(912, 141, 285, 286);
constexpr int kMapPointTarget = 50;
constexpr int kMapNoteTargetWidth = 200;
constexpr int kMapNoteTargetHeight = 150;

void SetMapCursor(int kind)
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(kind);
}

bool MapRectHolds(const QVCommon::Rect &r, int x, int y)
{
    // The right and bottom edges are outside: the pile, 285 wide from 912, holds x 912 to 1196.
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

MinigameWithStates::Rules MapRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame5Map::kArrowTaken + 1;
    rules.playState = Minigame5Map::kPlacing;
    rules.finalState = Minigame5Map::kArrowTaken;
    // Pairs each state with the next one, which relies on the state values being consecutive and
    // in playing order.
    for (int state = Minigame5Map::kReset; state < Minigame5Map::kArrowTaken; ++state)
        rules.transitions.emplace_back(state, state + 1);
    return rules;
}

} // namespace

Minigame5Map::Minigame5Map(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, MapRules())
{
    HelpDescription = L"STR_MG_5_MAP_DESC";
    HelpHeader = L"STR_MG_5_MAP_HEADER";
    background = QVGame::GetEffectImage(kMapBackground);
    // The remaining button is raised only when the second one was there to remove; both its hidden
    // and shown positions move, so it still slides by the same distance.
    if (SideButtons.size() >= 2) {
        RemoveSideButton(1);
        SideButtonHiddenPos[0].y -= kHelpTabRaise;
        SideButtonShownPos[0].y -= kHelpTabRaise;
    }
    Sprites.assign(kListSprites, nullptr);
    for (int i = 0; i < kListSprites; ++i) {
        auto *sprite = new QVCommon::CFxSprite(kMapList[i].image, false);
        sprite->SetPosition(kMapList[i].x, kMapList[i].y);
        Sprites[static_cast<size_t>(i)] = sprite;
    }
}

Minigame5Map::~Minigame5Map()
{
    QVGame::ReleaseEffectImage(kMapBackground);
}

bool Minigame5Map::IsAnyNoteMoving() const
{
    // A carried note does not count as moving, so holding one does not make IsBusy true.
    return std::any_of(notes.begin(), notes.end(), [](const auto &note) {
        return note->state == Minigame5MapItem::kDropping || note->state == Minigame5MapItem::kWrong ||
               note->state == Minigame5MapItem::kFlyingHome;
    });
}

bool Minigame5Map::IsBusy() const
{
    // The two states named here are the timed ones, which end through OnStateExpired without a
    // click.
    return GameState == kAllPlaced || GameState == kCoverMoving || IsAnyNoteMoving();
}

void Minigame5Map::Reset()
{
    GameState = kReset;
    GameTime = 0;
    // The held note points into the list cleared next, so it is dropped as well. Places are then
    // built before notes, because each note takes a pointer to its place; the places are held by
    // unique_ptr, so growing the vector does not move them.
    heldNote = nullptr;
    notes.clear();
    places.clear();
    for (const MapPlaceRow &row : kMapPlaces)
        places.push_back(std::make_unique<Minigame5MapPlace>(
            this, QVCommon::Rect(row.x, row.y, kMapPlaceWidth, kMapPlaceHeight), row.point));
    // Numbers follow the table rows from 1, not the image names: the first row gets 1 although its
    // picture is NOTE_4.
    int index = 1;
    for (const MapNoteRow &row : kMapNotes) {
        auto note = std::make_unique<Minigame5MapItem>(this, index++, places[static_cast<size_t>(row.place)].get(),
                                                       row.left, row.top, row.pivotX, row.pivotY);
        note->sprite = std::make_unique<QVCommon::CFxSprite>(row.image, false);
        note->sprite->SetCenter(row.pivotX, row.pivotY);
        note->sprite->SetPositionF(note->homeX, note->homeY);
        note->sprite->SetAngle(row.angle);
        auto *highlight = new QVCommon::CFxSprite(L"IMAGE_5_TOWER_MAP_SELECT", true);
        // Child positions count from the parent's centre, which is the pivot here. Shifting back
        // by the pivot, -86 and -20 for the first row, lines the highlight up with the note's
        // upper left corner.
        highlight->SetPosition(-row.pivotX, -row.pivotY);
        note->sprite->AddChild(highlight);
        notes.push_back(std::move(note));
    }
    notesArea = kMapPile;
}

void Minigame5Map::SolveAtOnce()
{
    // Leaves the notes where they are and jumps to the timed ending; the cover and the arrow still
    // have to be clicked.
    SetState(kAllPlaced, kAllPlacedMs);
}

void Minigame5Map::EnterState(int, int next)
{
    QVCommon::CFxSprite *patch = Sprites[kPatch];
    QVCommon::CFxSprite *cover = Sprites[kCover];
    float x = 0.0f, y = 0.0f;
    switch (next) {
    case kPlacing:
        GlintSystem->Clear();
        break;
    case kAllPlaced: {
        auto *fade = new QVCommon::FxSpriteActionSequence();
        fade->AddAction(new QVCommon::FxSpriteActionWait(kPatchWaitMs));
        fade->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kPatchFadeMs));
        patch->RunAction(fade);
        patch->GetPosition(&x, &y);
        // The sound waits as long as the fade does, so the two begin together. UpdatePieces has to
        // keep running for its delay to pass.
        endSound = std::make_unique<QVCommon::CDelayedSound>(L"s_5_map_end", kPatchWaitMs, QVCommon::TruncateToInt(x));
        endSound->SetArmed(true);
        break;
    }
    case kMapOpened:
        ExecuteAction(L"S_5_TOWER.mask_map.open_1");
        break;
    case kCoverMoving:
        ExecuteAction(L"S_5_TOWER.mask_map.open_2");
        cover->GetPosition(&x, &y);
        // The slide lasts for GameTime, so it relies on SetState having stored the state's
        // duration before this runs. The end position must match the one AfterLoad sets.
        cover->RunAction(new QVCommon::FxSpriteActionMoveTo(x - kCoverShift, y, GameTime, false));
        PlaySoundAt(L"s_5_map_open", QVCommon::TruncateToInt(x));
        break;
    case kArrowWaiting: {
        GlintSystem->Clear();
        QVCommon::CFxSprite *arrow = Sprites[kArrow];
        arrow->GetPosition(&x, &y);
        const int centre[2] = {QVCommon::TruncateToInt(x) + arrow->GetWidth() / 2,
                               QVCommon::TruncateToInt(y) + arrow->GetHeight() / 2};
        AddGlint(centre);
        break;
    }
    case kArrowTaken:
        ExecuteAction(L"S_5_TOWER.arrow_zoom.take");
        break;
    default:
        break;
    }
}

void Minigame5Map::OnStateExpired()
{
    if (GameState == kCoverMoving)
        SetState(kArrowWaiting, 0);
    else if (GameState == kAllPlaced)
        SetState(kMapOpened, 0);
}

void Minigame5Map::UpdatePieces(int ms)
{
    if (endSound)
        endSound->Update(ms);
    for (auto &note : notes)
        note->Tick(ms);
    for (auto &place : places) {
        place->pointSprite->Update(ms);
        place->placeSprite->Update(ms);
    }
}

void Minigame5Map::CheckGame()
{
    if (GameState == kReset)
        SetState(kPlacing, 0);
    // The test also runs in the call that leaves kReset. It would be true for an empty list, so
    // Reset must have built the notes before this.
    if (std::all_of(notes.begin(), notes.end(),
                    [](const auto &note) { return note->state == Minigame5MapItem::kFinished; }))
        SetState(kAllPlaced, kAllPlacedMs);
}

void Minigame5Map::DrawGame(QVCommon::Graphics *g, int alpha)
{
    if (background) {
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, alpha));
        background->DrawXY(g, 0, 0);
        g->SetColorizeImages(false);
    }
    DrawSprites(alpha, g);
    const float m = static_cast<float>(alpha) / 255.0f;
    for (auto &place : places) {
        if (place->hovered) {
            place->pointSprite->DrawWithAlpha(g, true, m);
            place->placeSprite->DrawWithAlpha(g, true, m);
        }
    }
    // Later passes draw over earlier ones: first all notes in pile order, then the held one, then
    // those dropping, wrongly placed or flying home, so that notes in motion pass above the pile.
    for (auto &note : notes)
        note->Draw(m, g);
    if (heldNote)
        heldNote->Draw(m, g);
    for (auto &note : notes)
        if (note->state == Minigame5MapItem::kDropping || note->state == Minigame5MapItem::kWrong ||
            note->state == Minigame5MapItem::kFlyingHome)
            note->Draw(m, g);
}

// The point only has to lie in the pile area; the note's own picture is not tested. The search
// runs from the last note, the top of the pile, and returns the first unfinished one whatever it
// is doing, so a note further down cannot be reached past it.
Minigame5MapItem *Minigame5Map::FindNoteAt(int x, int y) const
{
    if (!MapRectHolds(notesArea, x, y))
        return nullptr;
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
        if ((*it)->state != Minigame5MapItem::kFinished)
            return it->get();
    return nullptr;
}

Minigame5MapPlace *Minigame5Map::FindHoveredPlaceAt(int x, int y) const
{
    // Asks for the hover flag as well as the area, because areas overlap. The answer is thus the
    // place GameMouseMove last marked, and the flags must not be cleared before this is called.
    for (const auto &place : places)
        if (place->hovered && place->Contains(x, y))
            return place.get();
    return nullptr;
}

Minigame5MapPlace *Minigame5Map::FindPlacePointAt(int x, int y) const
{
    for (const auto &place : places)
        if (!place->taken && place->pointSprite->HitTest(x, y, 0))
            return place.get();
    return nullptr;
}

void Minigame5Map::ClearPlaceHovers()
{
    for (auto &place : places)
        place->hovered = false;
}

int Minigame5Map::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y) || GameState == kReset || GameState == kAllPlaced || GameState == kCoverMoving || GameState == kArrowTaken)
        return 0;
    if (GameState == kPlacing && heldNote) {
        heldNote->DragTo(x, y);
        Minigame5MapPlace *found = nullptr;
        // Leaves at most one place hovered, the last match in the table. The point 750, 100 lies
        // in the rectangles of rows 0 and 1: row 1 is found first, and row 0 then has its flag
        // cleared by the else branch.
        for (auto it = places.rbegin(); it != places.rend(); ++it) {
            if (!found && (*it)->Contains(x, y))
                found = it->get();
            else
                (*it)->hovered = false;
        }
        if (found)
            found->SetHover(true);
        SetMapCursor(QVGame::CursorImplBase::kPointer);
    } else if (GameState == kPlacing && MapRectHolds(notesArea, x, y)) {
        if (Minigame5MapItem *top = FindNoteAt(x, y))
            top->SetHighlight(true);
        SetMapCursor(QVGame::CursorImplBase::kHand);
    } else if (GameState == kPlacing) {
        // Highlights go out here, once the mouse is off the pile with nothing held.
        for (auto &note : notes)
            note->highlighted = false;
        SetMapCursor(MapRectHolds(mapArea, x, y) ? QVGame::CursorImplBase::kGears : QVGame::CursorImplBase::kPointer);
    } else if (GameState == kMapOpened) {
        SetMapCursor(Sprites[kCover]->HitTest(x, y, 0) ? QVGame::CursorImplBase::kHand
                                                        : QVGame::CursorImplBase::kPointer);
    } else if (GameState == kArrowWaiting) {
        SetMapCursor(Sprites[kArrow]->HitTest(x, y, 0) ? QVGame::CursorImplBase::kHand
                                                        : QVGame::CursorImplBase::kPointer);
    }
    return 1;
}

int Minigame5Map::GameMouseDrag(int x, int y)
{
    // Goes the same way as a plain move, so a held note follows the mouse with the button down or
    // up.
    return IsOutside(x, y) ? 0 : GameMouseMove(x, y);
}

int Minigame5Map::GameMouseDown(int x, int y, int, int)
{
    if (IsOutside(x, y) || heldNote)
        return 0;
    Minigame5MapItem *note = FindNoteAt(x, y);
    // A note on its way home can be caught in flight, while one that is dropping or wrongly placed
    // cannot. With a note already held the press was refused above, so a second one is not taken.
    if (note && (note->state == Minigame5MapItem::kHome || note->state == Minigame5MapItem::kFlyingHome)) {
        heldNote = note;
        note->PickUp();
    }
    return 0;
}

void Minigame5Map::MouseUpPlacing(int x, int y)
{
    if (heldNote) {
        // A release before the note is in kCarried keeps it held, and a later release drops it.
        if (heldNote->state != Minigame5MapItem::kCarried)
            return;
        // The pile wins over a place: 930, 200 lies in both the pile and row 1's rectangle, and
        // gives no place. The lookup needs the hover flags, so it comes before they are cleared,
        // and the note must know its place before Release.
        Minigame5MapPlace *place = MapRectHolds(notesArea, x, y) ? nullptr : FindHoveredPlaceAt(x, y);
        ClearPlaceHovers();
        heldNote->SetPlace(place);
        heldNote->Release();
        heldNote = nullptr;
        return;
    }
    if (Minigame5MapItem *note = FindNoteAt(x, y)) {
        if (note->state == Minigame5MapItem::kHome || note->state == Minigame5MapItem::kFlyingHome) {
            heldNote = note;
            note->PickUp();
        }
        // Ends here even when the note could not be picked up, so a click on the pile brings no
        // caption.
        return;
    }
    if (FindPlacePointAt(x, y))
        ShowMinigameCaption(*this, L"BBT_5_MG_PLACE");
    else if (MapRectHolds(mapArea, x, y))
        ShowMinigameCaption(*this, L"BBT_5_MG_MAP_CLICK");
}

int Minigame5Map::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kPlacing)
        MouseUpPlacing(x, y);
    else if (GameState == kMapOpened && Sprites[kCover]->HitTest(x, y, 1))
        SetState(kCoverMoving, kCoverMoveMs);
    else if (GameState == kArrowWaiting && Sprites[kArrow]->HitTest(x, y, 1))
        SetState(kArrowTaken, 0);
    return 0;
}

void Minigame5Map::AddPlacePointTarget(const Minigame5MapItem &note, std::vector<QVGame::HintTargetRect> &targets)
{
    const QVCommon::Point centre = note.correctPlace->GetCentre();
    QVGame::HintTargetRect target;
    // Centres the square on the place: a centre x of 300 gives a left edge of 275.
    target.x = centre.x - kMapPointTarget / 2;
    target.y = centre.y - kMapPointTarget / 2;
    target.width = target.height = kMapPointTarget;
    targets.push_back(target);
}

void Minigame5Map::AddSpriteTarget(int index, std::vector<QVGame::HintTargetRect> &targets)
{
    QVCommon::CFxSprite *sprite = Sprites[static_cast<size_t>(index)];
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    QVGame::HintTargetRect target;
    target.x = QVCommon::TruncateToInt(x);
    target.y = QVCommon::TruncateToInt(y);
    target.width = sprite->GetWidth();
    target.height = sprite->GetHeight();
    targets.push_back(target);
}

bool Minigame5Map::GetHintTargets(std::vector<QVGame::HintTargetRect> &targets)
{
    // With a note in hand the hint shows just its place. Otherwise it shows two targets, the
    // topmost note at home and that note's place. When no note is at home there is no hint.
    if (GameState == kPlacing && heldNote) {
        AddPlacePointTarget(*heldNote, targets);
        return true;
    }
    if (GameState == kPlacing) {
        for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
            Minigame5MapItem &note = **it;
            if (note.state != Minigame5MapItem::kHome)
                continue;
            float x = 0.0f, y = 0.0f, centreX = 0.0f, centreY = 0.0f;
            note.sprite->GetPosition(&x, &y);
            note.sprite->GetCenter(&centreX, &centreY);
            QVGame::HintTargetRect target;
            // A note's position is that of its pivot, so the pivot offset is taken off to reach
            // the corner: position 1076 with centre 86 gives 990. The fixed size takes no account
            // of the note's angle.
            target.x = QVCommon::TruncateToInt(x - centreX);
            target.y = QVCommon::TruncateToInt(y - centreY);
            target.width = kMapNoteTargetWidth;
            target.height = kMapNoteTargetHeight;
            targets.push_back(target);
            AddPlacePointTarget(note, targets);
            return true;
        }
        return false;
    }
    if (GameState == kMapOpened) {
        AddSpriteTarget(kCover, targets);
        return true;
    }
    if (GameState == kArrowWaiting) {
        AddSpriteTarget(kArrow, targets);
        return true;
    }
    return false;
}

void Minigame5Map::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    // Loads into the notes that already exist, so Reset must have built them first; an empty list
    // reads nothing.
    for (auto &note : notes)
        note->Load(&node);
}

void Minigame5Map::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    for (auto &note : notes)
        note->Save(&node);
}

void Minigame5Map::AfterLoad(int state)
{
    // Puts the sprites where the finished animations would have left them. Actions are stopped
    // first, so that a fade or slide still running cannot overwrite the values set here.
    if (state >= kMapOpened) {
        Sprites[kPatch]->StopAction();
        Sprites[kPatch]->SetAlpha(0.0f);
    }
    if (state >= kArrowWaiting) {
        QVCommon::CFxSprite *cover = Sprites[kCover];
        cover->StopAction();
        // Counts from the table position, not the current one, so loading repeatedly does not
        // shift the cover further each time.
        cover->SetPosition(kMapList[kCover].x - kCoverShift, kMapList[kCover].y);
    }
}

} // namespace Game
