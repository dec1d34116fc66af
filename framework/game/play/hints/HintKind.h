#pragma once
// What a hint target asks of the player. The numeric order is also the
// priority among the active targets of one scene: lower kinds win.
#include <string>

namespace QVGame {

enum HintKind {
    kHintNone = -1,
    kHintVariable = 0,
    kHintTakeToPanel = 1,
    kHintUseFromPanel = 2,
    kHintRunMinigame = 3,
    kHintActiveMinigame = 4,
    kHintRunHo = 5,
    kHintActiveHo = 6,
    kHintZoomMask = 7,
    kHintUnvisitedScene = 8,
};

// The kind's name as saves and logs show it; "UNKNOWN" for any other value.
const wchar_t *HintKindName(int kind);

} // namespace QVGame
