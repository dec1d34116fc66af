#pragma once
// Stand-ins for the application's surroundings: a window whose desktop,
// refresh rate and full-screen switch the test chooses, a clock that moves
// only when told, and a log file in a temporary folder.
#include "engine/core/log.h"
#include "engine/window/d3d/KWindowUnopened.h"
#include "framework/common/app/LoopClock.h"
#include "framework/common/tests/LogLines.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class FakeWindow : public KWindowUnopened {
public:
    int getDesktopWidth() override { return desktopWidth; }
    int getDesktopHeight() override { return desktopHeight; }
    int getDisplayFrequency() override { return frequency; }
    bool isWindowSizeAvailable(int width, int height) override
    {
        return width <= desktopWidth && height + 40 <= desktopHeight;
    }
    bool createGameWindow(int, int, int, int, int, bool, const char *, uint32_t) override { return true; }
    bool toggleFullScreen(bool on) override
    {
        ++toggles;
        if (on != fullScreen && !switchWorks)
            return false;
        fullScreen = on;
        return true;
    }
    bool hasFocus() override { return focused; }
    void processEvents() override
    {
        if (onProcessEvents)
            onProcessEvents();
    }
    void flipBackBuffer(bool) override
    {
        ++flips;
        if (onFlip)
            onFlip();
    }
    bool saveBackBuffer(const char *path, int format, int, int) override
    {
        savedPaths.push_back(path);
        savedFormat = format;
        return true;
    }

    int desktopWidth = 1920;
    int desktopHeight = 1080;
    int frequency = 60;
    bool switchWorks = true; // the display mode can be changed
    bool fullScreen = false;
    bool focused = true;
    int toggles = 0;
    int flips = 0;
    int savedFormat = -1;
    std::vector<std::string> savedPaths;
    std::function<void()> onProcessEvents;
    std::function<void()> onFlip;
};

// Starts at 1000 ms; moves by what the loop waits and what the test adds.
class FakeClock : public QVCommon::LoopClock {
public:
    int Now() override { return now; }
    void Wait(int ms) override
    {
        now += ms;
        waits.push_back(ms);
    }

    int now = 1000;
    std::vector<int> waits;
};

// The engine log written to a file of a temporary folder for one test.
class LogFile {
public:
    LogFile() { openLogFile((m_dir / "log.txt").c_str(), "test", "log"); }
    ~LogFile() { closeLogFile(); }
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    std::vector<std::string> lines() const { return logBodies(m_dir / "log.txt"); }
    bool contains(const std::string &line) const
    {
        auto all = lines();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

private:
    testsupport::TempDir m_dir;
};
