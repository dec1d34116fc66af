/*
 * Runs the sliding-plate puzzle in its window, from putting in two parts to taking the ruler. The
 * base class keeps the state and its timer, and the overrides here say what each state shows and
 * what a click means in it. During play, clicks go to the board, CheckGame compares the plates
 * with their own places and starts the timed opening, and OnStateExpired then brings up the ruler.
 * Reset creates the board, so it must have run before a part is placed or play is entered.
 */
#include "game/minigames/mg1_plates/Minigame1Plates.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg1_plates/Minigame1PlatesBoard.h"
#include "game/minigames/mg1_plates/Minigame1PlatesItem.h"

namespace Game {

namespace {

// Both numbers serve as a board place for the glints and as a plate id for MakePresent. That works
// because the mites and anvil plates start on the places equal to their ids, 0 and 4.
constexpr int kMitesPlace = 0;
constexpr int kAnvilPlace = 4;
// Where the set sound of each part plays, across the window.
constexpr int kPart2SoundX = 164;
constexpr int kPart1SoundX = 366;

MinigameWithStates::Rules PlatesRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = 5;
    rules.playState = 1;
    rules.finalState = 4;
    rules.rewardState = 3;
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    rules.startItems = {L"mg_part1", L"mg_part2"};
    rules.trySound = L"s_1_mg_try";
    return rules;
}

} // namespace

Minigame1Plates::Minigame1Plates(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                 const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, PlatesRules())
{
    Windowed = true;
    LocalCoordinates = true;
    // Pushed in the order of SpriteIndex, whose values index Sprites in the methods below. The
    // open box starts at alpha 0 and is faded in by state 2.
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_1_BARN_MG_BACK", 0, 0, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_1_BARN_MG_RULER", 124, 111, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_1_BARN_MG_COVER", 60, -9, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_1_BARN_MG_OPEN", 82, -10, 0.0f));
    WindowWidth = Sprites[kBack]->GetWidth();
    WindowHeight = Sprites[kBack]->GetHeight();
    WindowX = (QVGame::CurrentMinigameScreen().width - WindowWidth) / 2;
    WindowY = kWindowY;
    HelpDescription = L"STR_MG_1_DESC";
    HelpHeader = L"STR_MG_1_HEADER";
}

// Defined here, where the board's type is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Minigame1Plates::~Minigame1Plates() = default;

void Minigame1Plates::Reset()
{
    GameState = 0;
    GameTime = 0;
    float x = 0.0f, y = 0.0f;
    Sprites[kCover]->GetPosition(&x, &y);
    // The cover's corner is the board's origin: with the cover at (60, -9), the place at offset
    // (104, 169) lies at (164, 160) in the window.
    Board = std::make_unique<Minigame1PlatesBoard>(QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y), this);
    GlintSystem->Clear();
    const QVCommon::Point mites = Board->PlacePosition(kMitesPlace);
    const QVCommon::Point anvil = Board->PlacePosition(kAnvilPlace);
    const int mitesPoint[2] = {mites.x + WindowX, mites.y + WindowY};
    const int anvilPoint[2] = {anvil.x + WindowX, anvil.y + WindowY};
    MitesGlint = GlintSystem->AddGlint(mitesPoint);
    AnvilGlint = GlintSystem->AddGlint(anvilPoint);
}

void Minigame1Plates::ApplyRequiredItems()
{
    // Reset comes first because EnterState(1) uses the board without checking it.
    Reset();
    SetState(1, 0);
}

void Minigame1Plates::EnterState(int, int to)
{
    switch (to) {
    case 1:
        // Repeats what PlaceStartItem did for parts put in by hand, but is needed when play is
        // entered through ApplyRequiredItems, which places none.
        Board->MakePresent(kMitesPlace);
        Board->MakePresent(kAnvilPlace);
        GlintSystem->Clear();
        if (QVGame::CGameContainer *container = GetContainer())
            container->QueueTutorial(L"12_info", -1);
        break;
    case 2:
        // At the middle of the screen, wherever the window stands.
        PlaySoundAt(L"s_1_mg_open", ScreenCentreX() - WindowX);
        // The cross-fade lasts exactly as long as the state, since CheckGame enters state 2 with
        // the same kOpenMs.
        FadeSprite(Sprites[kOpen], 1.0f, kOpenMs);
        FadeSprite(Sprites[kCover], 0.0f, kOpenMs);
        break;
    case 3:
        GlintSystem->Clear();
        AddGlintOnSprite(Sprites[kRuler]);
        ExecuteAction(L"S_1_BARN_GOAT.mask_mg.open");
        break;
    case 4:
        ExecuteAction(L"S_1_BARN_GOAT.ruler_zoom.take");
        break;
    default:
        break;
    }
}

void Minigame1Plates::OnStateExpired()
{
    if (GameState == 2)
        SetState(3, 0);
}

void Minigame1Plates::UpdatePieces(int ms)
{
    if (Board)
        Board->Update(ms);
}

void Minigame1Plates::CheckGame()
{
    // A sliding plate keeps its old CurrentPlace until it arrives, so the box cannot open before
    // the last slide has ended.
    if (Board && Board->AllHome())
        SetState(2, kOpenMs);
}

void Minigame1Plates::SolveAtOnce()
{
    Board->PlaceAllHome();
}

void Minigame1Plates::PlaceStartItem(const std::wstring &item)
{
    // Any name other than mg_part2 counts as part 1, the anvil.
    const bool part2 = item == L"mg_part2";
    (part2 ? Part2Placed : Part1Placed) = true;
    RemoveGlint(part2 ? MitesGlint : AnvilGlint);
    Board->MakePresent(part2 ? kMitesPlace : kAnvilPlace);
    ExecuteAction(part2 ? L"S_1_BARN_GOAT.mg_part2.show" : L"S_1_BARN_GOAT.mg_part1.show");
    PlaySoundAt(L"s_1_mg_set", part2 ? kPart2SoundX : kPart1SoundX);
    if (Part1Placed && Part2Placed)
        SetState(1, 0);
}

std::wstring Minigame1Plates::AboutText() const
{
    return Part1Placed || Part2Placed ? L"BBT_1_MG_ABOUT_2" : L"BBT_1_MG_ABOUT_1";
}

void Minigame1Plates::DrawGame(QVCommon::Graphics *g, int alpha)
{
    DrawSprites(alpha, g);
    float f = static_cast<float>(alpha) / 255.0f;
    if (GameState > 2 || !Board)
        return;
    // The plates fade out with the cover: with 150 of 300 ms left in GameTime they are drawn at
    // half the given alpha. The test of GameTimeFull prevents a division by zero.
    if (GameState == 2 && GameTimeFull > 0)
        f *= static_cast<float>(GameTime) / static_cast<float>(GameTimeFull);
    for (const auto &plate : Board->Plates)
        plate->Draw(f, g, GameState > 0);
}

int Minigame1Plates::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == 1 && Board) {
        Board->Hover(x, y);
        return 0;
    }
    if (GameState != 3)
        return 0;
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(Sprites[kRuler]->HitTest(x, y, 0) ? QVGame::CursorImplBase::kHand
                                                                : QVGame::CursorImplBase::kPointer);
    return 1;
}

int Minigame1Plates::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == 0) {
        TakeStartItem(x);
    } else if (GameState == 1 && Board) {
        // Passed on even when no plate is under the pointer, because the board may then move the
        // plate clicked last.
        Board->Click(x, y);
    } else if (GameState == 3 && Sprites[kRuler]->HitTest(x, y, 0)) {
        SetState(4, 0);
    }
    return 0;
}

void Minigame1Plates::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    // The keys run crosswise: Item1 holds part 2 and Item2 holds part 1. WriteOwnKeys has to keep
    // the same pairing, or a loaded game would swap the parts.
    Part2Placed = ReadFlag(node, L"Item1");
    Part1Placed = ReadFlag(node, L"Item2");
}

void Minigame1Plates::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    WriteFlag(node, L"Item1", Part2Placed);
    WriteFlag(node, L"Item2", Part1Placed);
}

void Minigame1Plates::AfterLoad(int state)
{
    // A placed part shows its plate and no longer glints for the player.
    if (Part2Placed) {
        Board->MakePresent(kMitesPlace);
        RemoveGlint(MitesGlint);
    }
    if (Part1Placed) {
        Board->MakePresent(kAnvilPlace);
        RemoveGlint(AnvilGlint);
    }
    // The fades start on entering state 2, so a game loaded further on gets their end values set
    // directly.
    if (state >= 3) {
        Sprites[kCover]->SetAlpha(0.0f);
        Sprites[kOpen]->SetAlpha(1.0f);
    }
}

} // namespace Game
