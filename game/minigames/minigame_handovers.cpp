/*
 * Holds one constant table that ties each minigame to its scene, its start items and its scene
 * actions, and replays a row's effects on request. A caller looks a row up by id with
 * FindMinigameHandOver and passes it to PlayHandOver, which runs the actions through the caller's
 * function and then empties the cells that StartCells lists. The table is built once and not
 * changed afterwards, so references and pointers to its rows stay good for the rest of the run.
 */
#include "game/minigames/minigame_handovers.h"

#include "engine/core/log.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"

#include <algorithm>

namespace Game {

// The rows hold bare pointers to string literals, which live as long as the program; a pointer
// into a temporary string would dangle. Only onlyInMainScene may be null, since the other texts
// are compared, copied or logged without a check.
const std::vector<MinigameHandOver> &MinigameHandOvers()
{
    // A row reads id, host scene, start items, actions. The actions run in the order written, so
    // their order is part of the data. Paths are written out in full because they may lie outside
    // the host scene: MG_5_MAP is hosted by S_5_TOWER, yet begins with actions of S_5_TOWER_VIDEO.
    // A cell that needs several items is repeated once for each, as 3_sword is with three source
    // objects.
    static const std::vector<MinigameHandOver> table = {
        {L"MG_1_PLATES",
         L"S_1_BARN_GOAT",
         {{L"mg_part1", L"S_1_BARN.mg_part1"}, {L"mg_part2", L"S_1_BARN_HO.mg_part2"}},
         {{L"S_1_BARN_GOAT.mg_part1.show"},
          {L"S_1_BARN_GOAT.mg_part2.show"},
          {L"S_1_BARN_GOAT.mask_mg.open"},
          {L"S_1_BARN_GOAT.ruler_zoom.take"}}},
        {L"MG_2_HEX",
         L"S_2_STREET",
         {{L"hex_crystal", L"S_2_STREET.hex_crystal"}},
         {{L"S_2_STREET.mg.start"}, {L"S_2_STREET.mg.end"}, {L"S_2_STREET.weight_1.take"}}},
        {L"MG_4_RUNES",
         L"S_4_GATE_TOWER",
         {{L"rune_1", L"S_1_BARN_RULER.rune_1"}, {L"rune_2", L"S_2_STREET.rune_2"}},
         {{L"S_4_GATE_TOWER.mask_mg.activate"}, {L"S_4_GATE_TOWER.mask_mg.open"}}},
        {L"MG_5_SWORDS",
         L"S_5_TOWER",
         {{L"3_sword", L"S_2_STREET.sword"}, {L"3_sword", L"S_4_GATE_TOWER.sword"}, {L"3_sword", L"S_5_TOWER.sword"}},
         {{L"S_5_TOWER.mask_mg.unlock"}, {L"S_5_TOWER.mask_mg.complete"}, {L"S_5_TOWER.rope.take"},
          {L"S_5_TOWER.mask_mg.take"}}},
        {L"MG_5_MAP",
         L"S_5_TOWER",
         {},
         {{L"S_5_TOWER_VIDEO.back.map1"}, {L"S_5_TOWER_VIDEO.back.map2"}, {L"S_5_TOWER_VIDEO.back.map3"},
          {L"S_5_TOWER_VIDEO.back.map4"}, {L"S_5_TOWER.mask_map.open_1"}, {L"S_5_TOWER.mask_map.open_2"},
          {L"S_5_TOWER.arrow_zoom.take"}}},
        {L"MG_5_CLOCK",
         L"S_5_TOWER_WINDOW_BOX",
         {},
         {{L"S_5_TOWER_WINDOW.watch_hands.take"},
          {L"S_5_TOWER_WINDOW_BOX.mask_mg.complete", L"S_5_TOWER_WINDOW_BOX"}}},
        {L"MG_6_TURNS",
         L"S_6_SEWER",
         {{L"digit", L"S_5_TOWER.digit"}},
         {{L"S_6_SEWER.moss.hide"}, {L"S_6_SEWER.mask_door.activate"}, {L"S_6_SEWER.mask_door.open"}}},
        {L"MG_8_BOAT", L"S_8_BOAT", {}, {{L"S_8_BOAT.back.exit_mg"}}},
        {L"MG_11_PLATES",
         L"S_11_TREE_ARCH",
         {{L"skull", L"S_8_BOAT.skull"}, {L"bones", L"S_11_TREE_ARCH.bones"}},
         {{L"S_11_TREE_ARCH.mask_mg.skull"}, {L"S_11_TREE_ARCH.mask_mg.bones"}, {L"S_11_TREE_ARCH.mask_mg.hide"},
          {L"S_11_TREE_ARCH.mask_mg.exit"}}},
        {L"MG_14_NUMBS",
         L"S_14_GATE",
         {{L"stone_plate", L"S_12_TENT.stone_plate"}},
         {{L"S_14_GATE.pruner.take"}, {L"S_14_GATE.mask_niche.open"}, {L"S_14_GATE.tongs.take"},
          {L"S_14_GATE.mask_niche.close"}, {L"S_14_GATE.note.take"}}},
        {L"MG_14_PLATES",
         L"S_14_GATE",
         {{L"face_item", L"S_14_GATE.face_item"}},
         {{L"S_14_GATE.mg_patch.activate"}, {L"S_14_GATE.mg_patch.hide"}, {L"S_14_GATE.crown_stone_1.take"},
          {L"S_14_GATE.mg_eyes.take"}}},
        {L"MG_14_EYES",
         L"S_14_GATE",
         {{L"3_mg_eyes", L"S_8_BOAT.mg_eyes"},
          {L"3_mg_eyes", L"S_11_TREE_ARCH.mg_eyes"},
          {L"3_mg_eyes", L"S_14_GATE.mg_eyes"}},
         {{L"S_14_GATE.mg_patch_2.show"}, {L"S_14_GATE.mask_gate.open"}}},
        {L"MG_14_X", L"S_14_X", {}, {{L"S_14_X.mask_lab.end"}}},
        {L"MG_15_STORY",
         L"S_15_STREET",
         {},
         {{L"S_15_STREET.mg.change1"}, {L"S_15_STREET.mg.change2"}, {L"S_15_STREET.mg.change3"},
          {L"S_15_STREET.mg.change4"}, {L"S_15_STREET.mask_mg.exit"}}},
        {L"MG_16_STORY",
         L"S_16_BOULEVAR",
         {},
         {{L"S_16_BOULEVAR.mg.change1"}, {L"S_16_BOULEVAR.mg.change2"}, {L"S_16_BOULEVAR.mg.change3"},
          {L"S_16_BOULEVAR.mg.change4"}, {L"S_16_BOULEVAR.mask_mg1.exit"}}},
        {L"MG_16_SNAKE",
         L"S_16_BOULEVAR",
         {{L"green_vial", L"S_15_STREET.green_vial"}, {L"yellow_vial", L"S_16_BOULEVAR.yellow_vial"}},
         {{L"S_16_BOULEVAR.mask_mg.exit"}}},
        {L"MG_17_BOTTLES",
         L"S_17_CELLAR",
         {{L"weight", L"S_2_STREET.weight"}, {L"wood_part", L"S_16_BOULEVAR.wood_part"}},
         {{L"S_17_CELLAR.mask_mg.open"}, {L"S_17_CELLAR.mask_mg.open1"}, {L"S_17_CELLAR.mask_mg.finish"},
          {L"S_17_CELLAR.mask_mg.exit"}}},
        {L"MG_18_SKULLS",
         L"S_18_SQUARE",
         {{L"magic_blade", L"S_24_LIBRARY.magic_blade"}},
         {{L"S_18_SQUARE.mask_rite_room.open"}, {L"S_18_SQUARE.mask_rite_room.go"}}},
        {L"MG_19_STORY", L"S_19_HEALER_HOUSE", {}, {{L"S_19_HEALER_HOUSE.mask_box.exit"}}},
        {L"MG_22_FRESCO",
         L"S_22_TEMPLE_THRON",
         {{L"fresco_part_1", L"S_17_CELLAR.fresco_part_1"}, {L"fresco_part_2", L"S_19_HEALER_HOUSE.fresco_part_2"}},
         {{L"S_22_TEMPLE_THRON.mask_mg.activate"}, {L"S_22_TEMPLE_THRON.mask_mg.complete"},
          {L"S_22_TEMPLE_THRON.mask_mg.exit"}}},
        {L"MG_23_ARROWS",
         L"S_23_GOLD_HOUSE",
         {{L"arrow", L"S_5_TOWER.arrow"}},
         {{L"S_23_GOLD_HOUSE.mask_arrows.open"}, {L"S_23_GOLD_HOUSE.mask_arrows.exit"}}},
        {L"MG_24_BOOKS",
         L"S_24_LIBRARY",
         {{L"2_library_book", L"S_19_HEALER_HOUSE.library_book"}, {L"2_library_book", L"S_23_GOLD_HOUSE.library_book"}},
         {{L"S_24_LIBRARY.mask_books.exit"}}},
        {L"MG_26_SKULLS",
         L"S_26_RITUAL_ROOM",
         {},
         {{L"S_26_RITUAL_ROOM.video_mg.show_skulls"}, {L"S_26_RITUAL_ROOM.add_flare.stop"},
          {L"S_26_RITUAL_ROOM.video_mg.end_skulls"}, {L"S_26_RITUAL_ROOM.back.end_mg"}}},
        {L"MG_26_SPHERE", L"S_26_RITUAL_ROOM_MG1", {}, {{L"S_26_RITUAL_ROOM_MG1.back.exit"}}},
        {L"MG_CE_1_LOCK",
         L"CE_1_HALL",
         {{L"mg_rune", L"CE_1_HALL.mg_rune"}},
         {{L"CE_1_HALL.mask_mg.activate"}, {L"CE_1_HALL.mask_mg.exit"}}},
        {L"MG_CE_5_FIGHT", L"CE_5_TRAINING_ROOM", {}, {{L"CE_5_TRAINING_ROOM.mask_mg.end"}}},
        {L"MG_CE_6_SAFE",
         L"CE_6_AIR_BALLOON_BOXES",
         {{L"paper_code", L"CE_5_TRAINING_ROOM.paper_code"}},
         {{L"CE_6_AIR_BALLOON_BOXES.paper.show"}, {L"CE_6_AIR_BALLOON_BOXES.mask_mg.open"},
          {L"CE_6_AIR_BALLOON_BOXES.knife.take"}}},
        {L"MG_CE_7_STORY",
         L"CE_7_SECRETARIAT",
         {{L"mg_picture_part", L"CE_6_AIR_BALLOON_BOXES.mg_picture_part"}},
         {{L"CE_7_SECRETARIAT.picture.activate"}, {L"CE_7_SECRETARIAT.picture.change1"},
          {L"CE_7_SECRETARIAT.picture.change2"}, {L"CE_7_SECRETARIAT.picture.change3"},
          {L"CE_7_SECRETARIAT.picture.change4"}, {L"CE_7_SECRETARIAT.picture.completion"},
          {L"CE_7_SECRETARIAT.picture.complete"}}},
        {L"MG_CE_8_FINAL", L"CE_8_PENTHOUSE", {}, {{L"CE_8_PENTHOUSE.back.finish_mg"}}},
    };
    return table;
}

// Compares the text, not the pointers, and case counts: L"MG_5_MAP" finds its row, L"mg_5_map"
// gives null. Callers have to check for null before they use the row.
const MinigameHandOver *FindMinigameHandOver(const std::wstring &id)
{
    // Taken by reference, so that the address returned is that of the row in the table; the
    // address of a loop copy would be dead on return.
    for (const MinigameHandOver &handOver : MinigameHandOvers()) {
        if (id == handOver.id)
            return &handOver;
    }
    return nullptr;
}

// PlayHandOver relies on this to empty a shared cell once instead of once per item.
std::vector<std::wstring> StartCells(const MinigameHandOver &handOver)
{
    std::vector<std::wstring> cells;
    // A linear search keeps the order of first appearance, which a sorted set would lose, and the
    // lists are very short. MG_5_SWORDS has three items in 3_sword and gives one cell; MG_4_RUNES
    // gives rune_1, then rune_2; a row without start items gives an empty list.
    for (const MinigameStartItem &item : handOver.startItems)
        if (std::find(cells.begin(), cells.end(), item.cell) == cells.end())
            cells.push_back(item.cell);
    return cells;
}

// The row must have been checked for null by the caller, and `execute` must hold a function, as
// calling an empty one throws std::bad_function_call. If `execute` throws, the start cells stay in
// the inventory.
void PlayHandOver(const MinigameHandOver &handOver, QVGame::CGameContainer &container,
                  const std::function<bool(const std::wstring &path)> &execute)
{
    for (const MinigameAction &action : handOver.actions) {
        // The scene name is asked for again before each restricted action, so a scene change made
        // by an earlier action counts. For MG_5_CLOCK the second action runs only while
        // S_5_TOWER_WINDOW_BOX is the current scene, while the first runs anywhere.
        if (action.onlyInMainScene && container.GetCurrentSceneName() != action.onlyInMainScene)
            continue;
        // A failed action does not stop the rest, so one wrong path costs one log line and the
        // later actions and the removal of the cells still happen.
        if (!execute(action.path))
            logMessage("[MinigameHandOver] %ls: the action \"%ls\" did not run.", handOver.id, action.path);
    }
    // This comes last, so the actions still find the start items in the inventory. The inventory
    // is used without a null check: a container passed with a row that has start items must have
    // one, while a row without them never asks for it.
    for (const std::wstring &cell : StartCells(handOver))
        container.GetInventory()->RemoveItem(cell, std::wstring());
}

} // namespace Game
