#pragma once
// For the game's fuzz targets that make play-screen parts: the application
// object and the sprites live for the whole run, in a scratch folder (in
// memory where the system has one) that becomes the current folder, where
// the target then writes the data files it needs.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/SpriteManager.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gamefuzz {

inline void EnterScratchAppFolder(const char *prefix)
{
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/";
    pattern += prefix;
    pattern += "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        abort();
    auto *application = new QVCommon::QvAppBaseDidor;
    application->SetScreenSize(1366, 800);
    std::filesystem::current_path(pattern);
    QVCommon::g_spriteManager = new QVCommon::SpriteManager;
}

} // namespace gamefuzz
