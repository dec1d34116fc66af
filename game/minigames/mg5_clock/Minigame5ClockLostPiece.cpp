/*
 * Holds a lost piece's picture, its optional replacement for when it is carried, and the hover
 * highlight. Both pictures are built alike, each with a hidden additive child, so Draw finds a
 * highlight to switch whichever of them is in use.
 */
#include "game/minigames/mg5_clock/Minigame5ClockLostPiece.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg5_clock/Minigame5ClockSlot.h"

namespace Game {

namespace {

// A picture with its additive copy as the hover highlight.
std::unique_ptr<QVCommon::CFxSprite> Minigame5ClockLostPicture(const std::wstring &id)
{
    auto sprite = std::make_unique<QVCommon::CFxSprite>(id, false);
    auto *highlight = new QVCommon::CFxSprite(id, true);
    highlight->SetAlpha(0.0f);
    sprite->AddChild(highlight);
    return sprite;
}

} // namespace

Minigame5ClockLostPiece::Minigame5ClockLostPiece(int picture, int x, int y)
    : piece(picture), sprite(Minigame5ClockLostPicture(Minigame5ClockImageId(L"IMAGE_5_TOWER_MG2_D", picture, L"_LOC"))),
      pickedSprite(Minigame5ClockLostPicture(Minigame5ClockImageId(L"IMAGE_5_TOWER_MG2_D", picture, L"_LOC1"))), x(x),
      y(y)
{
    sprite->SetPosition(x, y);
    // Most pieces look the same in the hand: only some have a picked picture.
    if (pickedSprite->GetHeight() == 0)
        pickedSprite.reset();
}

Minigame5ClockLostPiece::~Minigame5ClockLostPiece() = default;

void Minigame5ClockLostPiece::UsePickedPicture()
{
    // The move destroys the first picture, so pointers taken from sprite earlier are dead
    // afterwards. It also empties pickedSprite, which makes a second call do nothing. The new
    // picture has been given no position here.
    if (pickedSprite)
        sprite = std::move(pickedSprite);
}

void Minigame5ClockLostPiece::Draw(QVCommon::Graphics *g, float alpha)
{
    for (QVCommon::CFxSprite *child : sprite->children) {
        if (child) {
            child->SetAlpha(hovered ? 1.0f : 0.0f);
            break;
        }
    }
    sprite->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
