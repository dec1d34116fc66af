/*
 * Keeps a stack of items and lets the top one stand for the whole cell. Mouse events, position,
 * updates and drawing go to the last item in the vector, so the others are idle until those above
 * them are gone. Removal runs through Erase, which takes an item out of the inventory's taken list
 * before deleting it. Save writes the stack from bottom to top, and Load asks the inventory to
 * build the items again.
 */
#include "framework/game/play/inventory/CInventoryCell.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryItem.h"

#include <cwchar>
#include <cwctype>

namespace QVGame {

// Gives 3 for 3_piece and -1 for key, _piece or 3a_piece, since the whole part before the first
// underscore must parse as a number.
int CollectableCount(const std::wstring &name)
{
    const size_t underscore = name.find(L'_');
    if (underscore == std::wstring::npos || underscore == 0)
        return -1;
    const std::wstring number = name.substr(0, underscore);
    wchar_t *end = nullptr;
    const long value = std::wcstol(number.c_str(), &end, 10);
    if (!end || *end != L'\0' || value < -2147483647L || value > 2147483647L)
        return -1;
    return static_cast<int>(value);
}

// Turns 00_3_piece into 3_piece. A name passed without its index would lose its own number,
// 3_piece becoming piece.
std::wstring SavedItemName(const std::wstring &nodeName)
{
    const size_t underscore = nodeName.find(L'_');
    if (underscore == std::wstring::npos || underscore == 0)
        return nodeName;
    for (size_t i = 0; i < underscore; ++i)
        if (!std::iswdigit(nodeName[i]))
            return nodeName;
    return nodeName.substr(underscore + 1);
}

CInventoryCell::CInventoryCell(CInventory *owner, const std::wstring &cellName)
    : inventory(owner), name(cellName), maxCount(CollectableCount(cellName))
{
}

// Reaches the inventory through Erase, so the inventory must still be alive when a cell with items
// is destroyed.
CInventoryCell::~CInventoryCell()
{
    Clear();
}

void CInventoryCell::MouseMove(int x, int y)
{
    if (CInventoryItem *top = GetTopItem())
        top->MouseMove(x, y);
}

void CInventoryCell::MouseDown(int x, int y, int button, int clicks)
{
    if (CInventoryItem *top = GetTopItem())
        top->MouseDown(x, y, button, clicks);
}

void CInventoryCell::MouseUp(int x, int y, int button, int clicks)
{
    if (CInventoryItem *top = GetTopItem())
        top->MouseUp(x, y, button, clicks);
}

void CInventoryCell::MouseDrag(int x, int y)
{
    if (CInventoryItem *top = GetTopItem())
        top->MouseDrag(x, y);
}

// An item that becomes the top keeps its old x and y until the next call.
void CInventoryCell::SetPosition(int x, int y)
{
    if (CInventoryItem *top = GetTopItem()) {
        top->x = x;
        top->y = y;
    }
}

void CInventoryCell::DrawFlyingIn(QVCommon::Graphics *g)
{
    if (CInventoryItem *top = GetTopItem())
        top->DrawFlyingIn(g);
}

void CInventoryCell::DrawTooltip(QVCommon::Graphics *g)
{
    if (CInventoryItem *top = GetTopItem())
        top->DrawTooltip(g);
}

void CInventoryCell::Update(int ms)
{
    CInventoryItem *top = GetTopItem();
    if (!top)
        return;
    top->count = static_cast<int>(items.size());
    top->max = maxCount;
    top->Update(ms);
}

void CInventoryCell::Draw(QVCommon::Graphics *g, float alpha)
{
    if (CInventoryItem *top = GetTopItem())
        top->Draw(g, alpha);
}

// Searches from the bottom, so among items of the same name the lowest is found, not the one on
// show.
CInventoryItem *CInventoryCell::FindItem(const std::wstring &itemName) const
{
    for (CInventoryItem *item : items)
        if (item->objName == itemName || item->itemName == itemName)
            return item;
    return nullptr;
}

void CInventoryCell::Erase(size_t index)
{
    CInventoryItem *item = items[index];
    // Must come before the delete, or the taken list could keep a pointer to a freed item.
    inventory->SetTaken(item, false);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    delete item;
}

void CInventoryCell::RemoveItem(const std::wstring &itemName)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->objName == itemName || items[i]->itemName == itemName) {
            Erase(i);
            return;
        }
    }
}

void CInventoryCell::Clear()
{
    while (!items.empty())
        Erase(0);
}

void CInventoryCell::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    node->SetInt(L"Max", maxCount);
    for (size_t i = 0; i < items.size(); ++i) {
        wchar_t prefix[16];
        // The index keeps child names distinct when items share a name: two items named key become
        // 00_key and 01_key.
        std::swprintf(prefix, 16, L"%02d_", static_cast<int>(i));
        items[i]->Save(node->AddContainer(prefix + items[i]->itemName, true));
    }
}

void CInventoryCell::Load(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    // Replaces the number taken from the name. A missing Max gives 0, which DrawCount treats like
    // -1 and shows no count.
    maxCount = node->GetInt(L"Max", 0);
    for (const auto &[childName, child] : node->Children()) {
        CInventoryItem *item = inventory->CreateItem(this, SavedItemName(childName));
        if (!item)
            continue;
        items.push_back(item);
        item->Load(child.get());
    }
    SetLoaded(true);
}

} // namespace QVGame
