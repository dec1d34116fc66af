// Linked into the test programs that play the game: the applications they
// start read the build's game folder, while the tests themselves run in the
// work folder and never write into the game folder.
#include "engine/core/system.h"

namespace {

[[maybe_unused]] const bool g_gameFolderIsTheDataFolder = (setDataFolder(ADVENTURE_GAME_DIR), true);

} // namespace
