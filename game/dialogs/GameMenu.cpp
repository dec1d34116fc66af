/*
 * Builds the window shown over a running game and settles which of its two forms it takes. The
 * constructor makes the buttons and header in either case, because the form is known only in
 * OnAddedToManager, from the result text and the actors on the stage. From then on m_pauseOnly
 * steers both MouseUp and Draw. Button presses arrive in OnButtonPressed by id and go on to the
 * controller, except Resume, which closes the menu itself.
 */
#include "game/dialogs/GameMenu.h"

#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/dialogs/dialog_controls.h"

namespace Game {

namespace {

const wchar_t *const kPauseOnly = L"pause_only";
constexpr int kButtonsX = 60;
const QVCommon::Color kPauseMenuCaption{208, 166, 90, 255};

struct PauseMenuButton {
    int id;
    const wchar_t *captionKey;
    int largerEditionY; // 0: not made in the larger edition
    int otherEditionY;  // 0: not made in the other editions
};

// The rows run down the window, but the ids do not follow that order: the id, not the row, picks
// the slot in m_buttons.
const PauseMenuButton kPauseMenuButtons[] = {
    {GameMenu::kResume, L"STR_GAMEMENU_BTN_RESUME", 87, 87},
    {GameMenu::kOptions, L"STR_GAMEMENU_BTN_OPTIONS", 170, 190},
    {GameMenu::kAchievements, L"STR_GAMEMENU_BTN_ACHIEVEMENTS", 250, 0},
    {GameMenu::kChangeMode, L"STR_GAMEMENU_BTN_CHANGE_MODE", 330, 304},
    {GameMenu::kMainMenu, L"STR_GAMEMENU_BTN_MAINMENU", 410, 410},
};

} // namespace

GameMenu::GameMenu(QVGame::IGameDialogListener *listener) : GameMenuBase(listener)
{
    // Without the image both sizes count as 0, and the controls are still placed from the corner
    // that gives.
    m_back = QVCommon::GetControlImage(L"IMAGE_UI_GAMEMENU_BACK");
    const QVCommon::Point corner = CentredOnScreen(m_back ? m_back->GetWidth() : 0, m_back ? m_back->GetHeight() : 0);
    m_x = corner.x;
    m_y = corner.y - kLift;

    const bool larger = IsLargerEdition();
    const ButtonLook look{L"IMAGE_UI_BTN_BIG", L"FONT_BTNS", kPauseMenuCaption, kHitOpaquePixels};
    m_buttons.assign(kButtonCount, nullptr);
    for (const PauseMenuButton &b : kPauseMenuButtons) {
        const int y = larger ? b.largerEditionY : b.otherEditionY;
        // A height of 0 leaves the slot null, as for kAchievements outside the larger edition.
        if (y != 0)
            m_buttons[static_cast<size_t>(b.id)] = MakeButton(b.id, this, look, m_x + kButtonsX, m_y + y, b.captionKey);
    }
    const LabelLook header{L"FONT_BTNS", kDialogGold, 0.8f, 0, -1};
    m_labels = {MakeLabel(L"game_menu_header", header, 114, 26, L"STR_GAMEMENU_HEADER", m_x + 148, m_y + 38)};
}

GameMenu::~GameMenu()
{
    QVCommon::UnloadControlSprite(m_back);
}

void GameMenu::OnAddedToManager()
{
    GameMenuBase::OnAddedToManager();
    QVCommon::Stage *stage = QVGame::GetStage();
    // The open dialog overwrites the result text, so the one test below covers both reasons for
    // the short form.
    if (stage && stage->HasActor(L"OwlDialog"))
        m_resultText = kPauseOnly;
    m_pauseOnly = m_resultText == kPauseOnly;
    // Made once only, so adding the menu again keeps the label. Its height is a fixed screen
    // position and does not follow m_y.
    if (m_pauseOnly && !m_pauseLabel) {
        const LabelLook notice{L"FONT_DEFAULT", QVCommon::Color(255, 255, 255, 255), 1.0f, 0, -1};
        m_pauseLabel.reset(
            MakeLabel(L"game_menu_pauser", notice, 114, 26, L"STR_GAMEMENU_PAUSE", m_x + 170, kPauseLabelY));
    }
}

void GameMenu::OnButtonPressed(int id)
{
    QVGame::CController *controller = QVGame::GetController();
    switch (id) {
    case kResume:
        Close(true);
        break;
    case kOptions:
        if (controller)
            controller->ShowOptions();
        break;
    case kAchievements:
        if (controller)
            controller->ShowAchievements();
        break;
    case kChangeMode:
        if (QVGame::CGameContainer *container = controller ? controller->GetGameContainer() : nullptr)
            container->ShowDialog(L"GameModeMenu", L"");
        break;
    case kMainMenu:
        if (controller)
            controller->ReturnToMainMenu(0);
        break;
    default:
        break;
    }
}

void GameMenu::MouseUp(int px, int py, int button, int clicks)
{
    // In the short form the release never reaches the base class, so the buttons that are not
    // drawn get no click from here.
    if (!m_pauseOnly) {
        GameMenuBase::MouseUp(px, py, button, clicks);
    } else if (IsShown()) {
        Close(true);
    }
}

void GameMenu::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    if (m_pauseOnly) {
        if (m_pauseLabel && m_pauseLabel->visible)
            m_pauseLabel->Draw(g, m_pauseLabel->x, m_pauseLabel->y, GetVisibility(), true);
        return;
    }
    // Visibility becomes an alpha by truncation: 0.5 gives 127.
    DrawImageWithAlpha(g, m_back, m_x, m_y, static_cast<int>(GetVisibility() * 255.0f));
    DrawLabels(g);
    DrawButtons(g);
}

} // namespace Game
