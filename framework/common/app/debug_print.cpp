#include "framework/common/app/debug_print.h"

#include "framework/common/util/string_helpers.h"

#include <cstdarg>
#include <cstdio>

namespace QVCommon {

void DebugPrint(const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = WStringToString(VFormatString(format, args));
    va_end(args);
    std::fputs(text.c_str(), stderr);
}

} // namespace QVCommon
