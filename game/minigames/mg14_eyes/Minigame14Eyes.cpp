/*
 * Runs a matching puzzle with twenty-eight discs. Using the held eyes starts the intro, which
 * plays a head clip and wakes the discs; play begins when the clip ends or its time limit runs
 * out, and the finale follows once every disc is done. In play one disc is active and the player
 * clicks the other disc with the same index, which uncovers the hidden disc at its place as the
 * next active one. pendingDisc blocks clicks until the matched disc has finished. The clip
 * callbacks zero the timer and leave the change of state to OnStateExpired.
 */
#include "game/minigames/mg14_eyes/Minigame14Eyes.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"
#include "framework/media/sound/CDelayedSound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>

namespace Game {

namespace {

struct EyesSpriteRow {
    const wchar_t *image;
    int x;
    int y;
    bool additive;
    float alpha;
};

// The rows stand in the order of the sprite indexes, and DrawGame relies on it: everything from
// the holes on is drawn over the discs.
const EyesSpriteRow kEyesSprites[] = {
    {L"IMAGE_14_GATE_MG_EYES_BACK", 0, 0, false, 1.0f},
    {L"IMAGE_14_GATE_MG_EYES_EYES_RED", 571, 25, false, 0.0f},
    {L"IMAGE_14_GATE_MG_EYES_EYES_RED_ADD", 545, 10, true, 0.0f},
    {L"IMAGE_14_GATE_MG_EYES_HOLES", 389, 199, false, 1.0f},
    {L"IMAGE_14_GATE_MG_EYES_CRASHED", 699, 330, false, 1.0f},
    {L"IMAGE_14_GATE_MG_EYES_PATCH_L", 181, 0, false, 1.0f},
    {L"IMAGE_14_GATE_MG_EYES_PATCH_R", 1011, 0, false, 1.0f},
};

// ClickPlay compares index; number is index + 1 in each row. Each index occurs twice: once in
// positions 0 to 13, whose discs become active in turn, and once in positions 14 to 27, whose
// discs are the ones to click.
struct EyesDiscRow {
    int index;
    int number;
    int x;
    int y;
};

// Positions 2 to 14 lie hidden under the disc of the same place further on.
const EyesDiscRow kEyesDiscs[Minigame14Eyes::kDiscCount] = {
    {0, 1, 311, 76},    {1, 2, 899, 332},   {2, 3, 215, 205},   {3, 4, 996, 461},   {4, 5, 802, 206},
    {5, 6, 995, 205},   {6, 7, 312, 332},   {7, 8, 510, 332},   {8, 9, 703, 332},   {9, 10, 412, 461},
    {11, 12, 216, 461}, {10, 11, 606, 461}, {13, 14, 802, 461}, {14, 15, 408, 204}, {1, 2, 703, 332},
    {2, 3, 510, 332},   {3, 4, 312, 332},   {4, 5, 412, 461},   {5, 6, 216, 461},   {6, 7, 408, 204},
    {7, 8, 996, 461},   {8, 9, 995, 205},   {9, 10, 802, 461},  {10, 11, 802, 206}, {11, 12, 898, 77},
    {13, 14, 215, 205}, {14, 15, 899, 332}, {0, 1, 606, 461},
};
// Counted from 0 and inclusive: positions 1 to 13 start hidden, while position 0 is in view from
// the start.
constexpr int kEyesLastHidden = 13;
constexpr int kEyesFirstB = 14;
constexpr int kEyesWakeStep = 40;
constexpr int kEyesTurnSoundDelay = 500;
constexpr int kEyesUncoverDelay = 500;
constexpr int kEyesPlayStartDelay = 400;
constexpr int kHudBackMs = 300;
const QVCommon::Rect kEyesHeadRect(536, 0, 290, 328);
const QVCommon::Rect kEyesHint(724, 370, 100, 100);
const int kEyesGlint[2] = {781, 426};

// A wait of 500 and a fade of 300 bring the sprite to the wanted alpha 800 ms after the action
// starts.
QVCommon::IFxSpriteActionBase *EyesWaitThenFade(int wait, float alpha, int fade)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionWait(wait));
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(alpha, fade));
    return sequence;
}

// The transitions lead forward one state at a time, so a new stage needs its own step here as
// well.
MinigameWithStates::Rules EyesRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame14Eyes::kDone + 1;
    rules.playState = Minigame14Eyes::kPlay;
    rules.finalState = Minigame14Eyes::kDone;
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    rules.locksPanelInPlay = true;
    return rules;
}

} // namespace

Minigame14Eyes::Minigame14Eyes(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, EyesRules())
{
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    for (const EyesSpriteRow &row : kEyesSprites)
        Sprites.push_back(MakeMinigameSprite(row.image, row.x, row.y, row.alpha, row.additive));
    HelpDescription = L"STR_MG_14_EYES_DESC";
    HelpHeader = L"STR_MG_14_EYES_HEADER";
    for (int position = 0; position < kDiscCount; ++position) {
        const EyesDiscRow &row = kEyesDiscs[position];
        discs.push_back(std::make_unique<Minigame14EyesDisc>(row.index, row.number, row.x, row.y));
        if (position >= 1 && position <= kEyesLastHidden) {
            discs.back()->hidden = true;
            discs.back()->SetState(Minigame14EyesDisc::kEye, 0);
        }
    }
    // The first clip is made ahead of the intro, which then only has to start it; OnVideoCompleted
    // later puts the second clip in its place.
    headVideo.reset(MakeHeadVideo(kFirstHead));
    AddGlint(kEyesGlint);
}

Minigame14Eyes::~Minigame14Eyes() = default;

QVGame::CVideoPlayerBase *Minigame14Eyes::MakeHeadVideo(const wchar_t *clip)
{
    return QVGame::CurrentStaffCreator().CreateVideoPlayer(clip, clip, false, kEyesHeadRect, this);
}

void Minigame14Eyes::EnterState(int, int to)
{
    if (to == kIntro) {
        GlintSystem->Clear();
        FadeSprite(Sprites[kHoles], 0.0f, 400);
        Sprites[kLoosePiece]->SetAlpha(0.0f);
        videoDelay = kFirstVideoDelayMs;
        // The discs wake one after another in table order: disc 0 at once, disc 27 after 27 * 40 =
        // 1080 ms.
        for (size_t i = 0; i < discs.size(); ++i)
            discs[i]->WakeUp(static_cast<int>(i) * kEyesWakeStep);
        Sprites[kRedEyes]->RunAction(EyesWaitThenFade(500, 1.0f, 300));
        Sprites[kRedEyesGlow]->RunAction(EyesWaitThenFade(500, 1.0f, 400));
        ExecuteAction(L"S_14_GATE.mg_patch_2.show");
        FadeMinigameHud(*this, false, 500);
    } else if (to == kPlay) {
        // The head clip's end brings the HUD back; a clip that never ends
        // (missing or broken) must not leave the game without it.
        FadeMinigameHud(*this, true, kHudBackMs);
        BottomBand -= kBottomBandDrop;
        for (size_t i = 0; i < discs.size(); ++i) {
            // Only disc 0 and the covering discs turn now; discs 1 to 13 wait until ClickPlay
            // uncovers them.
            if (i != 0 && i < static_cast<size_t>(kEyesFirstB))
                continue;
            Minigame14EyesDisc &disc = *discs[i];
            disc.startDelay = kEyesPlayStartDelay;
            disc.hover = false;
            if (disc.state == Minigame14EyesDisc::kEye)
                disc.SetState(Minigame14EyesDisc::kTurning, Minigame14EyesDisc::kTurnMs);
        }
        for (auto &disc : discs)
            disc->WakeUp(0);
        // The intro fades the holes over 400 ms; cutting them to nothing here removes them even if
        // that fade has not run to its end.
        Sprites[kHoles]->SetAlpha(0.0f);
        // The chain starts at disc 0 with index 0; its partner is the last row of the table, at
        // 606, 461.
        activeDisc = discs.front().get();
        activeDisc->active = true;
        FadeSprite(Sprites[kRedEyes], 0.0f, 300);
        FadeSprite(Sprites[kRedEyesGlow], 0.0f, 300);
        SendHudPanelMessage(*this, 0);
    } else if (to == kFinale) {
        PlaySoundAt(L"s_14_mg_eyes_end", ScreenCentreX());
        Sprites[kHoles]->SetAlpha(0.0f);
        for (auto &disc : discs)
            disc->Finish();
    } else if (to == kDone) {
        FadeMinigameHud(*this, true, kHudBackMs);
        SendHudPanelMessage(*this, 1);
        ExecuteAction(L"S_14_GATE.mask_gate.open");
    }
}

// The finale expires twice. The first time the red eyes are not yet opaque, since play faded them
// out, so they are faded in, the head clip plays and the timer is set again as a limit for the
// clip. The second time their alpha has reached 1 and the game is done.
void Minigame14Eyes::OnStateExpired()
{
    if (GameState == kFinale) {
        if (Sprites[kRedEyes]->GetAlpha() >= 1.0f) {
            SetState(kDone, 0);
        } else {
            FadeSprite(Sprites[kRedEyes], 1.0f, 400);
            FadeSprite(Sprites[kRedEyesGlow], 1.0f, 500);
            GameTime = kIntroLimitMs;
            if (headVideo)
                headVideo->Play();
            FadeMinigameHud(*this, false, 500);
        }
    } else if (GameState == kIntro) {
        SetState(kPlay, 0);
    }
}

// The order matters. The retired player is destroyed first, outside any callback of its own.
// headVideo is updated last, because its end may lead to OnVideoCompleted, which swaps headVideo
// while the old player is still running.
void Minigame14Eyes::UpdatePieces(int ms)
{
    retiredVideo.reset();
    if (GameState == kIntro && videoDelay > 0) {
        videoDelay -= ms;
        if (videoDelay <= 0 && headVideo)
            headVideo->Play();
    }
    // The discs are updated further down, so clicks are taken again one update after the matched
    // disc reaches kDone.
    if (pendingDisc && pendingDisc->state == Minigame14EyesDisc::kDone)
        pendingDisc = nullptr;
    for (auto *sound : {firstTurnSound.get(), secondTurnSound.get()})
        if (sound)
            sound->Update(ms);
    for (auto &disc : discs)
        disc->Update(ms);
    if (headVideo)
        headVideo->Update(ms);
}

// The discs that began hidden count too, so the whole chain has to be finished before the finale
// starts.
void Minigame14Eyes::CheckGame()
{
    if (GameState == kPlay &&
        std::all_of(discs.begin(), discs.end(),
                    [](const auto &disc) { return disc->state == Minigame14EyesDisc::kDone; }))
        SetState(kFinale, kFinaleMs);
}

void Minigame14Eyes::OnVideoCompleted(const std::wstring &clip)
{
    // The retired player goes at the next update: it may be the one calling.
    if (clip == kFirstHead && !m_firstHeadEnded && headVideo) {
        // Set before the pause, because pausing reports the clip as stopped; without the flag
        // OnVideoStopped would take that for another end and call back into this method.
        m_firstHeadEnded = true;
        headVideo->Pause(false);
        retiredVideo = std::move(headVideo);
        headVideo.reset(MakeHeadVideo(kSecondHead));
    }
    GameTime = 0;
    FadeMinigameHud(*this, true, kHudBackMs);
}

void Minigame14Eyes::OnVideoStopped(const std::wstring &clip)
{
    // Pausing the first clip reports it stopped: its end is already handled.
    if (clip == kFirstHead && m_firstHeadEnded)
        return;
    OnVideoCompleted(clip);
}

// The first hit in table order wins. A hidden disc stands before its covering disc in the table,
// so if both answer the test the lower one is returned.
Minigame14EyesDisc *Minigame14Eyes::DiscAt(int x, int y)
{
    for (auto &disc : discs)
        if (disc->HitTest(x, y))
            return disc.get();
    return nullptr;
}

// A new sound replaces the one held before. UpdatePieces counts its 500 ms down.
void Minigame14Eyes::ArmTurnSound(std::unique_ptr<QVCommon::CDelayedSound> &sound, const wchar_t *event, int x)
{
    sound = std::make_unique<QVCommon::CDelayedSound>(event, kEyesTurnSoundDelay, x);
    sound->SetArmed(true);
}

// Clicks count only with the timer at 0 and no matched disc still finishing. A wrong disc leaves
// the active one in place for another try. At the start index 0 is active; a click on its partner
// at 606, 461 uncovers index 10 there, whose partner lies at 802, 206. The fourteenth match, at
// 898, 77, has nothing below it, so activeDisc stays null and further clicks do nothing.
void Minigame14Eyes::ClickPlay(int x, int y)
{
    if (GameTime != 0 || pendingDisc)
        return;
    Minigame14EyesDisc *clicked = DiscAt(x, y);
    if (!activeDisc || !clicked || clicked == activeDisc)
        return;
    if (clicked->index != activeDisc->index) {
        clicked->ShowWrong();
        activeDisc->ShowWrong();
        clicked->hover = false;
        PlaySoundAt(L"s_14_mg_eyes_wrong", clicked->x);
        return;
    }
    activeDisc->active = false;
    clicked->ShowRight();
    activeDisc->ShowRight();
    pendingDisc = clicked;
    ArmTurnSound(firstTurnSound, L"s_14_mg_eyes_turn_1", activeDisc->x);
    PlaySoundAt(L"s_14_mg_eyes_right", clicked->x);
    activeDisc = nullptr;
    // The disc below is found by exact position, so a covering disc and its hidden one must keep
    // identical coordinates in kEyesDiscs, or the chain stops here.
    for (auto &disc : discs) {
        if (disc->hidden && disc->x == clicked->x && disc->y == clicked->y) {
            disc->hidden = false;
            disc->StartTurn(kEyesUncoverDelay);
            disc->active = true;
            disc->partner = clicked;
            activeDisc = disc.get();
            ArmTurnSound(secondTurnSound, L"s_14_mg_eyes_turn_2", clicked->x);
            break;
        }
    }
}

// The eyes are accepted only when the panel count is exactly 3; otherwise the held item goes back
// with a caption. With an empty hand the first click knocks the loose piece off and later ones
// only show a caption. Any other item is returned.
void Minigame14Eyes::UseItem()
{
    const std::wstring held = HeldItemName(*this);
    if (held == L"mg_eyes") {
        if (HasPanelItem(L"3_mg_eyes") == 3) {
            RemoveInventoryCell(*this, L"3_mg_eyes");
            SetState(kIntro, kIntroLimitMs);
            PlaySoundAt(L"s_14_mg_eyes_start", ScreenCentreX());
        } else {
            ShowMinigameCaption(*this, L"BBT_14_MG_EYES_ABOUT_COUNT");
            ReturnHeldItem(*this);
            PlaySoundAt(L"s_14_mg_eyes_try", ScreenCentreX());
        }
    } else if (held == QVGame::kNothingHeld) {
        if (pieceInPlace) {
            // The three legs take 250 + 350 + 250 = 850 ms, while the rotation beside them ends
            // after 600 ms.
            auto *fall = new QVCommon::FxSpriteActionSequence();
            fall->AddAction(new QVCommon::FxSpriteActionMoveTo(0.0f, 100.0f, 250, true));
            fall->AddAction(new QVCommon::FxSpriteActionMoveTo(0.0f, 200.0f, 350, true));
            fall->AddAction(new QVCommon::FxSpriteActionMoveTo(0.0f, 200.0f, 250, true));
            auto *both = new QVCommon::FxSpriteActionParallel();
            both->AddAction(fall);
            both->AddAction(new QVCommon::FxSpriteActionRotateTo(10.0f, true, 600));
            Sprites[kLoosePiece]->RunAction(both);
            PlaySoundAt(L"s_14_mg_eyes_crashed", ScreenCentreX());
            ShowMinigameCaption(*this, L"BBT_14_MG_EYES_ABOUT_FIRST");
            pieceInPlace = false;
        } else {
            ShowMinigameCaption(*this, L"BBT_14_MG_EYES_ABOUT");
            PlaySoundAt(L"s_14_mg_eyes_try", ScreenCentreX());
        }
    } else {
        ShowMinigameCaption(*this, L"BBT_CLICK_WRONG");
        ReturnHeldItem(*this);
    }
}

// False tells the caller to stop and use the answer. Outside the game that is 1 only for callers
// that ask for it, and only in the intro and the finale; inside, it is 0 and handling goes on.
bool Minigame14Eyes::ForwardMouse(int x, int y, int &answer, bool outsideAnswers)
{
    if (IsOutside(x, y)) {
        answer = outsideAnswers && (GameState == kIntro || GameState == kFinale) ? 1 : 0;
        return false;
    }
    answer = 0;
    return true;
}

int Minigame14Eyes::GameMouseMove(int x, int y)
{
    int answer = 0;
    if (!ForwardMouse(x, y, answer, true))
        return answer;
    if (headVideo)
        headVideo->MouseMove(x, y);
    if (GameState != kPlay)
        return 0;
    // Each disc's hover is cleared and only the first hit gets it back, so the loop must go on
    // after a hit to clear the rest. The old value keeps the sound to the moment of entering a
    // disc, not to moves within it.
    bool found = false;
    for (auto &disc : discs) {
        const bool before = disc->hover;
        disc->hover = false;
        if (found || !disc->HitTest(x, y))
            continue;
        found = true;
        disc->hover = true;
        if (!before && disc->state == Minigame14EyesDisc::kNumber && disc.get() != activeDisc)
            PlaySoundAt(L"s_14_mg_eyes_toggle", disc->x);
    }
    return 0;
}

int Minigame14Eyes::GameMouseDown(int x, int y, int button, int clicks)
{
    int answer = 0;
    if (ForwardMouse(x, y, answer, false) && headVideo)
        headVideo->MouseDown(x, y, button, clicks);
    return 0;
}

int Minigame14Eyes::GameMouseUp(int x, int y, int button, int clicks)
{
    int answer = 0;
    if (!ForwardMouse(x, y, answer, true))
        return answer;
    if (headVideo)
        headVideo->MouseUp(x, y, button, clicks);
    if (GameState == kWaiting)
        UseItem();
    else if (GameState == kPlay)
        ClickPlay(x, y);
    return 0;
}

int Minigame14Eyes::GameMouseDrag(int x, int y)
{
    (void)IsOutside(x, y);
    return 0;
}

// Leaves the state alone: the discs are pushed on from where they are, and CheckGame starts the
// finale once they are all done. Discs in other states, such as those already turning, keep their
// course.
void Minigame14Eyes::SolveAtOnce()
{
    for (auto &disc : discs) {
        if (disc->state == Minigame14EyesDisc::kEye)
            disc->SetState(Minigame14EyesDisc::kTurningSolved, Minigame14EyesDisc::kTurnMs);
        else if (disc->state == Minigame14EyesDisc::kNumber)
            disc->SetState(Minigame14EyesDisc::kMatched, 0);
        else
            continue;
        disc->hover = false;
    }
}

void Minigame14Eyes::OnShow()
{
    MinigameWithStates::OnShow();
    QVGame::PlaySceneMusic(L"music_14_mg_eyes");
}

void Minigame14Eyes::OnHide()
{
    MinigameWithStates::OnHide();
    QVGame::PlaySceneMusic(L"empty");
}

// Writes the state directly instead of through SetState; the discs, the sprites and the loose
// piece stay as they are.
void Minigame14Eyes::Reset()
{
    GameState = kWaiting;
    GameTime = 0;
    GlintSystem->Clear();
}

// The transition table leads to the intro only from the waiting state, so the state is put back
// there first. Unlike UseItem, this leaves the inventory cell alone.
void Minigame14Eyes::ApplyRequiredItems()
{
    Reset();
    SetState(kIntro, kIntroLimitMs);
}

// Offers the spot only while all three eyes are in the panel and still wait to be used. Otherwise,
// or with a null pointer, it returns false and writes nothing.
bool Minigame14Eyes::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (!x || !y || !width || !height || !itemName || GameState != kWaiting || HasPanelItem(L"3_mg_eyes") != 3)
        return false;
    *x = kEyesHint.x;
    *y = kEyesHint.y;
    *width = kEyesHint.width;
    *height = kEyesHint.height;
    *itemName = L"3_mg_eyes";
    return true;
}

void Minigame14Eyes::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float a = static_cast<float>(alpha) / 255.0f;
    // The back is drawn again over the red eyes and their glow, so they show only where it lets
    // them through.
    for (const int index : {kBack, kRedEyes, kRedEyesGlow, kBack})
        Sprites[static_cast<size_t>(index)]->DrawWithAlpha(g, true, a);
    const bool headShows = (GameState == kIntro || GameState == kFinale) && headVideo && headVideo->IsPlaying();
    if (headShows)
        headVideo->Draw(g, 1.0f, true);
    for (auto &disc : discs)
        disc->Draw(g, a);
    // Done discs go lowest, discs becoming eyes above them, and the rest, for which -1 stands, on
    // top: a kNumber disc covers a kDone disc at the same place.
    for (const int pass : {static_cast<int>(Minigame14EyesDisc::kDone), static_cast<int>(Minigame14EyesDisc::kBecomingEye), -1})
        for (auto &disc : discs) {
            const bool other =
                disc->state != Minigame14EyesDisc::kDone && disc->state != Minigame14EyesDisc::kBecomingEye;
            if (pass == -1 ? other : disc->state == pass)
                disc->Draw(g, a);
        }
    for (size_t index = kHoles; index < Sprites.size(); ++index)
        Sprites[index]->DrawWithAlpha(g, true, a);
    if (headShows)
        headVideo->DrawOverlay(g, a);
}

void Minigame14Eyes::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    // Written as the value a load reads as "still in place".
    WriteFlag(node, L"Crashed", pieceInPlace);
}

// A piece that had already fallen is simply made invisible; its fall is not played again.
void Minigame14Eyes::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    pieceInPlace = ReadFlag(node, L"Crashed");
    if (!pieceInPlace)
        Sprites[kLoosePiece]->SetAlpha(0.0f);
}

// Intro, play and finale give the stage before them, the one the transition table leads from;
// other states come back unchanged.
int Minigame14Eyes::StateBeforeLoaded(int state) const
{
    return state >= kIntro && state <= kFinale ? state - 1 : state;
}

// A loaded finale gets its full first wait, whatever time the timer held before.
void Minigame14Eyes::AfterLoad(int state)
{
    if (state == kFinale)
        GameTime = kFinaleMs;
}

} // namespace Game
