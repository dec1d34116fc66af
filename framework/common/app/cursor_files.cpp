/*
 * Turns a cursor id into the pointer's shape: the table gives a file and a system shape, and the
 * file is read, parsed and handed to the platform. The loader reports failure only as a number,
 * which leaves logging and the fallback to ShowCursorFile. Nothing is cached here, so each call
 * goes through the reading again.
 */
#include "framework/common/app/cursor_files.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

#include <memory>

namespace QVCommon {

namespace {

using platform::SystemPointer;

constexpr int kErrorFileNotFound = 2;
constexpr int kErrorAccessDenied = 5;
constexpr int kErrorNotEnoughMemory = 8;
constexpr int kErrorInvalidData = 13;

const CursorFileEntry kCursorFiles[] = {
    {"cursor/pointer.cur", SystemPointer::Arrow},       {"cursor/hand.cur", SystemPointer::Hand},
    {"cursor/nav.cur", SystemPointer::UpArrow},         {"cursor/nav_left.cur", SystemPointer::UpArrow},
    {"cursor/nav_right.cur", SystemPointer::UpArrow},   {"cursor/nav_up.cur", SystemPointer::UpArrow},
    {"cursor/nav_down.cur", SystemPointer::UpArrow},    {"cursor/nav_up_left.cur", SystemPointer::UpArrow},
    {"cursor/nav_up_right.cur", SystemPointer::UpArrow}, {"cursor/zoom.cur", SystemPointer::Help},
    {"cursor/gears.cur", SystemPointer::Hand},          {"cursor/ask.cur", SystemPointer::Help},
};

// 0 when the file became the pointer's shape, else the error code to log.
int loadCursorFile(const char *path)
{
    unsigned char *bytes = nullptr;
    size_t size = 0;
    FileReadError error = FileReadError::None;
    if (!ReadFileRaw(StringToWString(path), bytes, size, &error))
        return error == FileReadError::NotFound ? kErrorFileNotFound : kErrorAccessDenied;
    // Owns the array from here on, so the early return for damaged data frees it too.
    std::unique_ptr<unsigned char[]> owned(bytes);
    platform::CursorPicture picture;
    if (platform::parseCursorFile(bytes, size, picture) != platform::CursorFileError::None)
        return kErrorInvalidData;
    return platform::setPointerPicture(picture) ? 0 : kErrorNotEnoughMemory;
}

} // namespace

const CursorFileEntry *FindCursorFile(int id)
{
    constexpr int count = static_cast<int>(sizeof kCursorFiles / sizeof kCursorFiles[0]);
    return id >= 0 && id < count ? &kCursorFiles[id] : nullptr;
}

CursorSource ShowCursorFile(int id)
{
    const CursorFileEntry *entry = FindCursorFile(id);
    // An id without an entry, such as 12 or -1, leaves the pointer as it was and logs nothing,
    // though the result is SystemFallback here too.
    if (!entry)
        return CursorSource::SystemFallback;
    int error = loadCursorFile(entry->path);
    if (error == 0)
        return CursorSource::File;
    logMessage("Unable to load cursor %s. Error: %d.", entry->path, error);
    platform::setSystemPointer(entry->fallback);
    return CursorSource::SystemFallback;
}

} // namespace QVCommon
