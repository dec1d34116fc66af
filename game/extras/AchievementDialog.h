#pragma once
// The achievement page: every group's tile at its place, the marks of the
// earned tiers, the picture-puzzle area, the hover strip and a close button.
// Made once by the achievement manager, which owns the tiles.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace QVCommon {
class CSpriteFont;
}

namespace Game {

class CAchievementManager;
class OwlDialog;

class AchievementDialog : public QVGame::CGameDialogBase {
public:
    enum Sprite { kBack = 0, kPlaceholder = 1, kFullPicture = 2 };

    AchievementDialog(QVGame::IGameDialogListener *listener, CAchievementManager *manager);
    ~AchievementDialog() override;

    void Draw(QVCommon::Graphics *g) override;
    void KeyDown(int) override {}
    void MouseMove(int x, int y) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void OnButtonPressed(int id) override;

    // Only with a game running: the owl window, made at the first call.
    void ShowOwlDialog();
    OwlDialog *GetOwlDialog() const { return m_owlDialog; }

private:
    void DrawPictureCounter(QVCommon::Graphics *g);
    bool OnPicture(int x, int y);
    void OpenPuzzle();

    CAchievementManager *m_manager;
    QVCommon::CSpriteFont *m_font;
    OwlDialog *m_owlDialog = nullptr;
};

} // namespace Game
