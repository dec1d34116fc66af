#pragma once
// The one gate a pixel shader's bytes pass before any driver sees them. The
// devices accept the project's own shader form only: ARB fragment-program
// text, so that a damaged or foreign file is refused with a reason instead of
// reaching a compiler.
#include <cstddef>
#include <string>

namespace platform::d3d {

// Larger shader files are refused before they are read.
constexpr size_t kMaxShaderTextBytes = 64 * 1024;

// True when the bytes are a fragment program's text: at most
// kMaxShaderTextBytes, beginning with the "!!ARBfp1.0" header, only printable
// ASCII, tabs and line ends, and "END" as the last word. Otherwise false, with
// the reason in `reason` when it is given.
bool isShaderText(const void *bytes, size_t length, std::string *reason = nullptr);

} // namespace platform::d3d
