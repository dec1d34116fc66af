/*
 * Runs a task from activation to completion over a list of items it points to but does not own.
 * Update passes time to the items, then asks whether they are all done, and SetState decides if
 * that may complete the task and sends the notice. Save and Load nest the items' data in a
 * container named after the task. Questions about scrolling, item rectangles and the cursor get
 * neutral answers here, which derived tasks override.
 */
#include "framework/game/play/tasks/CTaskBase.h"

#include "engine/core/log.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/tasks/CTaskItemBase.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>

namespace QVGame {

CTaskBase::CTaskBase(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database)
    : CNamedEntryBase(path, scene, database)
{
}

CTaskBase::~CTaskBase() = default;

void CTaskBase::SetState(int requested)
{
    if (state == kInactive && requested == kActive) {
        stateTime = 0;
        // The new state is in place before Notify runs, so a handler that reads the task already
        // sees it as active; completion below keeps the same order.
        state = kActive;
        Notify(this, kNoticeTaskActivated);
        m_changed = true;
    } else if (state == kActive && requested == kCompleted) {
        state = kCompleted;
        stateTime = 0;
        Notify(this, kNoticeTaskCompleted);
    }
}

bool CTaskBase::AreAllItemsCompleted()
{
    return std::all_of(items.begin(), items.end(), [](CTaskItemBase *item) { return item->IsCompleted(); });
}

void CTaskBase::LoadFromXml(const QVCommon::XmlNode *element)
{
    if (!element)
        return;
    if (HasAttribute(element, L"SndDrop"))
        sndDrop = ReadTextAttribute(element, L"SndDrop");
    if (HasAttribute(element, L"SndFound"))
        sndFound = ReadTextAttribute(element, L"SndFound");
}

void CTaskBase::AddItem(CTaskItemBase *item)
{
    if (item)
        items.push_back(item);
}

CTaskItemBase *CTaskBase::FindItem(const std::wstring &name)
{
    return FindEntryByName(items, name);
}

bool CTaskBase::GetItemRect(const std::wstring &, int &, int &, int &, int &)
{
    return false;
}

bool CTaskBase::GetScrollState(bool &, bool &)
{
    return false;
}

std::wstring CTaskBase::GetItemNameForObject(const std::wstring &)
{
    return std::wstring();
}

int CTaskBase::GetItemState(const std::wstring &)
{
    return 0;
}

bool CTaskBase::OnObjectFound(CObject *object)
{
    // The search stops at the first item that takes the object, so an object listed under two
    // items counts for the earlier one only.
    return std::any_of(items.begin(), items.end(), [object](CTaskItemBase *item) { return item->OnObjectFound(object); });
}

bool CTaskBase::HasObject(CObject *object)
{
    return std::any_of(items.begin(), items.end(), [object](CTaskItemBase *item) { return item->HasObject(object); });
}

bool CTaskBase::CollectHintTargets(CObject *, std::vector<CObject *> &)
{
    return false;
}

bool CTaskBase::ReleaseCursorItem(bool)
{
    return false;
}

std::wstring CTaskBase::GetCursorItemName()
{
    return kEmptyName;
}

void CTaskBase::CompleteAll()
{
    for (CTaskItemBase *item : items)
        item->Complete();
    // Ignored unless the task is active, although the items have been told to complete either way.
    SetState(kCompleted);
}

void CTaskBase::Update(int ms)
{
    for (CTaskItemBase *item : items)
        item->Update(ms);
    // A task without items passes this test, so it completes on its first update after activation.
    if (AreAllItemsCompleted())
        SetState(kCompleted);
}

void CTaskBase::Draw(QVCommon::Graphics *g)
{
    for (CTaskItemBase *item : items)
        item->Draw(g);
}

void CTaskBase::Save(QVCommon::CDataContainer *node)
{
    if (!node || !m_changed)
        return;
    QVCommon::CDataContainer *own = node->GetContainer(GetName());
    if (!own)
        own = node->AddContainer(GetName());
    if (state != kInactive)
        own->SetInt(L"State", state);
    if (stateTime != 0)
        own->SetInt(L"Time", stateTime);
    // A completed task needs no item data, and Load skips the items for that state as well.
    if (state == kCompleted)
        return;
    for (CTaskItemBase *item : items)
        item->Save(own);
}

void CTaskBase::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    const int saved = own->GetInt(L"State", kInactive);
    // Keeps a damaged value within the enum: a saved 5 becomes 2, completed, and is logged. A
    // missing entry reads as inactive, which is why Save can leave that state out.
    state = std::clamp(saved, static_cast<int>(kInactive), static_cast<int>(kCompleted));
    if (state != saved)
        logMessage("[TaskBase::Load] !!! Task %ls: state %d read as %d.", GetPathText().c_str(), saved, state);
    stateTime = own->GetInt(L"Time", 0);
    if (state != kCompleted) {
        for (CTaskItemBase *item : items)
            item->Load(own);
    }
    // Marks the restored progress as worth saving, since Save writes nothing while this is false.
    m_changed = true;
    SetLoaded(true);
}

int CTaskBase::GetHudMode() const
{
    if (itemKind == kClueItems)
        return 2;
    if (itemKind == kQuestItems)
        return 3;
    return hudMode;
}

CTaskBase *FindOwningTask(CEntryBase *entry)
{
    for (; entry; entry = entry->GetParent()) {
        if (auto *task = dynamic_cast<CTaskBase *>(entry))
            return task;
    }
    return nullptr;
}

} // namespace QVGame
