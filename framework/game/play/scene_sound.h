#pragma once
// Plays a sound event at a screen x through the sound controller (when there
// is one); recorded in the service trace.
#include <string>

namespace QVGame {

void PlaySceneSound(const std::wstring &name, int x);

} // namespace QVGame
