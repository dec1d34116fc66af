#include "engine/core/system.h"

#include "engine/core/log.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/cursor_visibility.h"
#include "platform/folder_listing.h"
#include "platform/input_method.h"
#include "platform/launcher.h"
#include "platform/message_box.h"
#include "platform/special_folders.h"
#include "platform/system_info.h"
#include "platform/text_encoding.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <filesystem>

namespace {

bool g_probed = false;
bool g_timerStarted = false;
int64_t g_timerStart = 0;
std::string g_systemDescription;
std::string g_dataFolder; // without the trailing separator

std::string folderOf(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The probe runs before main, as on every start of the engine.
const bool g_probedAtStart = (initSystem(), true);

} // namespace

void initSystem()
{
    if (g_probed)
        return;
    g_probed = true;
    g_systemDescription = platform::systemDescription();
    logMessage("System: running on %s", g_systemDescription.c_str());
    initTimer();
    g_dataFolder = folderOf(platform::executablePath());
    logMessage("System: data path is %s", g_dataFolder.c_str());
    platform::disableInputMethodEditor();
}

void initTimer()
{
    if (g_timerStarted)
        return;
    g_timerStarted = true;
    g_timerStart = platform::monotonicMicroseconds();
    logMessage("System: using high-performance counter");
    // The monotonic clock agrees across processors, so the main thread is not
    // bound to one: threads it starts would inherit the binding.
    logMessage("System: cpu mask is 0x%X", platform::threadAffinityMask());
}

int getMilliseconds()
{
    int64_t elapsed = (platform::monotonicMicroseconds() - g_timerStart) / 1000;
    return static_cast<int>(static_cast<uint32_t>(elapsed));
}

int busyWait(int ms)
{
    int start = getMilliseconds();
    int elapsed = 0;
    do {
        elapsed = getMilliseconds() - start;
    } while (elapsed >= 0 && elapsed < ms);
    return elapsed;
}

const char *getSystemDescription()
{
    return g_systemDescription.c_str();
}

std::string getDataFolder()
{
    return g_dataFolder + "/";
}

std::wstring getDocumentsFolder()
{
    std::string folder = platform::documentsFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return platform::utf8ToWide(getDataFolder());
    return platform::utf8ToWide(folder);
}

std::wstring getDateTimeString()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[80];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%d.%X", &local);
    return platform::utf8ToWide(std::string(text, length));
}

void openUrl(const std::wstring &url)
{
    if (url.empty())
        return;
    std::string address = platform::wideToUtf8(url);
    logMessage("Opening URL: %s", address.c_str());
    int error = platform::openWebAddress(address);
    if (error != 0)
        logMessage("Opening URL error1: %i", error);
}

void openDocument(const std::wstring &path)
{
    std::string document = platform::wideToUtf8(path);
    int error = platform::openOwnDocument(document);
    if (error == EACCES)
        logMessage("System: not opening %s: outside the program's folders, WARNING", document.c_str());
    else if (error != 0)
        logMessage("System: unable to open %s (error %i), ERROR", document.c_str(), error);
}

void setClipboardText(const std::wstring &text)
{
    platform::setClipboardText(platform::wideToUtf8(text));
}

std::wstring getClipboardText()
{
    return platform::utf8ToWide(platform::clipboardText());
}

void enumerateFolder(const char *path, EnumerateFolderCallback callback, void *userData)
{
    if (!path || !callback)
        return;
    platform::listFolder(path, [&](const char *name, bool isFolder) { return callback(name, isFolder, userData); });
}

int showMessageBox(const char *caption, const char *text)
{
    bool cursorWasHidden = !platform::isSystemCursorShown();
    if (cursorWasHidden)
        platform::showSystemCursor(true);
    int result = platform::showMessageBox(caption ? caption : "", text ? text : "");
    if (cursorWasHidden)
        platform::showSystemCursor(false);
    return result;
}
