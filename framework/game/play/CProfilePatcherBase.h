#pragma once
// Named texts that travel with a game's save tree under "ProfilePatcher". The
// framework only keeps them; a game's patcher reads and changes them. The
// game container restores the keeper from an existing save and then marks it
// changed, so from then on every save writes it.
#include "framework/common/xml/CProgressKeeper.h"

#include <map>
#include <string>

namespace QVGame {

class CGameContainer;

class CProfilePatcherBase : public QVCommon::CProgressKeeper {
public:
    explicit CProfilePatcherBase(CGameContainer *container) : m_container(container) {}
    virtual ~CProfilePatcherBase() = default;

    // Empties the values and takes the node's "ProfilePatcher" strings, if any.
    void Load(QVCommon::CDataContainer *node) override;
    // Only once changed: "ProfilePatcher" is made afresh with every value.
    void Save(QVCommon::CDataContainer *node) override;
    virtual void MarkChanged() { m_changed = true; }

protected:
    std::map<std::wstring, std::wstring> m_values;
    CGameContainer *m_container; // not owned
};

} // namespace QVGame
