// Bytes as "owls.xml": the owl window's slots are built from them, their
// states refreshed against a fixture game (the barn visited, owl 2 and
// figure 1 collected), a pointer walks over every slot and one frame is
// drawn. Whatever the bytes: no crash, and every slot ends in one of the
// three states.
#include "framework/common/tests/RecordingGraphics.h"
#include "game/extras/OwlDialog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Game::OwlDialog owls(nullptr);
    owls.LoadItemsFromBytes(data, size);
    const std::map<std::wstring, int> visited = {{L"S_1_BARN", 1}, {L"S_8_BOAT", 0}};
    owls.ApplySlotStates(visited, [](const std::wstring &path) {
        return path == L"S_GLOBAL.owls.owl2" || path == L"S_GLOBAL.collectibles.figure1";
    });
    for (const auto &item : owls.GetItems()) {
        const Game::OwlSlotDescription &slot = item->GetDescription();
        owls.MouseMove(slot.lock.x + 1, slot.lock.y + 1);
        owls.Update(250);
    }
    owls.Update(500);
    RecordingGraphics g;
    owls.Draw(&g);
    for (const auto &item : owls.GetItems())
        if (item->state < Game::OwlDialogItem::kLocked || item->state > Game::OwlDialogItem::kCollected)
            abort();
    return 0;
}
