#pragma once
// The game's layer under all of its minigames. The help and reset buttons
// become two captioned tabs at the right edge of the visible area ("STR_MG_INFO"
// at height 150, "STR_MG_RESET" at 250), of which only the 100 pixels at the
// left show while they are out; each slides in on its own while the pointer
// is on it and all slide out once it is on none, except while the tutorial
// holds the help tab in. Tabs are hidden while the game waits for its item,
// shown in play and hidden again once it is finished. A full-screen minigame
// has a soft light at the bottom of the screen that glows while the pointer
// is in the band whose click leaves it.
//
// Tab slide states: 0 out, 1 sliding in, 2 in, 3 sliding out.
#include "framework/game/minigame/MinigameBase.h"

#include <memory>
#include <vector>

namespace QVGame {
class CEffectHoverStandalone;
}

namespace Game {

class MinigameBaseEwk3 : public QVGame::MinigameBase {
public:
    static constexpr int kHelpTabY = 150;
    static constexpr int kResetTabY = 250;
    // The part of a tab that shows while it is out.
    static constexpr int kTabShownWhileOut = 100;
    static constexpr int kTabSlideMs = 500;
    static constexpr int kLightX = 0;
    static constexpr int kLightY = 509;

    MinigameBaseEwk3(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);
    ~MinigameBaseEwk3() override;

    // The light glows while the pointer is where a click leaves the minigame.
    void MouseMove(int x, int y) override;
    void CreateSideButtons() override;
    void UpdateSideButtons(int ms) override;
    void LayoutSideButtons() override;
    // The highest tab under the point slides in; on none, all slide out.
    void RevealSideButtons(bool checkArea, int x, int y) override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    // One tab's slide; unlisted requests and empty entries change nothing.
    virtual void SetSideButtonState(int index, int request, int ms);

    std::unique_ptr<QVGame::CEffectHoverStandalone> HoverGlow;
    bool HoverGlowEnabled = true;
    bool HelpHighlight = false;
    std::vector<int> ButtonState;
    std::vector<int> ButtonTimer;
    std::vector<int> ButtonTimeFull;
};

} // namespace Game
