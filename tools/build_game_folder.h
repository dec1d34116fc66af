#pragma once
// The game folder of the build a tool belongs to: the tools are built into
// build/<config>/tools/, beside the game folder build/<config>/game/.
#include "platform/special_folders.h"

#include <filesystem>

namespace tools {

inline std::filesystem::path BuildGameFolder()
{
    return std::filesystem::path(platform::executablePath()).parent_path().parent_path() / "game";
}

} // namespace tools
