#pragma once
// The localised text of a string id for the dialogs: the text library's,
// or the id itself when there is no library.
#include <string>

namespace QVGame {

std::wstring GetLocalText(const std::wstring &id);

} // namespace QVGame
