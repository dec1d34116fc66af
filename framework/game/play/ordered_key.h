#pragma once
// Keys of ordered lists in the save tree: a counter of at least three digits
// and "_" before the name, so that the tree's sorted keys give the saved
// order back (up to 1000 entries; past that the counter grows a digit).
#include <string>

namespace QVGame {

// "%03d_" of the index, then the name.
std::wstring MakeOrderedKey(int index, const std::wstring &name);
// The name without its counter: the digits up to the first "_" go when the
// key starts with at least three digits and "_" (so empty names and long
// counters come back whole); any other key longer than four characters
// loses its first four, as the oldest saves expect; shorter keys stay.
std::wstring OrderedKeyName(const std::wstring &key);

} // namespace QVGame
