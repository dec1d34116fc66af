/*
 * Makes the game's own objects where the framework asks for them and leaves the remaining custom
 * entry kinds to the demo factory it derives from.
 */
#include "game/CGameStaffCreator.h"

#include "framework/game/play/tasks/quest_panel_entries.h"
#include "game/CBenderPlayerEwk3.h"
#include "game/effects/CEffectHOTake.h"

namespace Game {

QVGame::CEffectBase *CGameStaffCreator::CreateHoTakeEffect()
{
    return new CEffectHOTake;
}

QVGame::CEntryBase *CGameStaffCreator::CreateCustomEntry(const std::wstring &name, QVGame::CEntryBase *parent,
                                                         QVGame::CSceneDatabase *database, int kind, int value,
                                                         const std::wstring &typeName)
{
    // The helper's answer is final for both task kinds: a null from it is returned as it is and
    // does not fall through to the demo factory.
    if (kind == kEntryTask || kind == kEntryTaskItem)
        return QVGame::CreateQuestPanelEntry(name, parent, database, kind, typeName);
    return DemoStaffCreator::CreateCustomEntry(name, parent, database, kind, value, typeName);
}

QVGame::CBenderPlayer *CGameStaffCreator::CreateBenderPlayer()
{
    return new CBenderPlayerEwk3;
}

} // namespace Game
