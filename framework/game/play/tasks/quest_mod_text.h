#pragma once
// The display text of a quest-mod item whose name holds a "%": the "%"
// stands for the number of objects still missing. The name is split and
// joined, never used as a format.
#include <string>

namespace QVGame {

// With more than one missing the "%" becomes " <n> "; otherwise one space.
std::wstring FillCountPlaceholder(const std::wstring &name, int missing);

} // namespace QVGame
