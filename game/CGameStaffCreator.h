#pragma once
// The game's factory: the task panels of the types "questmain" and
// "quest_mod" with their items, and the found-object effect. Its screens are
// still the demo screens until the game's own exist.
#include "testsupport/flowdemo/DemoStaffCreator.h"

namespace Game {

class CGameStaffCreator : public flowdemo::DemoStaffCreator {
public:
    QVGame::CEffectBase *CreateHoTakeEffect() override;
    // Kinds 8 and 9 give the game's task panels and their items (nothing for
    // other task types); other kinds are the framework's.
    QVGame::CEntryBase *CreateCustomEntry(const std::wstring &name, QVGame::CEntryBase *parent,
                                          QVGame::CSceneDatabase *database, int kind, int value,
                                          const std::wstring &typeName) override;
    QVGame::CBenderPlayer *CreateBenderPlayer() override;
};

} // namespace Game
