#pragma once
// Debug text for a developer watching the console: formatted like the log
// but written unchanged (no time stamp, no line end added) to stderr.
namespace QVCommon {

void DebugPrint(const wchar_t *format, ...);

} // namespace QVCommon
