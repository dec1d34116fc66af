/*
 * Gives minigames short calls to the play screen around them. Most go from the minigame to its
 * container and on to the message bar, inventory, cursor item or HUD, and stop quietly at the
 * first null on the way. The cursor kind and image release use global objects instead, and the HUD
 * panel message goes through the minigame itself.
 */
#include "game/minigames/minigame_services.h"

#include "framework/common/sprites/SpriteManager.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/minigames/common/MinigameWithStates.h"

namespace Game {

std::wstring HeldItemName(const QVGame::MinigameBase &minigame)
{
    QVGame::CGameContainer *container = minigame.GetContainer();
    // Without a container the answer is the same kNothingHeld value, so callers need only one
    // comparison for an empty hand.
    return container ? container->GetCursorItemName() : QVGame::kNothingHeld;
}

// The two-argument form in minigame_caption.h takes a non-const minigame. Where both are declared,
// a call with just a key picks that one for a non-const minigame and this one for a const one.
void ShowMinigameCaption(const QVGame::MinigameBase &minigame, const std::wstring &key, const std::wstring &picture,
                         int ms)
{
    QVGame::CGameContainer *container = minigame.GetContainer();
    if (QVGame::BlackBarTextBase *bar = container ? container->GetMessageBar() : nullptr)
        bar->ShowTextWithImage(key, picture, ms);
}

void ReturnHeldItem(const QVGame::MinigameBase &minigame)
{
    if (QVGame::CGameContainer *container = minigame.GetContainer())
        container->ClearCursor(true);
}

void RemoveInventoryCell(const QVGame::MinigameBase &minigame, const std::wstring &cell, const std::wstring &object)
{
    QVGame::CGameContainer *container = minigame.GetContainer();
    if (QVGame::CInventoryBase *inventory = container ? container->GetInventory() : nullptr)
        inventory->RemoveItem(cell, object);
}

void FadeMinigameHud(const QVGame::MinigameBase &minigame, bool show, int ms)
{
    if (QVGame::CGameContainer *container = minigame.GetContainer())
        container->ShowHud(show, ms);
}

void SetMinigameCursor(int kind)
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(kind);
}

void SendHudPanelMessage(QVGame::MinigameBase &minigame, int value)
{
    // The message takes a pointer to a string, so an empty one is kept alive here until the call
    // returns.
    const std::wstring none;
    minigame.SendMessage(MinigameWithStates::kPanelLockSender, MinigameWithStates::kPanelLockTarget,
                         MinigameWithStates::kPanelLockMessage, value, &none, nullptr);
}

// A name the manager does not find, or a missing manager, makes this a no-op.
void UnloadMinigameImage(const std::wstring &id)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    if (QVCommon::ISprite *sprite = sprites ? sprites->FindSprite(id) : nullptr)
        sprite->Unload();
}

} // namespace Game
