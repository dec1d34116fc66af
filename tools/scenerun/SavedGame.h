#pragma once
// The saved game of a run: read before the scene loads, so that the scene
// comes back as it was left (its objects, variables, running actions, queued
// events, trajectories and the objects carried on the pointer), and written
// when the click list is done. Each step says what it did in a line.
#include <filesystem>
#include <functional>
#include <string>

namespace QVGame {
class CGameContainer;
}

namespace scenerun {

using LineOutput = std::function<void(const std::string &line)>;

// The container takes the game from the file; false when there is no file.
bool LoadSavedGame(QVGame::CGameContainer &container, const std::filesystem::path &path, const LineOutput &print);
// After the scene was entered: a line for each changed object (restored
// values count as changes), running action and carried object.
void PrintRestored(QVGame::CGameContainer &container, const LineOutput &print);
// The container's game (every loaded scene) into the file; false when it was not written.
bool WriteSavedGame(QVGame::CGameContainer &container, const std::filesystem::path &path, const LineOutput &print);

} // namespace scenerun
