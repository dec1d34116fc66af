#pragma once
// The task panels of the types "questmain" and "quest_mod" and their items,
// as the game's factory makes them for the scene loader: entry kind 8 a
// panel, kind 9 an item; null for any other kind or type.
#include <string>

namespace QVGame {

class CEntryBase;
class CSceneDatabase;

CEntryBase *CreateQuestPanelEntry(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database, int kind,
                                  const std::wstring &typeName);

} // namespace QVGame
