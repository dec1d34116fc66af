/*
 * Holds the found flag and countdown of one scene object and carries both through a save.
 * MarkFound starts the timer and CountDown runs it to 0. Save and Load go through the two free
 * functions at the end, which leave out zeros when writing and bound what they read.
 */
#include "framework/game/play/tasks/CTaskObjectRecord.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>

namespace QVGame {

CTaskObjectRecord::CTaskObjectRecord(const std::wstring &objectPath, CSceneDatabase *database)
    : object(std::make_unique<CLogicPointer>(objectPath, kLookupObject, database))
{
}

CObject *CTaskObjectRecord::Resolve()
{
    return dynamic_cast<CObject *>(object->Get());
}

CObjectState *CTaskObjectRecord::GetCurrentState()
{
    CObject *resolved = Resolve();
    return resolved ? resolved->GetCurrentState() : nullptr;
}

void CTaskObjectRecord::MarkFound(int ms)
{
    found = true;
    // Both values start equal, so duration - remaining is the time elapsed. With ms at 0 the
    // object counts as arrived at once.
    remaining = duration = ms;
    m_changed = true;
}

void CTaskObjectRecord::CountDown(int ms)
{
    if (found && remaining > 0)
        remaining = std::max(0, remaining - ms);
}

void CTaskObjectRecord::Save(QVCommon::CDataContainer *node)
{
    if (!node || !m_changed || !Resolve())
        return;
    QVCommon::CDataContainer *own = node->AddContainer(object->GetPath().GetName(), true);
    if (found)
        own->SetInt(L"Completed", 1);
    SaveTimedState(own, 0, remaining, duration);
}

void CTaskObjectRecord::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *own = node ? node->GetContainer(object->GetPath().GetName()) : nullptr;
    if (!own)
        return;
    found = own->GetInt(L"Completed", 0) == 1;
    int unused = 0;
    // A record has no state of its own, hence the maximum of 0 and the discarded result.
    LoadTimedState(own, 0, unused, remaining, duration);
    // Without this the next Save would skip the record, as it writes only changed ones.
    m_changed = true;
}

void SaveTimedState(QVCommon::CDataContainer *own, int state, int remaining, int duration)
{
    if (state != 0)
        own->SetInt(L"State", state);
    if (remaining != 0)
        own->SetInt(L"Time", remaining);
    if (duration != 0)
        own->SetInt(L"TimeFull", duration);
}

void LoadTimedState(const QVCommon::CDataContainer *own, int maxState, int &state, int &remaining, int &duration)
{
    state = std::clamp(own->GetInt(L"State", 0), 0, maxState);
    duration = std::max(0, own->GetInt(L"TimeFull", 0));
    // The duration must be read first because it is the upper limit here: a saved Time of 900 with
    // a TimeFull of 400 becomes 400, and without TimeFull it becomes 0.
    remaining = std::clamp(own->GetInt(L"Time", 0), 0, duration);
}

bool IsStateShown(CObjectState *state)
{
    return state && (!state->GetImageName().empty() || state->GetLabel());
}

} // namespace QVGame
