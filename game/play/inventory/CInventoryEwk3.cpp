/*
 * Makes the inventory build its items and cells from the game's own classes: each call returns a
 * new object and keeps no pointer to it.
 */
#include "game/play/inventory/CInventoryEwk3.h"

#include "game/play/inventory/CInventoryCellEwk3.h"
#include "game/play/inventory/CInventoryItemEwk3.h"

namespace Game {

QVGame::CInventoryItem *CInventoryEwk3::CreateItem(QVGame::CInventoryCell *cell, const std::wstring &itemName)
{
    return new CInventoryItemEwk3(cell, itemName);
}

QVGame::CInventoryCell *CInventoryEwk3::CreateCell(const std::wstring &name)
{
    return new CInventoryCellEwk3(this, name);
}

} // namespace Game
