/*
 * Runs the duel's panel: it collects the player's answers slot by slot, shows which dummies are
 * out and keeps the health count. SetActive(true) blanks the symbols, rewinds currentSlot and
 * enables the two buttons; a press then lights a symbol in the next slot, and Answer reads it
 * back. Answers and crosses have no record besides the alpha of their sprites, so changing an
 * alpha changes the game state too. Health changes take effect at once, while Update plays the
 * bar's animation afterwards.
 */
#include "game/minigames/ce5_fight/sIntrface.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/common/minigame_sprites.h"

namespace Game {

namespace {

constexpr int kPanelCursorX = 153;
constexpr int kPanelCursorY = 41;
constexpr int kPanelCrossX = 169;
constexpr int kPanelCrossY = 55;
constexpr int kPanelSwordX = 177;
constexpr int kPanelSwordY = 53;
constexpr int kPanelShieldX = 172;
constexpr int kPanelShieldY = 56;
constexpr int kPanelLeftButtonX = 25;
constexpr int kPanelRightButtonX = 423;
constexpr int kPanelButtonY = 24;
constexpr int kPanelHealthX = 156;
constexpr int kPanelHealthY = 133;
// The loss line's picture starts this far up and left of the bar.
constexpr float kPanelLineOffsetX = 5.0f;
constexpr float kPanelLineOffsetY = 4.0f;
// Offsets inside the health background, 56 apart, that mark off the quarters by which LoseHealth
// shortens the bar.
constexpr int kPanelMarkX[] = {55, 111, 167};

void PlayPanelSound(const wchar_t *sound, int x)
{
    if (QVCommon::g_soundController)
        QVCommon::g_soundController->PlaySound(sound, x);
}

std::unique_ptr<QVCommon::UIButton> MakePanelButton(int id, const wchar_t *images, int x, int y,
                                                    QVCommon::IUIButtonListener *listener)
{
    auto button = std::make_unique<QVCommon::UIButton>(id, listener);
    button->SetImages(images);
    button->SetSounds(L"ce_5_mg_click", L"ce_5_mg_toggle");
    button->SetPosition(x, y);
    // The buttons are round on a square picture: only their paint counts.
    button->SetHitTestMode(1);
    // MouseDown passes over disabled buttons, so no answer can be given until SetActive(true).
    button->SetState(QVCommon::UIButton::kDisabled);
    return button;
}

} // namespace

// Symbols and crosses for all slots are created up front at alpha 0, which reads as no answer and
// not crossed; later code only switches their alpha.
sIntrface::sIntrface(int x, int y)
    : cursorStop(std::make_unique<QVCommon::CDelayedSound>(L"ce_5_mg_cursor_stop", 0,
                                                           QVGame::CurrentMinigameScreen().width / 2)),
      menu(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_MG_MENU", x, y, 1.0f)),
      cursor(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_SLIDER", x + kPanelCursorX, y + kPanelCursorY, 1.0f)),
      cursorRestX(x + kPanelCursorX), cursorRestY(y + kPanelCursorY)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const size_t i = static_cast<size_t>(slot);
        crosses[i].reset(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_CROSS", x + kPanelCrossX + kSlotStep * slot,
                                            y + kPanelCrossY, 0.0f));
        swordSymbols[i].reset(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_SWORD_SIMBOL",
                                                 x + kPanelSwordX + kSlotStep * slot, y + kPanelSwordY, 0.0f));
        shieldSymbols[i].reset(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_SHIELD_SIMBOL",
                                                  x + kPanelShieldX + kShieldSymbolStep * slot, y + kPanelShieldY,
                                                  0.0f));
    }
    leftButton = MakePanelButton(kLeftButton, L"IMAGE_CE5_MG_FIGHT_L_BTN", x + kPanelLeftButtonX, y + kPanelButtonY, this);
    rightButton =
        MakePanelButton(kRightButton, L"IMAGE_CE5_MG_FIGHT_R_BTN", x + kPanelRightButtonX, y + kPanelButtonY, this);
    healthBack.reset(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_HEALTH_BACK", x + kPanelHealthX, y + kPanelHealthY, 1.0f));
    // Positions of the bar, frame and marks are relative to healthBack, their parent, so the
    // panel's x and y are not added here.
    healthBar = MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_HEALTH_BAR", 3, 2, 1.0f);
    healthBack->AddChild(healthBar);
    healthBack->AddChild(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_HEALTH_FRAME", -23, -18, 1.0f));
    for (int markX : kPanelMarkX)
        healthBack->AddChild(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_HEALTH_MARK", markX, 1, 1.0f));
    lossLine.reset(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_LINE_ADD", 0, 0, 0.0f, true));
}

sIntrface::~sIntrface() = default;

// Crosses are cleared before the check of active, so clearCrosses also works when switching off.
// Switching off leaves the symbols lit, so Answer can still be asked about them; only the next
// activation blanks them.
void sIntrface::SetActive(bool active, bool clearCrosses)
{
    if (clearCrosses)
        for (auto &cross : crosses)
            cross->SetAlpha(0.0f);
    if (!active) {
        leftButton->SetState(QVCommon::UIButton::kDisabled);
        rightButton->SetState(QVCommon::UIButton::kDisabled);
        return;
    }
    PlayPanelSound(L"ce_5_mg_start", QVGame::CurrentMinigameScreen().width / 2);
    currentSlot = 0;
    leftButton->SetState(QVCommon::UIButton::kNormal);
    rightButton->SetState(QVCommon::UIButton::kNormal);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        swordSymbols[static_cast<size_t>(slot)]->SetAlpha(0.0f);
        shieldSymbols[static_cast<size_t>(slot)]->SetAlpha(0.0f);
    }
}

// The target is counted from the rest position, not from where the cursor is, so repeated moves do
// not add up and slot 0 brings it home. The stop sound is armed with the same kCursorMs as the
// move, so it falls due as the cursor arrives.
void sIntrface::MoveCursor(int slot)
{
    const int targetX = cursorRestX + kSlotStep * slot;
    float fromX = 0.0f;
    cursor->GetPosition(&fromX, nullptr);
    cursor->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(targetX), static_cast<float>(cursorRestY),
                                                         kCursorMs, false));
    PlayPanelSound(L"ce_5_mg_cursor_start", static_cast<int>(fromX));
    cursorStop->SetScreenX(targetX);
    cursorStop->Arm(kCursorMs);
}

// The left button answers with the shield, the right one with the sword. Once currentSlot has
// passed the last slot, presses are ignored until SetActive(true) rewinds it.
void sIntrface::OnButtonPressed(int id)
{
    if (currentSlot >= kSlotCount)
        return;
    // Crossed slots need no answer. With slots 0 and 1 crossed and currentSlot 0, the loop stops
    // at 2; the symbol lights there and the next press starts from 3.
    for (int skipped = 0; skipped < kSlotCount - 1 && currentSlot < kSlotCount && IsCrossed(currentSlot); ++skipped)
        ++currentSlot;
    if (currentSlot >= kSlotCount)
        return;
    const size_t i = static_cast<size_t>(currentSlot);
    if (id == kLeftButton)
        shieldSymbols[i]->SetAlpha(1.0f);
    else if (id == kRightButton)
        swordSymbols[i]->SetAlpha(1.0f);
    ++currentSlot;
}

// Returns true even when neither button was hit.
bool sIntrface::MouseDown(int x, int y)
{
    for (QVCommon::UIButton *button : {leftButton.get(), rightButton.get()}) {
        const int state = button->state;
        if (state != QVCommon::UIButton::kHeld && state != QVCommon::UIButton::kDisabled &&
            state != QVCommon::UIButton::kHidden && button->HitTest(x, y))
            button->SetState(QVCommon::UIButton::kPressed);
    }
    return true;
}

// Blanking both symbols along with showing the cross makes Answer report no answer for this slot.
void sIntrface::MarkDefeated(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    const size_t i = static_cast<size_t>(slot);
    crosses[i]->SetAlpha(1.0f);
    swordSymbols[i]->SetAlpha(0.0f);
    shieldSymbols[i]->SetAlpha(0.0f);
}

// Takes one quarter off the bar after delay ms, but lowers health immediately. Returns true on the
// call that brings health to zero. Going from 4 to 3, the bar shrinks to 0.75 of its width while
// the line slides from the bar's full width to three quarters of it.
bool sIntrface::LoseHealth(int delay)
{
    float px = 0.0f, py = 0.0f;
    // lossLine is not a child of healthBack, so it needs the bar's world position.
    healthBar->GetWorldOrigin(&px, &py);
    px -= kPanelLineOffsetX;
    py -= kPanelLineOffsetY;
    const int old = health;
    --health;
    const float quarter = 0.25f * kBarWidth;
    const float xOld = px + static_cast<float>(old) * quarter;
    const float xNew = px + static_cast<float>(health) * quarter;

    auto *shrink = new QVCommon::FxSpriteActionSequence();
    shrink->AddAction(new QVCommon::FxSpriteActionWait(delay));
    shrink->AddAction(new QVCommon::FxSpriteActionScaleTo(static_cast<float>(health) * 0.25f, 1.0f, kBarShrinkMs));
    healthBar->RunAction(shrink);

    lossLine->SetPositionF(xOld, py);
    auto *slide = new QVCommon::FxSpriteActionParallel();
    slide->AddAction(new QVCommon::FxSpriteActionMoveTo(xNew, py, kBarShrinkMs, false));
    slide->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kLineFadeMs));
    auto *line = new QVCommon::FxSpriteActionSequence();
    // Waits as long as the bar does, then appears in a zero-length fade, so line and bar edge set
    // off together.
    line->AddAction(new QVCommon::FxSpriteActionWait(delay));
    line->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, 0));
    line->AddAction(slide);
    lossLine->RunAction(line);
    return health == 0;
}

// The count is full again at once, though the bar takes kRefillMs to grow back.
void sIntrface::RestoreHealth()
{
    auto *refill = new QVCommon::FxSpriteActionSequence();
    refill->AddAction(new QVCommon::FxSpriteActionWait(0));
    refill->AddAction(new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, kRefillMs));
    healthBar->RunAction(refill);
    health = kFullHealth;
}

// Symbols and crosses are missing here because they run no actions; healthBar is reached through
// its parent healthBack.
void sIntrface::Update(int ms)
{
    cursorStop->Update(ms);
    menu->Update(ms);
    cursor->Update(ms);
    healthBack->Update(ms);
    lossLine->Update(ms);
}

// Later sprites cover earlier ones: crosses lie over the symbols, and the loss line over the
// health bar.
void sIntrface::Draw(QVCommon::Graphics *g, float alpha)
{
    menu->DrawWithAlpha(g, true, alpha);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const size_t i = static_cast<size_t>(slot);
        shieldSymbols[i]->DrawWithAlpha(g, true, alpha);
        swordSymbols[i]->DrawWithAlpha(g, true, alpha);
        crosses[i]->DrawWithAlpha(g, true, alpha);
    }
    leftButton->Draw(g, alpha);
    rightButton->Draw(g, alpha);
    cursor->DrawWithAlpha(g, true, alpha);
    healthBack->DrawWithAlpha(g, true, alpha);
    lossLine->DrawWithAlpha(g, true, alpha);
}

// Any alpha above zero counts as lit, and the shield is tested first. A slot out of range gives
// kNoAnswer.
int sIntrface::Answer(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return kNoAnswer;
    const size_t i = static_cast<size_t>(slot);
    if (shieldSymbols[i]->GetAlpha() > 0.0f)
        return kShieldAnswer;
    return swordSymbols[i]->GetAlpha() > 0.0f ? kSwordAnswer : kNoAnswer;
}

bool sIntrface::IsCrossed(int slot) const
{
    return slot >= 0 && slot < kSlotCount && crosses[static_cast<size_t>(slot)]->GetAlpha() > 0.0f;
}

} // namespace Game
