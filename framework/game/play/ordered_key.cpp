/*
 * Builds and strips the counter prefix of ordered keys: index 7 with "map" gives "007_map", and
 * stripping returns "map".
 */
#include "framework/game/play/ordered_key.h"

#include <cwchar>

namespace QVGame {

std::wstring MakeOrderedKey(int index, const std::wstring &name)
{
    wchar_t counter[16];
    std::swprintf(counter, sizeof counter / sizeof counter[0], L"%03d_", index);
    return counter + name;
}

std::wstring OrderedKeyName(const std::wstring &key)
{
    size_t digits = 0;
    while (digits < key.size() && key[digits] >= L'0' && key[digits] <= L'9')
        ++digits;
    // Grown counters pass too: "1000_map" has four digits and still yields "map".
    if (digits >= 3 && digits < key.size() && key[digits] == L'_')
        return key.substr(digits + 1);
    return key.size() > 4 ? key.substr(4) : key;
}

} // namespace QVGame
