/*
 * Decides whether a byte buffer is acceptable fragment-program text, checking presence and size,
 * then the header, then each byte, then the closing word. The first check that fails ends the run
 * and passes its reason through refuse.
 */
#include "platform/d3d/shader_text_check.h"

#include <cstring>

namespace platform::d3d {

namespace {

constexpr char kFragmentProgramHeader[] = "!!ARBfp1.0";

// The constant false lets a check report and exit in one statement; on success the caller's string
// stays untouched.
bool refuse(std::string *reason, const char *why)
{
    if (reason)
        *reason = why;
    return false;
}

bool isTextByte(unsigned char c)
{
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

bool isShaderText(const void *bytes, size_t length, std::string *reason)
{
    if (!bytes || length == 0)
        return refuse(reason, "empty");
    if (length > kMaxShaderTextBytes)
        return refuse(reason, "larger than 64 KiB");
    const char *text = static_cast<const char *>(bytes);
    const size_t headerLength = sizeof(kFragmentProgramHeader) - 1;
    if (length < headerLength || std::memcmp(text, kFragmentProgramHeader, headerLength) != 0)
        return refuse(reason, "no fragment-program header");
    for (size_t i = 0; i < length; ++i)
        if (!isTextByte(static_cast<unsigned char>(text[i])))
            return refuse(reason, "not text");
    size_t end = length;
    while (end > headerLength && isSpace(text[end - 1]))
        --end;
    // The length test keeps text[end - 4] in bounds, and the separator test rejects words like
    // "BEND". For "!!ARBfp1.0END", end is 13 and text[9] is '0', so it is refused.
    const bool endsWithEnd = end >= headerLength + 3 && std::memcmp(text + end - 3, "END", 3) == 0 &&
                             (isSpace(text[end - 4]) || text[end - 4] == ';');
    if (!endsWithEnd)
        return refuse(reason, "no END");
    return true;
}

} // namespace platform::d3d
