#include "game/minigames/minigame_services.h"

#include "engine/core/log.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/media/sound/CSoundController.h"

#include <algorithm>

namespace Game {

std::wstring HeldItemName(const QVGame::MinigameBase &minigame)
{
    QVGame::CGameContainer *container = minigame.GetContainer();
    return container ? container->GetCursorItemName() : std::wstring(L"empty");
}

void ShowMinigameCaption(const QVGame::MinigameBase &minigame, const std::wstring &key)
{
    QVGame::CGameContainer *container = minigame.GetContainer();
    if (QVGame::BlackBarTextBase *bar = container ? container->GetMessageBar() : nullptr)
        bar->ShowTextWithImage(key, std::wstring(), -1);
}

void ReturnHeldItem(const QVGame::MinigameBase &minigame)
{
    if (QVGame::CGameContainer *container = minigame.GetContainer())
        container->ClearCursor(true);
}

void RemoveInventoryCell(const QVGame::MinigameBase &minigame, const std::wstring &cell)
{
    QVGame::CGameContainer *container = minigame.GetContainer();
    if (QVGame::CInventoryBase *inventory = container ? container->GetInventory() : nullptr)
        inventory->RemoveItem(cell, std::wstring());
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
    const std::wstring none;
    minigame.SendMessage(8, 2, 4, value, &none, nullptr);
}

int CentreSoundX()
{
    return QVCommon::g_soundCentreX;
}

QVCommon::CSpriteImage *LoadMinigameImage(const std::wstring &id)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    return sprites ? sprites->GetImageSprite(id, true, true) : nullptr;
}

void UnloadMinigameImage(const std::wstring &id)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    if (QVCommon::ISprite *sprite = sprites ? sprites->FindSprite(id) : nullptr)
        sprite->Unload();
}

namespace {

void SetOrRemoveInt(QVCommon::CDataContainer &node, const wchar_t *key, int value)
{
    if (value != 0)
        node.SetInt(key, value);
    else
        node.RemoveInt(key);
}

} // namespace

void SaveMinigameClock(QVCommon::CDataContainer &node, const MinigameClock &clock)
{
    SetOrRemoveInt(node, L"GameState", clock.state);
    SetOrRemoveInt(node, L"GameTime", clock.time);
    SetOrRemoveInt(node, L"GameTimeFull", clock.timeFull);
}

MinigameClock LoadMinigameClock(const QVCommon::CDataContainer &node, int lastState, const std::wstring &id)
{
    MinigameClock clock;
    clock.state = node.GetInt(L"GameState", 0);
    clock.time = std::max(node.GetInt(L"GameTime", 0), 0);
    clock.timeFull = std::max(node.GetInt(L"GameTimeFull", 0), 0);
    if (clock.state < 0 || clock.state > lastState) {
        logMessage("[Minigame::Load] %ls: the saved game state %d is none of its states; it starts over.", id.c_str(),
                   clock.state);
        clock = MinigameClock();
    }
    return clock;
}

void SaveMinigameFlag(QVCommon::CDataContainer &node, const wchar_t *key, bool set)
{
    SetOrRemoveInt(node, key, set ? 1 : 0);
}

bool LoadMinigameFlag(const QVCommon::CDataContainer &node, const wchar_t *key)
{
    return node.GetInt(key, 0) == 1;
}

} // namespace Game
