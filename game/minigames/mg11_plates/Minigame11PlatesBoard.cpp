/*
 * Holds the fixed layouts of the three boards and runs their cells, arrows and plates. A resting
 * plate and its cell point at each other, and a cell's Blocks and IsFreeAt answer from that link.
 * Selecting a plate asks the owner which directions are open; StartMove then takes the plate off
 * its cell, Update counts the trip down, and the landing ties the plate to the target cell before
 * the owner is told.
 */
#include "game/minigames/mg11_plates/Minigame11PlatesBoard.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/mg11_plates/Minigame11Plates.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace Plates11 {

// Indexed by board, row and column. On the first board the 3 at row 3, column 0 and the 3 at row
// 6, column 2 are both green targets, so either green plate may end on either one.
const std::array<BoardKinds, kBoards> kBoardKinds = {{
    {{{0, 0, 0, 0, 0, 0, 0},
      {1, 1, 1, 1, 0, 0, 0},
      {0, 0, 0, 0, 0, 1, 1},
      {3, 0, 0, 0, 1, 0, 0},
      {1, 0, 0, 0, 0, 0, 0},
      {1, 0, 0, 1, 0, 0, 0},
      {1, 0, 3, 1, 0, 0, 0}}},
    {{{1, 0, 0, 2, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0},
      {0, 1, 1, 0, 0, 0, 4},
      {0, 3, 0, 1, 1, 1, 0},
      {0, 1, 0, 0, 0, 0, 0},
      {1, 1, 0, 1, 0, 1, 0},
      {0, 0, 0, 0, 0, 0, 0}}},
    {{{0, 0, 0, 4, 1, 0, 0},
      {1, 0, 0, 2, 0, 0, 1},
      {0, 0, 1, 5, 0, 0, 0},
      {0, 0, 0, 3, 1, 0, 0},
      {1, 0, 0, 0, 0, 0, 1},
      {0, 0, 1, 0, 0, 0, 0},
      {0, 0, 1, 0, 0, 0, 0}}},
}};

namespace {

// The values index kPlateImages and, with kFirstTarget added, give the target kind: kYellow is 3,
// so its target is the 5 at row 2, column 3 of the third board.
enum Colour { kBlue = 0, kGreen = 1, kRed = 2, kYellow = 3 };

const std::vector<PlateStart> kPlatesOfBoard[kBoards] = {
    {{kGreen, 0, 0}, {kGreen, 0, 1}},
    {{kRed, 0, 2}, {kBlue, 0, 4}, {kGreen, 0, 6}},
    {{kYellow, 0, 0}, {kRed, 0, 6}, {kBlue, 6, 0}, {kGreen, 6, 6}},
};

const wchar_t *const kPlateImages[] = {L"IMAGE_11_TREE_MG_BLUE", L"IMAGE_11_TREE_MG_GREEN", L"IMAGE_11_TREE_MG_RED",
                                       L"IMAGE_11_TREE_MG_YELLOW"};

} // namespace

// For a board outside 0 to 2 the answer is an empty list that lives as long as the program, so the
// returned reference stays valid and a loop over it does nothing.
const std::vector<PlateStart> &BoardPlates(int board)
{
    static const std::vector<PlateStart> none;
    return board >= 0 && board < kBoards ? kPlatesOfBoard[board] : none;
}

const wchar_t *PlateImage(int colour)
{
    return colour >= 0 && colour < 4 ? kPlateImages[colour] : L"";
}

// The point's x is the row step and its y the column step, the reverse of screen usage: kRight
// gives {0, 1}. The cell constructor reads its place the same way.
QVCommon::Point Step(int direction)
{
    switch (direction) {
    case kUp:
        return {-1, 0};
    case kDown:
        return {1, 0};
    case kRight:
        return {0, 1};
    case kLeft:
        return {0, -1};
    default:
        return {0, 0};
    }
}

} // namespace Plates11

namespace {

struct PlatesArrowLayout {
    const wchar_t *image;
    int direction;
    // Glow position inside the arrow sprite.
    int glowX;
    int glowY;
};

// In the arrows' list order: up, down, left, right.
const PlatesArrowLayout kPlatesArrows[] = {
    {L"IMAGE_11_TREE_MG_ARROW_U", Plates11::kUp, -3, -2},
    {L"IMAGE_11_TREE_MG_ARROW_D", Plates11::kDown, -3, -3},
    {L"IMAGE_11_TREE_MG_ARROW_L", Plates11::kLeft, -2, -3},
    {L"IMAGE_11_TREE_MG_ARROW_R", Plates11::kRight, -3, -3},
};
constexpr int kPlatesArrowInset = 15;
constexpr int kPlatesArrowReach = 45;
constexpr int kPlatesGlowLeft = 2;
constexpr int kPlatesGlowUp = 9;

} // namespace

Minigame11PlatesCell::Minigame11PlatesCell(int cellKind, const QVCommon::Rect &rect, const QVCommon::Point &place)
    : slot(std::make_unique<QVCommon::CFxSprite>(L"IMAGE_11_TREE_MG_SLOT_ADD", true)), kind(cellKind), x(rect.x),
      y(rect.y), width(rect.width), height(rect.height), row(place.x), column(place.y)
{
    slot->SetPosition(x, y);
}

Minigame11PlatesCell::~Minigame11PlatesCell() = default;

// Only the change from off to on sounds, so repeated calls with the same value stay silent.
void Minigame11PlatesCell::SetHighlighted(bool on)
{
    if (on && !highlighted) {
        float sx = 0.0f, sy = 0.0f;
        slot->GetPosition(&sx, &sy);
        // The boards fill the screen: their x is a screen x.
        QVGame::PlaySceneSound(L"s_11_mg_cell_toggle", QVCommon::TruncateToInt(sx));
    }
    highlighted = on;
}

// The left and top edges count, the right and bottom ones do not: a cell at x 357 with width 87
// answers for 357 to 443.
bool Minigame11PlatesCell::IsFreeAt(int px, int py) const
{
    return !Blocks() && px >= x && px < x + width && py >= y && py < y + height;
}

// The glow offset is looked up by direction, because the order of kPlatesArrows differs from the
// enum values.
Minigame11PlatesArrow::Minigame11PlatesArrow(int arrowDirection, const std::wstring &image)
    : sprite(std::make_unique<QVCommon::CFxSprite>(image, false)), direction(arrowDirection)
{
    auto *glow = new QVCommon::CFxSprite(image + L"_ADD", true);
    for (const PlatesArrowLayout &layout : kPlatesArrows)
        if (layout.direction == direction)
            glow->SetPosition(layout.glowX, layout.glowY);
    sprite->AddChild(glow);
}

Minigame11PlatesArrow::~Minigame11PlatesArrow() = default;

// Registers the plate with its start cell, which blocks from then on. The glow has to be the first
// child, since Draw takes children.front() for it. The picture's origin is its centre: for a
// picture 90 pixels wide the glow goes to x -2 - 45 = -47.
Minigame11PlatesItem::Minigame11PlatesItem(Minigame11Plates *plateOwner, Minigame11PlatesCell *startCell,
                                           int plateColour, const std::wstring &image)
    : sprite(std::make_unique<QVCommon::CFxSprite>(image, false)), owner(plateOwner), cell(startCell),
      colour(plateColour)
{
    cell->plate = this;
    const int w = sprite->GetWidth();
    const int h = sprite->GetHeight();
    sprite->SetCenter(w / 2, h / 2);
    sprite->SetPosition(cell->CentreX(), cell->CentreY());
    auto *glow = new QVCommon::CFxSprite(image + L"_ADD", true);
    glow->SetPosition(-kPlatesGlowLeft - w / 2, -kPlatesGlowUp - h / 2);
    sprite->AddChild(glow);
    for (const PlatesArrowLayout &layout : kPlatesArrows)
        arrows.push_back(std::make_unique<Minigame11PlatesArrow>(layout.direction, layout.image));
    PlaceArrows();
}

Minigame11PlatesItem::~Minigame11PlatesItem() = default;

// The arrows are separate sprites that do not follow the picture, so each landing places them
// anew. The places must keep the order of kPlatesArrows. For a plate 90 wide centred at x 400, the
// left arrow goes to 400 - 45 - 45 = 310 and the right one to 445.
void Minigame11PlatesItem::PlaceArrows()
{
    float fx = 0.0f, fy = 0.0f;
    sprite->GetPosition(&fx, &fy);
    const int px = QVCommon::TruncateToInt(fx);
    const int py = QVCommon::TruncateToInt(fy);
    const int halfW = sprite->GetWidth() / 2;
    const int halfH = sprite->GetHeight() / 2;
    const QVCommon::Point places[] = {
        {px - halfW + kPlatesArrowInset, py - halfH - kPlatesArrowReach},
        {px - halfW + kPlatesArrowInset, py + halfH},
        {px - halfW - kPlatesArrowReach, py - halfH + kPlatesArrowInset},
        {px + halfW, py - halfH + kPlatesArrowInset},
    };
    for (size_t i = 0; i < arrows.size(); ++i)
        arrows[i]->sprite->SetPosition(places[i].x, places[i].y);
}

void Minigame11PlatesItem::DropArrows()
{
    for (auto &arrow : arrows)
        arrow->available = false;
    directions.clear();
}

void Minigame11PlatesItem::PlaySound(const wchar_t *sound)
{
    float fx = 0.0f, fy = 0.0f;
    sprite->GetPosition(&fx, &fy);
    owner->PlaySoundAt(sound, QVCommon::TruncateToInt(fx));
}

void Minigame11PlatesItem::Draw(QVCommon::Graphics *g, float f)
{
    if (!visible)
        return;
    sprite->DrawWithAlpha(g, false, f);
    if ((hovered || selected) && !sprite->children.empty() && sprite->children.front())
        sprite->children.front()->DrawWithAlpha(g, true, f);
    if (!selected)
        return;
    for (auto &arrow : arrows) {
        if (!arrow->available)
            continue;
        arrow->sprite->DrawWithAlpha(g, false, f);
        if (arrow->highlighted && !arrow->sprite->children.empty() && arrow->sprite->children.front())
            arrow->sprite->children.front()->DrawWithAlpha(g, true, f);
    }
}

// From the lowest row, with its centre at y 514 + 37 = 551, the picture ends at -219, above the
// screen. The cell link is kept, so the plate still counts as resting on its target.
void Minigame11PlatesItem::SlideAway(int duration)
{
    if (selected)
        DropArrows();
    hovered = false;
    selected = false;
    float fx = 0.0f, fy = 0.0f;
    sprite->GetPosition(&fx, &fy);
    sprite->RunAction(
        new QVCommon::FxSpriteActionMoveTo(fx, fy - Plates11::kSlideAwayDistance, duration, false));
}

void Minigame11PlatesItem::SetArrowHighlight(int direction, bool on)
{
    for (auto &arrow : arrows) {
        if (arrow->direction == direction) {
            arrow->highlighted = on;
            return;
        }
    }
}

void Minigame11PlatesItem::SetArrowsHighlight(bool on)
{
    for (auto &arrow : arrows)
        arrow->highlighted = on;
}

// The directions are filled in list order, not by value: with left and right both open they become
// {3, 2}. CanMove is asked about the current cell, so that must be up to date first.
void Minigame11PlatesItem::SetSelected(bool on, bool withSound)
{
    if (on == selected)
        return;
    if (on) {
        if (withSound)
            PlaySound(L"s_11_mg_item_select");
        directions.clear();
        for (auto &arrow : arrows) {
            arrow->available = owner->CanMove(cell, arrow->direction);
            if (arrow->available)
                directions.push_back(arrow->direction);
        }
    } else {
        if (withSound)
            PlaySound(L"s_11_mg_item_unselect");
        DropArrows();
    }
    selected = on;
}

// The distance between the cell centres becomes the time: from column 0 to column 3 of a row it is
// 627 - 357 = 270, so the timer runs 270 ms and the picture 250 ms.
void Minigame11PlatesItem::StartMove(Minigame11PlatesCell *to)
{
    if (moving != 0 || !to)
        return;
    hovered = false;
    if (selected)
        DropArrows();
    target = to;
    selected = false;
    const double dx = to->CentreX() - cell->CentreX();
    const double dy = to->CentreY() - cell->CentreY();
    SetMoveState(true, QVCommon::TruncateToInt(std::sqrt(dx * dx + dy * dy)));
}

void Minigame11PlatesItem::SetMoveState(bool start, int time)
{
    if (start && moving == 0) {
        moving = 1;
        moveTimer = moveTimeFull = time;
        sprite->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(target->CentreX()),
                                                             static_cast<float>(target->CentreY()),
                                                             time - kPictureLead, false));
        // The old cell opens at once, but the target gets its plate only on landing; in between,
        // no cell points at this plate.
        cell->plate = nullptr;
        PlaySound(L"s_11_mg_item_start");
    } else if (!start && moving != 0) {
        moveTimer = moveTimeFull = time;
        moving = 0;
        PlaceArrows();
        // Cell and plate are linked before the owner hears of the landing, because selecting the
        // plate again asks CanMove about this cell.
        cell = target;
        target->plate = this;
        owner->OnPlateArrived(this);
        PlaySound(L"s_11_mg_item_stop");
    }
}

// A step longer than the time left is cut to 0, so the plate lands within that same update.
void Minigame11PlatesItem::Update(int ms)
{
    if (moveTimer > 0)
        moveTimer = std::max(moveTimer - ms, 0);
    if (moveTimer == 0 && moving != 0)
        SetMoveState(false, 0);
    sprite->Update(ms);
}

bool Minigame11PlatesItem::HitTest(int x, int y)
{
    return sprite->HitTest(x, y, 0);
}

} // namespace Game
