#include "engine/core/system.h"

#include "engine/core/log.h"
#include "engine/resource/KResource.h"
#include "engine/text/text_encoding.h"
#include "engine/window/KWindow.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/video/gl_window.h"
#include "platform/folder_listing.h"
#include "platform/input_method.h"
#include "platform/launcher.h"
#include "platform/message_box.h"
#include "platform/special_folders.h"
#include "platform/system_info.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

bool g_probed = false;
bool g_timerLogged = false;
// The clock counts from static initialisation, so that it is usable by
// anything that runs before the probe.
const int64_t g_timerStart = platform::monotonicMicroseconds();

// This system's 8-bit code page is UTF-8.
std::wstring widen(const std::string &text)
{
    std::wstring wide;
    long position = 0;
    while (int character = decodeCharacter(K_ENCODING_UTF8, text.data(), text.size(), position, true))
        wide += static_cast<wchar_t>(character);
    return wide;
}

std::string narrow(const std::wstring &text)
{
    std::string bytes;
    for (wchar_t character : text) {
        char buffer[4];
        long length = 0;
        encodeUtf8(buffer, length, static_cast<uint32_t>(character));
        bytes.append(buffer, static_cast<size_t>(length));
    }
    return bytes;
}

std::string folderOf(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

const std::string &systemDescription()
{
    static const std::string description = platform::systemDescription();
    return description;
}

std::mutex g_dataFolderLock;

// Empty while the executable's folder is the data folder.
std::string &chosenDataFolder()
{
    static std::string folder;
    return folder;
}

// The data folder without the trailing separator.
std::string dataFolder()
{
    static const std::string executableFolder = folderOf(platform::executablePath());
    std::lock_guard<std::mutex> guard(g_dataFolderLock);
    return chosenDataFolder().empty() ? executableFolder : chosenDataFolder();
}

} // namespace

void initSystem()
{
    if (g_probed)
        return;
    g_probed = true;
    logMessage("System: running on %s", systemDescription().c_str());
    initTimer();
    logMessage("System: data path is %s", dataFolder().c_str());
    platform::disableInputMethodEditor();
    KResource::createFileSystemArchive();
}

void initTimer()
{
    if (g_timerLogged)
        return;
    g_timerLogged = true;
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
    // Sleeping ends late by the scheduler's whim, so the wait is slept only up
    // to its last stretch, which is spun: the wait still ends on time. Half a
    // millisecond covers the usual wake-up delay while an idle 10 ms tick
    // spins only a twentieth of its time.
    constexpr int64_t kSpinMicroseconds = 500;
    const int64_t startTicks = (platform::monotonicMicroseconds() - g_timerStart) / 1000;
    const int start = static_cast<int>(static_cast<uint32_t>(startTicks));
    // When the millisecond clock reaches start + ms.
    const int64_t deadline = g_timerStart + (startTicks + ms) * 1000;
    for (;;) {
        const int elapsed = getMilliseconds() - start;
        if (elapsed < 0 || elapsed >= ms)
            return elapsed;
        const int64_t left = deadline - platform::monotonicMicroseconds();
        if (left > kSpinMicroseconds)
            std::this_thread::sleep_for(std::chrono::microseconds(left - kSpinMicroseconds));
    }
}

// No interface of this platform reports the adapter's memory.
size_t getVideoMemory()
{
    return 0;
}

const char *getSystemDescription()
{
    return systemDescription().c_str();
}

std::string getDataFolder()
{
    return dataFolder() + "/";
}

void setDataFolder(const std::string &folder)
{
    std::string chosen = folder;
    while (chosen.size() > 1 && chosen.back() == '/')
        chosen.pop_back();
    std::lock_guard<std::mutex> guard(g_dataFolderLock);
    chosenDataFolder() = chosen;
}

std::wstring getDocumentsFolder()
{
    std::string folder = platform::documentsFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return widen(getDataFolder());
    return widen(folder);
}

std::wstring getDateTimeString()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[80];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%d.%X", &local);
    return widen(std::string(text, length));
}

void openUrl(const std::wstring &url)
{
    if (url.empty())
        return;
    std::string address = narrow(url);
    logMessage("Opening URL: %s", address.c_str());
    int error = platform::openWebAddress(address);
    if (error != 0)
        logMessage("Opening URL error1: %i", error);
}

void openDocument(const std::wstring &path)
{
    std::string document = narrow(path);
    int error = platform::openOwnDocument(document);
    if (error == EACCES)
        logMessage("System: not opening %s: outside the program's folders, WARNING", document.c_str());
    else if (error != 0)
        logMessage("System: unable to open %s (error %i), ERROR", document.c_str(), error);
}

void setClipboardText(const std::wstring &text)
{
    platform::setClipboardText(narrow(text));
}

std::wstring getClipboardText()
{
    return widen(platform::clipboardText());
}

void enumerateFolder(const char *path, EnumerateFolderCallback callback, void *userData)
{
    if (!path || !callback)
        return;
    platform::listFolder(path, [&](const char *name, bool isFolder) { return callback(name, isFolder, userData); });
}

int showMessageBox(const char *caption, const char *text)
{
    bool cursorWasHidden = isSystemCursorHidden();
    if (cursorWasHidden) {
        setSystemCursorHidden(false);
        platform::showSystemCursor(true);
    }
    if (KWindow *window = getCurrentKWindow())
        window->leaveFullScreen(); // the window goes back to full screen at its next present
    int result = platform::showMessageBox(caption ? caption : "", text ? text : "");
    if (cursorWasHidden) {
        setSystemCursorHidden(true);
        platform::showSystemCursor(false);
    }
    return result;
}
