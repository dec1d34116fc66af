#pragma once
// The framework's main menu screen: a full-screen widget with a list of
// buttons and nothing else (no fade, no backdrop, no result). The game
// derives its menu, creates the buttons and handles their presses. It stays
// with its owner, the controller, when it leaves the stage, and rests while
// the application is inactive.
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/WidgetWrapper.h"

#include <vector>

namespace QVGame {

class MainMenuBase : public QVCommon::WidgetWrapper, public QVCommon::IUIButtonListener {
public:
    MainMenuBase();
    // Deletes the buttons from the front of the list.
    ~MainMenuBase() override;
    MainMenuBase(const MainMenuBase &) = delete;
    MainMenuBase &operator=(const MainMenuBase &) = delete;

    // Stores the flag and tells the platform services the menu rests or runs.
    virtual void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }

    using WidgetWrapper::Update;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    // The game cursor shows the pointer; the platform services hear the menu opened.
    void OnAddedToManager() override;

    void OnButtonPressed(int) override {}

    const std::vector<QVCommon::UIButton *> &GetButtons() const { return m_buttons; }

protected:
    std::vector<QVCommon::UIButton *> m_buttons; // owned; may hold nulls
    bool m_paused = false;
};

} // namespace QVGame
