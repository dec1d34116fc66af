/*
 * Tracks which scene objects a task's items still wait for and which item name is on the cursor. A
 * found object is offered to the items in list order, and the first one that holds its path
 * strikes it off, so HasObject answers from whatever is left. Task operations here write to the
 * service trace before they touch the task's state.
 */
#include "framework/game/play/CTaskBase.h"

#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/scene/CObject.h"

#include <algorithm>

namespace QVGame {

bool CTaskItemBase::WaitsFor(const std::wstring &objectPath) const
{
    return std::find(m_objects.begin(), m_objects.end(), objectPath) != m_objects.end();
}

bool CTaskItemBase::StrikeOff(const std::wstring &objectPath)
{
    const auto found = std::find(m_objects.begin(), m_objects.end(), objectPath);
    if (found == m_objects.end())
        return false;
    // Erases a single entry, so a path added twice must be struck off twice before WaitsFor turns
    // false.
    m_objects.erase(found);
    return true;
}

void CTaskItemClue::AddLinkedObject(const std::wstring &objectPath, const std::wstring &linkedPath)
{
    GetServiceTrace().Record(L"TaskItem", L"AddLinkedObject", {GetName(), objectPath, linkedPath});
}

CTaskBase::CTaskBase(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database)
    : CNamedEntryBase(path, scene, database)
{
}

void CTaskBase::Activate()
{
    GetServiceTrace().Record(L"Task", L"Activate", {GetPathText()});
    // Set before the notice goes out, so a receiver that asks IsActive gets true.
    m_active = true;
    Notify(this, kNoticeTaskActivated);
}

bool CTaskBase::OnObjectFound(CObject *object)
{
    // The trace comes before the null check, so a null object is recorded here with an empty path.
    GetServiceTrace().Record(L"Task", L"OnObjectFound", {GetPathText(), object ? object->GetPathText() : L""});
    if (!object)
        return false;
    for (CTaskItemBase *item : m_items) {
        // The search ends at the first match: when two items wait for the same object, one find
        // serves the earlier item and the later one keeps waiting.
        if (item->StrikeOff(object->GetPathText()))
            return true;
    }
    return false;
}

bool CTaskBase::HasObject(CObject *object) const
{
    return object && std::any_of(m_items.begin(), m_items.end(), [object](const CTaskItemBase *item) {
               return item->WaitsFor(object->GetPathText());
           });
}

bool CTaskBase::CollectHintTargets(CObject *object, std::vector<CObject *> &targets)
{
    (void)object;
    (void)targets;
    return false;
}

void CTaskBase::RemoveItem(const std::wstring &name)
{
    GetServiceTrace().Record(L"Task", L"RemoveItem", {GetPathText(), name});
}

void CTaskBase::TakeItemToCursor(const std::wstring &name, bool animated)
{
    GetServiceTrace().Record(L"Task", L"TakeItemToCursor", {GetPathText(), name, TraceArg(animated)});
}

void CTaskBase::ReleaseCursorItem(bool animated)
{
    GetServiceTrace().Record(L"Task", L"ReleaseCursorItem", {GetPathText(), TraceArg(animated)});
    m_cursorItem.clear();
}

void CTaskQuest::RemoveItem(const std::wstring &name)
{
    CTaskBase::RemoveItem(name);
    // Drops every item of that name, and an unknown name changes nothing. The list holds plain
    // pointers, so the items themselves are not deleted here.
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&](const CTaskItemBase *item) { return item->GetName() == name; }),
                  m_items.end());
}

void CTaskQuest::TakeItemToCursor(const std::wstring &name, bool animated)
{
    CTaskBase::TakeItemToCursor(name, animated);
    // The base call only records the request; the name is kept here, replacing any earlier one,
    // until ReleaseCursorItem clears it.
    m_cursorItem = name;
}

} // namespace QVGame
