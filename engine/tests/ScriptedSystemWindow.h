#pragma once
// A Direct3D window with the system's answers scripted: whether it is in
// front, and a clock that moves only when the test or a sleep moves it.
#include <cstdint>

template <class Window>
class ScriptedSystemWindow : public Window {
public:
    bool foreground = true;
    int32_t now = 1000;
    int sleptMs = 0;

protected:
    bool windowInForeground() override { return foreground; }
    int32_t clockMs() override { return now; }
    void sleepMs(int ms) override
    {
        now += ms;
        sleptMs += ms;
    }
};
