#pragma once
// Counts ticks per second of game time: the frame counters of the main loop.
#include <string>

namespace QVCommon {

class FpsCounter {
public:
    explicit FpsCounter(std::wstring name) : name(std::move(name)) {}

    // The first call only starts the interval at the application's game time.
    // Afterwards, once more than 1000 ms have passed, value becomes the ticks
    // per second of the interval and a new one starts; then the tick counts.
    void Tick();
    void Tick(int now);
    // "<name>: <value> Hz" with the value in three places, "-" while it is 0.
    std::wstring GetLabel() const;

    std::wstring name;
    int count = 0;
    int start = 0; // 0: not started
    int value = 0;
};

} // namespace QVCommon
