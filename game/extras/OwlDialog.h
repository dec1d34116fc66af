#pragma once
// The owl collection's window in its least form: the window picture over
// the game, opened by the HUD's owl button and closed by any click. The
// HUD keeps it from its first opening on and deletes it with itself.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace QVGame {
class CGameContainer;
}

namespace Game {

class Hud;

class OwlDialog : public QVGame::CGameDialogBase {
public:
    static inline const wchar_t *const kStageName = L"OwlDialog";

    explicit OwlDialog(QVGame::IGameDialogListener *listener);

    // Pushed as "OwlDialog" over the game unless it is open already.
    void Show();
    void Draw(QVCommon::Graphics *g) override;
    void MouseUp(int x, int y, int button, int clicks) override;

    QVGame::CGameContainer *container = nullptr; // not owned
    Hud *hud = nullptr;                          // not owned
};

} // namespace Game
