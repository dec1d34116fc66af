#pragma once
// Hands the selected profile's settings to the application: the music, sound
// and ambience volumes (in that order) to the sound controller, the gamma as
// the screen brightness, and the cursor choice as the software-cursor mode
// and to the game cursor.
#include <functional>

namespace QVGame {

class ProfilesManager;

void ApplyProfileSettings(const ProfilesManager &profiles);

// The cursor choice alone: the application's software-cursor mode and the
// game cursor.
void ApplyCursorChoice(bool customCursors);

// The game cursor takes the cursor choice through this hook (it stores the
// choice and, while active, switches between its own and the system cursor).
// Nothing is called while no cursor has installed one.
void SetGameCursorProfileHook(std::function<void(bool customCursors)> hook);

} // namespace QVGame
