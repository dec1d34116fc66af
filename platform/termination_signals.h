#pragma once
// SIGTERM and SIGINT ask the program to stop: the handler only records the
// request, and the main loop ends the game in order at its next tick.
namespace platform {

void installTerminationSignals();
bool terminationRequested();

} // namespace platform
