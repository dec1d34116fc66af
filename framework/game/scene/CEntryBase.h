#pragma once
// The base of everything a scene file declares. Entries hang in a tree by
// parent pointers (a top scene has none) and all point back to the scene
// database that loaded them; change notices travel up the parent chain.
#include "framework/game/scene/CEntryPath.h"

#include <map>
#include <string>
#include <vector>

namespace QVGame {

class CScene;
class CSceneDatabase;

class CEntryBase {
public:
    CEntryBase(CEntryBase *parent, CSceneDatabase *database) : m_parent(parent), m_database(database) {}
    virtual ~CEntryBase() = default;
    CEntryBase(const CEntryBase &) = delete;
    CEntryBase &operator=(const CEntryBase &) = delete;

    // Hands the notice to the parent; 0 at the top of the chain.
    virtual int Notify(CEntryBase *source, int kind);

    CEntryBase *GetParent() const { return m_parent; }
    CSceneDatabase *GetDatabase() const { return m_database; }
    // The entry at the top of the parent chain (this one when it has no parent).
    CEntryBase *GetRoot();
    // The nearest scene up the parent chain other than this entry; null for a top scene.
    CScene *GetParentScene() const;

    bool HasProperty(const std::wstring &name) const { return m_properties.count(name) != 0; }
    // Empty when absent.
    const std::wstring &GetProperty(const std::wstring &name) const;
    void SetProperty(const std::wstring &name, const std::wstring &value) { m_properties[name] = value; }

protected:
    CEntryBase *m_parent;
    CSceneDatabase *m_database;
    std::map<std::wstring, std::wstring> m_properties;
};

class CNamedEntryBase : public CEntryBase {
public:
    CNamedEntryBase(const std::wstring &fullName, CEntryBase *parent, CSceneDatabase *database)
        : CEntryBase(parent, database), m_path(fullName)
    {
    }

    // The entry's own name: the last part of its path.
    const std::wstring &GetName() const { return m_path.GetName(); }
    const CEntryPath &GetPath() const { return m_path; }
    const std::wstring &GetPathText() const { return m_path.text; }

private:
    const CEntryPath m_path;
};

// The first entry of the list with that own name; null when none has it.
template <typename Entry> Entry *FindEntryByName(const std::vector<Entry *> &entries, const std::wstring &name)
{
    for (Entry *entry : entries) {
        if (entry->GetName() == name)
            return entry;
    }
    return nullptr;
}

// The entry itself when it has the name, else the first match in its
// children's trees, depth first (children(entry) gives an entry's children).
template <typename Entry, typename Children>
Entry *FindEntryInTree(Entry *entry, const std::wstring &name, Children children)
{
    if (entry->GetName() == name)
        return entry;
    for (Entry *child : children(entry)) {
        if (Entry *found = FindEntryInTree(child, name, children))
            return found;
    }
    return nullptr;
}

// Property names the framework reads from entries. The value "empty" in a
// sound property means that no sound is played.
inline const std::wstring kPropertyDefaultClickSound = L"DefaultClickSound";
inline const std::wstring kPropertyDefaultPickupSound = L"DefaultPickupSound";
inline const std::wstring kPropertyDefaultCancelSound = L"DefaultCancelSound";
inline const std::wstring kPropertyDefaultDropSound = L"DefaultDropSound";
inline const std::wstring kPropertyTaskItemSound = L"TaskItemSound";
inline const std::wstring kPropertyTaskItemCompletion = L"TaskItemCompletion";
inline const std::wstring kPropertyCursorIconSize = L"CursorIconSize";
inline const std::wstring kNoSoundValue = L"empty";

// Notice kinds sent up the entry tree.
enum NoticeKind {
    kNoticeVariableChanged = 0,
    kNoticeTaskActivated = 1,
    kNoticeTaskCompleted = 2,
    kNoticeObjectStateChanged = 5,
};

// The kinds an entry is looked up by in the scene database.
enum EntryLookupKind {
    kLookupScene = 0,
    kLookupObject = 1,
    kLookupAction = 2,
    kLookupVariable = 3,
    kLookupTrajectory = 4,
    kLookupTask = 5,
};

} // namespace QVGame
