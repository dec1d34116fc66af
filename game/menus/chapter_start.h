#pragma once
// What Play on a main menu does with a chapter: the restart question when
// the selected player completed it, the difficulty before a first game,
// otherwise the saved game at once.
#include <string>

namespace Game {

void StartOrAskForChapter(const std::wstring &chapter);

} // namespace Game
