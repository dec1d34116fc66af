#pragma once
// The video layer's own log: one narrow line at a time through a process-wide
// function, by default printed on standard output. Its lines do not reach the
// game's log file; callers that want them there install their own function.
#include <string>

namespace QVCommon {

using VideoLogFunction = void (*)(const std::string &line);

// Prints the line and a line break on standard output.
void videoDefaultLog(const std::string &line);

// Installs a log function (null restores the default); returns the one before.
VideoLogFunction setVideoLogFunction(VideoLogFunction function);

// Hands one line to the installed log function. Safe from any thread.
void videoLog(const std::string &line);

} // namespace QVCommon
