#pragma once
// One object of a hidden-object name, with the objects that stand in for it
// when the hints look for a way to reach it (a drawer that hides it, say).
#include "framework/game/play/tasks/CTaskObjectRecord.h"

#include <memory>
#include <vector>

namespace QVGame {

class CTaskItemClueObject : public CTaskObjectRecord {
public:
    using CTaskObjectRecord::CTaskObjectRecord;

    void AddLinkedObject(const std::wstring &linkedPath, CSceneDatabase *database);
    // Whether the object is one of the linked ones and can be clicked now
    // (its current state enabled and visible).
    bool IsReachableLink(CObject *candidate);

    std::vector<std::unique_ptr<CLogicPointer>> linkedObjects;
};

} // namespace QVGame
