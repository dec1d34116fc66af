#include "game/play/inventory/CInventoryCellEwk3.h"

#include "game/play/inventory/CInventoryItemEwk3.h"

#include <initializer_list>

namespace Game {

namespace {

// The orb's pieces while it is being collected, bottom to top.
const std::initializer_list<const wchar_t *> kOrbParts = {L"orb_1",          L"part_orb_1_inv", L"part_orb_2_inv",
                                                          L"part_orb_3_inv", L"part_orb_4_inv", L"part_orb_5_inv"};
const std::initializer_list<const wchar_t *> kAmmunitionParts = {L"shield_inv", L"sword_inv", L"helmet_inv",
                                                                 L"helmet_1_inv"};
// The orb grows whole at eight and nine parts; beyond, and the ammunition
// beyond four parts, the cell shows nothing.
constexpr size_t kOrbWhole = 8;
constexpr size_t kOrbGlowing = 9;
constexpr size_t kOrbLastPieces = 7;
constexpr size_t kAmmunitionLastPieces = 4;

} // namespace

CInventoryCellEwk3::CInventoryCellEwk3(QVGame::CInventory *owner, const std::wstring &cellName)
    : CInventoryCell(owner, cellName), composite(cellName == kTempleOrb || cellName == kHallAmmunition)
{
}

void CInventoryCellEwk3::Update(int ms)
{
    if (!composite) {
        CInventoryCell::Update(ms);
        return;
    }
    for (QVGame::CInventoryItem *item : items)
        item->Update(ms);
}

void CInventoryCellEwk3::SetPosition(int x, int y)
{
    if (!composite) {
        CInventoryCell::SetPosition(x, y);
        return;
    }
    for (QVGame::CInventoryItem *item : items) {
        item->x = x;
        item->y = y;
    }
}

CInventoryItemEwk3 *CInventoryCellEwk3::FindItem(const std::wstring &objectName) const
{
    for (QVGame::CInventoryItem *item : items)
        if (item->objName == objectName)
            return dynamic_cast<CInventoryItemEwk3 *>(item);
    return nullptr;
}

void CInventoryCellEwk3::DrawItemNamed(QVCommon::Graphics *g, float alpha, const std::wstring &objectName)
{
    if (CInventoryItemEwk3 *item = FindItem(objectName))
        item->DrawInCell(g, alpha, true);
}

void CInventoryCellEwk3::Draw(QVCommon::Graphics *g, float alpha)
{
    if (composite)
        DrawComposite(g, alpha);
    else
        CInventoryCell::Draw(g, alpha);
}

void CInventoryCellEwk3::DrawComposite(QVCommon::Graphics *g, float alpha)
{
    const size_t count = items.size();
    if (count == 1) {
        items.front()->Draw(g, alpha);
        return;
    }
    const bool orb = name == kTempleOrb;
    if (orb && count == kOrbWhole) {
        DrawItemNamed(g, alpha, L"orb_2");
    } else if (orb && count == kOrbGlowing) {
        DrawItemNamed(g, alpha, L"orb_3");
    } else if (count <= (orb ? kOrbLastPieces : kAmmunitionLastPieces)) {
        // The frame is opaque: drawn under every part, it would hide the
        // parts below, so the lowest part held brings the one frame.
        bool framed = false;
        for (const wchar_t *part : orb ? kOrbParts : kAmmunitionParts) {
            if (CInventoryItemEwk3 *item = FindItem(part)) {
                item->DrawInCell(g, alpha, !framed);
                framed = true;
            }
        }
    }
}

} // namespace Game
