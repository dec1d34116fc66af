/*
 * Answers size questions from a list of the display's modes that is filled on first use. The list,
 * its flag and its lock sit in one function-local static, and both public functions take the lock
 * before touching the rest.
 */
#include "framework/common/app/display_modes.h"

#include "platform/video/display.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace QVCommon {

namespace {

struct DisplayModeList {
    std::mutex lock;
    bool read = false;
    std::vector<std::pair<int, int>> sizes;
};

DisplayModeList &displayModeList()
{
    static DisplayModeList list;
    return list;
}

} // namespace

bool IsDisplayModeAvailable(int width, int height)
{
    DisplayModeList &list = displayModeList();
    std::lock_guard<std::mutex> guard(list.lock);
    if (!list.read) {
        // The flag marks the reading as done, not the list's contents, so a display without modes
        // is not asked again on each call.
        list.read = true;
        for (const platform::DisplayMode &mode : platform::displayModes())
            list.sizes.emplace_back(mode.width, mode.height);
    }
    return std::find(list.sizes.begin(), list.sizes.end(), std::make_pair(width, height)) != list.sizes.end();
}

void ForgetDisplayModes()
{
    DisplayModeList &list = displayModeList();
    std::lock_guard<std::mutex> guard(list.lock);
    list.read = false;
    list.sizes.clear();
}

} // namespace QVCommon
