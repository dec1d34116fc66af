/*
 * Chooses a class from two keys, the entry kind and the type name, and creates it with the same
 * three arguments in each case. The kind decides between panel and item, the type name between the
 * two families; names must match exactly, case included.
 */
#include "framework/game/play/tasks/quest_panel_entries.h"

#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/play/tasks/CTaskItemQuestMainObject.h"
#include "framework/game/play/tasks/CTaskItemQuestMod.h"
#include "framework/game/play/tasks/CTaskQuestMainObject.h"
#include "framework/game/play/tasks/CTaskQuestMod.h"

namespace QVGame {

// The object comes from a plain new and is not kept here, so it is the caller's to place or
// delete.
CEntryBase *CreateQuestPanelEntry(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database, int kind,
                                  const std::wstring &typeName)
{
    const bool mainObject = typeName == L"questmain";
    const bool questMod = typeName == L"quest_mod";
    if (kind == CGameStaffCreatorBase::kEntryTask) {
        if (mainObject)
            return new CTaskQuestMainObject(name, parent, database);
        if (questMod)
            return new CTaskQuestMod(name, parent, database);
    } else if (kind == CGameStaffCreatorBase::kEntryTaskItem) {
        if (mainObject)
            return new CTaskItemQuestMainObject(name, parent, database);
        if (questMod)
            return new CTaskItemQuestMod(name, parent, database);
    }
    return nullptr;
}

} // namespace QVGame
