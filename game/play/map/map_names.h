#pragma once
// What the map reads out of scene ids ("S_14_GATE", "CE_3_LIFT"): the
// location-name key of a marker and the story number of a scene. Ids too
// short for a character give nothing for it.
#include <string>

namespace Game {

// Main story: "STR_LOCATION_NAME_" and the number's one or two characters
// ("S_14_X" gives "STR_LOCATION_NAME_14"); bonus chapter:
// "STR_LOCATION_NAME_CE_" and character 3.
std::wstring LocationNameKey(const std::wstring &sceneId, bool bonus);
// The number of a main-story id ("S_8_BOAT" 8, "S_15_STREET" 15); -1 when
// the id holds none.
int SceneNumber(const std::wstring &sceneId);

} // namespace Game
