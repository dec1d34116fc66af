#pragma once
// UTF-8 is this system's 8-bit code page: every narrow text that reaches the
// operating system (paths, captions, clipboard, URLs) is UTF-8.
#include <string>

namespace platform {

// Invalid sequences become U+FFFD; nothing throws.
std::wstring utf8ToWide(const std::string &text);
// Code points that cannot be encoded (surrogates, values above U+10FFFF) become U+FFFD.
std::string wideToUtf8(const std::wstring &text);

} // namespace platform
