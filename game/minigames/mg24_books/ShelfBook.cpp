/*
 * Moves, lights and draws a single book. MoveTo sets the target and starts a timed move, Update
 * counts it down, and SetMoving(0, 0) then hands the book to its new slot and refreshes glow and
 * light. Until that moment slot still names the old place, and the old slot still points to this
 * book.
 */
#include "game/minigames/mg24_books/ShelfBook.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/minigame/MinigameBase.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg24_books/ShelfSlot.h"
#include "game/minigames/mg24_books/shelf_flash.h"

#include <algorithm>

namespace Game {

ShelfBook::ShelfBook(QVGame::MinigameBase &minigame, const std::wstring &image, int bookId, int bookY,
                     ShelfSlot *standsIn)
    : sprite(MakeMinigameSprite(image, standsIn->x, bookY, 1.0f)), id(bookId), slot(standsIn), y(bookY),
      owner(minigame)
{
    // Glow and highlight are children of the book's sprite, so their positions are offsets from it
    // and they travel with it.
    glow = MakeMinigameSprite(image + L"_R", 0, 0, 0.0f);
    highlight = MakeMinigameSprite(image + L"_ADD", kHighlightX, 0, 1.0f, true);
    sprite->AddChild(glow);
    sprite->AddChild(highlight);
    slot->book = this;
}

ShelfBook::~ShelfBook() = default;

void ShelfBook::PlayAtBook(const wchar_t *sound) const
{
    float x = 0.0f, bookY = 0.0f;
    sprite->GetPosition(&x, &bookY);
    owner.PlaySoundAt(sound, QVCommon::TruncateToInt(x));
}

bool ShelfBook::StandsRight() const
{
    return slot && id == slot->wantedId;
}

void ShelfBook::UpdateLight()
{
    // Only the fade-in is needed here, since each move has already faded the glow out at its
    // start.
    if (StandsRight())
        FadeSprite(glow, 1.0f, kGlowFadeMs);
    slot->UpdateLight();
}

void ShelfBook::SetMoving(int on, int time)
{
    // A second start during a move is ignored, and a start without a target does nothing.
    if (!moving && on == 1 && target) {
        moving = 1;
        timer = timerFull = time;
        auto *move = new QVCommon::FxSpriteActionSequence();
        // Half the time fades out, the jump to the new x takes 0 ms, and the other half fades in:
        // 500 + 0 + 500 for kMoveMs.
        move->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, time / 2));
        move->AddAction(
            new QVCommon::FxSpriteActionMoveTo(static_cast<float>(target->x), static_cast<float>(y), 0, false));
        move->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, time / 2));
        sprite->RunAction(move);
        FadeSprite(glow, 0.0f, kGlowOutMs);
        PlayAtBook(swapPartner ? L"s_24_books_swap_2" : L"s_24_books_swap_1");
    } else if (moving && on == 0) {
        timer = timerFull = time;
        moving = 0;
        slot = target;
        slot->book = this;
        // The slot must learn of the second sound before UpdateLight below, which uses it and
        // clears it.
        if (swapPartner)
            slot->secondSound = true;
        swapPartner = false;
        UpdateLight();
    }
}

void ShelfBook::MoveTo(ShelfSlot *next)
{
    target = next;
    hovered = false;
    if (selected) {
        PlayAtBook(L"s_24_books_unselect");
        selected = false;
    }
    SetMoving(1, kMoveMs);
}

void ShelfBook::SetHover(bool on)
{
    if (on && !hovered)
        PlayAtBook(L"s_24_books_toggle");
    hovered = on;
}

void ShelfBook::SetSelected(bool on)
{
    if (on != selected)
        PlayAtBook(on ? L"s_24_books_select" : L"s_24_books_unselect");
    selected = on;
}

void ShelfBook::Flash(int delay)
{
    glow->RunAction(ShelfFlash(delay));
}

void ShelfBook::Update(int ms)
{
    // Clamped at 0 so that a long frame still ends the move: 16 ms left and a 33 ms frame give 0,
    // and the book arrives in this same call.
    if (timer > 0)
        timer = std::max(0, timer - ms);
    if (timer == 0 && moving)
        SetMoving(0, 0);
    sprite->Update(ms);
}

void ShelfBook::Draw(QVCommon::Graphics *g, float m)
{
    if (!visible)
        return;
    // The sprite is drawn without its children, because the highlight must show only while the
    // book is hovered or selected.
    sprite->DrawWithAlpha(g, false, m);
    glow->DrawWithAlpha(g, true, m);
    if (hovered || selected)
        highlight->DrawWithAlpha(g, true, m);
}

bool ShelfBook::Hit(int x, int hitY) const
{
    return sprite->HitTest(x, hitY, 0);
}

} // namespace Game
