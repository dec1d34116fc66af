#pragma once
// Lines of routine operations (music events, platform notes) for a developer
// reading the log: formatted like the log's other lines and written to the
// log file, never to the console that started the game.
namespace QVCommon {

void DebugPrint(const wchar_t *format, ...);

} // namespace QVCommon
