#pragma once
// Sound events the scene model plays at a screen x; recorded in the service trace.
#include <string>

namespace QVGame {

void PlaySceneSound(const std::wstring &name, int x);

} // namespace QVGame
