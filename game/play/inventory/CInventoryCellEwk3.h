#pragma once
// A cell of the game's inventory. Two cells are composites: the temple orb
// and the hall ammunition show every part collected so far, stacked in one
// frame (the pictures share the cell's place), chosen by the number of
// parts; every other cell shows its top item with the count.
#include "framework/game/play/inventory/CInventoryCell.h"

#include <string>

namespace Game {

class CInventoryItemEwk3;

class CInventoryCellEwk3 : public QVGame::CInventoryCell {
public:
    static inline const wchar_t *const kTempleOrb = L"S_22_TEMPLE_ORB";
    static inline const wchar_t *const kHallAmmunition = L"CE_1_HALL_AMMUNITION";

    CInventoryCellEwk3(QVGame::CInventory *inventory, const std::wstring &name);

    // A composite cell updates every part; others as the framework's.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g, float alpha) override;
    // A composite cell places every part there; others only the top item.
    void SetPosition(int x, int y) override;

    // The first item made from an object of exactly that name; null.
    CInventoryItemEwk3 *FindItem(const std::wstring &objectName) const;
    // That part in its frame, when the cell holds it.
    void DrawItemNamed(QVCommon::Graphics *g, float alpha, const std::wstring &objectName);

    bool composite = false;

private:
    void DrawComposite(QVCommon::Graphics *g, float alpha);
};

} // namespace Game
