#pragma once
// The demo's HUD: the framework's panel with a diary button in the lower
// left corner, where a flying diary page ends. The button opens the diary and
// shows how many entries are unread. The demo's scenes never show the HUD,
// so it starts shown.
#include "framework/game/play/hud/CHudBase.h"

namespace flowdemo {

class DemoHud : public QVGame::CHudBase {
public:
    enum Button { kDiary = 0 };
    static constexpr int kDiaryX = 5;
    static constexpr int kDiaryY = 685;

    DemoHud();

    void OnButtonPressed(int id) override;
    void SetDiaryRecordCount(int count) override;
};

} // namespace flowdemo
