#pragma once
// The framework application with the real sound manager and controller, run
// for a few seconds: it enters the menu (menu music and "0_menu.ini"), then
// plays a row of sound events from left to right, and prints what it started.
#include "framework/common/app/CQvAppBase.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sounddemo {

struct DemoEvent {
    std::wstring name;
    int screenX;
};

class SoundDemoApp : public QVCommon::CQvAppBase {
public:
    SoundDemoApp(const std::filesystem::path &data, int seconds);

    void InitHook() override;
    void Update() override;

    // Whether the start-up reached the sound controller.
    bool HasStarted() const { return m_started; }

private:
    void PlayEvent(const DemoEvent &event);

    std::filesystem::path m_data;
    int m_lastTick;
    std::vector<DemoEvent> m_events;
    bool m_started = false;
};

} // namespace sounddemo
