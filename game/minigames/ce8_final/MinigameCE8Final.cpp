/*
 * Plays the final battle as a state machine: an aim through three rings, then either a shot at the
 * monster or its attack, until a shot of every element has landed. SetGameState lets only the
 * listed steps through, and a method for each state sets it up. A click just marks a hit or a
 * miss; UpdateGame waits for the matching flash to end and then moves on. The ends of the clips
 * drive the rest through OnVideoCompleted: the attack clip brings the strike, the pain clip counts
 * the hit. Clips that have ended are released in a later update.
 */
#include "game/minigames/ce8_final/MinigameCE8Final.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/effects/CGridAnimation.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

namespace {

struct BattleSpriteRow {
    const wchar_t *image;
    int x;
    int y;
    bool additive;
};

// The order has to match the sprite indices: the glows are reached as kGlowIce plus the ring's
// index, the button lights as kButtonIce plus the element. The board alone starts visible.
const BattleSpriteRow kBattleSprites[MinigameCE8Final::kSpriteCount] = {
    {L"IMAGE_CE_8_PENTHOUSE_MG_RINGS", 401, 376, false},       {L"IMAGE_CE_8_PENTHOUSE_MG_GLOW_ICE", 356, 324, true},
    {L"IMAGE_CE_8_PENTHOUSE_MG_GLOW_FIRE", 356, 324, true},    {L"IMAGE_CE_8_PENTHOUSE_MG_GLOW_MAGIC", 356, 324, true},
    {L"IMAGE_CE_8_PENTHOUSE_MG_GLOW_WRONG", 356, 324, true},   {L"IMAGE_CE_8_PENTHOUSE_MG_GLOW_CORRECT", 356, 324, true},
    {L"IMAGE_CE_8_PENTHOUSE_MG_BTN1_ADD", 446, 574, true},     {L"IMAGE_CE_8_PENTHOUSE_MG_BTN2_ADD", 454, 482, true},
    {L"IMAGE_CE_8_PENTHOUSE_MG_BTN3_ADD", 499, 412, true}};

struct BattleCurtainRow {
    const wchar_t *image;
    int x;
    int y;
    int width;
    int height;
    const wchar_t *effect;
};

const BattleCurtainRow kBattleCurtains[] = {
    {L"IMAGE_CE_8_PENTHOUSE_CURTAIN_1", 684, 45, 105, 207, L"effects/ce/grid_8_curtain_1.xml"},
    {L"IMAGE_CE_8_PENTHOUSE_CURTAIN_2", 585, 45, 101, 211, L"effects/ce/grid_8_curtain_2.xml"}};

// Indexed by element, in the same order as the button lights.
const wchar_t *const kBattleElementSounds[MinigameCE8Final::kElements] = {L"ce_8_mg_ice", L"ce_8_mg_fire",
                                                                          L"ce_8_mg_magic"};
const wchar_t *const kBattleStaffImage = L"IMAGE_CE_8_PENTHOUSE_MG_STAFF";
const wchar_t *const kBattleChandelierImage = L"IMAGE_CE_8_PENTHOUSE_CHANDELIER_2";
constexpr int kBattleStaffX = 864;
constexpr int kBattleStaffY = 335;
constexpr int kBattleStaffPivotX = 390;
constexpr int kBattleStaffPivotY = 465;
constexpr float kBattleTargetX = 700.0f;
constexpr float kBattleTargetY = 300.0f;
constexpr float kBattleTargetZ = 1000.0f;
constexpr int kBattleChandelierPivotX = 15;
constexpr int kBattleChandelierX = 812;
constexpr int kBattleChandelierY = 27;
constexpr float kBattleChandelierStep = 0.02f;
constexpr float kBattleChandelierReach = 2.0f;
constexpr int kBattleIdleClipX = 596;
constexpr int kBattleIdleClipY = 213;
constexpr int kBattlePainClipX = 602;
constexpr int kBattlePainClipY = 221;
constexpr int kBattleAggressionClipX = 578;
constexpr int kBattleAggressionClipY = 214;
constexpr int kBattleGlowMs = 500;
constexpr int kBattleMissGlowMs = 400;
constexpr int kBattleButtonMs = 400;
constexpr int kBattleRingOutMs = 300;
constexpr int kBattleNextRingMs = 500;
constexpr int kBattleFlashInMs = 250;
constexpr int kBattleFlashHoldMs = 100;
constexpr int kBattleMissWaitMs = 50;
constexpr int kBattleMissHoldMs = 200;
constexpr int kBattleCursorPointer = 0;

void StartClipFromItsStart(QVCommon::CSpriteVideo *clip)
{
    if (!clip)
        return;
    clip->Play();
    clip->Start();
    clip->WaitForFirstFrame();
}

void RestartAndPause(QVCommon::CSpriteVideo *clip)
{
    if (!clip)
        return;
    clip->Restart();
    clip->Pause();
}

// A clip the manager still keeps under its name stops calling us and lets
// its data go.
void ReleaseClipByName(const std::wstring &name)
{
    QVCommon::SpriteManager *sprites = name.empty() ? nullptr : QVCommon::GetSpriteManager();
    QVCommon::ISprite *sprite = sprites ? sprites->FindSprite(name) : nullptr;
    if (!sprite)
        return;
    if (auto *video = dynamic_cast<QVCommon::CSpriteVideoBase *>(sprite))
        video->SetListener(nullptr);
    sprite->Unload();
}

// The closing wait is part of the flash, because UpdateGame moves on only when the whole sequence
// is over. The hit flash lasts 250 + 100 + 250 + 100 = 700 ms, the miss flash 50 + 250 + 200 + 250
// + 100 = 850 ms.
QVCommon::FxSpriteActionSequence *Flash(int waitBefore, int inMs, int hold, int outMs, int waitAfter)
{
    auto *flash = new QVCommon::FxSpriteActionSequence;
    if (waitBefore > 0)
        flash->AddAction(new QVCommon::FxSpriteActionWait(waitBefore));
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, inMs));
    flash->AddAction(new QVCommon::FxSpriteActionWait(hold));
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, outMs));
    flash->AddAction(new QVCommon::FxSpriteActionWait(waitAfter));
    return flash;
}

} // namespace

MinigameCE8Final::MinigameCE8Final(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameBaseEwk3(manager, dataFile, id)
{
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    UseRenderTarget = false;
    HoverGlowEnabled = false;

    Sprites.assign(kSpriteCount, nullptr);
    for (int index = 0; index < kSpriteCount; ++index) {
        const BattleSpriteRow &row = kBattleSprites[index];
        Sprites[static_cast<size_t>(index)] =
            MakeMinigameSprite(row.image, row.x, row.y, index == kBoard ? 1.0f : 0.0f, row.additive);
    }
    for (int index = 0; index < CFinalRing::kCount; ++index)
        rings[static_cast<size_t>(index)] = std::make_unique<CFinalRing>(index, kRingCentreX, kRingCentreY);
    HelpDescription = L"STR_MG_CE_8_FINAL_DESC";
    HelpHeader = L"STR_MG_CE_8_FINAL_HEADER";

    idleClip = MakeClip(kIdleClip);
    StartClipFromItsStart(idleClip);

    staff = std::make_unique<CFinalStaff>(kBattleStaffImage, kBattleStaffX, kBattleStaffY, kBattleStaffPivotX,
                                          kBattleStaffPivotY);
    staff->StartIdle();
    attack = std::make_unique<CFinalAttack>();
    std::unique_ptr<QVGame::CGridAnimation> *curtains[] = {&curtain1, &curtain2};
    for (size_t index = 0; index < 2; ++index) {
        const BattleCurtainRow &row = kBattleCurtains[index];
        QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
        QVCommon::CSpriteImage *image = sprites ? sprites->GetImageSprite(row.image, true, true) : nullptr;
        *curtains[index] =
            std::make_unique<QVGame::CGridAnimation>(image, QVCommon::Rect(row.x, row.y, row.width, row.height));
        (*curtains[index])->Load(row.effect);
        (*curtains[index])->SetPosition(static_cast<float>(row.x), static_cast<float>(row.y));
    }
    chandelier = std::make_unique<QVCommon::CFxSprite>(kBattleChandelierImage, false);
    chandelier->SetCenter(kBattleChandelierPivotX, 0);
    chandelier->SetPosition(kBattleChandelierX, kBattleChandelierY);
}

// clipToRelease still names a clip here if one ended and no update came after it. The member
// pointer is null by then, so that clip has to be found by name.
MinigameCE8Final::~MinigameCE8Final()
{
    ReleaseClip(idleClip);
    ReleaseClip(aggressionClip);
    ReleaseClip(painClip);
    ReleaseClipByName(clipToRelease);
}

// The name doubles as the id that OnVideoCompleted compares. The result may be null and callers
// have to cope: for the attack and pain clips they set missingClipDue, and the next update then
// handles the clip as ended.
QVCommon::CSpriteVideo *MinigameCE8Final::MakeClip(const wchar_t *name)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    auto *clip = sprites ? dynamic_cast<QVCommon::CSpriteVideo *>(sprites->GetVideoSprite(name, name, false, this))
                         : nullptr;
    if (!clip)
        logMessage("[Minigames] %ls: the clip %ls cannot be made; it counts as ended.", Id.c_str(), name);
    return clip;
}

void MinigameCE8Final::ReleaseClip(QVCommon::CSpriteVideo *&clip)
{
    if (!clip)
        return;
    // The listener goes first, so that the release cannot call back into a battle that is being
    // torn down. The parameter is a reference so that the member itself becomes null.
    clip->SetListener(nullptr);
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        sprites->ReleaseVideoSprite(clip);
    clip = nullptr;
}

void MinigameCE8Final::SendPanelMessage(int value)
{
    SendHudPanelMessage(*this, value);
}

void MinigameCE8Final::OnShow()
{
    MinigameBaseEwk3::OnShow();
    if (GameState >= kAiming && GameState <= kWon)
        SendPanelMessage(MinigameWithStates::kPanelLock);
}

void MinigameCE8Final::OnHide()
{
    MinigameBaseEwk3::OnHide();
    // The close hides the battle in state 5: the HUD gets its panel back then too.
    if (GameState >= kAiming && GameState <= kFinished)
        SendPanelMessage(MinigameWithStates::kPanelUnlock);
}

// Only the state, the time and the glint are reset here; element and the rings stay as they are.
// The glint sits at the screen's centre, moved by the window's offset when windowed.
void MinigameCE8Final::Reset()
{
    GameState = kNotStarted;
    GameTime = 0;
    GlintSystem->Clear();
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    const int centre[2] = {screen.width / 2 + (Windowed ? WindowX : 0), screen.height / 2 + (Windowed ? WindowY : 0)};
    GlintSystem->AddGlint(centre);
}

// A step not listed for the present state is ignored, and callers lean on that: an idle clip that
// ends late or a miss flash may ask for kAttack while the attack already runs, and nothing starts
// twice. kFinished has no way out.
void MinigameCE8Final::SetGameState(int next, int time)
{
    switch (GameState) {
    case kNotStarted:
    case kAttack:
    case kShot:
        if (next == kAiming)
            StartAim(time);
        else if (next == kWon)
            Win(time);
        break;
    case kAiming:
        if (next == kWon)
            Win(time);
        else if (next == kAttack)
            StartAttack(time);
        else if (next == kShot)
            StartShot(time);
        break;
    case kWon:
        if (next == kFinished)
            Finish(time);
        break;
    default:
        break;
    }
}

// Each round begins again at the outer ring, with the element reached so far. aimLeft covers all
// three rings together, not each ring.
void MinigameCE8Final::StartAim(int time)
{
    GameState = kAiming;
    GameTime = GameTimeFull = time;
    SendPanelMessage(MinigameWithStates::kPanelLock);
    GlintSystem->Clear();
    for (auto &ring : rings)
        ring->state = CFinalRing::kIdle;
    // The aim can end while a flash still runs, which leaves its flag set. Clearing both keeps the
    // old click from counting in this round.
    hitPending = missPending = false;
    currentRing = rings[0].get();
    currentRing->SetActive(true, kFirstRingMs, element);
    FadeSprite(Sprite(kGlowIce), 1.0f, kBattleGlowMs);
    aimLeft = kAimMs;
}

// The attack ends by time: GameTime starts at the value given, and the end of the clip replaces
// what is left with kAfterAttackMs. Without a clip, missingClipDue brings that about in the next
// update.
void MinigameCE8Final::StartAttack(int time)
{
    DropCurrentRing(kBattleRingOutMs);
    RestartAndPause(idleClip);
    ReleaseClip(aggressionClip);
    aggressionClip = MakeClip(kAggressionClip);
    if (aggressionClip)
        aggressionClip->Replay();
    else
        missingClipDue = kAggressionClip;
    GameState = kAttack;
    GameTime = GameTimeFull = time;
}

// The time given does not end the shot, since UpdateGame acts on a GameTime that runs out only in
// kWon and kAttack. The end of the pain clip does.
void MinigameCE8Final::StartShot(int time)
{
    DropCurrentRing(kBattleRingOutMs);
    CreateFireball();
    staff->Recoil();
    PlaySoundAt(L"ce_8_mg_shot", QVGame::CurrentMinigameScreen().width / 2);
    GameState = kShot;
    GameTime = GameTimeFull = time;
}

void MinigameCE8Final::Win(int time)
{
    GameState = kWon;
    GameTime = GameTimeFull = time;
    ReleaseClip(idleClip);
    ReleaseClip(aggressionClip);
}

void MinigameCE8Final::Finish(int time)
{
    GameTime = GameTimeFull = time;
    GameState = kFinished;
    SendPanelMessage(MinigameWithStates::kPanelLock);
    ExecuteAction(kFinishAction);
}

void MinigameCE8Final::DropCurrentRing(int ms)
{
    if (!currentRing)
        return;
    currentRing->SetActive(false, ms, 0);
    currentRing = nullptr;
}

// The glow's index comes from currentRing, so this has to run before DropCurrentRing clears it.
void MinigameCE8Final::FadeCurrentGlow(int ms)
{
    if (currentRing)
        FadeSprite(Sprite(kGlowIce + currentRing->index), 0.0f, ms);
}

void MinigameCE8Final::CreateFireball()
{
    // A burst still running (a skip or a quick third hit) is replaced, not leaked.
    fireball = std::make_unique<CFinalFireball>(this);
    fireball->Launch(static_cast<float>(kBattleStaffX), static_cast<float>(kBattleStaffY), 0.0f, kBattleTargetX,
                     kBattleTargetY, kBattleTargetZ);
}

// Called from inside the fireball's Update, so it must not delete or replace the fireball. The
// idle clip is held at its start until the pain clip ends.
void MinigameCE8Final::OnFireballHit()
{
    RestartAndPause(idleClip);
    ReleaseClip(painClip);
    painClip = MakeClip(kPainClip);
    if (painClip)
        StartClipFromItsStart(painClip);
    else
        missingClipDue = kPainClip;
}

int MinigameCE8Final::GameMouseMove(int, int)
{
    if (GameState == kAiming)
        SetMinigameCursor(kBattleCursorPointer);
    return 1;
}

// The position plays no part: a click anywhere counts, and only its moment matters. Further clicks
// are ignored while a flash is pending, so each ring gets one verdict.
int MinigameCE8Final::GameMouseDown(int, int, int, int)
{
    if (GameState == kAiming && currentRing && !hitPending && !missPending)
        JudgeClick();
    return 1;
}

void MinigameCE8Final::JudgeClick()
{
    // A click before the ring has faded in is dropped and costs the player nothing.
    if (currentRing->state != CFinalRing::kRunning)
        return;
    currentRing->ball.state = CFinalBall::kStopped;
    const int centreX = QVGame::CurrentMinigameScreen().width / 2;
    // Both edges count as misses: a sector from 100 to 140 takes a ball at 139 but not one at 140.
    if (currentRing->BallInSector()) {
        PlaySoundAt(L"ce_8_mg_right", centreX);
        hitPending = true;
        FadeCurrentGlow(kBattleGlowMs);
        Sprite(kGlowCorrect)->RunAction(Flash(0, kBattleFlashInMs, kBattleFlashHoldMs, kBattleFlashInMs,
                                              kBattleFlashHoldMs));
        if (currentRing->index == CFinalRing::kCount - 1 && element >= 0 && element < kElements) {
            FadeSprite(Sprite(kButtonIce + element), 1.0f, kBattleButtonMs);
            PlaySoundAt(kBattleElementSounds[element], centreX);
        }
        return;
    }
    FadeCurrentGlow(kBattleMissGlowMs);
    missPending = true;
    Sprite(kGlowWrong)->RunAction(Flash(kBattleMissWaitMs, kBattleFlashInMs, kBattleMissHoldMs, kBattleFlashInMs,
                                        kBattleFlashHoldMs));
    PlaySoundAt(L"ce_8_mg_wrong", centreX);
}

void MinigameCE8Final::UpdateGame(int ms)
{
    // std::sin takes radians, so one full swing, 2 degrees to each side, takes 6.283 / 0.02, about
    // 314 updates.
    chandelierPhase += kBattleChandelierStep;
    if (chandelierPhase > 360.0f)
        chandelierPhase -= 360.0f;
    chandelier->SetAngle(QVCommon::NormalizeAngle(kBattleChandelierReach * std::sin(chandelierPhase)));
    chandelier->Update(ms);

    // OnVideoCompleted can be running inside the clip's own call, and the clip has to outlive
    // that, so the release waits until here. It also comes before anything in this update that
    // could make a new clip of the same name.
    if (!clipToRelease.empty()) {
        ReleaseClipByName(clipToRelease);
        clipToRelease.clear();
    }
    if (!missingClipDue.empty()) {
        // Moved out and cleared before the call, so a missing clip ends only once and a name set
        // during the call is kept for the next update.
        const std::wstring due = std::move(missingClipDue);
        missingClipDue.clear();
        OnVideoCompleted(due);
    }
    attack->Update(ms);

    // Running out matters in two states: the won pause goes to Finish, and Close follows further
    // down in the same call; the attack goes back to aiming.
    if (GameTime > 0) {
        GameTime -= ms;
        if (GameTime <= 0) {
            GameTime = 0;
            if (GameState == kWon)
                Finish(0);
            if (GameState == kAttack)
                SetGameState(kAiming, kFirstRingMs);
        }
    }
    curtain1->Update(ms);
    curtain2->Update(ms);
    staff->Update(ms);
    if (fireball && fireball->Update(ms))
        fireball.reset();
    if (GameState == kNotStarted)
        SetGameState(kAiming, kFirstRingMs);
    for (auto &ring : rings)
        ring->Update(ms);
    UpdateSprites(ms);

    // Time that runs out during the hit flash of the outer or middle ring still brings the attack.
    // The glow is faded before the state changes, because StartAttack drops the ring.
    if (GameState == kAiming && aimLeft > 0) {
        aimLeft -= ms;
        if (aimLeft <= 0) {
            aimLeft = 0;
            // The inner ring's hit flash still runs: the shot goes ahead.
            if (hitPending && currentRing && currentRing->index == CFinalRing::kCount - 1)
                return;
            FadeCurrentGlow(kBattleGlowMs);
            SetGameState(kAttack, kAttackMs);
        }
    }
    if (GameState == kFinished && GameTime == 0)
        Close();
    if (hitPending && SpriteActionOver(*Sprite(kGlowCorrect)) && !AfterHitFlash())
        return;
    if (missPending && SpriteActionOver(*Sprite(kGlowWrong))) {
        missPending = false;
        SetGameState(kAttack, kAttackMs);
    }
}

// True only when the next ring has been brought in; on false UpdateGame leaves at once.
bool MinigameCE8Final::AfterHitFlash()
{
    // The aim ended during the flash, by time or by Skip. hitPending then stays set until
    // StartAim, and the null ring keeps the old hit from firing a shot.
    if (!currentRing)
        return false;
    hitPending = false;
    const int next = currentRing->index + 1;
    if (next == CFinalRing::kCount) {
        if (GameState != kAiming)
            return false;
        StartShot(kShotMs);
        return false;
    }
    currentRing->SetActive(false, kBattleNextRingMs, 0);
    currentRing = rings[static_cast<size_t>(next)].get();
    currentRing->SetActive(true, kBattleNextRingMs, element);
    FadeSprite(Sprite(kGlowIce + next), 1.0f, kBattleGlowMs);
    return true;
}

void MinigameCE8Final::OnVideoCompleted(const std::wstring &clipId)
{
    if (clipId == kAggressionClip) {
        if (aggressionClip)
            clipToRelease = kAggressionClip;
        aggressionClip = nullptr;
        GameTime = kAfterAttackMs;
        if (idleClip) {
            idleClip->Restart();
            idleClip->Play();
        }
        attack->Trigger();
    } else if (clipId == kPainClip) {
        // element is both the number of shots landed and the index of the next one, so reaching
        // kElements wins. Win releases the idle clip, hence the return before its restart.
        ++element;
        if (painClip)
            clipToRelease = kPainClip;
        painClip = nullptr;
        GameTime = 0;
        if (element >= kElements) {
            SetGameState(kWon, kWonMs);
            return;
        }
        SetGameState(kAiming, kFirstRingMs);
        if (idleClip) {
            idleClip->Restart();
            idleClip->Play();
        }
    } else if (clipId == kIdleClip) {
        // The end of the idle clip is a second time limit on the aim, with the same exception for
        // a hit on the inner ring that is still flashing.
        if (hitPending && currentRing && currentRing->index == CFinalRing::kCount - 1)
            return;
        FadeCurrentGlow(kBattleGlowMs);
        SetGameState(kAttack, kAttackMs);
    }
}

// With the last element set before the shot, the end of the pain clip raises it to kElements and
// wins. The shot and the clip still play out.
void MinigameCE8Final::Skip()
{
    if (GameState != kAiming)
        return;
    MinigameBaseEwk3::Skip();
    element = kElements - 1;
    StartShot(kShotMs);
}

bool MinigameCE8Final::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (!x || !y || !width || !height || !itemName || GameState != kNotStarted || HasPanelItem(kHintItem) != 1)
        return false;
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    *x = 0;
    *y = 0;
    *width = screen.width;
    *height = screen.height;
    return true;
}

void MinigameCE8Final::DrawClip(QVCommon::Graphics *g, QVCommon::CSpriteVideo *clip, int x, int y)
{
    if (clip)
        clip->Draw(g, x, y, clip->GetFrameWidth(), clip->GetFrameHeight());
}

// Drawn from back to front: the clips lie under the curtains, the two verdict glows over the
// rings, and the staff and the strike on top.
void MinigameCE8Final::DrawGame(QVCommon::Graphics *g, int alpha)
{
    if (!g)
        return;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, alpha));
    g->SetColorizeImages(false);
    DrawClip(g, idleClip, kBattleIdleClipX, kBattleIdleClipY);
    DrawClip(g, painClip, kBattlePainClipX, kBattlePainClipY);
    DrawClip(g, aggressionClip, kBattleAggressionClipX, kBattleAggressionClipY);

    const float a = static_cast<float>(alpha) / 255.0f;
    curtain1->Draw(g);
    curtain2->Draw(g);
    chandelier->DrawWithAlpha(g, true, a);
    DrawSprites(alpha, g);
    for (auto &ring : rings) {
        if (ring->shadowSprite)
            ring->shadowSprite->DrawWithAlpha(g, true, 1.0f);
        ring->ringSprite->DrawWithAlpha(g, true, a);
        // The triangle takes no alpha from the sprites, so the ring's own fade is multiplied in: a
        // ring at 0.5 on a screen at 0.5 draws its sector at 0.25.
        ring->DrawSector(g, ring->ringSprite->GetAlpha() * a, ring->greenStart, ring->greenEnd);
        ring->ball.sprite->DrawWithAlpha(g, true, a);
    }
    Sprite(kGlowWrong)->DrawWithAlpha(g, true, a);
    Sprite(kGlowCorrect)->DrawWithAlpha(g, true, a);
    if (fireball) {
        fireball->shot->DrawWithAlpha(g, true, a);
        fireball->burst->DrawWithAlpha(g, true, a);
    }
    // Laid down twice: the staff and its additive glow are meant this bright.
    staff->Draw(g, a);
    staff->Draw(g, a);
    attack->Draw(g, a);
}

void MinigameCE8Final::Load(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Load(node);
    if (!node)
        return;
    Reset();
    int state = node->GetInt(L"GameState", 0);
    int time = node->GetInt(L"GameTime", 0);
    int timeFull = node->GetInt(L"GameTimeFull", 0);
    if (state < kNotStarted || state > kFinished) {
        logMessage("[Minigames] %ls: the saved game state %d is none of the battle's; it loads as a fresh start.",
                   Id.c_str(), state);
        state = time = timeFull = 0;
    }
    // The longest each state is given: the won pause, nothing once finished.
    const int longest = state == kWon ? kWonMs : state == kFinished ? 0 : kAttackMs;
    time = std::clamp(time, 0, longest);
    timeFull = std::clamp(timeFull, 0, std::max(longest, static_cast<int>(kAttackMs)));
    // Clips, ball angles and a flying fireball are not saved here, so an aim, an attack or a shot
    // comes back as a new aim. kNotStarted is set because SetGameState can reach kAiming from
    // there.
    if (state >= kAiming && state <= kShot) {
        GameState = kNotStarted;
        state = kAiming;
    } else {
        // One state back, so that SetGameState accepts the step into the saved one and does its
        // setup. A saved 0 stays 0 and no step is taken.
        GameState = std::max(0, state - 1);
    }
    SetGameState(state, time);
    // Written again after the setup, which put the remaining time into GameTimeFull as well.
    GameState = state;
    GameTime = time;
    GameTimeFull = timeFull;
}

void MinigameCE8Final::Save(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Save(node);
    if (!node)
        return;
    const std::pair<const wchar_t *, int> keys[] = {
        {L"GameState", GameState}, {L"GameTime", GameTime}, {L"GameTimeFull", GameTimeFull}};
    for (const auto &[key, value] : keys) {
        // Zero removes the key, so a node written before keeps no stale value; Load reads a
        // missing key as 0.
        if (value != 0)
            node->SetInt(key, value);
        else
            node->RemoveInt(key);
    }
}

} // namespace Game
