#pragma once
// The question the barn asks on the first visit: play with beginners' hints
// (every step), without them, or with only the special steps. One press
// answers and closes at once; the game container turns the answer into the
// tutorial's scope.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class TutorialAskDialog : public QVGame::CGameDialogBase {
public:
    enum Button { kYes = 0, kNo = 1, kSpecial = 2 };
    // The answers the container understands: every step, none, special ones.
    enum Answer { kAnswerNo = 0, kAnswerAll = 1, kAnswerSpecial = 2 };

    TutorialAskDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~TutorialAskDialog() override;

    void Draw(QVCommon::Graphics *g) override;
    void OnButtonPressed(int id) override;
    void OnCancelKey() override { PressButtonFromKey(kNo); }

    QVCommon::Point GetWindowPosition() const { return {m_windowX, m_windowY}; }
    enum Label { kQuestion = 0, kTitle = 1 };

private:
    void PlaceButtons(int windowWidth, int windowHeight);

    QVCommon::CSpriteImage *m_window = nullptr;
    int m_windowX = 0;
    int m_windowY = 0;
};

} // namespace Game
