/*
 * Holds the movable numbers, the slots they sit in and the lid over the play button. Number and
 * slot point at each other, and Place and Clear keep both ends in step; these links own nothing.
 * The lid is a small timed machine that rests open or closed and cross-fades between the two,
 * moved on by Update.
 */
#include "game/minigames/mg6_turns/Minigame6TurnsParts.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/sprite_drawing.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"

namespace Game {

namespace {

int Turns6HalfScreen()
{
    return QVGame::CurrentMinigameScreen().width / 2;
}

} // namespace

Minigame6TurnsNumber::Minigame6TurnsNumber(int numberId, int numberValue) : id(numberId), value(numberValue)
{
    // Ids count from 0 but picture names from 1, so id 0 loads the name ending in 1.
    image = MinigamePicture(L"IMAGE_6_SEWER_MG_NUMBER_" + std::to_wstring(id + 1));
    highlight = MinigamePicture(L"IMAGE_6_SEWER_MG_NUMBER_SEL");
}

Minigame6TurnsNumber::~Minigame6TurnsNumber()
{
    QVCommon::UnloadControlSprite(image);
    QVCommon::UnloadControlSprite(highlight);
}

// x and y are the centre: at x 100 a picture 50 wide starts at 75. Without a picture the rectangle
// is empty and no point hits it.
QVCommon::Rect Minigame6TurnsNumber::Bounds() const
{
    const int width = image ? image->GetWidth() : 0;
    const int height = image ? image->GetHeight() : 0;
    return QVCommon::Rect(x - width / 2, y - height / 2, width, height);
}

void Minigame6TurnsNumber::Draw(QVCommon::Graphics *g)
{
    if (!visible)
        return;
    DrawPictureCentred(g, image, x, y);
    if (highlighted)
        DrawPictureCentred(g, highlight, x, y);
}

// May be called on every pointer move: the sound comes only as the ghost appears, and an occupied
// slot refuses it.
void Minigame6TurnsSlot::SetGhost(bool on)
{
    const bool was = ghost;
    ghost = on && !number;
    if (ghost && !was)
        QVGame::PlaySceneSound(L"s_6_mg_toggle_ghost", x);
}

// The new number must already be out of its former slot, as that slot is not cleared here. The one
// pushed out keeps its position but loses its slot, and is returned to the caller. Null empties
// the slot.
Minigame6TurnsNumber *Minigame6TurnsSlot::Place(Minigame6TurnsNumber *newNumber)
{
    Minigame6TurnsNumber *previous = number;
    // Detached before the new link is made, so placing the number already here still ends with
    // both ends joined.
    if (previous)
        previous->slot = nullptr;
    number = newNumber;
    if (newNumber) {
        newNumber->slot = this;
        newNumber->x = x;
        newNumber->y = y;
    }
    return previous;
}

bool Minigame6TurnsSlot::Clear()
{
    if (!number)
        return false;
    number->slot = nullptr;
    number = nullptr;
    return true;
}

Minigame6TurnsCap::Minigame6TurnsCap(const QVCommon::Point &topLeft)
    : imageOpen(MinigamePicture(L"IMAGE_6_SEWER_MG_CAP_PLAY")), imageClosed(MinigamePicture(L"IMAGE_6_SEWER_MG_CAP")),
      positionOpen(topLeft), positionClosed(topLeft)
{
}

Minigame6TurnsCap::~Minigame6TurnsCap()
{
    QVCommon::UnloadControlSprite(imageOpen);
    QVCommon::UnloadControlSprite(imageClosed);
}

// Works only from fully closed; a call during a flip is dropped, not remembered. Close mirrors
// this from fully open.
void Minigame6TurnsCap::Open()
{
    if (state != kClosed)
        return;
    state = kOpening;
    timer = timerFull = kFlipMs;
    QVGame::PlaySceneSound(L"s_6_mg_play_start", Turns6HalfScreen());
}

void Minigame6TurnsCap::Close()
{
    if (state != kOpen)
        return;
    state = kClosing;
    timer = timerFull = kFlipMs;
    QVGame::PlaySceneSound(L"s_6_mg_play_end", Turns6HalfScreen());
}

// The flip ends in the same update that brings the timer to 0. At rest the timer is 0 as well, so
// the state tells the two cases apart.
void Minigame6TurnsCap::Update(int ms)
{
    if (timer > 0)
        timer = std::max(0, timer - ms);
    if (timer != 0)
        return;
    if (state == kOpening)
        state = kOpen;
    else if (state == kClosing)
        state = kClosed;
    else
        return;
    timer = timerFull = 0;
}

void Minigame6TurnsCap::Draw(QVCommon::Graphics *g, float alphaFactor)
{
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(alphaFactor * 255.0f)));
    if (state == kClosed && imageClosed)
        imageClosed->DrawXY(g, positionClosed.x, positionClosed.y);
    else if (state == kOpen && imageOpen)
        imageOpen->DrawXY(g, positionOpen.x, positionOpen.y);
    else if (state == kOpening)
        QVCommon::DrawImageCrossFade(g, imageClosed, imageOpen, positionClosed, positionOpen, timer, timerFull);
    else if (state == kClosing)
        QVCommon::DrawImageCrossFade(g, imageOpen, imageClosed, positionOpen, positionClosed, timer, timerFull);
    // Switched off again so that the lid's alpha does not carry over to pictures drawn later.
    g->SetColorizeImages(false);
}

} // namespace Game
