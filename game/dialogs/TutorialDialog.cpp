/*
 * Shows one tutorial step at a time: a shaded screen with a lit hole, a text window and a skip
 * button. ShowTutorial prepares the pictures, the first Draw measures the text and fits the
 * window, and later draws paint it. Update drives the fade through m_state and m_timer, and
 * FadeOut leads by way of Update to Close, which drops the step. Mouse events decide whether a
 * click ends the step and whether the game container receives it too. currentStep may be null
 * between steps, so the handlers test it.
 */
#include "game/dialogs/TutorialDialog.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CGameMode.h"

#include <algorithm>

namespace Game {

namespace {

// Messages to the HUD: the panel shown and pinned, or let go.
constexpr int kSenderTutorial = 6;
constexpr int kTargetHud = 2;
constexpr int kHudPanelPin = 2;
// The quest panel's item cells.
constexpr int kSenderQuestPanel = 3;
// Half the hole picture: the hole's centre lies this far from its corner.
constexpr int kHoleHalfWidth = 240;
// Must match the hole picture's size; AimAtPanelItem subtracts these to get from the centre to the
// corner.
constexpr int kHoleHalfHeight = 235;
const QVCommon::Rect kSmallTextRect{61, 62, 369, 55};

// The panel item each inventory step lights; empty for the other steps.
std::wstring PanelItemOf(const std::wstring &step)
{
    if (step == L"6_inventory")
        return L"bucket";
    if (step == L"10_ho_take")
        return L"corkscrew";
    if (step == L"15_item_plus")
        return L"S_1_BARN_RULER";
    return std::wstring();
}

// The steps after which the panel goes back to hiding; the last one leaves
// it pinned, as the player goes on using the item there.
bool UnpinsOnClose(const std::wstring &step)
{
    return step == L"6_inventory" || step == L"10_ho_take";
}

// Gives null for an empty id, so a step without a mask picture simply has none.
QVCommon::CSpriteImage *StepPicture(const std::wstring &id)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    return sprites && !id.empty() ? sprites->GetImageSprite(id, true, true) : nullptr;
}

std::unique_ptr<QVCommon::CFxSprite> SpriteAt(const wchar_t *id, bool additive, const QVCommon::Point &at)
{
    auto sprite = std::make_unique<QVCommon::CFxSprite>(id, additive);
    sprite->SetPosition(at.x, at.y);
    return sprite;
}

} // namespace

TutorialDialog::TutorialDialog(QVGame::IGameDialogListener *listener) : TutorialDialogBase(listener)
{
    SetUpSkipButton();
}

TutorialDialog::TutorialDialog(QVGame::IGameDialogListener *listener, std::vector<QVGame::TutorialStep> steps)
    : TutorialDialogBase(listener, std::move(steps))
{
    SetUpSkipButton();
}

// Defined here because destroying the unique_ptr members needs the complete sprite and label
// types, which this file includes.
TutorialDialog::~TutorialDialog() = default;

// Restyles the first button the base class supplies, if there is one; both constructors need it.
void TutorialDialog::SetUpSkipButton()
{
    QVCommon::UIButton *skip = m_buttons.empty() ? nullptr : m_buttons.front();
    if (!skip)
        return;
    skip->SetImages(L"IMAGE_UI_TUTORIAL_BTN");
    skip->SetSounds(L"global_button_click", L"global_button_toggle");
    skip->caption = QVGame::GetLocalText(L"STR_SKIP");
    skip->font = QVCommon::GetControlFont(L"FONT_DEFAULT");
}

bool TutorialDialog::ShowTutorial(const std::wstring &id)
{
    // When the base refuses the step, the pictures and text of the previous one are left
    // untouched.
    if (!TutorialDialogBase::ShowTutorial(id))
        return false;
    m_text.reset();
    if (maskSprite)
        maskSprite->Unload();
    if (shadowImage)
        shadowImage->Unload();
    if (!currentStep)
        return false;
    QVGame::TutorialStep &step = *currentStep;
    m_text = std::make_unique<QVCommon::UILabel>(L"tut_" + id, step.textFont, step.textRect.width,
                                                 step.textRect.height, false);
    m_text->SetHorizontalAlign(0);
    m_text->SetVerticalAlign(0);
    m_text->SetColor(step.textColor);
    m_text->SetText(QVGame::GetLocalText(step.text));
    // Set before the first draw, because Layout measures the text at this scale.
    m_text->SetScale(0.5f);
    m_light = SpriteAt(L"IMAGE_UI_TUTORIAL_AREA_LIGHT", true, step.shadowLocation);
    shadowImage = StepPicture(L"IMAGE_UI_TUTORIAL_AREA_HOLE");
    m_window = SpriteAt(L"IMAGE_UI_TUTORIAL_WINDOW_BIG", false, step.windowLocation);
    maskSprite = StepPicture(step.maskImage);
    // Inventory steps point at an item in the panel, so the panel is pinned open first and then
    // the hole is aimed. m_light must already exist, as aiming moves it.
    if (const std::wstring item = PanelItemOf(id); !item.empty()) {
        PinPanel(true);
        AimAtPanelItem(item);
    }
    m_stepId = id;
    shadeColor = {0, 0, 0, 125};
    // The text's height can only be measured with a Graphics, so fitting the window waits for the
    // first Draw.
    m_layoutPending = true;
    return true;
}

void TutorialDialog::AimAtPanelItem(const std::wstring &item)
{
    QVGame::TutorialStep &step = *currentStep;
    QVCommon::Rect &mask = step.maskRect;
    // Fills the step's own mask rectangle through references, so the clickable area follows the
    // item too. Without a container the rectangle keeps the step's values.
    if (container)
        container->GetPanelItemRect(item, mask.x, mask.y, mask.width, mask.height);
    // Centres the hole on the item: one at 500, 600 measuring 60 by 60 has its centre at 530, 630,
    // so the picture's corner goes to 290, 395.
    step.shadowLocation = {mask.x + mask.width / 2 - kHoleHalfWidth, mask.y + mask.height / 2 - kHoleHalfHeight};
    m_light->SetPosition(step.shadowLocation.x, step.shadowLocation.y);
}

void TutorialDialog::PinPanel(bool pinned)
{
    if (container)
        container->SendMessage(kSenderTutorial, kTargetHud, kHudPanelPin, pinned ? 1 : 0, nullptr, nullptr);
}

void TutorialDialog::Layout(QVCommon::Graphics *g)
{
    QVGame::TutorialStep &step = *currentStep;
    // The final false makes this a measuring call whose result is the text's height; a hidden
    // label counts as 0.
    const int t = m_text->visible ? m_text->Draw(g, 0, 0, 1.0f, false) : 0;
    float f = 1.0f;
    if (t >= kSmallTextHeight) {
        // Shrinks the big window to the text but never enlarges it. Text 120 high in a 240
        // rectangle gives 0.5, which also halves the label's height and its offset from the top.
        // The height test avoids dividing by zero.
        if (step.textRect.height > 0)
            f = std::min(1.0f, static_cast<float>(t) / static_cast<float>(step.textRect.height));
        m_window->SetScale(1.0f, f);
        m_text->height = static_cast<int>(static_cast<float>(m_text->height) * f);
    } else {
        // Short text gets the small window with its own fixed rectangle, and f stays 1. The
        // rectangle is written into the step itself, since step is a reference.
        m_window = SpriteAt(L"IMAGE_UI_TUTORIAL_WINDOW_SMALL", false, step.windowLocation);
        step.textRect = kSmallTextRect;
        m_text->width = kSmallTextRect.width;
        m_text->height = kSmallTextRect.height;
    }
    m_text->x = step.windowLocation.x + step.textRect.x;
    m_text->y = step.windowLocation.y + static_cast<int>(static_cast<float>(step.textRect.y) * f);
    m_layoutPending = false;
    // Centres the button under the text. In the small window a button 120 wide lands 61 + 184 - 60
    // = 185 from the window's left edge and 62 + 55 = 117 below its top.
    if (QVCommon::UIButton *skip = m_buttons.empty() ? nullptr : m_buttons.front())
        skip->SetPosition(m_text->x + step.textRect.width / 2 - skip->GetWidth() / 2,
                          m_text->y + static_cast<int>(static_cast<float>(step.textRect.height) * f));
}

void TutorialDialog::Draw(QVCommon::Graphics *g)
{
    if (!g || !currentStep || !m_text)
        return;
    // The first frame only lays out and paints nothing, so the window is not seen at the wrong
    // size.
    if (m_layoutPending) {
        Layout(g);
        return;
    }
    DrawMask(g, m_alpha);
    m_light->DrawWithAlpha(g, true, m_visibility);
    g->SetColorizeImages(true);
    g->SetColor({255, 255, 255, m_alpha});
    m_window->DrawWithAlpha(g, true, m_visibility);
    m_text->Draw(g, m_text->x, m_text->y, m_visibility, true);
    DrawButtons(g);
    // Switched off again so the tint does not carry over to what is drawn next; the cursor's items
    // come last to lie above the window.
    g->SetColorizeImages(false);
    if (container)
        container->DrawCursorItems(g);
}

void TutorialDialog::OnAddedToManager()
{
    // Only a hidden window starts a fade, so one that is already appearing or shown keeps its
    // progress.
    if (m_state == kHidden) {
        m_state = kAppearing;
        m_timer = kFadeMs;
    }
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
}

void TutorialDialog::Update(int ms)
{
    // A window closed by others while it had no step still runs out its fade
    // (and leaves the stage) rather than waiting for a step for good.
    if (!currentStep && m_state != kDisappearing)
        return;
    m_timer = std::max(0, m_timer - ms);
    // The state changes before visibility is computed, so the step that ends the fade-in already
    // draws at full strength.
    if (m_timer == 0) {
        if (m_state == kAppearing)
            m_state = kShown;
        else if (m_state == kDisappearing)
            Close(true);
    }
    // The share of the fade still to run. With a quarter of it gone, an appearing window has
    // visibility 0.25 and alpha 63, a disappearing one 0.75 and 191.
    const float timeLeft = static_cast<float>(m_timer) / static_cast<float>(kFadeMs);
    switch (m_state) {
    case kAppearing:
        m_visibility = 1.0f - timeLeft;
        break;
    case kShown:
        m_visibility = 1.0f;
        break;
    case kDisappearing:
        m_visibility = timeLeft;
        break;
    default:
        m_visibility = 0.0f;
        break;
    }
    m_alpha = static_cast<int>(m_visibility * 255.0f);
    if (m_window)
        m_window->Update(ms);
    if (m_light)
        m_light->Update(ms);
}

// Works only from the shown state, so the release that follows a press cannot restart the timer.
// currentStep is kept, which lets the window go on being drawn while it fades.
void TutorialDialog::FadeOut()
{
    if (m_state != kShown)
        return;
    m_state = kDisappearing;
    m_timer = kFadeMs;
}

void TutorialDialog::Close(bool immediately)
{
    // Relies on m_stepId, which outlives currentStep, to tell whether this step had pinned the
    // panel for its own duration only.
    if (UnpinsOnClose(m_stepId))
        PinPanel(false);
    currentStep = nullptr;
    CGameDialogBase::SetState(immediately ? kHidden : kDisappearing);
}

bool TutorialDialog::OnSkip(int x, int y) const
{
    QVCommon::UIButton *skip = m_buttons.empty() ? nullptr : m_buttons.front();
    return skip && skip->HitTest(x, y);
}

void TutorialDialog::MouseDown(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseDown(x, y, button, clicks);
    // Presses on the skip button stop here; the skip itself happens on release.
    if (!IsShown() || !currentStep || OnSkip(x, y))
        return;
    // A step that requires a click on its target swallows presses elsewhere.
    if (currentStep->requireClick && !IsInsideMask(x, y))
        return;
    if (!currentStep->passClicks)
        return;
    // The press goes to the game as well, and the fade starts at once; steps that do not pass
    // clicks on wait for the release.
    if (container)
        container->MouseDown(x, y, button, clicks);
    FadeOut();
}

void TutorialDialog::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    // A fading window still accepts the release, because the press may have started the fade; the
    // container would otherwise get a press without its release.
    if ((!IsShown() && m_state != kDisappearing) || !currentStep)
        return;
    if (OnSkip(x, y)) {
        // Skipping turns off the tutorials, not just this step; SendMessage checks the flag before
        // queueing the bucket's next hint.
        tutorialsOff = true;
        FadeOut();
        return;
    }
    if (currentStep->requireClick && !IsInsideMask(x, y))
        return;
    FadeOut();
    if (currentStep->passClicks && container)
        container->MouseUp(x, y, button, clicks);
}

// Reacts to an item cell of the quest panel by queueing the hint on using that item. The bucket's
// hint is queued here after its conditions are tested, while the corkscrew's is handed to the
// container without tests of its own.
void TutorialDialog::SendMessage(int sender, int, int, int, const std::wstring *text, QVCommon::ISendMessageResult *)
{
    if (sender != kSenderQuestPanel || !text || !container)
        return;
    if (*text == L"S_1_BARN.bucket") {
        if (container->GetTutorialDialog() &&
            container->GetGameModeParam(QVGame::CGameMode::kTutorialAvailable) == 1 && !tutorialsOff)
            QueueTutorial(L"7_use", -1);
    } else if (*text == L"S_1_BARN_HO.corkscrew") {
        container->QueueTutorial(L"10_ho_use", -1);
    }
}

} // namespace Game
