/*
 * Owns scene entries of many classes through one list of base pointers. The named creators all go
 * through the New template, which builds the entry with the stored database and hands it to Record
 * by way of Add. The destructor deletes whatever was recorded.
 */
#include "framework/game/scene/CEntryAllocator.h"

#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/tasks/CTaskClue.h"
#include "framework/game/play/tasks/CTaskItemClue.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/scene/CObject.h"

namespace QVGame {

CEntryAllocator::CEntryAllocator(CSceneDatabase *database) : m_database(database)
{
    // The list does not reallocate before it outgrows this; the entries are separate heap objects
    // and stay put either way.
    m_entries.reserve(10000);
}

CEntryAllocator::~CEntryAllocator()
{
    // A parent made before its children is already gone when they are deleted, so an entry's
    // destructor must not reach through its parent pointer.
    for (CEntryBase *&entry : m_entries) {
        delete entry;
        entry = nullptr;
    }
}

void CEntryAllocator::Record(CEntryBase *entry)
{
    // Null is left out, though Add still returns it. Duplicates are not looked for: an entry may
    // be added only once, because each slot is deleted.
    if (entry)
        m_entries.push_back(entry);
}

CObject *CEntryAllocator::NewObject(const std::wstring &path, CEntryBase *parent)
{
    return New<CObject>(path, parent);
}

CVariable *CEntryAllocator::NewVariable(const std::wstring &path, CEntryBase *parent)
{
    return New<CVariable>(path, parent);
}

CEvent *CEntryAllocator::NewEvent(const std::wstring &path, CEntryBase *parent)
{
    return New<CEvent>(path, parent);
}

CTaskClue *CEntryAllocator::NewTaskClue(const std::wstring &path, CEntryBase *parent)
{
    return New<CTaskClue>(path, parent);
}

CTaskQuest *CEntryAllocator::NewTaskQuest(const std::wstring &path, CEntryBase *parent)
{
    return New<CTaskQuest>(path, parent);
}

CTaskItemClue *CEntryAllocator::NewTaskItemClue(const std::wstring &path, CEntryBase *parent)
{
    return New<CTaskItemClue>(path, parent);
}

CTaskItemQuest *CEntryAllocator::NewTaskItemQuest(const std::wstring &path, CEntryBase *parent)
{
    return New<CTaskItemQuest>(path, parent);
}

} // namespace QVGame
