/*
 * Runs the whole minigame: it waits for the blade, plays one skull level per step with a fly video
 * between steps, then shows a last video and opens the way out. UpdateGame counts GameTime down
 * and watches the level, input handlers react to clicks, and both ask for changes through
 * SetState; EnterState holds the effects of each change. The level and clips can be absent in some
 * states, so they are tested before use. Load rebuilds a saved state by replaying the change that
 * leads into it.
 */
#include "game/minigames/mg18_skulls/Minigame18Skulls.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

constexpr int kSquareSwordStartY = 895;
constexpr int kSquareSwordRiseMs = 500;
constexpr int kSquareSwordPivotX = 990;
constexpr int kSquareSwordPivotY = 130;
constexpr int kSquareBarX = -296;
constexpr int kSquareBarY = -9;
constexpr int kSquareBarPivotX = 488;
constexpr int kSquareBarPivotY = 11;
constexpr float kSquareBarAngle = 358.2f;
constexpr int kSquareIndicatorX = -789;
constexpr int kSquareIndicatorY = -34;
constexpr int kSquareFogX = 344;
constexpr float kSquareFlyScaleX = 1.333984f;
constexpr float kSquareFlyScaleY = 1.333333f;
constexpr int kSquareRayGlowLoops = 999999;
constexpr int kSquareRayInMs = 1500;
constexpr int kSquareRayHoldMs = 750;
constexpr int kSquareRayOutMs = 2000;
constexpr float kSquareTwoPi = 6.28f;
constexpr float kSquareSwayStep = 0.04f;
constexpr float kSquareSwayReach = 2.0f;
constexpr int kSquareLastVideoTailMs = 10;
constexpr int kSquareHintX = 650;
constexpr int kSquareHintY = 350;
constexpr int kSquareHintSide = 100;
const wchar_t *const kSquareFlyVideos[] = {L"VIDEO_18_MG_FLY_1", L"VIDEO_18_MG_FLY_2", L"VIDEO_18_MG_FLY_3"};

MinigameWithStates::Rules SkullsRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame18Skulls::kSolved + 1;
    rules.playState = Minigame18Skulls::kPlaying;
    rules.finalState = Minigame18Skulls::kSolved;
    // Pairs of from and to. Play may follow itself, which Load relies on for a save in the first
    // step.
    rules.transitions = {{0, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 4}};
    // The done state leaves for whatever it is asked.
    for (int to = 0; to <= Minigame18Skulls::kSolved; ++to)
        rules.transitions.emplace_back(Minigame18Skulls::kDone, to);
    rules.startItems = {Minigame18Skulls::kBlade};
    return rules;
}

// Gives null when there is no sprite manager or the sprite is not a video; the callers carry on
// without a clip.
QVCommon::CSpriteVideo *TakeSquareClip(const wchar_t *clip, QVCommon::ISpriteVideoListener *listener)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    return sprites ? dynamic_cast<QVCommon::CSpriteVideo *>(sprites->GetVideoSprite(clip, clip, false, listener))
                   : nullptr;
}

void ReleaseSquareClip(QVCommon::CSpriteVideo *clip)
{
    QVCommon::SpriteManager *sprites = clip ? QVCommon::GetSpriteManager() : nullptr;
    if (!sprites)
        return;
    // The listener goes first, so the clip cannot report to this game after it has been given
    // back.
    clip->SetListener(nullptr);
    sprites->ReleaseVideoSprite(clip);
}

void StartSquareClip(QVCommon::CSpriteVideo *clip)
{
    if (!clip)
        return;
    clip->Play();
    clip->Start();
    clip->WaitForFirstFrame();
}

} // namespace

Minigame18Skulls::Minigame18Skulls(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, SkullsRules())
{
    HelpHeader = L"STR_MG_18_HEADER";
    HelpDescription = L"STR_MG_18_DESC";
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    GameState = kPlaying;

    // The push order has to match kBack, kPatch, kSword and kRay, by which the other methods index
    // Sprites.
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_18_MG_BACK", 0, 0, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_18_MG_PATCH", 250, 0, 1.0f));
    QVCommon::CFxSprite *sword = MakeMinigameSprite(L"IMAGE_18_MG_SWORD", kSwordRestX, kSquareSwordStartY, 1.0f);
    sword->SetCenter(kSquareSwordPivotX, kSquareSwordPivotY);
    Sprites.push_back(sword);
    QVCommon::CFxSprite *ray = MakeMinigameSprite(L"IMAGE_18_MG_RAY_X2_ADD", 0, 0, 1.0f, true);
    ray->SetScale(2.0f, 2.0f);
    // One round of the glow lasts 1500 + 750 + 2000 = 4250 ms.
    auto *glow = new QVCommon::FxSpriteActionLoop(kSquareRayGlowLoops);
    glow->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kSquareRayInMs));
    glow->AddAction(new QVCommon::FxSpriteActionWait(kSquareRayHoldMs));
    glow->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kSquareRayOutMs));
    ray->RunAction(glow);
    Sprites.push_back(ray);

    progressBar = MakeMinigameSprite(L"IMAGE_18_MG_BAR", kSquareBarX, kSquareBarY, 1.0f);
    progressBar->SetCenter(kSquareBarPivotX, kSquareBarPivotY);
    progressBar->SetAngle(kSquareBarAngle);
    progressBar->SetScale(Minigame18Level::kEmptyBar, 1.0f);
    sword->AddChild(progressBar);
    // All indicators are made now and stay owned here; the sword carries one of them at a time.
    for (int index = 0; index < kLastStep + 1; ++index)
        indicators[static_cast<size_t>(index)].reset(MakeMinigameSprite(
            L"IMAGE_18_MG_IND_" + std::to_wstring(index), kSquareIndicatorX, kSquareIndicatorY, 1.0f));
    sword->AddChild(indicators[0].get());

    // Kept outside Sprites, so UpdateGame and DrawGame handle it by name. It starts invisible
    // until a level's Flash fades it in.
    attackFlash.reset(MakeMinigameSprite(L"IMAGE_18_MG_ATTACK_X2", 0, 0, 0.0f));
    attackFlash->SetScale(2.0f, 2.0f);
    attackFlash->AddChild(MakeMinigameSprite(L"IMAGE_18_MG_ATTACK_X2_ADD", 0, 0, 1.0f, true));

    // The first level exists before play begins, because its skulls already hover while the game
    // waits for the blade.
    level = std::make_unique<Minigame18Level>(0, this);
    fogClip = TakeSquareClip(kFogVideo, this);
    StartSquareClip(fogClip);
}

Minigame18Skulls::~Minigame18Skulls()
{
    ReleaseSquareClip(flyClip);
    ReleaseSquareClip(fogClip);
    level.reset();
    attackFlash.reset();
    // The indicators belong to this object, so they are taken off the sword before either is
    // destroyed.
    for (auto &indicator : indicators)
        Sprites[kSword]->RemoveChild(indicator.get(), false);
}

void Minigame18Skulls::PlayCentred(const std::wstring &sound)
{
    PlaySoundAt(sound, ScreenCentreX());
}

void Minigame18Skulls::HangIndicator(int index)
{
    // All are taken off, so the caller need not know which one hung there.
    for (auto &indicator : indicators)
        Sprites[kSword]->RemoveChild(indicator.get(), false);
    Sprites[kSword]->AddChild(indicators[static_cast<size_t>(index)].get());
}

void Minigame18Skulls::RaiseSword()
{
    auto *rise = new QVCommon::FxSpriteActionSequence();
    rise->AddAction(new QVCommon::FxSpriteActionMoveTo(kSwordRestX, kSwordRestY, kSquareSwordRiseMs, false));
    Sprites[kSword]->RunAction(rise);
}

// Builds the level for the current step and starts it with an empty bar. The clamp keeps the
// level's table index in range. Step 0 needs no new indicator, since the constructor hung the
// first one.
void Minigame18Skulls::EnterStep()
{
    level = std::make_unique<Minigame18Level>(std::clamp(step, 0, kLastStep), this);
    level->Restart();
    progressBar->SetScale(Minigame18Level::kEmptyBar, 1.0f);
    if (step >= 1 && step <= kLastStep)
        HangIndicator(step);
}

void Minigame18Skulls::TakeFlyClip(const wchar_t *clip)
{
    // The old clip is given back before the pointer is overwritten.
    ReleaseFlyClip();
    flyClip = TakeSquareClip(clip, this);
}

void Minigame18Skulls::ReleaseFlyClip()
{
    ReleaseSquareClip(flyClip);
    flyClip = nullptr;
}

// Applies the effects of a state change. What is being left is looked at first, since leaving
// kWaiting or kDone decides everything by itself and returns early.
void Minigame18Skulls::EnterState(int from, int to)
{
    // The skulls are already hovering here, so they attack and come in anew from that, where the
    // other ways into play use Restart.
    if (from == kWaiting && to == kPlaying) {
        if (level)
            level->Attack();
        RaiseSword();
        PlayCentred(L"s_18_mg_start");
        SendHudPanelMessage(*this, kPanelLock);
        return;
    }
    // step was raised when the video began, so this builds the next level.
    if (from == kFlying)
        EnterStep();
    // Leaving the done state means leaving the square, whichever state was asked for.
    if (from == kDone) {
        ExecuteAction(L"S_18_SQUARE.mask_rite_room.go");
        return;
    }
    if (to == kPlaying) {
        if (level)
            level->Restart();
    } else if (to == kFlying) {
        // Raised on entering the video and not after it: finishing step 0 makes it 1 and plays the
        // first clip. Load has to allow for this.
        ++step;
        if (step == 1 || step == 2) {
            TakeFlyClip(kSquareFlyVideos[step - 1]);
            if (flyClip)
                flyClip->Replay();
            // A time limit for the clip; UpdateGame ends the video when it runs out.
            GameTime = GameTimeFull = kVideoMs;
        }
    } else if (to == kLastVideo) {
        TakeFlyClip(kSquareFlyVideos[2]);
        StartSquareClip(flyClip);
        GameTime = GameTimeFull = kVideoMs;
        Sprites[kSword]->SetAlpha(0.0f);
    } else if (to == kDone) {
        // Full fog, which UpdateGame thins to nothing over the next second.
        fogFade = 1.0f;
        Sprites[kSword]->SetAlpha(0.0f);
        // From here on level is null, until Load makes a new one if it is needed.
        level.reset();
        GlintSystem->Clear();
        ExecuteAction(L"S_18_SQUARE.mask_rite_room.open");
        SendHudPanelMessage(*this, kPanelUnlock);
    }
}

// Reached from the clip's completion or from the time limit, whichever comes first. Clearing
// GameTime and releasing the clip keeps the other from ending the video a second time.
void Minigame18Skulls::EndFlyVideo()
{
    GameTime = 0;
    ReleaseFlyClip();
    SetState(kPlaying, 0);
}

void Minigame18Skulls::OnVideoCompleted(const std::wstring &clip)
{
    if (clip == kSquareFlyVideos[0] || clip == kSquareFlyVideos[1]) {
        EndFlyVideo();
        return;
    }
    ReleaseFlyClip();
    // The last video does not change the state here; the short time left lets UpdateGame move on
    // to kDone in a later update.
    GameTime = kSquareLastVideoTailMs;
}

// Rocks the sword by up to 1 in angle and 2 in height around its resting place: phase 0 gives
// angle 0 and height +2, a quarter turn angle 1 and height 0. The phase runs on even when the
// sword may not sway.
void Minigame18Skulls::Sway()
{
    swayPhase += kSquareSwayStep;
    if (swayPhase > kSquareTwoPi)
        swayPhase -= kSquareTwoPi;
    QVCommon::CFxSprite *sword = Sprites[kSword];
    // A running action such as RaiseSword owns the sword's position until it is over. After a load
    // into play there is no rise, and the lines below put the sword at its resting height.
    if (!SpriteActionOver(*sword) || (GameState != kPlaying && GameState != kDone))
        return;
    sword->SetAngle(std::sin(swayPhase));
    sword->SetPositionF(static_cast<float>(kSwordRestX), static_cast<float>(kSwordRestY) + kSquareSwayReach * std::cos(swayPhase));
}

void Minigame18Skulls::UpdateGame(int ms)
{
    attackFlash->Update(ms);
    // Zero means no countdown, so what follows happens once, in the update that uses up the time.
    if (GameTime > 0) {
        GameTime -= ms;
        if (GameTime <= 0) {
            GameTime = 0;
            if (GameState == kWaiting && level)
                level->ShowSkulls();
            else if (GameState == kFlying)
                // A fly video that never ends, or none at all, ends by its time.
                EndFlyVideo();
            else if (GameState == kLastVideo)
                SetState(kDone, 0);
        }
    }
    if (captionTimer > 0) {
        captionTimer -= ms;
        if (captionTimer <= 0)
            ShowMinigameCaption(*this, L"BBT_18_MG_SKULLS");
    }
    // A 16 ms update takes 0.016 off the fade.
    if (fogFade > 0.0f)
        fogFade = std::max(0.0f, fogFade - static_cast<float>(ms) / 1000.0f);
    UpdateSprites(ms);
    if (level) {
        level->Update(ms);
        // GameState leaves kPlaying here, so a level that stays complete during the video is not
        // counted again.
        if (GameState == kPlaying && level->IsComplete())
            SetState(step >= kLastStep ? kLastVideo : kFlying, 100);
    }
    if (GameState == kSolved && GameTime == 0)
        Close();
    Sway();
}

// Spends the held blade to start play. With nothing held it shows the description, and any other
// item goes back with a caption.
void Minigame18Skulls::TakeBlade()
{
    const std::wstring held = HeldItemName(*this);
    if (held == kBlade) {
        RemoveInventoryCell(*this, kBlade);
        SetState(kPlaying, kStartMs);
    } else if (held == QVGame::kNothingHeld) {
        ShowMinigameCaption(*this, AboutText());
    } else {
        ShowMinigameCaption(*this, L"BBT_CLICK_WRONG");
        ReturnHeldItem(*this);
    }
}

int Minigame18Skulls::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kWaiting && GameTime == 0)
        TakeBlade();
    // Attack leaves the level in kAttacked, so the click that spends the blade is not taken as a
    // guess as well.
    if (GameState == kPlaying && level && level->state == Minigame18Level::kWaiting)
        level->Click(x, y);
    if (GameState == kDone)
        SetState(kSolved, kStartMs);
    return 0;
}

int Minigame18Skulls::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    // The pointer is the default, replaced below for the two states where a click does something
    // else.
    SetMinigameCursor(QVGame::CursorImplBase::kPointer);
    if (GameState == kWaiting)
        SetMinigameCursor(QVGame::CursorImplBase::kGears);
    else if (GameState == kDone)
        SetMinigameCursor(QVGame::CursorImplBase::kGoAway);
    return 1;
}

void Minigame18Skulls::Skip()
{
    // SkipLevel refuses unless the level is waiting for clicks, and then nothing else may change
    // either.
    if (GameState != kPlaying || !level || !level->SkipLevel())
        return;
    MinigameBaseEwk3::Skip();
    // With the last step set, the lit level leads straight to the last video and the steps between
    // are passed over.
    step = kLastStep;
}

void Minigame18Skulls::OnShow()
{
    MinigameBaseEwk3::OnShow();
    if (GameState >= kPlaying && GameState <= kLastVideo)
        SendHudPanelMessage(*this, kPanelLock);
    QVGame::PlaySceneMusic(L"music_18_mg");
}

void Minigame18Skulls::OnHide()
{
    MinigameBaseEwk3::OnHide();
    // The range takes in kDone, which OnShow does not lock.
    if (GameState >= kPlaying && GameState <= kDone)
        SendHudPanelMessage(*this, kPanelUnlock);
    QVGame::PlaySceneMusic(L"empty");
}

// Goes back to waiting for the blade. The step and the level stay as they are, so Load sets them
// itself afterwards.
void Minigame18Skulls::Reset()
{
    GameState = kWaiting;
    GameTime = GameTimeFull = kShowSkullsMs;
    GlintSystem->Clear();
}

QVGame::HintTargetRect Minigame18Skulls::StartItemHint(const std::wstring &item) const
{
    return {kSquareHintX, kSquareHintY, kSquareHintSide, kSquareHintSide, item};
}

bool Minigame18Skulls::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (GameState != kDone)
        return MinigameWithStates::GetHintTarget(x, y, width, height, itemName);
    if (!x || !y || !width || !height || !itemName)
        return false;
    // Any click above the band leaves for the rite room; the band's own
    // click would leave unsolved.
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    *x = 0;
    *y = 0;
    *width = screen.width;
    *height = screen.VisibleBottom() - BottomBand;
    itemName->clear();
    return true;
}

void Minigame18Skulls::ApplyRequiredItems()
{
    // The sword's rise and the opening attack belong to the change from kWaiting, so that state
    // has to be set first.
    Reset();
    SetState(kPlaying, kStartMs);
}

void Minigame18Skulls::DrawFog(QVCommon::Graphics *g)
{
    if (!fogClip || GameState > kDone)
        return;
    const int width = 2 * fogClip->GetFrameWidth(), height = 2 * fogClip->GetFrameHeight();
    if (GameState != kDone) {
        fogClip->Draw(g, kSquareFogX, 0, width, height);
        return;
    }
    // The colour is copied and the colorize flag noted, so both can be put back and later drawing
    // is not tinted by the fade.
    const QVCommon::Color saved = *g->GetColor();
    const bool colorized = g->GetColorizeImages();
    g->SetColorizeImages(true);
    // A fade of 0.5 gives 127.5, cut to an alpha of 127.
    g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(fogFade * 255.0f)));
    fogClip->Draw(g, kSquareFogX, 0, width, height);
    g->SetColorizeImages(colorized);
    g->SetColor(saved);
}

// Draws from back to front: the skulls pass over the fog but behind the patch and the sword, the
// flash covers them all, a running video covers the flash, and the ray lies on top.
void Minigame18Skulls::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float f = static_cast<float>(alpha) / 255.0f;
    Sprites[kBack]->DrawWithAlpha(g, true, f);
    DrawFog(g);
    if (level)
        level->Draw(g, f);
    Sprites[kPatch]->DrawWithAlpha(g, true, f);
    Sprites[kSword]->DrawWithAlpha(g, true, f);
    attackFlash->DrawWithAlpha(g, true, f);
    if (flyClip)
        flyClip->Draw(g, 0, 0, static_cast<int>(static_cast<float>(flyClip->GetFrameWidth()) * kSquareFlyScaleX),
                      static_cast<int>(static_cast<float>(flyClip->GetFrameHeight()) * kSquareFlyScaleY));
    Sprites[kRay]->DrawWithAlpha(g, true, f);
}

void Minigame18Skulls::Save(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Save(node);
    if (!node)
        return;
    // Play is the state Load assumes when the key is absent, so it is not written. Removing the
    // key matters when the node still holds an earlier save.
    if (GameState != kPlaying)
        node->SetInt(L"GameState", GameState);
    else
        node->RemoveInt(L"GameState");
    for (const auto &[key, value] : {std::pair{L"GameTime", GameTime}, std::pair{L"GameTimeFull", GameTimeFull}}) {
        if (value != 0)
            node->SetInt(key, value);
        else
            node->RemoveInt(key);
    }
    node->SetInt(L"step", step);
}

void Minigame18Skulls::Load(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Load(node);
    if (!node)
        return;
    // Comes before the reads, because it sets the times that the saved values then replace.
    Reset();
    int state = node->GetInt(L"GameState", kPlaying);
    int time = std::max(0, node->GetInt(L"GameTime", 0));
    GameTimeFull = std::max(0, node->GetInt(L"GameTimeFull", 0));
    step = node->GetInt(L"step", 0);
    if (state < kWaiting || state > kSolved || step < 0 || step > kLastStep) {
        // The step picks the level and its indicator: an unknown one starts
        // the game afresh.
        logMessage("[Minigames] %ls: the saved state %d at step %d is none of the game's; it loads at the start.",
                   Id.c_str(), state, step);
        state = kWaiting;
        time = 0;
        step = 0;
    }
    GameTime = time;
    if (state > kWaiting)
        captionTimer = 0;
    // An earlier kDone may have dropped the level, and the waiting state below uses it unchecked.
    if (!level)
        level = std::make_unique<Minigame18Level>(0, this);
    switch (state) {
    case kWaiting:
        GameState = kWaiting;
        // The skulls already hover while the game waits for the blade.
        if (time == 0)
            level->ShowSkulls();
        break;
    case kPlaying:
        // Pretending to come from a fly video makes EnterState build the level of the saved step
        // and hang its indicator. Step 0 already has both. Clicks made within a level are not
        // saved, so it comes in from the start.
        GameState = step > 0 ? kFlying : kPlaying;
        SetState(kPlaying, time);
        break;
    case kFlying:
        // EnterState raises the step again: a saved 2 goes to 1 and back to 2, and the second clip
        // plays.
        --step;
        GameState = kPlaying;
        SetState(kFlying, 400);
        break;
    case kLastVideo:
        GameState = kPlaying;
        SetState(kLastVideo, time);
        break;
    case kDone:
        // Coming from kLastVideo runs the effects of arriving in kDone; coming from kDone itself
        // would leave the square at once.
        GameState = kLastVideo;
        SetState(kDone, time);
        break;
    default:
        // Only kSolved gets here. It needs no effects, and UpdateGame closes the game once the
        // time is used up.
        GameState = state;
        break;
    }
}

} // namespace Game
