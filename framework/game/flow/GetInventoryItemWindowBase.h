#pragma once
// The item-received window in the form the scene scripts need: it is told an
// object and a text and is then shown until it is closed.
#include <string>

namespace QVGame {

class CGameContainer;
class CObject;

class GetInventoryItemWindowBase {
public:
    enum State { kHidden = 0, kAppearing = 1, kDisappearing = 2, kShown = 3 };

    explicit GetInventoryItemWindowBase(CGameContainer *container) : m_container(container) {}
    virtual ~GetInventoryItemWindowBase() = default;

    virtual void SetItem(CObject *object, const std::wstring &text);
    virtual void Close() { state = kHidden; }

    CObject *GetObject() const { return m_object; }
    const std::wstring &GetText() const { return m_text; }

    int state = kHidden;
    // Read by the waiting of the item-received operation: set, the window counts as closing.
    bool secondFlag = false;

private:
    CGameContainer *m_container;
    CObject *m_object = nullptr;
    std::wstring m_text;
};

} // namespace QVGame
