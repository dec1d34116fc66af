#pragma once
// The demo's HUD: the framework's panel with a diary button in the lower
// left corner, where a flying diary page ends, and the hint and menu buttons
// in the lower right corner. The diary button shows
// how many entries are unread; the hint button is disabled while the hint
// reloads. While a minigame that can be skipped is shown (mode 1) the hint
// button is its skip button, disabled until the skip timer has run out. The demo's scenes never show the HUD, so it starts shown.
#include "framework/game/play/hud/CHudBase.h"

#include <string>

namespace flowdemo {

class DemoHud : public QVGame::CHudBase {
public:
    enum Button { kDiary = 0, kHint = 1, kMenu = 2 };
    // The corners outside the narrow screen's width, where no scene puts
    // anything to click.
    static constexpr int kDiaryX = 5;
    static constexpr int kHintX = 1291;
    static constexpr int kMenuX = 1216;
    static constexpr int kButtonsY = 685;
    static constexpr int kDiaryY = kButtonsY;

    DemoHud();

    // A button, else the strip of the panel shown: the inventory's or the
    // quest panel's cells (the container then keeps the click from the
    // scene below).
    int IsPointOnButtons(int x, int y) override;
    void OnButtonPressed(int id) override;
    void SetDiaryRecordCount(int count) override;
    void Update(int ms) override;

private:
    QVCommon::UIButton *MakeCornerButton(int id, const std::wstring &images, int x, const std::wstring &click);
    bool HintReady() const;
    bool SkipMode() const { return mode == 1; }
};

} // namespace flowdemo
