// The game description over arbitrary bytes: the input is game_desc.xml, then
// a zero byte, then game_info.xml. Broken files give empty answers, never a crash.
#include "framework/common/util/string_helpers.h"
#include "framework/game/scene/CGameDescription.h"
#include "platform/fs/PathResolver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Every call returns the same folder. It is made on the first call and kept for the life of the
// process, so later inputs reuse its two file names.
const std::string &ScratchFolder()
{
    static const std::string folder = [] {
        // mkdtemp replaces the X characters in place, so this must be a writable array, and
        // afterwards it holds the real path.
        char name[] = "/tmp/fuzz-game-desc-XXXXXX";
        if (!mkdtemp(name))
            abort();
        platform::fs::dataPathResolver().addRoot(name);
        return std::string(name);
    }();
    return folder;
}

std::wstring WriteScratch(const std::string &name, const uint8_t *data, size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the path is handed out.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data), size);
    return QVCommon::StringToWString(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // For the five bytes "ab", zero, "cd", split is 2 and infoStart is 3, so each file gets two
    // bytes. With no zero byte, infoStart equals size and game_info.xml is written empty.
    size_t split = 0;
    while (split < size && data[split] != 0)
        ++split;
    const std::wstring description = WriteScratch("game_desc.xml", data, split);
    const size_t infoStart = split < size ? split + 1 : size;
    const std::wstring info = WriteScratch("game_info.xml", data + infoStart, size - infoStart);
    const QVGame::CGameDescription game(description, info);
    for (const wchar_t *name : {L"S_1", L"", L"Global", L"Game"}) {
        game.GetSceneParent(game.GetSceneFile(name));
        game.HasScene(game.GetStartScene(name));
        game.GetInfoRect(name, L"Version");
        game.GetInfoColor(L"Global", name);
        game.GetInfoPoint(name, name);
        // When both HasInfo calls agree, this fails in one case only: an entry is reported
        // although GetInfo returns null.
        if (game.HasInfo(L"Global", name) != (game.GetInfo() != nullptr && game.HasInfo(L"Global", name)))
            abort();
    }
    game.GetEditionCode();
    return 0;
}
