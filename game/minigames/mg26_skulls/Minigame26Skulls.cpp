/*
 * Runs the skull fight as rounds counted by step: skulls arrive, the player shoots them down, a
 * clip plays, and then two moving bars must be stopped at their centres. A round won leads back to
 * the arrival, the last one to closing and then solved, where the game closes. UpdateGame drives
 * this through GameTime, the cooldowns and the ends of actions, and EnterState holds the side
 * effects of each change of state. Mouse handlers only aim, shoot or stop bars; both kinds of shot
 * go through Shoot, which adds to the fireballs that UpdateGame steps and removes.
 */
#include "game/minigames/mg26_skulls/Minigame26Skulls.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/play/scene_sound.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg26_skulls/skull_fight_tables.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

constexpr float kFightTwoPi = 6.28f;
constexpr float kFightSwayStep = 0.04f;
constexpr float kFightOverlayReachX = 10.0f;
constexpr float kFightOverlayReachY = 2.0f;
constexpr float kFightGloveTilt = 0.5f;
constexpr float kFightStillAngle = 0.001f;
constexpr int kFightBarAmplitude = 6;
constexpr int kFightLaunchX = 200;
constexpr int kFightLaunchY = 333;
constexpr int kFightRoomRadius = 600;
constexpr int kFightRoomNear = 500;
constexpr int kFightFloorY = 570;
constexpr int kFightFlashMs = 400;
constexpr int kFightStoneMs = 300;
constexpr int kFightSpiritMs = 4000;
constexpr int kFightHandX = -740;
constexpr int kFightHandY = 730;
constexpr float kFightHandAngle = 10.0f;
constexpr int kFightGlowLoops = 999999;
const wchar_t *const kFightShowSkulls = L"S_26_RITUAL_ROOM.video_mg.show_skulls";

MinigameWithStates::Rules FightRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame26Skulls::kSolved + 1;
    rules.playState = Minigame26Skulls::kSkullPhase;
    rules.finalState = Minigame26Skulls::kSolved;
    // Arriving and closing get one way out each; the loop below gives the phases that Skip,
    // EndStep and the clip's end leave from their wider choice.
    rules.transitions = {{Minigame26Skulls::kArriving, Minigame26Skulls::kSkullPhase},
                         {Minigame26Skulls::kClosing, Minigame26Skulls::kSolved}};
    // Both phases and the clip between them give way to any state asked.
    for (int from : {Minigame26Skulls::kSkullPhase, Minigame26Skulls::kBarPhase, Minigame26Skulls::kShotClip})
        for (int to = 0; to <= Minigame26Skulls::kSolved; ++to)
            rules.transitions.emplace_back(from, to);
    return rules;
}

QVCommon::Rect FightArea(const FightRect &r)
{
    return {r.x, r.y, r.width, r.height};
}

// Loops so many times that it is endless in practice. The window light, for one, takes 3000 + 650
// + 2700 = 6350 ms a cycle; it starts from alpha 0 the first time and from the low value
// afterwards. Returns the sprite it was given, so that a call can wrap its creation.
QVCommon::CFxSprite *AddGlowLoop(QVCommon::CFxSprite *sprite, int inMs, int holdMs, float low, int outMs)
{
    auto *loop = new QVCommon::FxSpriteActionLoop(kFightGlowLoops);
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, inMs));
    loop->AddAction(new QVCommon::FxSpriteActionWait(holdMs));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(low, outMs));
    sprite->RunAction(loop);
    return sprite;
}

// The wait lets the flash start when a fireball arrives; the flash itself takes 400 ms up and 400
// ms down.
QVCommon::IFxSpriteActionBase *FlashAfter(int waitMs)
{
    auto *flash = new QVCommon::FxSpriteActionSequence();
    flash->AddAction(new QVCommon::FxSpriteActionWait(waitMs));
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFightFlashMs));
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kFightFlashMs));
    return flash;
}

// Both actions get the same duration, so the turn ends together with the move.
QVCommon::IFxSpriteActionBase *MoveAndTurn(float x, float y, bool relative, float angle, bool clockwise, int ms)
{
    auto *both = new QVCommon::FxSpriteActionParallel();
    both->AddAction(new QVCommon::FxSpriteActionMoveTo(x, y, ms, relative));
    both->AddAction(new QVCommon::FxSpriteActionRotateTo(angle, clockwise, ms));
    return both;
}

void HideGameCursorAtOnce()
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->HideAtOnce();
}

void ShowGameCursorAtOnce()
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->ShowAtOnce();
}

} // namespace

Minigame26Skulls::Minigame26Skulls(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, FightRules())
{
    UseRenderTarget = false;
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    HelpHeader = L"STR_MG_26_HEADER";
    HelpDescription = L"STR_MG_26_DESC";

    Sprites.assign(kSpriteSlots, nullptr);
    Sprites[kWindowLeft] = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_WIN_LEFT", 151, 0, 1.0f);
    Sprites[kWindowRight] = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_WIN_RIGHT", 915, 0, 1.0f);
    Sprites[kOverlay] = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_BACK", 0, 0, 0.0f, true);
    Sprites[kOverlay]->SetCenter(10, 0);
    Sprites[kWindowLight] =
        AddGlowLoop(MakeMinigameSprite(L"IMAGE_26_RITUAL_ROOM_ADD_WINDOW_LIGHT_2", 125, 0, 0.0f, true), 3000, 650,
                    0.5f, 2700);
    Sprites[kFlare] =
        AddGlowLoop(MakeMinigameSprite(L"IMAGE_26_RITUAL_ROOM_ADD_FLARE", 17, 0, 0.0f, true), 2500, 750, 0.6f, 2000);
    Sprites[kWindowLight]->SetScale(2.0f, 2.0f);
    Sprites[kFlare]->SetScale(2.0f, 2.0f);
    Sprites[kChain] = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_CHAIN", 139, 0, 1.0f);
    Sprites[kShieldGlow] = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_SHIELD_ADD", 527, 125, 0.0f, true);
    Sprites[kShield] = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_SHIELD", 588, 182, 0.0f);
    QVCommon::CFxSprite *glove = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_GLOVE", kGloveX, 400, 1.0f);
    // The order of the children matters: Stone() finds the stones by their place in this list,
    // with the hand third. The hand member is a second pointer to that child, kept for
    // StrikeWithHand and EnterState.
    glove->AddChild(MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_STONE1", 282, 407, 0.0f));
    glove->AddChild(MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_STONE2", 334, 374, 0.0f));
    hand = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_HAND", kFightHandX, kFightHandY, 0.0f);
    hand->SetAngle(kFightHandAngle);
    glove->AddChild(hand);
    glove->AddChild(MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_STONE3", 371, 366, 0.0f));
    Sprites[kGlove] = glove;
    Sprites[kAimCursor] = MakeMinigameSprite(L"IMAGE_26_MG_SKULLS_CURSOR", -50, -50, 1.0f);
    Sprites[kAimCursor]->SetCenter(39, 20);

    for (size_t index = 0; index < skulls.size(); ++index)
        skulls[index] = std::make_unique<CFloatingSkull>(
            static_cast<int>(index), QVCommon::Point{kFloatingSkulls[index].x, kFloatingSkulls[index].y},
            CFloatingSkull::kDepth, this);
    verticalBar = std::make_unique<CAimBar>(CAimBar::kVertical, kAimBars[0].x, kAimBars[0].y);
    horizontalBar = std::make_unique<CAimBar>(CAimBar::kHorizontal, kAimBars[1].x, kAimBars[1].y);
    GameState = kArriving;
}

Minigame26Skulls::~Minigame26Skulls()
{
    ReleaseShotClip();
}

// The index must be 0 to 2, as it is not checked; index 2 maps to child 3.
QVCommon::CFxSprite *Minigame26Skulls::Stone(int index) const
{
    // The hand sits between the second stone and the third.
    const int child = index < 2 ? index : 3;
    auto it = Sprites[kGlove]->children.begin();
    std::advance(it, child);
    return *it;
}

// The back of the room is a half circle seen from above. On the centre line the depth is 600 + 500
// = 1100; 360 to the side it is 480 + 500 = 980; from 600 outwards the root is taken as 0, which
// leaves 500. Below y 570 the floor comes nearer by 5 for each pixel, so y 670 on the centre line
// gives 600.
int Minigame26Skulls::RoomDepth(int x, int y)
{
    const int across = kAimCentreX - x;
    const long long radicand = 1LL * kFightRoomRadius * kFightRoomRadius - 1LL * across * across;
    int depth = (radicand > 0 ? static_cast<int>(std::sqrt(static_cast<double>(radicand))) : 0) + kFightRoomNear;
    if (y > kFightFloorY)
        depth += static_cast<int>((static_cast<long long>(y - kFightFloorY) * -900) / 180);
    return depth;
}

// One cooldown serves all the skulls, so several pushed by the same mouse move make a single
// sound. UpdateGame counts it down.
void Minigame26Skulls::PlayToggleSound(int x)
{
    if (toggleCooldown > 0)
        return;
    PlaySoundAt(L"s_26_skulls_toggle", x);
    toggleCooldown = kToggleCooldownMs;
}

// Settles what the shot will meet before it flies, then launches it from the glove. The returned
// pointer belongs to the fireballs list and lasts until UpdateGame drops the finished fireball.
CFireball *Minigame26Skulls::Shoot(int x, int y, int delay, bool handShot)
{
    int kind = CFireball::kRoom, passDepth = 0, depth = 0;
    if (shieldActive && FightArea(kShieldRect).Contains(x, y)) {
        depth = kFieldDepth;
        kind = CFireball::kField;
    }
    // Skulls are picked by their wide zone, not their hit box, because they can move while the
    // fireball is in flight; the fireball keeps them to test at the end. There is room for two:
    // with more, the last one found takes the second place.
    CFloatingSkull *a = nullptr, *b = nullptr;
    for (const auto &skull : skulls) {
        if (skull->state != CFloatingSkull::kShown || !skull->zone.Contains(x, y))
            continue;
        if (!a)
            a = skull.get();
        else
            b = skull.get();
    }
    const bool intoOpening = std::any_of(kRoomOpenings.begin(), kRoomOpenings.end(),
                                         [&](const Game::FightRect &r) { return FightArea(r).Contains(x, y); });
    // Tested after the shield, so an opening wins where the two overlap, and the shot then gets
    // the room's depth instead of the field's.
    if (intoOpening)
        kind = CFireball::kOpening;
    if (kind != CFireball::kField) {
        depth = RoomDepth(x, y);
        for (CFloatingSkull *skull : {a, b}) {
            if (skull && skull->hitBox.Contains(x, y)) {
                // The shot is aimed at the skull's own depth, and the room's depth behind it is
                // kept for flying on after a miss. On the centre line above the floor, with one
                // skull at 750, that gives depth 750 and pass depth 1100.
                passDepth = depth;
                depth = QVCommon::TruncateToInt(skull->depth);
            }
        }
    }
    float gloveX = 0.0f, gloveY = 0.0f;
    Sprites[kGlove]->GetPosition(&gloveX, &gloveY);
    auto fireball = std::make_unique<CFireball>(this);
    fireball->Launch(gloveX + kFightLaunchX, gloveY + kFightLaunchY, 0.0f, static_cast<float>(x),
                     static_cast<float>(y), static_cast<float>(depth), passDepth, delay, kind == CFireball::kOpening);
    // Set after Launch, so a hand shot still takes its depth and its bounce flag from the real
    // target.
    fireball->kind = handShot ? CFireball::kHandShot : kind;
    fireball->skullA = a;
    fireball->skullB = b;
    fireballs.push_back(std::move(fireball));

    // The two relative moves cancel out, so the glove ends where it began. Until the sequence is
    // over, delay + 480 ms in all, Sway leaves the glove alone.
    auto *recoil = new QVCommon::FxSpriteActionSequence();
    recoil->AddAction(new QVCommon::FxSpriteActionWait(delay + 100));
    recoil->AddAction(new QVCommon::FxSpriteActionMoveTo(20.0f, 20.0f, 80, true));
    recoil->AddAction(new QVCommon::FxSpriteActionMoveTo(-20.0f, -20.0f, 300, true));
    Sprites[kGlove]->RunAction(recoil);
    if (handShot) {
        // The hand shot's sound waits as long as its fireball does. UpdateGame steps it and drops
        // it once played; a new one replaces one still waiting.
        delayedSound = std::make_unique<QVCommon::CDelayedSound>(L"s_26_skulls_hand_shot", delay, ScreenCentreX());
        delayedSound->SetArmed(true);
    } else {
        PlaySoundAt(L"s_26_skulls_shot", ScreenCentreX());
    }
    return fireballs.back().get();
}

void Minigame26Skulls::TakeShotClip()
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    shotClip = sprites ? dynamic_cast<QVCommon::CSpriteVideo *>(
                             sprites->GetVideoSprite(kShotVideo, kShotVideo, false, this))
                       : nullptr;
    if (shotClip && !shotClip->EnsureLoaded()) {
        // Clears shotClip too, so a clip that fails to load takes the same path below as one that
        // was not found.
        ReleaseShotClip();
    }
    if (!shotClip) {
        // Nothing would ever end the clip: the bars follow at once.
        logMessage("[Minigames] %ls: the shot clip %ls cannot be had; the bar phase follows at once.", Id.c_str(),
                   kShotVideo);
        return;
    }
    shotClip->ResetIdleTime();
    shotClip->Play();
    shotClip->Start();
    shotClip->WaitForFirstFrame();
}

// May be called with no clip held, as EndShotClip does after a failed load. The listener goes
// first, so that nothing during the release can call OnVideoStopped, which would enter EndShotClip
// again while the state is still kShotClip.
void Minigame26Skulls::ReleaseShotClip()
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    if (shotClip && sprites) {
        shotClip->SetListener(nullptr);
        sprites->ReleaseVideoSprite(shotClip);
    }
    shotClip = nullptr;
}

// Shared end for a clip that completed, stopped, ran past its limit or was never there. Once the
// state has changed, a late video callback finds another state and does not start the bar phase
// twice.
void Minigame26Skulls::EndShotClip()
{
    GameTime = 0;
    ReleaseShotClip();
    SetState(kBarPhase, 0);
}

// Timed to run over the clip: the glove drops from 2000 to 2400 ms, jolts from 2950 to 3220 and
// returns from 3720 to 4720. The moves leave it 50 to the left of its start; Sway puts that right
// with an absolute position once the sequence is over.
void Minigame26Skulls::ThrowGlove()
{
    auto *throwing = new QVCommon::FxSpriteActionSequence();
    throwing->AddAction(new QVCommon::FxSpriteActionWait(2000));
    throwing->AddAction(MoveAndTurn(-350.0f, 400.0f, true, 40.0f, true, 400));
    throwing->AddAction(new QVCommon::FxSpriteActionWait(550));
    throwing->AddAction(new QVCommon::FxSpriteActionScaleTo(1.3f, 1.1f, 70));
    throwing->AddAction(new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, 200));
    throwing->AddAction(new QVCommon::FxSpriteActionWait(500));
    throwing->AddAction(MoveAndTurn(300.0f, -400.0f, true, 0.0f, false, 1000));
    Sprites[kGlove]->RunAction(throwing);
}

void Minigame26Skulls::EnterState(int from, int to)
{
    if (from == kArriving && to == kSkullPhase) {
        toggleCooldown = 0;
        for (auto &skull : skulls)
            skull->Show(true, 0);
        HideGameCursorAtOnce();
        // UpdateGame leaves the skull phase only when this count is down to zero, so it has to
        // match the skulls shown here.
        skullsRemaining = static_cast<int>(skulls.size());
        shotCooldown = 0;
        gloveAmplitude = 2;
        shieldActive = true;
        Sprites[kAimCursor]->SetAlpha(1.0f);
        ExecuteAction(L"S_26_RITUAL_ROOM.video_mg.end_skulls");
        Sprites[kOverlay]->SetAlpha(0.0f);
        Sprites[kOverlay]->StopAction();
        fieldHits = 0;
    } else if (from == kSkullPhase && to == kShotClip) {
        shotClipElapsed = 0;
        TakeShotClip();
        Sprites[kAimCursor]->SetAlpha(0.0f);
        // The overlay's turn is left over from the last bar phase, where SwayOverlay tilts it.
        Sprites[kOverlay]->SetAngle(kFightStillAngle);
        ThrowGlove();
    } else if (from == kSkullPhase && to == kClosing) {
        // Skip comes this way; it counts as having reached the last round.
        step = kLastStep;
    } else if (from == kShotClip && to == kBarPhase) {
        // The vertical bar runs first; StopBars starts the horizontal one when the vertical one is
        // stopped.
        verticalBar->state = CAimBar::kMoving;
        horizontalBar->state = CAimBar::kIdle;
        overlayPhase = 0.0f;
        gloveAmplitude = kFightBarAmplitude;
        auto *glow = new QVCommon::FxSpriteActionLoop(2);
        glow->AddAction(new QVCommon::FxSpriteActionFadeTo(0.6f, 1000));
        glow->AddAction(new QVCommon::FxSpriteActionWait(300));
        glow->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, 1000));
        Sprites[kOverlay]->RunAction(glow);
    } else if (from == kBarPhase && to == kArriving) {
        hand->SetAngle(kFightHandAngle);
        hand->SetAlpha(0.0f);
        hand->SetPosition(kFightHandX, kFightHandY);
        // The end of this fade runs ResetHome on each skull. It must be over before the next
        // round's Show(true), because Show ignores calls while a fade runs.
        for (auto &skull : skulls)
            skull->Show(false, 100);
        ExecuteAction(kFightShowSkulls);
    } else if (from == kClosing && to == kSolved) {
        ExecuteAction(L"S_26_RITUAL_ROOM.back.end_mg");
    }
}

// Works in the two playable phases alone. The closing timer then leads to kSolved in UpdateGame,
// just as after a win.
void Minigame26Skulls::Skip()
{
    if (GameState == kSkullPhase || GameState == kBarPhase)
        SetState(kClosing, kCloseMs);
}

void Minigame26Skulls::OnShow()
{
    MinigameBaseEwk3::OnShow();
    SendHudPanelMessage(*this, kPanelLock);
    if (GameState == kSkullPhase)
        HideGameCursorAtOnce();
    ExecuteAction(L"S_26_RITUAL_ROOM.add_flare.stop");
    QVGame::PlaySceneMusic(L"music_26_skulls");
}

void Minigame26Skulls::OnHide()
{
    MinigameBaseEwk3::OnHide();
    SendHudPanelMessage(*this, kPanelUnlock);
    // The skull phase hides the game's cursor, so it has to come back here whatever the state was.
    ShowGameCursorAtOnce();
    QVGame::PlaySceneMusic(L"empty");
}

void Minigame26Skulls::Reset()
{
    GameState = kArriving;
    // The skull phase begins when this runs out or when OnVideoCompleted comes first. The step is
    // not touched here.
    GameTime = 2800;
    ExecuteAction(kFightShowSkulls);
    GlintSystem->Clear();
}

void Minigame26Skulls::OnVideoCompleted(const std::wstring &)
{
    GameTime = 0;
    if (GameState == kArriving)
        SetState(kSkullPhase, 0);
    else if (GameState == kShotClip)
        EndShotClip();
}

// A clip that is stopped early must lead on to the bars as well, or the game would wait for the
// time limit.
void Minigame26Skulls::OnVideoStopped(const std::wstring &)
{
    if (GameState == kShotClip)
        EndShotClip();
}

// Sets an absolute place and angle, so it must keep off while a recoil or a throw moves the glove.
// The aim offsets come from AimAt in the skull phase and from the bars in the bar phase.
void Minigame26Skulls::Sway()
{
    if (!SpriteActionOver(*Sprites[kGlove]))
        return;
    Sprites[kGlove]->SetAngle(QVCommon::NormalizeAngle(kFightGloveTilt * std::sin(glovePhase)));
    Sprites[kGlove]->SetPositionF(static_cast<float>(kGloveX) + aimOffsetX,
                                  static_cast<float>(kGloveY) + aimOffsetY +
                                      static_cast<float>(gloveAmplitude) * std::cos(glovePhase));
}

void Minigame26Skulls::SwayOverlay()
{
    overlayPhase += kFightSwayStep;
    if (overlayPhase > kFightTwoPi)
        overlayPhase -= kFightTwoPi;
    Sprites[kOverlay]->SetPositionF(kFightOverlayReachX * std::sin(overlayPhase),
                                    kFightOverlayReachY * std::cos(overlayPhase));
    Sprites[kOverlay]->SetAngle(QVCommon::NormalizeAngle(std::cos(overlayPhase)));
    // In this phase the glove follows the bars instead of the cursor; Sway, called later in the
    // same update, picks the offsets up.
    aimOffsetX = horizontalBar->Aim();
    aimOffsetY = verticalBar->Aim();
}

void Minigame26Skulls::EndStep()
{
    if (step >= kLastStep) {
        SetState(kClosing, kCloseMs);
        return;
    }
    if (step == 1) {
        ShowMinigameCaption(*this, L"VO_BBT_26_SPIRIT_3", L"IMAGE_UI_BBT_SPIRIT2", kFightSpiritMs);
        PlaySoundAt(L"s_26_bbt_spirit_3", ScreenCentreX());
    }
    SetState(kArriving, kArriveMs);
    // Uses the step before it goes up: winning step 1 lights stone 0, winning step 2 lights stone
    // 1.
    FadeSprite(Stone(step - 1), 1.0f, kFightStoneMs);
    ++step;
}

void Minigame26Skulls::UpdateGame(int ms)
{
    if (GameTime > 0) {
        GameTime -= ms;
        if (GameTime <= 0) {
            GameTime = 0;
            if (GameState == kClosing)
                SetState(kSolved, 0);
            else if (GameState == kArriving)
                SetState(kSkullPhase, 0);
        }
    }
    // The state ends by itself when there is no clip or when the clip reports no end in time, so
    // the game cannot hang on a video.
    if (GameState == kShotClip) {
        shotClipElapsed += ms;
        if (!shotClip) {
            EndShotClip();
        } else if (shotClipElapsed >= kShotClipLimitMs) {
            logMessage("[Minigames] %ls: the shot clip reported no end within %d ms; the bar phase follows.",
                       Id.c_str(), kShotClipLimitMs);
            EndShotClip();
        }
    }
    if (toggleCooldown > 0)
        toggleCooldown -= ms;
    UpdateSprites(ms);
    for (auto &skull : skulls)
        skull->Update(ms);
    for (auto &fireball : fireballs)
        fireball->Update(ms);
    // Fireballs only mark themselves finished; they are removed here, after the loop, so the list
    // does not change while it is walked.
    std::erase_if(fireballs, [](const std::unique_ptr<CFireball> &fireball) { return fireball->finished; });
    if (GameState == kSolved && GameTime == 0)
        Close();
    if (shotCooldown > 0) {
        shotCooldown -= ms;
        if (shotCooldown <= 0) {
            shotCooldown = 0;
            // A bar shot that missed sets this cooldown, so its end is what starts the next try,
            // with the vertical bar first again.
            if (GameState == kBarPhase)
                verticalBar->state = CAimBar::kMoving;
            // The hint about the shield waits for the cooldown, so it does not come up at the
            // moment of the click.
            if (fieldHits > 0) {
                fieldHits = 0;
                ShowMinigameCaption(*this, L"BBT_26_MG2_SHIELD");
            }
        }
    }
    if (delayedSound) {
        delayedSound->Update(ms);
        if (delayedSound->HasPlayed())
            delayedSound.reset();
    }
    // The phase stands still during a glove action, so the sway resumes from where it stopped.
    if (SpriteActionOver(*Sprites[kGlove])) {
        glovePhase += kFightSwayStep;
        if (glovePhase > kFightTwoPi)
            glovePhase -= kFightTwoPi;
    }
    if (GameState == kSkullPhase && skullsRemaining <= 0) {
        const bool allGone = std::all_of(skulls.begin(), skulls.end(), [](const auto &skull) {
            return skull->state == CFloatingSkull::kHidden;
        });
        // The count can be down while a skull is still fading; the clip waits until each has
        // finished its fade-out. The return also skips the bars and the sway for that update.
        if (!allGone)
            return;
        SetState(kShotClip, 0);
    }
    verticalBar->Update(ms);
    horizontalBar->Update(ms);
    if (GameState == kBarPhase)
        SwayOverlay();
    if (GameState <= kBarPhase)
        Sway();
    // StrikeWithHand adds its fireball in the same click that centres the second bar, so an empty
    // list here means that the blow has landed.
    if (GameState == kBarPhase && verticalBar->IsCentred() && horizontalBar->IsCentred() && fireballs.empty())
        EndStep();
}

// The aim and the glove use the point clamped to the field, and the glove shifts by a tenth: a
// cursor 200 right of the centre moves it 20. Outside the field the game's cursor replaces the
// aim, and the skulls are not told of the move.
void Minigame26Skulls::AimAt(int x, int y)
{
    const QVCommon::Rect field = FightArea(kPlayField);
    const int cx = std::clamp(x, field.x, field.x + field.width);
    const int cy = std::clamp(y, field.y, field.y + field.height);
    aimOffsetX = static_cast<float>(cx - kAimCentreX) / 10.0f;
    aimOffsetY = static_cast<float>(cy - kAimCentreY) / 10.0f;
    QVCommon::CFxSprite *aim = Sprites[kAimCursor];
    aim->SetPosition(cx, cy);
    if (!field.Contains(x, y)) {
        aim->SetAlpha(0.0f);
        ShowGameCursorAtOnce();
        return;
    }
    aim->SetAlpha(1.0f);
    HideGameCursorAtOnce();
    for (auto &skull : skulls)
        skull->OnMouseMove(x, y);
}

int Minigame26Skulls::GameMouseMove(int x, int y)
{
    if (GameState == kSkullPhase || GameState == kBarPhase)
        SetMinigameCursor(QVGame::CursorImplBase::kPointer);
    if (GameState == kSkullPhase)
        AimAt(x, y);
    return 1;
}

int Minigame26Skulls::GameMouseUp(int x, int y, int, int)
{
    // A shot needs the phase's timer at zero, the cooldown over, a free place among the fireballs
    // and a point inside the field.
    if (GameState != kSkullPhase || GameTime != 0 || shotCooldown > 0 ||
        static_cast<int>(fireballs.size()) >= kMaxFireballs || !FightArea(kPlayField).Contains(x, y))
        return 0;
    // The shot goes where the aim is drawn, which is the place AimAt last gave it, not to the
    // point of the release itself.
    float aimX = 0.0f, aimY = 0.0f;
    Sprites[kAimCursor]->GetPosition(&aimX, &aimY);
    shotCooldown = kShotCooldownMs;
    CFireball *fireball = Shoot(QVCommon::TruncateToInt(aimX), QVCommon::TruncateToInt(aimY), 0, false);
    if (fireball->kind == CFireball::kField) {
        // Both flashes wait for the fireball's flight, so the shield lights up when it is struck.
        Sprites[kShield]->RunAction(FlashAfter(fireball->flightTimePlus200));
        Sprites[kShieldGlow]->RunAction(FlashAfter(fireball->flightTimePlus200));
        ++fieldHits;
    }
    return 0;
}

// The answer to two centred bars. The shield flag has to be set before Shoot, which reads it to
// choose the depth. The hand takes 600 + 400 ms to reach its place, while the fireball holds back
// for its own delay.
void Minigame26Skulls::StrikeWithHand()
{
    shieldActive = true;
    Shoot(kHandShotX, kHandShotY, kHandShotDelayMs, true);
    hand->SetAlpha(1.0f);
    auto *strike = new QVCommon::FxSpriteActionSequence();
    strike->AddAction(new QVCommon::FxSpriteActionMoveTo(-670.0f, 520.0f, 600, false));
    strike->AddAction(MoveAndTurn(-330.0f, 462.0f, false, 0.0f, false, 400));
    hand->RunAction(strike);
    PlaySoundAt(L"s_26_skulls_hand", ScreenCentreX());
}

// The answer to a bar stopped off centre, fired with the shield flag down so that it can go past
// the field. With aims of 5 across and 4 down, ax is 60 and ay 80, which counts as near the
// middle: the shot lands 60 + 50 - 60 = 50 right of the centre and 80 below. With 10 across it
// lands 170 to the right.
void Minigame26Skulls::FireBarShot()
{
    shieldActive = false;
    const float ax = 12.0f * horizontalBar->Aim();
    const float ay = 20.0f * verticalBar->Aim();
    const int nearMiddle = std::fabs(ax) < 70.0f && std::fabs(ay) < 100.0f ? -60 : 0;
    Shoot(QVCommon::TruncateToInt(ax) + kAimCentreX + 50 + nearMiddle, QVCommon::TruncateToInt(ay) + kAimCentreY, 0,
          false);
    shotCooldown = kBarShotCooldownMs;
}

// The first press stops the vertical bar and starts the horizontal one, the second stops that and
// judges both. While a shot or the hand is under way neither bar moves, so further presses do
// nothing.
void Minigame26Skulls::StopBars()
{
    if (verticalBar->state == CAimBar::kMoving) {
        verticalBar->state = CAimBar::kStopped;
        horizontalBar->state = CAimBar::kMoving;
        return;
    }
    if (horizontalBar->state != CAimBar::kMoving)
        return;
    horizontalBar->state = CAimBar::kStopped;
    if (!verticalBar->IsCentred() || !horizontalBar->IsCentred())
        FireBarShot();
    else if (step >= kLastStep)
        SetState(kClosing, kCloseMs);
    else
        StrikeWithHand();
}

int Minigame26Skulls::GameMouseDown(int, int, int, int)
{
    if (GameState == kBarPhase && GameTime == 0)
        StopBars();
    return 0;
}

void Minigame26Skulls::DrawLayer(QVCommon::Graphics *g, int layer, float alpha)
{
    for (const auto &fireball : fireballs)
        if (fireball->layer == layer)
            fireball->Draw(g, alpha);
}

// Draws from back to front, with the fireballs slotted in by their layer so that they pass behind
// the windows or the skulls.
void Minigame26Skulls::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float f = static_cast<float>(alpha) / 255.0f;
    DrawLayer(g, CFireball::kBehindWindows, f);
    for (int slot : {kWindowLeft, kWindowRight, kWindowLight, kFlare, kOverlay})
        Sprites[slot]->DrawWithAlpha(g, true, f);
    DrawLayer(g, CFireball::kBehindSkulls, f);
    for (const auto &skull : skulls)
        skull->Draw(g, f);
    DrawLayer(g, CFireball::kBeforeSkulls, f);
    if (GameState == kBarPhase) {
        verticalBar->Draw(g, f);
        horizontalBar->Draw(g, f);
    }
    Sprites[kChain]->DrawWithAlpha(g, true, f);
    // Drawn after the room and the chain but before the glove, whose throw therefore shows on top
    // of the clip.
    if (GameState == kShotClip && shotClip)
        shotClip->Draw(g, 0, 0, 1366, 800);
    for (int slot : {kShieldGlow, kShield, kGlove, kAimCursor})
        Sprites[slot]->DrawWithAlpha(g, true, f);
}

void Minigame26Skulls::Save(QVCommon::CDataContainer *node)
{
    MinigameWithStates::Save(node);
    if (node)
        node->SetInt(L"step", step);
}

void Minigame26Skulls::Load(QVCommon::CDataContainer *node)
{
    // Goes past MinigameWithStates::Load to the base, since the state is restored by hand below.
    MinigameBaseEwk3::Load(node);
    if (!node)
        return;
    // Gives the default: a save made while the skulls arrived or during the clip keeps this and
    // begins with the arrival again.
    Reset();
    const int state = node->GetInt(L"GameState", 0);
    const int time = std::max(0, node->GetInt(L"GameTime", 0));
    const int saved = node->GetInt(L"step", 0);
    // The step picks the stones on the glove: a step outside the game's
    // three plays the nearest.
    step = std::clamp(saved, 1, kLastStep);
    if (step != saved)
        logMessage("[Minigames] %ls: the saved step %d is none of the game's; it loads as step %d.", Id.c_str(),
                   saved, step);
    if (state == kSkullPhase || state == kBarPhase) {
        // Relights the stones already won: step 3 lights stones 0 and 1.
        for (int stone = 0; stone < step - 1; ++stone)
            FadeSprite(Stone(stone), 1.0f, kFightStoneMs);
        // Starting from kArriving makes a saved skull phase pass through EnterState, which shows
        // the skulls and sets the counters.
        GameState = kArriving;
        SetState(state, time);
    } else if (state == kClosing) {
        // The rules allow closing from the bar phase, and EnterState does nothing for that change,
        // so only the saved time runs on.
        GameState = kBarPhase;
        SetState(kClosing, time);
    }
}

} // namespace Game
