#pragma once
// The HUD of the touch-screen build: the game's HUD with a return button in
// the owl button's place, a walk button that shows the arrows of the scene
// navigation and a zoom-out button, with the panel always pinned open. The
// factory makes it only for the touch platform's code; the desktop never
// does, so it is seen in the screen gallery alone.
#include "game/play/hud/Hud.h"

#include <string>

namespace QVGame {
class CObject;
}

namespace Game {

class HudIos : public Hud {
public:
    enum TouchButton { kReturn = 8, kWalk = 9, kZoomOut = 10, kTouchButtonCount = 11 };
    // Above this view scale the scene counts as zoomed in.
    static constexpr float kZoomedAbove = 1.05f;

    HudIos();

    void OnButtonPressed(int id) override;
    void SetMode(int newMode) override;
    void DrawOverPanel(QVCommon::Graphics *g) override;
    void Load(QVCommon::CDataContainer *node) override;

    // The return, walk and zoom-out buttons for the minigame, the top scene
    // and the zoom of the moment.
    void UpdateTouchButtons();
    // The top scene's "mask_return"; null when it has none.
    QVGame::CObject *FindReturnObject();
    // Closes the live minigame, else clicks the top scene's "mask_return".
    void OnReturn();

    std::wstring topSceneName;
    QVCommon::Point returnPos;
    bool minigameActive = false;
    bool zoomReset = false;

private:
    // Padlocks hidden, the panel pinned and shown for a second.
    void PinPanelOpen();
    // The arrows of the scene navigation fade out when they are shown.
    void HideShownNavigation();
    float ViewZoom() const;
};

} // namespace Game
