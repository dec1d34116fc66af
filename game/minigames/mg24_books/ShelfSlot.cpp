/*
 * Keeps one place on the shelf and its optional light. Books write themselves into the slot's book
 * pointer on arrival and then call UpdateLight, which compares ids and fades the light to match;
 * the slot never moves a book itself.
 */
#include "game/minigames/mg24_books/ShelfSlot.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/minigame/MinigameBase.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg24_books/ShelfBook.h"
#include "game/minigames/mg24_books/shelf_flash.h"

namespace Game {

ShelfSlot::ShelfSlot(QVGame::MinigameBase &minigame, int slotX, int wanted, const wchar_t *lightImage, int lightX,
                     int lightY)
    : x(slotX), wantedId(wanted), owner(minigame)
{
    if (lightImage)
        light.reset(MakeMinigameSprite(lightImage, lightX, lightY, 0.0f, true));
}

ShelfSlot::~ShelfSlot() = default;

bool ShelfSlot::HoldsItsBook() const
{
    // During a swap the pointer still names the departing book, so the moving test keeps a slot
    // from counting as filled while its book is on the way.
    return book && book->id == wantedId && !book->moving;
}

// Needs a light; UpdateLight returns early for a slot that has none.
void ShelfSlot::PlayAtLight(const wchar_t *sound) const
{
    float lightX = 0.0f, lightY = 0.0f;
    light->GetPosition(&lightX, &lightY);
    owner.PlaySoundAt(sound, QVCommon::TruncateToInt(lightX));
}

void ShelfSlot::UpdateLight()
{
    if (!light)
        return;
    const bool lit = HoldsItsBook();
    if (lit && light->GetAlpha() == 0.0f)
        PlayAtLight(secondSound ? L"s_24_books_green_on_2" : L"s_24_books_green_on_1");
    else if (!lit && light->GetAlpha() == 1.0f)
        PlayAtLight(secondSound ? L"s_24_books_green_off_2" : L"s_24_books_green_off_1");
    FadeSprite(light.get(), lit ? 1.0f : 0.0f, kLightFadeMs);
    // The second sound holds for one arrival only, even if no sound was played.
    secondSound = false;
}

void ShelfSlot::Flash(int delay)
{
    if (light)
        light->RunAction(ShelfFlash(delay));
}

void ShelfSlot::Update(int ms)
{
    if (light)
        light->Update(ms);
}

void ShelfSlot::Draw(QVCommon::Graphics *g, float m)
{
    if (light)
        light->DrawWithAlpha(g, true, m);
}

} // namespace Game
