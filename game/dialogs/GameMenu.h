#pragma once
// The pause menu over a game ("GameMenu"), shown at once: a window with
// Resume, Options, Achievements (larger edition only), Change mode and Main
// menu; or, when the controller asks for it ("pause_only", the window lost
// the focus with the panel away) or the owl dialog is open, only a pause
// notice over the darkened game that any click takes away.
#include "framework/game/dialogs/GameMenuBase.h"

#include <memory>

namespace QVCommon {
class CSpriteImage;
class UILabel;
} // namespace QVCommon

namespace Game {

class GameMenu : public QVGame::GameMenuBase {
public:
    enum Button { kResume = 0, kOptions = 1, kMainMenu = 2, kAchievements = 3, kChangeMode = 4, kButtonCount = 5 };
    // The window stands this much above the screen's middle.
    static constexpr int kLift = 50;
    static constexpr int kPauseLabelY = 350;

    explicit GameMenu(QVGame::IGameDialogListener *listener);
    ~GameMenu() override;

    void OnAddedToManager() override;
    void OnButtonPressed(int id) override;
    void OnCancelKey() override { PressButtonFromKey(kResume); }
    // The buttons in the full form; any release while shown in the pause-only form.
    void MouseUp(int px, int py, int button, int clicks) override;
    void Draw(QVCommon::Graphics *g) override;

    bool IsPauseOnly() const { return m_pauseOnly; }
    const QVCommon::UILabel *GetPauseLabel() const { return m_pauseLabel.get(); }
    int GetWindowX() const { return m_x; }
    int GetWindowY() const { return m_y; }

private:
    QVCommon::CSpriteImage *m_back = nullptr;
    int m_x = 0;
    int m_y = 0;
    bool m_pauseOnly = false;
    std::unique_ptr<QVCommon::UILabel> m_pauseLabel;
};

} // namespace Game
