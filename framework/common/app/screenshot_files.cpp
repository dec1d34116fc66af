#include "framework/common/app/screenshot_files.h"

#include "engine/core/system.h"

#include <charconv>
#include <climits>
#include <cstring>

namespace QVCommon {

namespace {

// The n of "image<n>.png"; false for any other name.
bool screenshotNumber(const char *name, int &number)
{
    static const char kPrefix[] = "image";
    static const char kSuffix[] = ".png";
    size_t length = std::strlen(name);
    size_t prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
    if (length <= prefix + suffix || std::strncmp(name, kPrefix, prefix) != 0 ||
        std::strcmp(name + length - suffix, kSuffix) != 0)
        return false;
    const char *first = name + prefix, *last = name + length - suffix;
    auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last;
}

bool countScreenshot(const char *name, bool isFolder, void *userData)
{
    int &next = *static_cast<int *>(userData);
    int number = 0;
    // A number at the top of the range cannot be followed; such a file is passed over.
    if (!isFolder && screenshotNumber(name, number) && number >= next && number < INT_MAX)
        next = number + 1;
    return true;
}

} // namespace

int NextScreenshotNumber(const std::string &folder)
{
    int next = 0;
    enumerateFolder(folder.c_str(), countScreenshot, &next);
    return next;
}

} // namespace QVCommon
