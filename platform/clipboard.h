#pragma once
// The desktop clipboard, as UTF-8 text. Needs the video subsystem (the game
// window); without it nothing is put and nothing is read.
#include <string>

namespace platform {

bool setClipboardText(const std::string &utf8);
// Empty when the clipboard holds no text or cannot be read.
std::string clipboardText();

} // namespace platform
