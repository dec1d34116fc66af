#pragma once
// Scene data writes numbers as decimal integers with an optional leading "-";
// anything else (hexadecimal included) is text.
#include <string>

namespace QVGame {

// value is 0 whenever false; values beyond 32 bits wrap.
bool ParseDecimalInt(const std::wstring &text, int &value);

} // namespace QVGame
