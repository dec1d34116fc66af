#pragma once
// Plain options and player-list dialogs built from the framework's bases.
#include "framework/game/dialogs/OptionsDialogBase.h"
#include "framework/game/dialogs/ProfilesDialogBase.h"

namespace QVCommon {
class CSpriteImage;
}

namespace flowdemo {

// Four sliders (sound, ambience, music, gamma), the cursor and full-screen
// switches and a close button, in the window picture.
class DemoOptionsDialog : public QVGame::OptionsDialogBase {
public:
    DemoOptionsDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~DemoOptionsDialog() override;
    void Draw(QVCommon::Graphics *g) override;

private:
    QVCommon::CSpriteImage *m_window = nullptr;
    int m_windowX = 0;
    int m_windowY = 0;
};

// Six player places in two columns, new, delete and close, in the window picture.
class DemoProfilesDialog : public QVGame::ProfilesDialogBase {
public:
    DemoProfilesDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~DemoProfilesDialog() override;
    void Draw(QVCommon::Graphics *g) override;

private:
    QVCommon::CSpriteImage *m_window = nullptr;
    int m_windowX = 0;
    int m_windowY = 0;
};

} // namespace flowdemo
