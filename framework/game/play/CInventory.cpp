/*
 * Keeps the item count of each named cell, the order in which the cells first appeared, and the
 * name of the cell on the cursor. The map and the order list must hold the same names, so they are
 * changed together. Taking an item to the cursor leaves its count alone, which is why releasing it
 * only clears the name.
 */
#include "framework/game/play/CInventory.h"

#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/scene/CObject.h"

#include <algorithm>

namespace QVGame {

namespace {

std::wstring PathOf(const CObject *object)
{
    return object ? object->GetPathText() : std::wstring();
}

} // namespace

void CInventory::AddItem(const std::wstring &name, CObject *object, int flag)
{
    GetServiceTrace().Record(L"Inventory", L"AddItem", {name, PathOf(object), TraceArg(flag)});
    // A new name starts at 0 in the map, so only the first item of a cell adds it to the order; a
    // second raises the count to 2 and nothing else.
    if (m_counts[name]++ == 0)
        m_order.push_back(name);
}

void CInventory::AddItemWithoutPanel(const std::wstring &name, CObject *object)
{
    GetServiceTrace().Record(L"Inventory", L"AddItemWithoutPanel", {name, PathOf(object)});
    if (m_counts[name]++ == 0)
        m_order.push_back(name);
}

void CInventory::RemoveItem(const std::wstring &name, const std::wstring &objectName)
{
    GetServiceTrace().Record(L"Inventory", L"RemoveItem", {name, objectName});
    const auto found = m_counts.find(name);
    if (found == m_counts.end())
        return;
    // With an object name, a count of 2 drops to 1 and the cell stays; the next removal reaches 0
    // and erases it. An empty name skips the decrement and erases at once.
    if (objectName.empty() || --found->second <= 0) {
        m_counts.erase(found);
        m_order.erase(std::remove(m_order.begin(), m_order.end(), name), m_order.end());
        // The cursor must not go on naming a cell that is gone.
        if (m_cursorItem == name)
            m_cursorItem.clear();
    }
}

void CInventory::Clear()
{
    GetServiceTrace().Record(L"Inventory", L"Clear", {});
    m_counts.clear();
    m_order.clear();
    m_cursorItem.clear();
}

void CInventory::TakeToCursor(const std::wstring &cellName, const std::wstring &objectPath, bool animated)
{
    GetServiceTrace().Record(L"Inventory", L"TakeToCursor", {cellName, objectPath, TraceArg(animated)});
    // An unknown cell leaves the cursor item as it was.
    if (m_counts.count(cellName))
        m_cursorItem = cellName;
}

bool CInventory::ReleaseCursorItem(bool animated)
{
    GetServiceTrace().Record(L"Inventory", L"ReleaseCursorItem", {TraceArg(animated)});
    const bool held = !m_cursorItem.empty();
    m_cursorItem.clear();
    return held;
}

int CInventory::GetCount(const std::wstring &name) const
{
    const auto found = m_counts.find(name);
    return found == m_counts.end() ? 0 : found->second;
}

} // namespace QVGame
