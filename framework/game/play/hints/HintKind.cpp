/*
 * Turns a hint kind into its name by using the number as an index, so the table must keep the
 * enum's order from 0; kHintNone, at -1, falls outside it.
 */
#include "framework/game/play/hints/HintKind.h"

#include <iterator>

namespace QVGame {

const wchar_t *HintKindName(int kind)
{
    static const wchar_t *const kNames[] = {L"VARIABLE_HINT", L"TAKE_TO_PANEL", L"USE_FROM_PANEL",
                                            L"RUN_MINIGAME",  L"ACTIVE_MINIGAME", L"RUN_HO",
                                            L"ACTIVE_HO",     L"ZOOM_MASK",     L"UNVISITED_SCENE"};
    if (kind < 0 || kind >= static_cast<int>(std::size(kNames)))
        return L"UNKNOWN";
    return kNames[kind];
}

} // namespace QVGame
