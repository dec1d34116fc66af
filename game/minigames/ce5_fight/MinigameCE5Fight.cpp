/*
 * Runs a bout on two countdowns inside state 2: programmingTimer has the dummies raise their
 * weapons, then executionTimer has them attack and plays each attack against the panel's answer.
 * UpdateGame drives both, and a skipped slot or the end of a bout cuts that update short. An
 * attack's outcome is settled in the call that starts it, while sprites and sounds follow with
 * delays from that moment, so the times here have to agree with the dummies' own. A lost fight
 * runs on a third countdown, defeatTimer, beside the other two.
 */
#include "game/minigames/ce5_fight/MinigameCE5Fight.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/ce5_fight/fight_actions.h"
#include "game/minigames/ce5_fight/fight_tables.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_caption.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

using QVCommon::CFxSprite;

// The HUD's map button, locked while the duel runs.
constexpr int kDuelMapLockMessage = 0;
// This time and those below count from the moment a dummy starts its attack.
constexpr int kDuelReachOut = 600;
// The shield arm waits 600 ms, moves out for 200 and holds for 270, so the knock it takes starts
// at 1070.
constexpr int kDuelBlockAt = 1070;
// The sword starts its turn at 1100 and takes 70 ms over it.
constexpr int kDuelSwordsMeetAt = 1170;
// The dummy's follow-up bash starts to swell at 1500 and peaks 100 ms later.
constexpr int kDuelBashAt = 1600;
constexpr int kDuelStruckAt = 1100;
constexpr int kDuelSwordHitAt = 1000;

CFxSprite *DuelPart(const wchar_t *image, int x, int y, int centreX, int centreY)
{
    CFxSprite *sprite = MakeMinigameSprite(image, x, y, 1.0f);
    sprite->SetCenter(centreX, centreY);
    return sprite;
}

int DuelCentreX()
{
    return QVGame::CurrentMinigameScreen().width / 2;
}

} // namespace

MinigameCE5Fight::MinigameCE5Fight(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameBaseEwk3(manager, dataFile, id)
{
    // Drawn straight over the scene, which stays drawn below.
    UseRenderTarget = false;
    if (SideButtons.size() > 1)
        RemoveSideButton(1);

    CFxSprite *rightShoulder = DuelPart(L"IMAGE_CE5_MG_FIGHT_RIGHT_SHOULDER", 1265, 648, 0, 0);
    rightHand = DuelPart(L"IMAGE_CE5_MG_FIGHT_RIGHT_HAND", 174, 151, 410, 225);
    rightShoulder->AddChild(rightHand);
    // The sword has to be the hand's first child, ahead of the patch, because Sword() takes
    // children.front(). Shield() relies on the same rule for the left shoulder.
    rightHand->AddChild(DuelPart(L"IMAGE_CE5_MG_FIGHT_SWORD", -376, -150, 172, 720));
    rightHand->AddChild(MakeMinigameSprite(L"IMAGE_CE5_MG_FIGHT_RIGHT_HAND_PATCH", -393, -215, 1.0f));
    CFxSprite *leftShoulder = DuelPart(L"IMAGE_CE5_MG_FIGHT_LEFT_SHOULDER", -83, 757, 0, 0);
    leftShoulder->AddChild(DuelPart(L"IMAGE_CE5_MG_FIGHT_SHIELD", 253, 83, 50, 420));
    // Alpha 0 keeps the flash hidden until TakeHit fades it in.
    CFxSprite *flash = MakeMinigameSprite(L"IMAGE_18_MG_ATTACK_X2", 0, 0, 0.0f);
    flash->SetScale(2.0f, 2.0f);
    flash->AddChild(MakeMinigameSprite(L"IMAGE_18_MG_ATTACK_X2_ADD", 0, 0, 1.0f, true));
    // The order has to match SpriteIndex; it is also the order of drawing.
    Sprites = {rightShoulder, leftShoulder, flash};

    // Made before the dummies, since each of them is handed the raw panel pointer.
    panel = std::make_unique<sIntrface>(kFightPanelX, kFightPanelY);
    for (int n = 1; n <= kDummyCount; ++n) {
        const FightDummyRow &row = kFightDummies[n - 1];
        dummies[static_cast<size_t>(n - 1)] =
            std::make_unique<MinigameCE5FightDummy>(n, panel.get(), row.restX, row.restY, row.targetX, row.targetY);
    }
    HelpDescription = L"STR_MG_CE_5_FIGHT_DESC";
    HelpHeader = L"STR_MG_CE_5_FIGHT_HEADER";

    // One event for each Sound value, in the enum's order.
    const wchar_t *const kEvents[kSoundCount] = {
        L"ce_5_mg_player_attack_shield", L"ce_5_mg_player_attack_sword", L"ce_5_mg_hit_shield_shield",
        L"ce_5_mg_hit_sword_shield",     L"ce_5_mg_hit_player_sword",    L"ce_5_mg_hit_shield_body",
        L"ce_5_mg_hit_sword_body"};
    for (int sound = 0; sound < kSoundCount; ++sound)
        sounds[static_cast<size_t>(sound)] = std::make_unique<QVCommon::CDelayedSound>(kEvents[sound], 0, DuelCentreX());
}

// Defined here because the header only declares CDelayedSound, and a unique_ptr needs the full
// type to delete it.
MinigameCE5Fight::~MinigameCE5Fight() = default;

CFxSprite *MinigameCE5Fight::Sword() const
{
    return rightHand->children.front();
}

CFxSprite *MinigameCE5Fight::Shield() const
{
    return Sprites[kLeftShoulder]->children.front();
}

// Both messages carry the same value, so the panel and the map button are locked and freed
// together.
void MinigameCE5Fight::SendHud(int value)
{
    SendHudPanelMessage(*this, value);
    const std::wstring none;
    SendMessage(MinigameWithStates::kPanelLockSender, MinigameWithStates::kPanelLockTarget, kDuelMapLockMessage, value,
                &none, nullptr);
}

void MinigameCE5Fight::CloseHud()
{
    SendHud(MinigameWithStates::kPanelLock);
}

void MinigameCE5Fight::OpenHud()
{
    SendHud(MinigameWithStates::kPanelUnlock);
}

// Sets the state before a bout directly and leaves the health, the dummies and the bout's timers
// as they are; refilling the bar is Restart's work.
void MinigameCE5Fight::Reset()
{
    CloseHud();
    GameState = kAboutToBegin;
    GameTime = GameTimeFull = kResetMs;
    GlintSystem->Clear();
}

// An accepted pair does its entry work first and gets its state and clock at the end; a refused
// one leaves both as they were.
void MinigameCE5Fight::SetState(int next, int time)
{
    if (next == kAboutToBegin) {
        CloseHud();
    } else if (next == kFighting && GameState == kAboutToBegin) {
        // Only the raising phase starts here; ProgrammingStep arms the attack timer when this one
        // runs out.
        programmingTimer = kProgrammingMs;
        panel->SetActive(true, false);
    } else if (next == kWon && GameState == kFighting) {
        // A defeat wait running on would restart the fight over the win.
        defeatTimer = 0;
        ShowMinigameCaption(*this, L"VO_BBT_CE_5_SHIRI");
        PlaySoundAt(L"ce_5_bbt_shiri", DuelCentreX());
        Sprites[kLeftShoulder]->RunAction(fight::Steps({fight::Wait(600), fight::MoveBy(-50.0f, 300.0f, 1000)}));
        Sprites[kRightShoulder]->RunAction(fight::Steps({fight::Wait(600), fight::MoveBy(350.0f, 350.0f, 1000)}));
    } else {
        return;
    }
    GameState = next;
    GameTime = GameTimeFull = time;
}

// Counts the state's time down and moves on at 0. State 2 has no branch here, so only the end of a
// bout, a defeat or a win takes the duel out of it.
void MinigameCE5Fight::RunStateClock(int ms)
{
    if (GameTime > 0)
        GameTime = std::max(0, GameTime - ms);
    if (GameTime != 0)
        return;
    // UpdateGame finds the solved state with time 0 later in the same update and closes the duel.
    if (GameState == kWon) {
        OpenHud();
        ExecuteAction(kEndAction);
        GameState = kSolved;
        GameTime = GameTimeFull = 0;
    }
    if (GameState == kAboutToBegin)
        SetState(kFighting, 0);
}

// The phase grows with each update, not with ms. Sine takes radians, so at 0.03 a step one swing
// of half a degree either way lasts about 209 updates.
void MinigameCE5Fight::Sway()
{
    swayPhase += kSwayStep;
    if (swayPhase > 360.0f)
        swayPhase -= 360.0f;
    if (SpriteActionOver(*Sprites[kLeftShoulder]))
        Sprites[kLeftShoulder]->SetAngle(QVCommon::NormalizeAngle(0.5f * std::sin(swayPhase)));
    if (SpriteActionOver(*Sprites[kRightShoulder]))
        Sprites[kRightShoulder]->SetAngle(QVCommon::NormalizeAngle(0.5f * std::cos(swayPhase)));
}

// Leaves the dummies alone: OnPlayerDefeated has already sent for fresh ones, and they have
// kDefeatWaitMs and kRestartMs, 6000 ms together, to come down.
void MinigameCE5Fight::Restart()
{
    panel->RestoreHealth();
    panel->SetActive(false, true);
    panel->MoveCursor(0);
    SetState(kAboutToBegin, kRestartMs);
}

void MinigameCE5Fight::RunDefeatWait(int ms)
{
    if (defeatTimer <= 0)
        return;
    defeatTimer -= ms;
    if (defeatTimer < 1) {
        defeatTimer = 0;
        Restart();
    }
}

// A timer of -1 marks the phase as finished, 0 does not: when the last dummy is broken its slot is
// skipped from 2000 straight to 0, and the next update must still reach the end of the phase
// below.
bool MinigameCE5Fight::ProgrammingStep(int ms)
{
    if (programmingTimer < 0)
        return true;
    // A raise falls due only when the timer stands exactly on a multiple of 2000, so the updates'
    // ms have to add up to that; steps of 10 do.
    if (programmingTimer > 0 && programmingTimer % kRaiseEveryMs == 0) {
        // The quotient falls from 4 at 8000 to 1 at 2000, so each raise moves one slot on.
        const int slot = sIntrface::kSlotCount - programmingTimer / kRaiseEveryMs;
        const bool raised = Dummy(slot).RaiseWeapon();
        panel->MoveCursor(slot);
        // A broken dummy raises nothing: its slot is crossed, its 2000 ms are dropped and the next
        // update tries the next slot.
        if (!raised) {
            programmingTimer -= kRaiseEveryMs;
            panel->Cross(slot)->SetAlpha(1.0f);
            return false;
        }
    }
    programmingTimer -= ms;
    if (programmingTimer < 1) {
        programmingTimer = -1;
        // ExecutionStep follows in the same update, so the first attack starts at once.
        executionTimer = kExecutionMs;
        panel->Button(sIntrface::kLeftButton).SetState(QVCommon::UIButton::kDisabled);
        panel->Button(sIntrface::kRightButton).SetState(QVCommon::UIButton::kDisabled);
        panel->MoveCursor(0);
    }
    return true;
}

bool MinigameCE5Fight::ExecutionStep(int ms)
{
    if (executionTimer <= 0)
        return true;
    if (executionTimer % kAttackEveryMs == 0) {
        const int slot = sIntrface::kSlotCount - executionTimer / kAttackEveryMs;
        const int guard = panel->Answer(slot);
        MinigameCE5FightDummy &dummy = Dummy(slot);
        bool refused = true;
        // The player has already lost: a dummy marked for exchange goes back to its rest pose
        // instead of attacking, and its slot counts as refused.
        if (dummy.ExchangePending())
            dummy.ResetPose();
        else
            refused = !dummy.Attack(guard);
        panel->MoveCursor(slot);
        if (refused) {
            executionTimer -= kAttackEveryMs;
            // At 0 the first test would leave before the check for the next bout; 1 lets the next
            // update reach it.
            if (executionTimer == 0)
                executionTimer = 1;
            return false;
        }
        // Has to follow Attack, so that a defeat in this exchange finds the attacker lunging and
        // marks it for exchange.
        PlayOut(dummy, guard);
    }
    executionTimer -= ms;
    // During a defeat wait Restart begins the next bout instead. With every dummy hauled up or
    // gone the state stays 2 until AllDummiesGone brings the win.
    if (executionTimer < 1 && defeatTimer == 0 &&
        std::any_of(dummies.begin(), dummies.end(),
                    [](const auto &d) { return d->GetState() < MinigameCE5FightDummy::kHauled; })) {
        SetState(kAboutToBegin, kBoutPauseMs);
        return false;
    }
    return true;
}

void MinigameCE5Fight::PlayOut(MinigameCE5FightDummy &dummy, int guard)
{
    if (guard == sIntrface::kShieldAnswer)
        PlayerBlock(dummy.AttackKind() == MinigameCE5FightDummy::kSwordKind);
    else if (guard == sIntrface::kSwordAnswer)
        PlayerStrike(dummy);
    else
        Unanswered(dummy);
}

// LoseHealth's answer is acted on at once, so the defeat wait starts with the attack and not with
// the blow.
void MinigameCE5Fight::TakeHit(int flashAt, int delay)
{
    Sprites[kHitFlash]->RunAction(fight::Steps({fight::Wait(flashAt), fight::FadeTo(1.0f, 100), fight::FadeTo(0.0f, 300)}));
    Sprites[kLeftShoulder]->RunAction(
        fight::Steps({fight::Wait(delay), fight::MoveBy(0.0f, 40.0f, 100), fight::MoveBy(0.0f, -40.0f, 120)}));
    if (panel->LoseHealth(delay))
        OnPlayerDefeated();
}

void MinigameCE5Fight::Unanswered(MinigameCE5FightDummy &dummy)
{
    const bool sword = dummy.AttackKind() == MinigameCE5FightDummy::kSwordKind;
    // A shieldless dummy's bash has nothing to hit with.
    if (!sword && dummy.ShieldDamage() >= 2)
        return;
    if (sword)
        sounds[kSwordOnBody]->Arm(kDuelSwordHitAt);
    else
        sounds[kShieldOnBody]->Arm(kDuelStruckAt);
    rightHand->RunAction(
        fight::Steps({fight::Wait(kDuelStruckAt), fight::MoveBy(20.0f, 20.0f, 70), fight::MoveBy(-20.0f, -20.0f, 100)}));
    TakeHit(sword ? kDuelSwordHitAt : kDuelStruckAt, kDuelStruckAt);
}

// Costs no health and does the dummy no harm. The arm's moves add up to zero, so it ends where it
// began: against a sword 180 - 20 + 20 - 180.
void MinigameCE5Fight::PlayerBlock(bool againstSword)
{
    sounds[kPlayerShield]->Arm(kDuelReachOut);
    Shield()->RunAction(
        fight::Steps({fight::Wait(kDuelReachOut), fight::Turn(10.0f, true, 200), fight::Wait(600), fight::Turn(0.0f, false, 200)}));
    const float d = againstSword ? 180.0f : 30.0f;
    const float knock = againstSword ? -20.0f : 20.0f;
    const int knockMs = againstSword ? 50 : 100;
    const int backMs = againstSword ? 150 : 100;
    Sprites[kLeftShoulder]->RunAction(fight::Steps({fight::Wait(kDuelReachOut), fight::MoveBy(d, -110.0f, 200), fight::Wait(270),
                                                 fight::MoveBy(knock, 20.0f, knockMs), fight::MoveBy(-knock, -20.0f, backMs),
                                                 fight::Wait(300), fight::MoveBy(-d, 110.0f, 200)}));
    sounds[againstSword ? kSwordOnShield : kShieldOnShield]->Arm(kDuelBlockAt);
}

// Right against a shield attack, which costs the dummy a crack. Against a sword the blades meet,
// and a dummy that still has a shield (damage 0 or 1) bashes and takes its quarter of health all
// the same.
void MinigameCE5Fight::PlayerStrike(MinigameCE5FightDummy &dummy)
{
    sounds[kPlayerSword]->Arm(kDuelReachOut);
    Sprites[kRightShoulder]->RunAction(fight::Steps(
        {fight::Wait(kDuelReachOut), fight::MoveBy(-20.0f, -130.0f, 200), fight::Wait(600), fight::MoveBy(20.0f, 130.0f, 200)}));
    // The forward swing ends at 600 + 300 + 200 = 1100, just when the sword itself starts to turn.
    rightHand->RunAction(fight::Steps({fight::Wait(kDuelReachOut), fight::Turn(-20.0f, false, 300), fight::Turn(20.0f, true, 200),
                                    fight::Wait(300), fight::Turn(0.0f, false, 200)}));
    if (dummy.AttackKind() != MinigameCE5FightDummy::kSwordKind) {
        Sword()->RunAction(
            fight::Steps({fight::Wait(kDuelStruckAt), fight::Turn(50.0f, true, 70), fight::Wait(300), fight::Turn(0.0f, false, 100)}));
        dummy.TakeShieldHit();
        return;
    }
    sounds[kSwordOnSword]->Arm(kDuelSwordsMeetAt);
    Sword()->RunAction(
        fight::Steps({fight::Wait(kDuelStruckAt), fight::Turn(10.0f, true, 70), fight::Wait(300), fight::Turn(0.0f, false, 150)}));
    if (dummy.ShieldDamage() <= 1) {
        sounds[kShieldOnBody]->Arm(kDuelBashAt);
        TakeHit(kDuelBashAt, kDuelBashAt);
    }
}

// A gone dummy is lowered anew, and one in the middle of its raise or attack is marked for
// ResetPose to change. A damaged one at rest starts up after 2400 ms and is down again at 4600,
// well before the next bout at 6000; an undamaged one at rest stays.
void MinigameCE5Fight::OnPlayerDefeated()
{
    defeatTimer = kDefeatWaitMs;
    for (auto &dummy : dummies) {
        const int state = dummy->GetState();
        if (state == MinigameCE5FightDummy::kGone)
            dummy->LowerReplacement();
        else if (state >= MinigameCE5FightDummy::kRaising && state <= MinigameCE5FightDummy::kReturning)
            dummy->SetExchangePending(true);
        else if (state == MinigameCE5FightDummy::kRest && dummy->ShieldDamage() > 0)
            dummy->Replace(2400);
    }
}

bool MinigameCE5Fight::AllDummiesGone() const
{
    return std::all_of(dummies.begin(), dummies.end(),
                       [](const auto &d) { return d->GetState() == MinigameCE5FightDummy::kGone; });
}

// The clock runs ahead of the bout's steps, so a fight that begins in this update already plays
// its first raise. When a step answers false, the sprites, dummies and panel stand still for this
// call.
void MinigameCE5Fight::UpdateGame(int ms)
{
    for (auto &sound : sounds)
        sound->Update(ms);
    RunStateClock(ms);
    Sway();
    RunDefeatWait(ms);
    if (GameState == kFighting && (!ProgrammingStep(ms) || !ExecutionStep(ms)))
        return;
    UpdateSprites(ms);
    for (auto &dummy : dummies)
        dummy->Update(ms);
    panel->Update(ms);
    // Comes after the dummies' updates, where a hauled dummy becomes gone.
    if (GameState == kFighting && AllDummiesGone())
        SetState(kWon, kWinMs);
    if (GameState == kSolved && GameTime == 0)
        Close();
}

void MinigameCE5Fight::Skip()
{
    if (GameState != kFighting)
        return;
    MinigameBaseEwk3::Skip();
    SetState(kWon, kWinMs);
}

void MinigameCE5Fight::OnShow()
{
    MinigameBaseEwk3::OnShow();
    if (GameState == kAboutToBegin || GameState == kFighting)
        SendHudPanelMessage(*this, MinigameWithStates::kPanelLock);
}

void MinigameCE5Fight::OnHide()
{
    MinigameBaseEwk3::OnHide();
    if (GameState == kAboutToBegin || GameState == kFighting)
        SendHudPanelMessage(*this, MinigameWithStates::kPanelUnlock);
}

// Ends the current state's time whatever the clip was; RunStateClock moves on at the next update.
void MinigameCE5Fight::OnVideoCompleted(const std::wstring &)
{
    GameTime = 0;
}

int MinigameCE5Fight::GameMouseMove(int x, int y)
{
    if (GameState == kFighting) {
        panel->Button(sIntrface::kLeftButton).MouseMove(x, y);
        panel->Button(sIntrface::kRightButton).MouseMove(x, y);
    }
    return 0;
}

int MinigameCE5Fight::GameMouseDown(int x, int y, int, int)
{
    panel->MouseDown(x, y);
    return 0;
}

int MinigameCE5Fight::GameMouseUp(int x, int y, int, int)
{
    if (GameState == kFighting && GameTime == 0) {
        panel->Button(sIntrface::kLeftButton).MouseUp(x, y);
        panel->Button(sIntrface::kRightButton).MouseUp(x, y);
    }
    return 0;
}

void MinigameCE5Fight::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float m = static_cast<float>(alpha) / 255.0f;
    for (int index = kDummyCount - 1; index >= 0; --index)
        Dummy(index).Draw(g, m);
    // A dummy away from its place is drawn a second time, to lie over the ones it passes.
    for (auto &dummy : dummies) {
        const int state = dummy->GetState();
        if (state == MinigameCE5FightDummy::kLunging || state == MinigameCE5FightDummy::kReturning)
            dummy->Draw(g, m);
    }
    for (CFxSprite *sprite : Sprites)
        if (sprite)
            sprite->DrawWithAlpha(g, true, m);
    panel->Draw(g, m);
}

// Zeros are removed because Load reads an absent key as 0. The bout's timers, the health and the
// dummies are not written here, so a fight saved in the middle of a bout begins again with the
// raises.
void MinigameCE5Fight::Save(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Save(node);
    if (!node)
        return;
    for (const auto &[key, value] : {std::pair{L"GameState", GameState}, std::pair{L"GameTime", GameTime},
                                     std::pair{L"GameTimeFull", GameTimeFull}}) {
        if (value != 0)
            node->SetInt(key, value);
        else
            node->RemoveInt(key);
    }
}

void MinigameCE5Fight::Load(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Load(node);
    if (!node)
        return;
    Reset();
    const int state = node->GetInt(L"GameState", kMade);
    if (state < kAboutToBegin || state > kSolved) {
        // State 0 waits for a reset a restored duel never gets, and a state
        // outside the duel's never ends: both begin the fight afresh.
        logMessage("[Minigames] %ls: the saved state %d is none a fight resumes from; it starts afresh.", Id.c_str(),
                   state);
        return;
    }
    const int time = std::clamp(node->GetInt(L"GameTime", 0), 0, kLongestStateMs);
    const int timeFull = std::clamp(node->GetInt(L"GameTimeFull", 0), 0, kLongestStateMs);
    // SetState accepts a fight or a win only from the state before it, so that one is set first: a
    // saved 2 goes from 1 to 2 and arms the raises. A solved duel is refused there and runs no
    // entry work.
    GameState = state == kSolved ? state : state - 1;
    SetState(state, time);
    // The reset above closed the HUD, and a solved duel only closes: it
    // gives the HUD back as its win did.
    if (state == kSolved)
        OpenHud();
    GameState = state;
    // A win gets a fixed 1000 ms, whatever time was saved.
    GameTime = state == kWon ? kLoadedWinMs : time;
    GameTimeFull = timeFull;
}

} // namespace Game
