#pragma once
// The inventory as the scene scripts see it: named cells holding a count of
// items, and the cell whose item the player has on the cursor. Every call is
// recorded in the service trace.
#include <map>
#include <string>
#include <vector>

namespace QVGame {

class CObject;

class CInventory {
public:
    virtual ~CInventory() = default;

    // The object flies into the cell of that name (made when missing).
    virtual void AddItem(const std::wstring &name, CObject *object, int flag);
    virtual void AddItemWithoutPanel(const std::wstring &name, CObject *object);
    // An empty object name removes the whole cell, else one item of it.
    virtual void RemoveItem(const std::wstring &name, const std::wstring &objectName);
    virtual void Clear();
    virtual void TakeToCursor(const std::wstring &cellName, const std::wstring &objectPath, bool animated);
    // True when an item was on the cursor and went back to its cell.
    virtual bool ReleaseCursorItem(bool animated);

    int GetCount(const std::wstring &name) const;
    // The cell whose item is on the cursor; empty when none.
    const std::wstring &GetCursorItem() const { return m_cursorItem; }
    const std::vector<std::wstring> &GetCells() const { return m_order; }

private:
    std::map<std::wstring, int> m_counts;
    std::vector<std::wstring> m_order;
    std::wstring m_cursorItem;
};

} // namespace QVGame
