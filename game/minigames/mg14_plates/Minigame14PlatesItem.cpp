/*
 * Turns a single plate of the cross and decides whether its channel fits its surroundings. Turn
 * sets the new angle and open sides at once and starts the animation; Update waits for its end and
 * then has the plate and its neighbours check their matches. A match compares each side with the
 * facing side of the neighbour there, and a change lights or darkens the gem. Border pieces take
 * part only through their fixed open sides.
 */
#include "game/minigames/mg14_plates/Minigame14PlatesItem.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/common/minigame_sprites.h"

namespace Game {

namespace {

// The open sides (up, right, down, left) of a plate at 0, 90, 180 and 270.
constexpr int kOpenByQuarter[4][Minigame14PlatesItem::kSides] = {
    {0, 1, 1, 0},
    {1, 1, 0, 0},
    {1, 0, 0, 1},
    {0, 0, 1, 1},
};
// The open sides of the border pieces by kind.
constexpr int kOpenByKind[5][Minigame14PlatesItem::kSides] = {
    {0, 0, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0},
};

// The side of a neighbour that faces back.
int PlateFacing(int side)
{
    // Sides are numbered round the plate, so the opposite one is two further on: up (0) faces down
    // (2), and left (3) faces right (1).
    return (side + 2) % Minigame14PlatesItem::kSides;
}

QVCommon::CFxSprite *PlateCentredPart(const wchar_t *image, bool additive)
{
    auto *sprite = new QVCommon::CFxSprite(image, additive);
    // With the centre in the middle of the picture, the plate turns and swells in place.
    sprite->SetCenter(sprite->GetWidth() / 2, sprite->GetHeight() / 2);
    return sprite;
}

// Does nothing when the sprite's image is not a CSpriteImage.
void SetPlateFiltering(QVCommon::CFxSprite &sprite, bool smooth)
{
    if (auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(sprite.GetImage()))
        picture->SetFiltering(smooth);
}

} // namespace

Minigame14PlatesItem::Minigame14PlatesItem(QVGame::MinigameBase *itemOwner) : owner(itemOwner) {}

Minigame14PlatesItem::~Minigame14PlatesItem() = default;

void Minigame14PlatesItem::Setup(int x, int y)
{
    plate.reset(PlateCentredPart(L"IMAGE_14_GATE_MG_HEAD_ITEM", false));
    gem = PlateCentredPart(L"IMAGE_14_GATE_MG_HEAD_GEM1", false);
    litGem = PlateCentredPart(L"IMAGE_14_GATE_MG_HEAD_GEM2", false);
    litGem->SetAlpha(0.0f);
    highlight.reset(PlateCentredPart(L"IMAGE_14_GATE_MG_HEAD_ITEM_ADD", true));
    plate->SetPosition(x, y);
    highlight->SetPosition(x, y);
    // The gems hang on the plate as its children, whereas the highlight is a sprite of its own and
    // needs its own position.
    gem->AddChild(litGem);
    plate->AddChild(gem);
    // Sets the open sides for angle 0, right and down, without checking any match.
    Turn(0, false, true);
}

void Minigame14PlatesItem::Turn(int quarters, bool relative, bool instant)
{
    // A relative turn of 1 from 270 gives 360, which wraps to 0; a turn of -1 from 0 gives -90,
    // which wraps to 270. One wrap is enough as long as the result lies from -360 to below 720.
    float next = static_cast<float>(quarters * 90) + (relative ? angle : 0.0f);
    if (next >= 360.0f)
        next -= 360.0f;
    if (next < 0.0f)
        next += 360.0f;
    // Angles are whole multiples of 90, which a float holds exactly, so comparing them directly
    // works.
    const bool changed = next != angle;
    angle = next;
    // The open sides change before the picture has moved, so a neighbour checked during the turn
    // already sees the new position.
    open = std::to_array(kOpenByQuarter[static_cast<int>(angle) / 90 % 4]);
    if (!plate)
        return;
    if (instant) {
        plate->SetAngle(angle);
        return;
    }
    // Set even when the angle stays the same: Update then finds no action running and still checks
    // the match.
    turning = 1;
    if (!changed)
        return;
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionScaleTo(kSwellScale, kSwellScale, kSwellMs));
    // The sign of quarters picks the direction, so going back from 0 to 270 is a quarter turn and
    // not three forward.
    sequence->AddAction(new QVCommon::FxSpriteActionRotateTo(angle, quarters >= 0, kTurnMs));
    sequence->AddAction(new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, kSwellMs));
    plate->RunAction(sequence);
    SetPlateFiltering(*plate, true);
}

void Minigame14PlatesItem::Update(int ms)
{
    if (!plate)
        return;
    plate->Update(ms);
    if (!turning || !SpriteActionOver(*plate))
        return;
    SetPlateFiltering(*plate, false);
    // The neighbours are checked as well, because this plate's new sides can make or break their
    // matches.
    turning = 0;
    CheckMatched();
    for (Minigame14PlatesItem *neighbour : neighbours)
        if (neighbour)
            neighbour->CheckMatched();
}

bool Minigame14PlatesItem::CheckMatched()
{
    // Border pieces have no gem to light and are never counted as matched.
    if (fixed)
        return false;
    bool now = true;
    for (int side = 0; side < kSides; ++side) {
        const Minigame14PlatesItem *neighbour = neighbours[static_cast<size_t>(side)];
        // Two sides agree when both are open or both are closed; a side with no neighbour is not
        // tested. The top plate at 0 is open to the right and down, so the centre must be open
        // upwards, as it is at 90.
        if (neighbour && neighbour->open[static_cast<size_t>(PlateFacing(side))] != open[static_cast<size_t>(side)])
            now = false;
    }
    // Sound and fade follow only a change, so repeated checks from the neighbours stay silent.
    if (now != matched) {
        matched = now;
        if (owner) {
            // The sound is centred on the screen; with local coordinates the window's offset is
            // taken off first.
            const int centre = QVGame::CurrentMinigameScreen().width / 2;
            owner->PlaySoundAt(matched ? L"s_14_mg_head_on" : L"s_14_mg_head_off",
                               owner->LocalCoordinates ? centre - owner->WindowX : centre);
        }
        FadeSprite(litGem, matched ? 1.0f : 0.0f, kGemFadeMs);
    }
    return matched;
}

// Creates no sprites, which is why Turn and Update test for a plate. A kind outside 0 to 4 leaves
// the open sides as they were.
void cItemFake::Setup(int kind, int)
{
    fixed = true;
    if (kind >= 0 && kind < 5)
        open = std::to_array(kOpenByKind[kind]);
}

} // namespace Game
