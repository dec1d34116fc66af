/*
 * Holds the linked objects as pointers built from their paths and compares a candidate with what
 * they resolve to.
 */
#include "framework/game/play/tasks/CTaskItemClueObject.h"

#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

void CTaskItemClueObject::AddLinkedObject(const std::wstring &linkedPath, CSceneDatabase *database)
{
    linkedObjects.push_back(std::make_unique<CLogicPointer>(linkedPath, kLookupObject, database));
}

bool CTaskItemClueObject::IsReachableLink(CObject *candidate)
{
    // Null is refused before the search, since a link that yields null would match it and the
    // candidate is dereferenced next.
    if (!candidate)
        return false;
    for (const auto &linked : linkedObjects) {
        if (linked->Get() != candidate)
            continue;
        const CObjectState *state = candidate->GetCurrentState();
        if (state && state->IsEnabled() && state->IsVisible())
            return true;
    }
    return false;
}

} // namespace QVGame
