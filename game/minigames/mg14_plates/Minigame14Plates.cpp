/*
 * Runs the head puzzle from placing the face to taking the eyes, on top of the state machine of
 * MinigameWithStates. The constructor builds the sprites and links the plates and border pieces
 * into a cross; the plates then judge their own matches, and CheckGame only reads the results.
 * SetState moves the game on, while EnterState holds the fades, glints and scene actions that
 * belong to each new state. Clicks are routed by state in GameMouseUp, and crystalTaken decides
 * what can be taken near the end.
 */
#include "game/minigames/mg14_plates/Minigame14Plates.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>

namespace Game {

namespace {

struct HeadSpriteRow {
    const wchar_t *image;
    int x;
    int y;
};

// The order has to follow SpriteIndex, since the sprites are pushed in this order and later looked
// up by those numbers.
const HeadSpriteRow kHeadSprites[] = {
    {L"IMAGE_14_GATE_MG_HEAD_BACK", 0, 0},       {L"IMAGE_14_GATE_MG_HEAD_GET_ITEM", 382, 176},
    {L"IMAGE_14_GATE_MG_HEAD_STONE", 331, 296},  {L"IMAGE_14_GATE_MG_HEAD_CRYSTAL", 389, 235},
    {L"IMAGE_14_GATE_MG_HEAD_PLATE", 182, 32},
};
const int kHeadGlint[2] = {390, 240};
const QVCommon::Rect kFaceHint(355, 240, 100, 100);

// Where each plate turns and what lies beyond each of its sides (up, right,
// down, left): a plate (0 to 4), a border piece (10 to 14) or nothing (-1).
constexpr int kBorderLink = 10;
struct PlateRow {
    int x;
    int y;
    int links[Minigame14PlatesItem::kSides];
};
// Rows follow PlateIndex. A link of 10 or more means border piece link - 10, so the top plate has
// border 1 on its right, the centre plate below and border 0 on its left. Links between plates
// must agree from both ends, because each plate tests only its own list.
const PlateRow kPlateRows[Minigame14Plates::kPlates] = {
    {390, 116, {-1, kBorderLink + 1, 4, kBorderLink + 0}},
    {522, 243, {kBorderLink + 1, kBorderLink + 2, kBorderLink + 3, 4}},
    {390, 373, {4, kBorderLink + 3, -1, kBorderLink + 4}},
    {260, 243, {kBorderLink + 0, 4, kBorderLink + 4, -1}},
    {390, 243, {0, 1, 2, 3}},
};
// The skip's quarter turns from 0, plate by plate: the solution.
constexpr int kSolvedQuarters[Minigame14Plates::kPlates] = {0, 2, 0, 2, 1};

// The states run in one line from 0 to 4 with no way back among the transitions. The face is the
// only start item.
MinigameWithStates::Rules HeadRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame14Plates::kDone + 1;
    rules.playState = Minigame14Plates::kTurning;
    rules.finalState = Minigame14Plates::kDone;
    rules.rewardState = Minigame14Plates::kTaking;
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    rules.startItems = {Minigame14Plates::kFace};
    rules.trySound = L"s_14_mg_head_try";
    return rules;
}

} // namespace

Minigame14Plates::Minigame14Plates(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, HeadRules())
{
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    // The sprites must exist before the window is opened, as it is laid over the back picture.
    for (const HeadSpriteRow &row : kHeadSprites)
        Sprites.push_back(MakeMinigameSprite(row.image, row.x, row.y, 1.0f));
    OpenWindowOverBack(Sprites[kBack], kWindowY);
    HelpDescription = L"STR_MG_14_HEAD_DESC";
    HelpHeader = L"STR_MG_14_HEAD_HEADER";
    for (int index = 0; index < kPlates; ++index) {
        borders[static_cast<size_t>(index)] = std::make_unique<cItemFake>();
        // The index serves as the kind as well, so the border numbers in the link table also pick
        // the row of open sides.
        Border(index).Setup(index, 0);
        plates[static_cast<size_t>(index)] = std::make_unique<Minigame14PlatesItem>(this);
    }
    // A second loop is needed because plates link to later ones: the top plate, 0, points to the
    // centre, 4, which must already exist.
    for (int index = 0; index < kPlates; ++index) {
        const PlateRow &row = kPlateRows[index];
        Minigame14PlatesItem &plate = Plate(index);
        plate.Setup(row.x, row.y);
        for (int side = 0; side < Minigame14PlatesItem::kSides; ++side) {
            const int link = row.links[side];
            plate.neighbours[static_cast<size_t>(side)] =
                link < 0 ? nullptr : link >= kBorderLink ? &Border(link - kBorderLink) : &Plate(link);
        }
    }
    // The middle of the cross stays invisible until the face is placed; entering kTurning fades it
    // in.
    Plate(kCentre).plate->SetAlpha(0.0f);
    // The pointer stays null if there is no sprite manager or the sprite is not a video, so each
    // use tests it first. Passing this makes the game the listener for the video's end.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        breakVideo = dynamic_cast<QVCommon::CSpriteVideo *>(sprites->GetVideoSprite(kVideo, kVideo, false, this));
    if (breakVideo && breakVideo->IsLoaded()) {
        // Leaves the loaded video paused, ready for EnterState to play it when the head breaks.
        breakVideo->Replay();
        breakVideo->Pause();
    }
    AddGlint(kHeadGlint);
}

Minigame14Plates::~Minigame14Plates()
{
    if (breakVideo)
        UnloadMinigameImage(kVideo);
}

void Minigame14Plates::OnVideoCompleted(const std::wstring &)
{
    // Drops what is left of the 10000 ms limit. Without a video that limit alone ends the breaking
    // state.
    GameTime = 0;
}

void Minigame14Plates::EnterState(int, int to)
{
    if (to == kTurning) {
        FadeSprite(Plate(kCentre).plate.get(), 1.0f, kCentreFadeMs);
        GlintSystem->Clear();
        ExecuteAction(L"S_14_GATE.mg_patch.activate");
    } else if (to == kBreaking) {
        if (breakVideo)
            breakVideo->Play();
        FadeSprite(Sprites[kCover], 0.0f, kCoverFadeMs);
    } else if (to == kTaking) {
        GlintSystem->Clear();
        AddGlintOnSprite(Sprites[kEyes]);
        ExecuteAction(L"S_14_GATE.mg_patch.hide");
    } else if (to == kDone) {
        ExecuteAction(L"S_14_GATE.mg_eyes.take");
    }
}

// Only the breaking state moves on when its time is up. The 200 ms that ApplyRequiredItems gives
// to kTurning simply run out and leave the player turning plates.
void Minigame14Plates::OnStateExpired()
{
    if (GameState == kBreaking)
        SetState(kTaking, 0);
}

void Minigame14Plates::UpdatePieces(int ms)
{
    for (auto &plate : plates)
        plate->Update(ms);
}

void Minigame14Plates::CheckGame()
{
    if (GameState != kTurning)
        return;
    // A plate keeps its old matched value until its turn ends, so a lit plate that is being turned
    // away would still count without the turning test.
    const bool solved = std::all_of(plates.begin(), plates.end(),
                                    [](const auto &plate) { return plate->matched && !plate->turning; });
    if (solved)
        SetState(kBreaking, kBreakLimitMs);
}

void Minigame14Plates::SolveAtOnce()
{
    // These are absolute angles, so the plates' present positions do not matter. A plate already
    // at its angle is still marked as turning, which makes its next Update check the match.
    for (int index = 0; index < kPlates; ++index)
        Plate(index).Turn(kSolvedQuarters[index], false, false);
}

void Minigame14Plates::PlaceStartItem(const std::wstring &)
{
    PlaySoundAt(L"s_14_mg_head_start", CentredSoundX());
    // With a time of 0 the plates take clicks at once.
    SetState(kTurning, 0);
}

QVGame::HintTargetRect Minigame14Plates::StartItemHint(const std::wstring &item) const
{
    return {WindowX + kFaceHint.x, kFaceHint.y, kFaceHint.width, kFaceHint.height, item};
}

bool Minigame14Plates::Hit(int index, int x, int y) const
{
    return Sprites[static_cast<size_t>(index)]->HitTest(x, y, 0);
}

void Minigame14Plates::TurnPlatesAt(int x, int y, int button)
{
    for (auto &plate : plates) {
        plate->hovered = false;
        // A plate in motion ignores the click, so a quarter turn is always finished before that
        // plate can be turned again by hand.
        if (plate->turning || !plate->plate->HitTest(x, y, 0))
            continue;
        // Button 0 adds a quarter and button 1 takes one away: from 0 degrees they lead to 90 and
        // to 270.
        if (button == 0 || button == 1)
            plate->Turn(button == 0 ? 1 : -1, true, false);
        PlaySoundAt(L"s_14_mg_head_turn", CentredSoundX());
    }
}

void Minigame14Plates::TakeAt(int x, int y)
{
    // The eyes are tested before the crystal on purpose of order: crystalTaken changes further
    // down, so one click cannot take both where the pictures overlap.
    if (crystalTaken && Hit(kEyes, x, y))
        SetState(kDone, 0);
    if (!crystalTaken && Hit(kCrystal, x, y)) {
        crystalTaken = true;
        Sprites[kCrystal]->SetAlpha(0.0f);
        ExecuteAction(L"S_14_GATE.crown_stone_1.take");
    }
}

int Minigame14Plates::GameMouseUp(int x, int y, int button, int)
{
    if (IsOutside(x, y))
        return 0;
    // While waiting, a click anywhere inside the window offers the face. Turning also needs
    // GameTime to be 0, which holds clicks back during the 200 ms after ApplyRequiredItems.
    if (GameState == kWaiting)
        TakeStartItem(CentredSoundX());
    else if (GameState == kTurning && GameTime == 0)
        TurnPlatesAt(x, y, button);
    else if (GameState == kTaking)
        TakeAt(x, y);
    return 0;
}

int Minigame14Plates::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y) || GameState == kWaiting)
        return 0;
    if (GameState == kTurning) {
        for (auto &plate : plates)
            plate->hovered = !plate->turning && plate->plate->HitTest(x, y, 0);
        return 0;
    }
    if (GameState == kTaking) {
        // Only the next thing to take gets the hand: the crystal first, and the eyes once it is
        // gone.
        const bool hand = crystalTaken ? Hit(kEyes, x, y) : Hit(kCrystal, x, y);
        SetMinigameCursor(hand ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kPointer);
        return 1;
    }
    return 0;
}

// Sets the state directly, so none of the work in EnterState is done here. The plates' angles and
// crystalTaken keep their values.
void Minigame14Plates::Reset()
{
    GameState = kWaiting;
    GameTime = 0;
    GlintSystem->Clear();
}

void Minigame14Plates::ApplyRequiredItems()
{
    Reset();
    SetState(kTurning, kRequiredItemsMs);
}

void Minigame14Plates::DrawGame(QVCommon::Graphics *g, int alpha)
{
    DrawSprites(alpha, g);
    // Turns the 0 to 255 alpha into the 0 to 1 factor that the sprites take; 51 becomes 0.2.
    const float f = static_cast<float>(alpha) / 255.0f;
    // The plates are still drawn while the head breaks, underneath the video that comes last.
    if (GameState < kTaking) {
        auto drawPlate = [&](Minigame14PlatesItem &plate) {
            plate.plate->DrawWithAlpha(g, true, f);
            if (plate.hovered)
                plate.highlight->DrawWithAlpha(g, true, f);
        };
        for (auto &plate : plates)
            drawPlate(*plate);
        // A swelling or hovered plate lies over its neighbours.
        for (auto &plate : plates)
            if (plate->turning || plate->hovered)
                drawPlate(*plate);
    }
    if (GameState == kBreaking && breakVideo)
        breakVideo->Draw(g, 0, 0, breakVideo->GetFrameWidth(), breakVideo->GetFrameHeight());
}

void Minigame14Plates::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    // The crystal is the one thing stored here; the plates' angles are not written.
    WriteFlag(node, L"crystal", crystalTaken);
}

void Minigame14Plates::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    crystalTaken = ReadFlag(node, L"crystal");
}

int Minigame14Plates::StateBeforeLoaded(int state) const
{
    // States 1 to 3 give the state before them, so 3 gives 2, while 0 and 4 come back unchanged.
    return state >= kTurning && state <= kTaking ? state - 1 : state;
}

// From kTaking on, the cover must already be gone, since it is otherwise faded only on entering
// kBreaking. crystalTaken has to be read before this runs.
void Minigame14Plates::AfterLoad(int state)
{
    if (state < kTaking)
        return;
    Sprites[kCover]->SetAlpha(0.0f);
    if (crystalTaken)
        Sprites[kCrystal]->SetAlpha(0.0f);
}

} // namespace Game
