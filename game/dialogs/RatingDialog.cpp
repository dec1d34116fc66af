/*
 * Asks the player for a rating over a darkened screen, with one button to rate and one to decline.
 * The mouse handlers pass the pointer to the two buttons, and a completed press arrives in
 * OnButtonPressed. Both answers tell the third-party SDKs when their manager exists and close the
 * dialog; declining also goes back to the main menu.
 */
#include "game/dialogs/RatingDialog.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CThirdPartySdkManager.h"
#include "framework/game/flow/CursorImplBase.h"
#include "game/dialogs/dialog_controls.h"

namespace Game {

namespace {

// The window's left edge on wide and other screens. Every control is placed from it, so the Rate
// button lands at 19 + 449 = 468 or 121 + 449 = 570.
constexpr int kWideBackX = 19;
constexpr int kNarrowBackX = 121;
// The darkness at full visibility; halfway through a fade it is 96.
constexpr int kDimAlpha = 192;
constexpr int kFirstMobile = 2;
constexpr int kSecondMobile = 3;
constexpr int kMethodDeclined = 1016;
constexpr int kMethodDeclinedSecond = 2015;

// Held, disabled and hidden buttons must not become pressed, as that would overwrite their state
// and bring a disabled button back to life.
bool PressableState(int state)
{
    return state != QVCommon::UIButton::kHeld && state != QVCommon::UIButton::kDisabled &&
           state != QVCommon::UIButton::kHidden;
}

} // namespace

RatingDialog::RatingDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : CGameDialogBase(name, listener, true)
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    // Without an application object the narrow position is used.
    m_backX = application && application->IsWideScreen() ? kWideBackX : kNarrowBackX;
    m_back = QVCommon::GetControlImage(L"IMAGE_RATING_IOS_BACK");
    m_font = QVCommon::GetControlFont(L"FONT_DEFAULT");
    m_buttons = {MakeButton(kRate, this, {L"IMAGE_RATING_IOS_BTN_RATE"}, m_backX + 449, 234),
                 MakeButton(kClose, this, {L"IMAGE_RATING_IOS_BTN_CLOSE"}, m_backX + 915, 74)};
    // The text is a picture sprite and not a label, so it is painted by DrawSprites along with the
    // rest of m_sprites.
    auto *text = new QVCommon::CFxSprite(L"IMAGE_RATING_IOS_TEXT", false);
    text->SetPosition(m_backX + 117, 106);
    m_sprites.push_back(text);
}

RatingDialog::~RatingDialog()
{
    QVCommon::UnloadControlSprite(m_font);
    QVCommon::UnloadControlSprite(m_back);
}

// Does not call the base's Draw but darkens the whole screen itself. The shade must come first, or
// it would cover the window.
void RatingDialog::Draw(QVCommon::Graphics *g)
{
    if (!g)
        return;
    const QVCommon::Point screen = ScreenSize();
    g->SetColor({0, 0, 0, static_cast<int>(GetVisibility() * kDimAlpha)});
    g->FillRect(0, 0, screen.x, screen.y);
    DrawImageWithAlpha(g, m_back, m_backX, kBackY, m_alpha);
    DrawButtons(g);
    DrawSprites(g);
}

void RatingDialog::MouseMove(int x, int y)
{
    // The pointer shape is set before the buttons see the move, so anything they do to the cursor
    // comes later and wins.
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
    for (QVCommon::UIButton *button : m_buttons)
        button->MouseMove(x, y);
}

void RatingDialog::MouseDown(int x, int y, int, int)
{
    for (QVCommon::UIButton *button : m_buttons)
        if (PressableState(button->state) && button->HitTest(x, y))
            button->SetState(QVCommon::UIButton::kPressed);
}

// Every button hears of the release, wherever it happens, and not just the one under the pointer.
void RatingDialog::MouseUp(int x, int y, int, int)
{
    for (QVCommon::UIButton *button : m_buttons)
        button->MouseUp(x, y);
}

void RatingDialog::OnButtonPressed(int id)
{
    QVGame::CThirdPartySdkManager *sdks = QVGame::GetThirdPartySdkManager();
    if (id == kRate) {
        // Disabled before the request goes out, so that PressableState turns down further clicks
        // while the dialog closes.
        for (QVCommon::UIButton *button : m_buttons)
            button->SetState(QVCommon::UIButton::kDisabled);
        if (sdks)
            sdks->OnRateRequest();
        Close(true);
    } else if (id == kClose) {
        // The two SDKs are told in different ways: the first is fetched or created here and
        // skipped if that gives null, while the second is addressed by its id through the manager.
        if (sdks) {
            if (QVGame::CThirdPartySdkBase *first = sdks->GetOrCreateSdk(kFirstMobile))
                first->CallMethod(kMethodDeclined, 0, 0, std::wstring(), 1, 0);
            sdks->CallMethod(kSecondMobile, kMethodDeclinedSecond, 0, 0, std::wstring(), 1, 0);
        }
        // Closing comes before the return to the main menu, and both happen even when no SDK
        // manager exists.
        Close(true);
        if (QVGame::CController *controller = QVGame::GetController())
            controller->ReturnToMainMenu(0);
    }
}

} // namespace Game
