/*
 * Lays out the demo's main menu, name entry, difficulty choice and pause menu. The two menus
 * centre their buttons on a screen 1366 wide and turn presses into controller calls here, while
 * the two dialogs place their controls from the rectangle WindowPlace gives and leave presses to
 * their bases. Starting or continuing from the main menu first goes through EnsureProfile, and
 * then leads either into the saved chapter or to the game mode menu.
 */
#include "testsupport/flowdemo/DemoScreens.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/ui/UITextbox.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "testsupport/flowdemo/demo_controls.h"

namespace flowdemo {

using QVCommon::UIButton;

namespace {

// Feeds only the sums that centre or right-align buttons; it is not passed to MakeButton, so
// changing it moves the buttons without resizing them.
constexpr int kButtonWidth = 220;

} // namespace

DemoMainMenu::DemoMainMenu()
{
    m_back = QVCommon::GetControlImage(L"IMAGE_MAINMENU_BACK");
    // (1366 - 220) / 2 = 573 is the left edge that centres a button on the screen.
    const int x = (1366 - kButtonWidth) / 2;
    // The order of these pushes is not the order on the screen: quit is pushed third but stands
    // lowest, at 650.
    m_buttons.push_back(MakeButton(kNewGame, this, L"STR_DEMO_NEW_GAME", x, 330));
    m_buttons.push_back(MakeButton(kContinue, this, L"STR_DEMO_CONTINUE", x, 410));
    m_buttons.push_back(MakeButton(kQuit, this, L"STR_DEMO_QUIT", x, 650));
    m_buttons.push_back(MakeButton(kOptions, this, L"STR_DEMO_OPTIONS", x, 490));
    m_buttons.push_back(MakeButton(kPlayers, this, L"STR_DEMO_PLAYERS", x, 570));
}

DemoMainMenu::~DemoMainMenu()
{
    QVCommon::UnloadControlSprite(m_back);
}

void DemoMainMenu::Draw(QVCommon::Graphics *g)
{
    // The picture is drawn before the base, so that whatever the base draws lands on top; without
    // a picture the menu still draws.
    if (m_back)
        m_back->DrawXY(g, 0, 0);
    MainMenuBase::Draw(g);
}

void DemoMainMenu::OnButtonPressed(int id)
{
    QVGame::CController *controller = QVGame::GetController();
    if (!controller)
        return;
    if (id == kQuit) {
        controller->ShowQuitConfirmation();
        return;
    }
    if (id == kOptions) {
        controller->ShowOptions();
        return;
    }
    if (id == kPlayers) {
        controller->ShowProfiles();
        return;
    }
    // Quit, options and players have returned by now, so they work without touching the profile.
    // When fresh is true, continue falls through to the game mode menu just as a new game does.
    const bool fresh = controller->EnsureProfile();
    if (id == kContinue && !fresh) {
        controller->StartChapter(kDemoChapter, false, -1);
        controller->ShowGame(true, true);
        return;
    }
    controller->ShowGameModeMenu(nullptr, kDemoChapter, 1);
}

DemoNameEntry::DemoNameEntry(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : ProfileCreateDialogBase(name, listener)
{
    int width = 0;
    int height = 0;
    WindowPlace(&m_backgroundX, &m_backgroundY, &width, &height);
    m_background = QVCommon::GetControlImage(kWindowImage);
    SetAllowedChars(QVGame::GetLocalText(L"STR_PROFILE_NAME_ALLOWED_CHARS"));

    m_labels.push_back(MakeLabel(name + L"_title", L"STR_DEMO_ENTER_NAME", m_backgroundX, m_backgroundY + 40, width));
    m_textbox = std::make_unique<QVCommon::UITextbox>(1, this);
    m_textbox->SetFont(L"FONT_DEFAULT", 1.0f);
    // The box starts 100 inside the window, and taking 200 off the width leaves the same margin on
    // the right.
    m_textbox->Resize(m_backgroundX + 100, m_backgroundY + 150, width - 200, 48);
    m_textbox->SetColor(QVCommon::UITextbox::kBackground, {20, 24, 40, 255});
    m_textbox->SetColor(QVCommon::UITextbox::kFrame, {200, 200, 220, 255});
    m_textbox->SetColor(QVCommon::UITextbox::kText, {240, 240, 240, 255});
    m_textbox->Activate();

    const int buttonY = m_backgroundY + height - 100;
    m_buttons.push_back(MakeButton(0, this, L"STR_OK", m_backgroundX + 60, buttonY));
    // Taking the margin and the button's width off the window's width puts the right edge 60
    // inside the window, mirroring OK on the left.
    m_buttons.push_back(MakeButton(1, this, L"STR_CANCEL", m_backgroundX + width - 60 - kButtonWidth, buttonY));
    // OK is the first button pushed, and Update reaches it by the same index 0. It stays disabled
    // until Update finds an acceptable name.
    m_buttons[0]->SetState(UIButton::kDisabled);
}

bool DemoNameEntry::IsNameAcceptable(const std::wstring &text)
{
    // The search finds nothing in an empty text as well as in one made only of spaces, so both are
    // refused.
    if (text.find_first_not_of(L' ') == std::wstring::npos)
        return false;
    QVGame::CController *controller = QVGame::GetController();
    QVGame::ProfilesManager *profiles = controller ? controller->GetProfiles() : nullptr;
    // A negative result means that no profile has this name yet. With no controller or profile
    // list there is nothing to clash with, so the name passes.
    return !profiles || profiles->FindProfile(text) < 0;
}

void DemoNameEntry::Update(int ms)
{
    ProfileCreateDialogBase::Update(ms);
    UIButton *ok = m_buttons[0];
    const bool acceptable = IsNameAcceptable(m_textbox->text);
    // OK is set to normal only when it was disabled; doing so on every update would undo any other
    // state, such as a press in progress.
    if (!acceptable)
        ok->SetState(UIButton::kDisabled);
    else if (ok->state == UIButton::kDisabled)
        ok->SetState(UIButton::kNormal);
}

DemoDifficultyDialog::DemoDifficultyDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : GameModeDialogBase(name, listener)
{
    int width = 0;
    int height = 0;
    WindowPlace(&m_windowX, &m_windowY, &width, &height);
    m_window = QVCommon::GetControlImage(kWindowImage);
    m_labels.push_back(MakeLabel(name + L"_title", L"STR_DEMO_DIFFICULTY", m_windowX, m_windowY + 20, width));
    // Modes count from 1, but columns, rows and button offsets from 0: mode 4 gives column 1, row
    // 1 and the id kFirstMode + 3.
    for (int mode = 1; mode <= 4; ++mode) {
        const int column = (mode - 1) % 2;
        const int row = (mode - 1) / 2;
        UIButton *radio = MakeButton(kFirstMode + mode - 1, this, std::wstring(), m_windowX + 60 + column * 260,
                                     m_windowY + 90 + row * 76);
        // The caption is set directly because the name comes from GetGameModeName and not from a
        // text key passed to MakeButton.
        radio->caption = QVGame::GetGameModeName(mode);
        radio->SetColor({255, 230, 120, 255}, false, UIButton::kHeld);
        m_buttons[kFirstMode + mode - 1] = radio;
    }
    const int buttonY = m_windowY + height - 100;
    m_buttons[kOkButton] = MakeButton(kOkButton, this, L"STR_OK", m_windowX + 60, buttonY);
    m_buttons[kCancelButton] =
        MakeButton(kCancelButton, this, L"STR_CANCEL", m_windowX + width - 60 - kButtonWidth, buttonY);
    // Mode 1 is selected before the player presses anything; the call comes after the mode buttons
    // and OK have been stored.
    SelectMode(1);
}

DemoDifficultyDialog::~DemoDifficultyDialog()
{
    QVCommon::UnloadControlSprite(m_window);
}

void DemoDifficultyDialog::Draw(QVCommon::Graphics *g)
{
    GameModeDialogBase::Draw(g);
    // The window picture goes over what the base drew and under the labels and buttons, so these
    // calls must keep their order.
    DrawWindow(g, m_window, m_windowX, m_windowY, m_alpha);
    DrawLabels(g);
    DrawButtons(g);
}

DemoPauseMenu::DemoPauseMenu(QVGame::IGameDialogListener *listener) : GameMenuBase(listener)
{
    const int x = (1366 - kButtonWidth) / 2;
    m_buttons.push_back(MakeButton(kResume, this, L"STR_DEMO_RESUME", x, 320));
    m_buttons.push_back(MakeButton(kMainMenu, this, L"STR_DEMO_MAIN_MENU", x, 400));
}

void DemoPauseMenu::Draw(QVCommon::Graphics *g)
{
    GameMenuBase::Draw(g);
    DrawButtons(g);
}

void DemoPauseMenu::OnButtonPressed(int id)
{
    // Resume closes this menu directly, while the way to the main menu is left to the controller
    // and does nothing without one.
    if (id == kResume) {
        Close(false);
    } else if (id == kMainMenu) {
        if (QVGame::CController *controller = QVGame::GetController())
            controller->ReturnToMainMenu(0);
    }
}

} // namespace flowdemo
