/*
 * Cuts captions and adapter names to fixed lengths.
 */
#include "engine/window/window_text.h"

#include <algorithm>
#include <cstring>

std::wstring windowTitleText(const char *title)
{
    std::wstring out;
    for (size_t i = 0; title && title[i] && i < kWindowTextLimit; ++i)
        out += static_cast<wchar_t>(static_cast<unsigned char>(title[i]));
    return out;
}

void copyAdapterName(const std::string &name, char *buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    // One byte stays free for the terminator: size 4 turns "Radeon" into "Rad".
    const size_t length = std::min(size - 1, name.size());
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
}
