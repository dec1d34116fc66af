#pragma once
// The stage dialog "AchievementPuzzle" around the picture puzzle: it keeps
// the placed pieces in the picture achievement's tag when closed unfinished
// and awards the picture once the puzzle is solved.
#include "framework/game/dialogs/CGameDialogBase.h"
#include "game/extras/MinigameAchievementPuzzle.h"

#include <memory>

namespace Game {

class CAchievementManager;

class AchievementPuzzleDialog : public QVGame::CGameDialogBase {
public:
    // The first argument is not used.
    AchievementPuzzleDialog(void *unused, CAchievementManager *manager);

    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void OnButtonPressed(int id) override;

    std::wstring GetStateString() const { return m_puzzle->GetStateString(); }
    MinigameAchievementPuzzle *GetPuzzle() const { return m_puzzle.get(); }
    bool IsPuzzlePoint(int x, int y);
    bool AwardReported() const { return m_awardReported; }

private:
    CAchievementManager *m_manager;
    std::unique_ptr<MinigameAchievementPuzzle> m_puzzle;
    bool m_awardReported = false;
};

} // namespace Game
