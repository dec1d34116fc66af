#pragma once
// The video layer's own log: one narrow line at a time through a process-wide
// function, by default the engine's log file (never the console); tests and
// fuzzers install their own function.
#include <string>

namespace QVCommon {

using VideoLogFunction = void (*)(const std::string &line);

// Writes the line to the engine log.
void videoDefaultLog(const std::string &line);

// Installs a log function (null restores the default); returns the one before.
VideoLogFunction setVideoLogFunction(VideoLogFunction function);

// Hands one line to the installed log function. Safe from any thread.
void videoLog(const std::string &line);

} // namespace QVCommon
