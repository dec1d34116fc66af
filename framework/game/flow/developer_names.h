#pragma once
// The profile names that switch developer mode on. They are a plain build
// option, ADVENTURE_DEVELOPER_NAMES (names separated by commas; empty by
// default, so a released game has none); the test configuration sets it.
#include <string>

namespace QVGame {

// Whether the name, in any letter case, is one of the developer names.
bool IsDeveloperName(const std::wstring &name);

} // namespace QVGame
