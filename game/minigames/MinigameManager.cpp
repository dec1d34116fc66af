/*
 * Maps a minigame's id to the class that plays it and passes the tutorial's help message on to the
 * running minigame. One table serves the three id methods, so a row added there is at once known
 * to IsBuilt, listed by BuiltIds and made by CreateMinigame. SendMessage works on ActiveMinigame
 * and relies on each maker returning a MinigameBaseEwk3.
 */
#include "game/minigames/MinigameManager.h"

#include "engine/core/log.h"
#include "game/minigames/ce1_lock/MinigameCE1Lock.h"
#include "game/minigames/ce6_safe/MinigameCE6Safe.h"
#include "game/minigames/ce7_story/MinigameCE7Story.h"
#include "game/minigames/ce5_fight/MinigameCE5Fight.h"
#include "game/minigames/ce8_final/MinigameCE8Final.h"
#include "game/minigames/mg11_plates/Minigame11Plates.h"
#include "game/minigames/mg14_eyes/Minigame14Eyes.h"
#include "game/minigames/mg14_niches/Minigame14Numb.h"
#include "game/minigames/mg14_plates/Minigame14Plates.h"
#include "game/minigames/mg14_rune_gate/Minigame14X.h"
#include "game/minigames/mg16_snake/Minigame16Snake.h"
#include "game/minigames/mg17_bottles/Minigame17Bottles.h"
#include "game/minigames/mg18_skulls/Minigame18Skulls.h"
#include "game/minigames/mg1_plates/Minigame1Plates.h"
#include "game/minigames/mg22_fresco/Minigame22Fresco.h"
#include "game/minigames/mg24_books/Minigame24Books.h"
#include "game/minigames/mg26_skulls/Minigame26Skulls.h"
#include "game/minigames/mg26_sphere/Minigame26Sphere.h"
#include "game/minigames/mg23_arrows/Minigame23Arrows.h"
#include "game/minigames/mg2_hex/Minigame2Hex.h"
#include "game/minigames/mg4_runes/Minigame4Runes.h"
#include "game/minigames/mg5_clock/Minigame5Clock.h"
#include "game/minigames/mg5_map/Minigame5Map.h"
#include "game/minigames/mg5_swords/Minigame5Swords.h"
#include "game/minigames/mg6_turns/Minigame6Turns.h"
#include "game/minigames/mg8_boat/Minigame8Boat.h"
#include "game/minigames/story/Minigame15Story.h"
#include "game/minigames/story/Minigame16Story.h"
#include "game/minigames/story/Minigame19Story.h"

namespace Game {

namespace {

using MakeMinigame = MinigameBaseEwk3 *(*)(MinigameManager *manager, const std::wstring &id);

// A factory row's maker: the game's minigames take no data file.
template <class Minigame> MinigameBaseEwk3 *Make(MinigameManager *manager, const std::wstring &id)
{
    // Returned as MinigameBaseEwk3, so a class that does not derive from it fails to compile as a
    // row. The caller receives a plain pointer to a new object.
    return new Minigame(manager, std::wstring(), id);
}

// The factory's rows in the order they are compared, each with the maker
// of its minigame's class.
struct FactoryRow {
    const wchar_t *id;
    MakeMinigame make;
};

// The ids are distinct, so the row order does not change which class is made; it shows only in the
// list from BuiltIds. The template gives every row the same function signature, which lets
// constructors of different classes sit in one array.
const FactoryRow kFactory[] = {
    {L"MG_1_PLATES", &Make<Minigame1Plates>}, {L"MG_2_HEX", &Make<Minigame2Hex>}, {L"MG_4_RUNES", &Make<Minigame4Runes>},
    {L"MG_5_SWORDS", &Make<Minigame5Swords>},
    {L"MG_5_CLOCK", &Make<Minigame5Clock>},
    {L"MG_5_MAP", &Make<Minigame5Map>},
    {L"MG_6_TURNS", &Make<Minigame6Turns>}, {L"MG_8_BOAT", &Make<Minigame8Boat>}, {L"MG_11_PLATES", &Make<Minigame11Plates>},
    {L"MG_14_PLATES", &Make<Minigame14Plates>},  {L"MG_14_NUMBS", &Make<Minigame14Numb>},   {L"MG_14_EYES", &Make<Minigame14Eyes>},
    {L"MG_14_X", &Make<Minigame14X>}, {L"MG_15_STORY", &Make<Minigame15Story>},   {L"MG_16_SNAKE", &Make<Minigame16Snake>},
    {L"MG_16_STORY", &Make<Minigame16Story>},   {L"MG_17_BOTTLES", &Make<Minigame17Bottles>}, {L"MG_18_SKULLS", &Make<Minigame18Skulls>},
    {L"MG_19_STORY", &Make<Minigame19Story>},   {L"MG_22_FRESCO", &Make<Minigame22Fresco>},  {L"MG_23_ARROWS", &Make<Minigame23Arrows>},
    {L"MG_24_BOOKS", &Make<Minigame24Books>},   {L"MG_26_SKULLS", &Make<Minigame26Skulls>},  {L"MG_26_SPHERE", &Make<Minigame26Sphere>},
    {L"MG_CE_1_LOCK", &Make<MinigameCE1Lock>},  {L"MG_CE_5_FIGHT", &Make<MinigameCE5Fight>}, {L"MG_CE_6_SAFE", &Make<MinigameCE6Safe>},
    {L"MG_CE_7_STORY", &Make<MinigameCE7Story>}, {L"MG_CE_8_FINAL", &Make<MinigameCE8Final>},
};

} // namespace

bool MinigameManager::IsBuilt(const std::wstring &id)
{
    for (const FactoryRow &row : kFactory) {
        // Compares the characters, not the pointers, and the whole id: "MG_14" matches neither
        // "MG_14_X" nor "MG_14_EYES".
        if (id == row.id)
            return true;
    }
    return false;
}

std::vector<std::wstring> MinigameManager::BuiltIds()
{
    std::vector<std::wstring> ids;
    for (const FactoryRow &row : kFactory)
        ids.emplace_back(row.id);
    return ids;
}

QVGame::MinigameBase *MinigameManager::CreateMinigame(const std::wstring &id)
{
    for (const FactoryRow &row : kFactory) {
        // The id is passed on to the new minigame as well, so the object carries the same name it
        // was looked up by.
        if (id == row.id)
            return row.make(this, id);
    }
    return nullptr;
}

void MinigameManager::SendMessage(int sender, int, int subtype, int value, const std::wstring *,
                                  QVCommon::ISendMessageResult *)
{
    // The message is dropped while no minigame is active; it is not kept for the next one.
    if (sender != kTutorialSender || subtype != kHelpHighlightMessage || !ActiveMinigame)
        return;
    // Every minigame this manager makes is one of the game's.
    auto *minigame = static_cast<MinigameBaseEwk3 *>(ActiveMinigame);
    // Index 0 is the help tab. The flag set below then makes RevealSideButtons return early, so
    // pointer moves do not send the tab out. A value of 0 just clears the flag: the tab stays in
    // until a later RevealSideButtons call finds the pointer on no tab.
    if (value != 0)
        minigame->SetSideButtonState(0, 1, kHelpSlideMs);
    minigame->HelpHighlight = value != 0;
}

} // namespace Game
