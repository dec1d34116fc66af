#pragma once
// Plain screens built from the framework's bases, until the game's own
// screens exist: a main menu (New game, Continue, Options, Players, Quit), a name entry, a
// difficulty choice and a pause menu (Resume, Main menu).
#include "framework/game/dialogs/GameMenuBase.h"
#include "framework/game/dialogs/GameModeDialogBase.h"
#include "framework/game/dialogs/MainMenuBase.h"
#include "framework/game/dialogs/ProfileCreateDialogBase.h"

namespace QVCommon {
class CSpriteImage;
}

namespace flowdemo {

// The chapter the demo plays.
inline const wchar_t *const kDemoChapter = L"ChapterSE";

class DemoMainMenu : public QVGame::MainMenuBase {
public:
    enum Button { kNewGame = 0, kContinue = 1, kQuit = 2, kOptions = 3, kPlayers = 4 };

    DemoMainMenu();
    ~DemoMainMenu() override;

    void Draw(QVCommon::Graphics *g) override;
    // New game asks for the difficulty; Continue goes on with the selected
    // profile's game (or asks for the difficulty when it has none); Quit asks;
    // Options and Players open those dialogs.
    void OnButtonPressed(int id) override;

private:
    QVCommon::CSpriteImage *m_back = nullptr;
};

// The name entry: a text box of the allowed characters; OK stays disabled
// while the name is empty or another profile has it.
class DemoNameEntry : public QVGame::ProfileCreateDialogBase {
public:
    DemoNameEntry(const std::wstring &name, QVGame::IGameDialogListener *listener);

    bool IsNameAcceptable(const std::wstring &text) override;
    using ProfileCreateDialogBase::Update;
    void Update(int ms) override;
};

// Four radio buttons (Easy, Normal, Hard, Custom), OK and Cancel.
class DemoDifficultyDialog : public QVGame::GameModeDialogBase {
public:
    DemoDifficultyDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~DemoDifficultyDialog() override;
    void Draw(QVCommon::Graphics *g) override;

private:
    QVCommon::CSpriteImage *m_window = nullptr;
    int m_windowX = 0;
    int m_windowY = 0;
};

// Resume closes the menu; Main menu saves and goes back to the main menu.
class DemoPauseMenu : public QVGame::GameMenuBase {
public:
    enum Button { kResume = 0, kMainMenu = 1 };

    explicit DemoPauseMenu(QVGame::IGameDialogListener *listener);
    void Draw(QVCommon::Graphics *g) override;
    void OnButtonPressed(int id) override;
};

} // namespace flowdemo
