// Bytes as "survey.txt" in the program's working folder: survey mode is on,
// and at shut-down the page goes through the engine's opener to a
// recording launcher. Whatever the file holds, at most one target reaches
// the launcher, and only as one trimmed http or https address without
// blanks or control characters.
#include "engine/core/system.h"
#include "game/app/SurveyPage.h"
#include "platform/launcher.h"
#include "platform/special_folders.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The working folder: made while an input runs, then removed (libFuzzer
// ends the process without exit handlers).
const fs::path &WorkingFolder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/") + std::string("fuzz-survey-XXXXXX");
        if (!mkdtemp(pattern.data()))
            abort();
        return fs::path(pattern);
    }();
    return folder;
}

bool StartsWithNoCase(const std::string &text, const std::string &prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

bool IsOneWebAddress(const std::string &target)
{
    if (!StartsWithNoCase(target, "http://") && !StartsWithNoCase(target, "https://"))
        return false;
    for (unsigned char c : target)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fs::create_directories(WorkingFolder());
    std::ofstream(WorkingFolder() / "survey.txt", std::ios::binary)
        .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    platform::setWorkingFolder(WorkingFolder().string());
    std::vector<std::string> launched;
    platform::setLauncher([&launched](const std::string &target) {
        launched.push_back(target);
        return 0;
    });

    Game::SurveyPage survey;
    if (!survey.IsOn())
        abort();
    for (int shutDown = 0; shutDown < 2; ++shutDown)
        survey.Open([](const std::wstring &address) { openUrl(address); });
    if (launched.size() > 1 || (launched.size() == 1 && !IsOneWebAddress(launched[0])))
        abort();

    platform::setLauncher(nullptr);
    fs::remove_all(WorkingFolder());
    return 0;
}
