#pragma once
// The numbered ids and paths of a manifest's image ranges ("IMAGE_RUNE_%d"):
// the index is put in by the manager itself, so manifest text never reaches a
// printf format.
#include <cstdint>
#include <string>

namespace QVCommon {

// True when every "%" of the text starts "%d" (the index) or "%%" (a "%").
bool IsIndexFormat(const std::wstring &text);
// Every "%d" replaced by the index in decimal and every "%%" by "%".
std::wstring FormatIndex(const std::wstring &text, int64_t index);

} // namespace QVCommon
