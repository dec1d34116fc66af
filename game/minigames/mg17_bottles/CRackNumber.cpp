/*
 * Compares the number of bottles at rest in a line of slots with the wanted count on each update,
 * and keeps the result as a flag that the picture's fade follows.
 */
#include "game/minigames/mg17_bottles/CRackNumber.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg17_bottles/CRackSlot.h"

#include <algorithm>

namespace Game {

CRackNumber::CRackNumber(std::vector<CRackSlot *> counted, int wanted, const std::wstring &image, int x, int y,
                         int glowX, int glowY)
    : sprite(MakeMinigameSprite(image, x, y, 0.0f)), slots(std::move(counted)), count(wanted)
{
    sprite->AddChild(MakeMinigameSprite(image + L"_ADD", glowX, glowY, 1.0f, true));
}

CRackNumber::~CRackNumber() = default;

int CRackNumber::Occupied() const
{
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const CRackSlot *slot) { return slot->occupant != nullptr; }));
}

void CRackNumber::Update(int ms)
{
    const bool holds = Occupied() == count;
    // Fading only on a change lets a running fade finish. The flag starts false, so a number that
    // wants 0 lights on its first update if its line is empty.
    if (holds != satisfied)
        FadeSprite(sprite.get(), holds ? 1.0f : 0.0f, kFadeMs);
    satisfied = holds;
    sprite->Update(ms);
}

void CRackNumber::Draw(QVCommon::Graphics *g, float m)
{
    sprite->DrawWithAlpha(g, true, m);
}

} // namespace Game
