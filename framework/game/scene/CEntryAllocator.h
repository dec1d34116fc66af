#pragma once
// Creates and owns every entry of the scenes a scene database has loaded;
// the entries live until the database goes and are deleted in creation order.
#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CEntryBase;
class CEvent;
class CObject;
class CSceneDatabase;
class CTaskClue;
class CTaskItemClue;
class CTaskItemQuest;
class CTaskQuest;
class CVariable;

class CEntryAllocator {
public:
    explicit CEntryAllocator(CSceneDatabase *database);
    ~CEntryAllocator();
    CEntryAllocator(const CEntryAllocator &) = delete;
    CEntryAllocator &operator=(const CEntryAllocator &) = delete;

    CObject *NewObject(const std::wstring &path, CEntryBase *parent);
    CVariable *NewVariable(const std::wstring &path, CEntryBase *parent);
    CEvent *NewEvent(const std::wstring &path, CEntryBase *parent);
    CTaskClue *NewTaskClue(const std::wstring &path, CEntryBase *parent);
    CTaskQuest *NewTaskQuest(const std::wstring &path, CEntryBase *parent);
    CTaskItemClue *NewTaskItemClue(const std::wstring &path, CEntryBase *parent);
    CTaskItemQuest *NewTaskItemQuest(const std::wstring &path, CEntryBase *parent);
    // Takes over an entry made elsewhere; returns it.
    template <typename Entry> Entry *Add(Entry *entry)
    {
        Record(entry);
        return entry;
    }
    // Makes an entry of any class with the (path, parent, database) constructor.
    template <typename Entry> Entry *New(const std::wstring &path, CEntryBase *parent)
    {
        return Add(new Entry(path, parent, m_database));
    }

    CSceneDatabase *GetDatabase() const { return m_database; }
    size_t GetCount() const { return m_entries.size(); }

private:
    void Record(CEntryBase *entry);

    CSceneDatabase *m_database;
    std::vector<CEntryBase *> m_entries;
};

} // namespace QVGame
