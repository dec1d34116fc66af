#pragma once
// Numbers put into a text from the data (a string table entry such as
// "%d:%02d") without using the text as a printf format: "%d" and "%i", with
// an optional "-" or "0" flag and a width, take the values in order; "%%" is
// one "%"; every other "%" and a placeholder without a value stay as written.
#include <string>
#include <vector>

namespace QVGame {

std::wstring FormatDataText(const std::wstring &text, const std::vector<int> &values);

} // namespace QVGame
