#pragma once
// What a hint pointed at, for callers that show more than the sparkles: the
// objects, and for a target in another scene its name and route length.
#include <string>
#include <vector>

namespace QVGame {

class CObject;

struct HintResult {
    std::vector<CObject *> objects;
    std::wstring sceneName;
    int distance = 0;
    bool otherScene = false;
    bool hudHint = false;
    bool minigameHint = false;
};

} // namespace QVGame
