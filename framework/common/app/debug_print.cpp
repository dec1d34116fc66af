/*
 * Formats a wide printf-style line, narrows it and logs it without its trailing line breaks.
 */
#include "framework/common/app/debug_print.h"

#include "engine/core/log.h"
#include "framework/common/util/string_helpers.h"

#include <cstdarg>

namespace QVCommon {

void DebugPrint(const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = WStringToString(VFormatString(format, args));
    va_end(args);
    // The log adds its own line end.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    // Passed as an argument, not as the format, so a "%" in the text is printed literally.
    logMessage("%s", text.c_str());
}

} // namespace QVCommon
