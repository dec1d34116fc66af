#pragma once
// The profile names that switch developer mode on. A program knows the
// names of the build option ADVENTURE_DEVELOPER_NAMES (names separated by
// commas; empty by default, so a released game has none), and those a
// program adds for itself at start-up (the test programs do).
#include <string>

namespace QVGame {

// Whether the name, in any letter case, is one of the developer names.
bool IsDeveloperName(const std::wstring &name);
// More names, separated by commas, for the rest of the program's life.
void AddDeveloperNames(const std::wstring &names);

} // namespace QVGame
