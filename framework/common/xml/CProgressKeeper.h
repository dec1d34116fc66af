#pragma once
// Implemented by every object that keeps game progress: it restores its state
// from a save-tree node and writes it back. The node handed in is the
// parent's; a keeper looks up (Load) or makes afresh (Save) its own child.
namespace QVCommon {

class CDataContainer;

class CProgressKeeper {
public:
    // Keepers that own other keepers may consult them instead.
    virtual bool IsChanged() { return m_changed; }
    virtual void Load(CDataContainer *node) = 0;
    virtual void Save(CDataContainer *node) = 0;

    // Set by keepers whose Load has run, for owners that ask whether the
    // state came from a save.
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    bool IsLoaded() const { return m_loaded; }

protected:
    ~CProgressKeeper() = default;
    bool m_changed = false;
    bool m_loaded = false;
};

} // namespace QVCommon
