#pragma once
// The game's hint: when the best target lies two or more scenes away in a
// place of the teleport table, it offers to travel there ("HintTeleport")
// instead of pointing at the next exit; a travel gives the hint again at once
// in the new scene. Targets one scene away get the usual flight to the exit.
#include "framework/common/ui/StageActor.h"
#include "framework/game/dialogs/IGameDialogListener.h"
#include "framework/game/play/hints/CHint.h"
#include "game/play/hints/HintTeleportDialog.h"

#include <memory>

namespace Game {

class CHintEwk3 : public QVGame::CHint, public QVGame::IGameDialogListener, public QVCommon::StageListener {
public:
    static constexpr float kWideStartX = 1232.0f;
    static constexpr float kWideStartY = 718.0f;
    static constexpr float kNarrowStartX = 1062.0f;
    static constexpr float kNarrowStartY = 682.0f;

    CHintEwk3(QVGame::CGameContainer *container, int reloadTime);
    ~CHintEwk3() override;

    bool UseHint(QVGame::CScene *scene, QVGame::HintResult *result = nullptr) override;
    // Pushes the offer unless it is already on top.
    void ShowTeleport(const std::wstring &sceneId);
    // A travel makes the hint ready at once and gives it in the new scene.
    void OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &resultText) override;

    HintTeleportDialog *GetTeleportDialog() const { return m_teleport.get(); }
    float GetStartX() const { return startX; }
    float GetStartY() const { return startY; }
    bool FliesToExits() const { return pointAtExit; }

private:
    std::unique_ptr<HintTeleportDialog> m_teleport;
};

} // namespace Game
