/*
 * Walks the parent chain to pass on notices and to find the root or the enclosing scene, and looks
 * properties up by name.
 */
#include "framework/game/scene/CEntryBase.h"

#include "framework/game/scene/CScene.h"

namespace QVGame {

int CEntryBase::Notify(CEntryBase *source, int kind)
{
    return m_parent ? m_parent->Notify(source, kind) : 0;
}

CEntryBase *CEntryBase::GetRoot()
{
    CEntryBase *entry = this;
    while (entry->m_parent)
        entry = entry->m_parent;
    return entry;
}

CScene *CEntryBase::GetParentScene() const
{
    // Starts at the parent, so a scene that asks gets its enclosing scene and not itself.
    for (CEntryBase *entry = m_parent; entry; entry = entry->m_parent) {
        if (auto *scene = dynamic_cast<CScene *>(entry))
            return scene;
    }
    return nullptr;
}

const std::wstring &CEntryBase::GetProperty(const std::wstring &name) const
{
    // Static, so the reference returned for an absent name stays valid after the call.
    static const std::wstring empty;
    const auto found = m_properties.find(name);
    return found == m_properties.end() ? empty : found->second;
}

} // namespace QVGame
