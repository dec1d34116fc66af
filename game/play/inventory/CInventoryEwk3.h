#pragma once
// The game's inventory: the framework's panel whose cells and items are the
// game's, with their frames, plus badges, dimming, name strips and the two
// composite cells.
#include "framework/game/play/inventory/CInventory.h"

namespace Game {

class CInventoryEwk3 : public QVGame::CInventory {
public:
    explicit CInventoryEwk3(QVGame::CGameContainer *container) : CInventory(container) {}
    ~CInventoryEwk3() override = default;

    QVGame::CInventoryItem *CreateItem(QVGame::CInventoryCell *cell, const std::wstring &itemName) override;
    QVGame::CInventoryCell *CreateCell(const std::wstring &name) override;
};

} // namespace Game
