#pragma once
// The bonus-item close-up ("SearchBonusItem"): the play screen switches to
// the scene of one owl or figure, the HUD fades out, and only pointer events
// on that item reach the game; the lit strip at the bottom is the way back.
// Closing brings back the scene before and reopens the owl window that sent
// the player here (with the extras screens on top again when it belongs to
// them).
#include "framework/game/dialogs/CGameDialogBase.h"

#include <memory>
#include <string>

namespace QVGame {
class CEffectHoverStandalone;
class CGameContainer;
class CObject;
} // namespace QVGame

namespace Game {

class OwlDialog;

class CSearchBonusItemDialog : public QVGame::CGameDialogBase {
public:
    enum BonusKind { kOwl = 0, kFigure = 1 };
    static constexpr int kStripHeight = 158;
    static constexpr int kCloseDelay = 2000;
    static constexpr int kHudFade = 1000;

    // Deleted by the stage once it has closed.
    explicit CSearchBonusItemDialog(QVGame::CGameContainer *container);
    ~CSearchBonusItemDialog() override;

    void SetBonusItem(const std::wstring &name, int kind);
    // The scene to switch back to and the owl window to reopen (null: none).
    void SetReturn(const std::wstring &scene, OwlDialog *owlDialog);

    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void OnRemovedFromManager() override;
    void OnButtonPressed(int id) override;

    bool IsInBottomStrip(int y) const;
    // While the boat's first-click mask is still "general", every click above
    // the strip belongs to the scene.
    bool IsMaskClick(int x, int y) const;
    bool HitTestBonusItem(int x, int y);
    void ReturnToOwlDialog();

    QVGame::CGameContainer *GetGameContainer() const { return m_container; }
    const std::wstring &GetBonusName() const { return m_bonusName; }
    const std::wstring &GetObjectPath() const { return m_objectPath; }
    int GetBonusKind() const { return m_bonusKind; }
    int GetClosingTimer() const { return m_closingTimer; }
    QVGame::CEffectHoverStandalone *GetGlow() const { return m_glow.get(); }

private:
    void FadeHudIn();
    void RestorePlay();

    QVGame::CGameContainer *m_container;
    std::wstring m_bonusName;
    std::wstring m_objectPath;
    QVGame::CObject *m_bonusObject = nullptr;
    std::unique_ptr<QVGame::CEffectHoverStandalone> m_glow;
    bool m_glowEnabled = true;
    int m_closingTimer = -1;
    std::wstring m_returnScene;
    OwlDialog *m_owlDialog = nullptr;
    int m_bonusKind = -1;
};

} // namespace Game
