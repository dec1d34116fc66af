/*
 * Drives a board puzzle through seven states: waiting for the start item, intro, play, deadlock,
 * win animation, waiting for a click on the weight, and done. The constructor builds the sprites
 * and Reset the board. During play CheckGame watches the board and asks for the win or the
 * deadlock state; EnterState starts the sounds and sprite actions, and OnStateExpired moves on
 * when a timed state runs out. After a load those actions have not run, so AfterLoad sets the
 * sprites directly to the look they lead to.
 */
#include "game/minigames/mg2_hex/Minigame2Hex.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg2_hex/Minigame2HexBoard.h"

namespace Game {

namespace {

// One pulse takes 5000 ms, so this many repeats last some 578 days, endless in practice.
constexpr int kPulseIterations = 9999999;
constexpr int kPulseMs = 2500;
// Where the jaw comes to rest, measured from the board origin. The win animation and AfterLoad
// share it, so a loaded game shows the jaw in the same place.
constexpr int kHexJawX = 55;
constexpr int kHexJawY = 204;

MinigameWithStates::Rules HexRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = 7;
    rules.playState = 2;
    rules.finalState = 6;
    rules.rewardState = 5;
    rules.transitions = {{0, 1}, {1, 2}, {3, 2}, {2, 3}, {2, 4}, {4, 5}, {5, 6}};
    rules.startItems = {L"hex_crystal"};
    rules.trySound = L"s_2_mg_try";
    return rules;
}

int HexBottomMargin()
{
    QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase();
    int left = 0, top = 0, right = 0, bottom = 0;
    if (app)
        app->GetScreenMargins(&left, &top, &right, &bottom);
    return bottom;
}

QVCommon::IFxSpriteActionBase *HexAfterWait(int waitMs, QVCommon::IFxSpriteActionBase *action)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence;
    sequence->AddAction(new QVCommon::FxSpriteActionWait(waitMs));
    sequence->AddAction(action);
    return sequence;
}

} // namespace

Minigame2Hex::Minigame2Hex(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, HexRules())
{
    // The scene is shifted up by the bottom margin: with a margin of 40, v is -40 and the weight
    // lands at y 501. Without an app the margin counts as 0.
    const int v = -HexBottomMargin();
    BoardOriginY = v;
    // The order of these pushes must agree with the index constants such as kRedGlow2, through
    // which the other methods reach the sprites.
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_BACK", 0, v, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_WEIGHT", 516, v + 541, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_RED_GLOW", 301, v + 56, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_GREEN_GLOW", 301, v + 56, 0.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_SLOT", 636, v + 233, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_HEAD", 56, v, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_JAW", 58, v + 97, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_JAW_CAP", 69, v + 145, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_RED_GLOW_2", 284, v + 43, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_GREEN_GLOW_2", 284, v + 43, 0.0f));
    QVCommon::CFxSprite *cover = MakeMinigameSprite(L"IMAGE_2_STREET_MG_COVER", 0, 0, 1.0f);
    // The cover later grows and spins, so its centre is put in its middle. The position adds the
    // same half size, which keeps the top-left corner at 440, v + 69.
    cover->SetCenter(cover->GetWidth() / 2, cover->GetHeight() / 2);
    cover->SetPosition(440 + cover->GetWidth() / 2, v + 69 + cover->GetHeight() / 2);
    Sprites.push_back(cover);
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_2_STREET_MG_PIECE", 632, v + 231, 0.0f));
    HelpDescription = L"STR_MG_2_DESC";
    HelpHeader = L"STR_MG_2_HEADER";
    StartGlowPulse(Sprites[kRedGlow2]);
}

Minigame2Hex::~Minigame2Hex() = default;

void Minigame2Hex::StartGlowPulse(QVCommon::CFxSprite *sprite)
{
    auto *loop = new QVCommon::FxSpriteActionLoop(kPulseIterations);
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kPulseMs));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(0.5f, kPulseMs));
    sprite->RunAction(loop);
}

void Minigame2Hex::Reset()
{
    GameState = 0;
    GameTime = 0;
    DeadlockRestartDone = false;
    GlintSystem->Clear();
    AddGlintOnSprite(Sprites[kPiece]);
    Board = std::make_unique<Minigame2HexBoard>(BoardOriginX, BoardOriginY, this);
}

void Minigame2Hex::EnterState(int from, int to)
{
    const int centre = ScreenCentreX();
    switch (to) {
    case 1: {
        PlaySoundAt(L"s_2_mg_start", centre);
        FadeSprite(Sprites[kPiece], 1.0f, 200);
        // The slot waits out the 200 ms in which the piece fades in, so the two overlap and the
        // place does not look empty in between.
        Sprites[kSlot]->RunAction(HexAfterWait(200, new QVCommon::FxSpriteActionFadeTo(0.0f, 20)));
        auto *flight = new QVCommon::FxSpriteActionSequence;
        flight->AddAction(new QVCommon::FxSpriteActionWait(200));
        flight->AddAction(new QVCommon::FxSpriteActionScaleTo(1.1f, 1.1f, 400));
        auto *away = new QVCommon::FxSpriteActionParallel;
        away->AddAction(new QVCommon::FxSpriteActionMoveTo(250.0f, 750.0f, 800, true));
        away->AddAction(new QVCommon::FxSpriteActionRotateTo(359.0f, true, 800));
        flight->AddAction(away);
        // The cover rests 200 ms, grows for 400 ms, then moves and turns at once for 800 ms, 1400
        // ms in all.
        Sprites[kCover]->RunAction(flight);
        GlintSystem->Clear();
        break;
    }
    case 2:
        if (from == 1)
            GlintSystem->Clear();
        else
            DeadlockRestartDone = false;
        break;
    case 3:
        DeadlockRestartDone = false;
        PlaySoundAt(L"s_2_mg_deadlock", centre);
        break;
    case 4:
        PlaySoundAt(L"s_2_mg_end", centre);
        FadeSprite(Sprites[kRedGlow], 0.0f, 250);
        FadeSprite(Sprites[kRedGlow2], 0.0f, 250);
        FadeSprite(Sprites[kGreenGlow], 1.0f, 250);
        // This sprite starts at alpha 0, so the first half of the pulse doubles as its fade-in,
        // over 2500 ms.
        StartGlowPulse(Sprites[kGreenGlow2]);
        // The jaw waits for the 250 ms glow change. Its travel time comes from GameTime, so the
        // new state's time must already be set when this runs, and must be above 100 ms.
        Sprites[kJaw]->RunAction(HexAfterWait(
            250, new QVCommon::FxSpriteActionMoveTo(static_cast<float>(BoardOriginX + kHexJawX),
                                                    static_cast<float>(BoardOriginY + kHexJawY), GameTime - 100,
                                                    false)));
        break;
    case 5:
        GlintSystem->Clear();
        AddGlintOnSprite(Sprites[kWeight]);
        ExecuteAction(L"S_2_STREET.mg.end");
        break;
    case 6:
        ExecuteAction(L"S_2_STREET.weight_1.take");
        break;
    default:
        break;
    }
}

void Minigame2Hex::OnStateExpired()
{
    if (GameState == 1 || GameState == 3)
        SetState(2, 0);
    else if (GameState == 4)
        SetState(5, 0);
}

void Minigame2Hex::UpdatePieces(int ms)
{
    if (Board)
        Board->Update(ms);
}

void Minigame2Hex::CheckGame()
{
    if (!Board)
        return;
    if (GameState == 2) {
        // Solved is tested first, so a finished board on which no arrow is left is not taken for a
        // deadlock.
        if (Board->IsSolved())
            SetState(4, kSolvedMs);
        else if (!Board->Walker->Moving && !Board->Walker->AnyArrowShown)
            SetState(3, kDeadlockMs);
    }
    // GameTime counts down, so this holds from the middle of the state to its end. The flag limits
    // it to one restart, made when DeadlockFade has reached about 0 and the change of board is
    // hardly seen.
    if (GameState == 3 && GameTime <= GameTimeFull / 2 && !DeadlockRestartDone) {
        DeadlockRestartDone = true;
        Board->Restart();
    }
}

void Minigame2Hex::SolveAtOnce()
{
    Board->LightAll();
}

bool Minigame2Hex::PiecesMoving() const
{
    return Board && Board->Walker->Moving;
}

void Minigame2Hex::RestartPuzzle()
{
    Board->Restart();
}

void Minigame2Hex::PlaceStartItem(const std::wstring &)
{
    ExecuteAction(L"S_2_STREET.mg.start");
    SetState(1, kIntroMs);
}

float Minigame2Hex::DeadlockFade() const
{
    // The board fades out in the first half of the deadlock and back in during the second. With a
    // GameTimeFull of 1000, a GameTime of 750 gives 0.5, 500 gives 0 and 250 gives 0.5 again. A
    // half of 0 returns early, as it would be divided by.
    const int half = GameTimeFull / 2;
    if (half <= 0)
        return 1.0f;
    const float t = static_cast<float>(GameTime), h = static_cast<float>(half);
    return GameTime > half ? (t - h) / h : 1.0f - t / h;
}

void Minigame2Hex::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float f = static_cast<float>(alpha) / 255.0f;
    Sprites[kBack]->DrawWithAlpha(g, true, f);
    Sprites[kRedGlow]->DrawWithAlpha(g, true, f);
    if (GameState >= 2)
        Sprites[kGreenGlow]->DrawWithAlpha(g, true, f);
    for (const int index : {kHead, kWeight, kJaw, kJawCap})
        Sprites[static_cast<size_t>(index)]->DrawWithAlpha(g, true, f);
    if (GameState >= 2 && Board)
        Board->Draw(GameState == 3 ? DeadlockFade() : f, g);
    Sprites[kRedGlow2]->DrawWithAlpha(g, true, f);
    if (GameState >= 2) {
        Sprites[kGreenGlow2]->DrawWithAlpha(g, true, f);
        return;
    }
    for (const int index : {kPiece, kCover, kSlot})
        Sprites[static_cast<size_t>(index)]->DrawWithAlpha(g, true, f);
}

int Minigame2Hex::GameMouseMove(int x, int y)
{
    if (GameState == 2) {
        if (Board && !Board->Walker->Moving && !IsOutside(x, y))
            Board->Hover(x, y);
        return 0;
    }
    if (GameState != 5)
        return 0;
    QVGame::CursorImplBase *cursor = QVGame::GetGameCursor();
    // The weight is tested before the bounds, so it reacts even where it might reach past them;
    // GameMouseUp accepts the same area.
    if (Sprites[kWeight]->HitTest(x, y, 0)) {
        if (cursor)
            cursor->SetCursorKind(QVGame::CursorImplBase::kHand);
        return 1;
    }
    if (IsOutside(x, y))
        return 0;
    if (cursor)
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
    return 1;
}

int Minigame2Hex::GameMouseUp(int x, int y, int, int)
{
    if (GameState == 0 && !IsOutside(x, y)) {
        TakeStartItem(x);
    } else if (GameState == 2 && Board && !Board->Walker->Moving && !IsOutside(x, y)) {
        Board->Click(x, y);
    } else if (GameState == 5 && Sprites[kWeight]->HitTest(x, y, 0)) {
        SetState(6, 0);
        return 1;
    }
    return 0;
}

void Minigame2Hex::MendLoadedState(int &state, int &time, int &timeFull) const
{
    // The deadlock fade is not resumed. Back in play with no time running, CheckGame finds the
    // deadlock again if the loaded board is still stuck, and the restart follows from there.
    if (state == 3)
        state = 2, time = timeFull = 0;
}

void Minigame2Hex::AfterLoad(int state)
{
    // Past the intro the piece is in view and the slot gone. The cover is made transparent where
    // it stands instead of being moved away.
    if (state > 1) {
        Sprites[kCover]->SetAlpha(0.0f);
        Sprites[kSlot]->SetAlpha(0.0f);
        Sprites[kPiece]->SetAlpha(1.0f);
    }
    if (state < 5)
        return;
    Sprites[kRedGlow]->SetAlpha(0.0f);
    // The pulse started in the constructor would otherwise go on driving the alpha and bring the
    // red glow back.
    Sprites[kRedGlow2]->StopAction();
    Sprites[kRedGlow2]->SetAlpha(0.0f);
    Sprites[kGreenGlow]->SetAlpha(1.0f);
    Sprites[kGreenGlow2]->SetAlpha(1.0f);
    StartGlowPulse(Sprites[kGreenGlow2]);
    Sprites[kJaw]->SetPosition(BoardOriginX + kHexJawX, BoardOriginY + kHexJawY);
    Board->LightAll();
}

} // namespace Game
