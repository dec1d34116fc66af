#pragma once
// A name from data as a log line shows it: data may hold ids of any length
// and any characters, and a log line stays readable only when such a name is
// cut short. Control characters become "?", so that a name cannot break the
// line either.
#include "framework/common/util/string_helpers.h"

#include <string>

namespace QVCommon {

// The first kLoggedNameLength characters are kept.
constexpr size_t kLoggedNameLength = 80;

// UTF-8; a longer name ends in "... (N characters)".
inline std::string LoggedName(const std::wstring &name)
{
    std::wstring shown = name.substr(0, kLoggedNameLength);
    for (wchar_t &c : shown) {
        if (c < L' ' || c == 0x7F)
            c = L'?';
    }
    std::string logged = WStringToString(shown);
    if (name.size() > kLoggedNameLength)
        logged += "... (" + std::to_string(name.size()) + " characters)";
    return logged;
}

} // namespace QVCommon
