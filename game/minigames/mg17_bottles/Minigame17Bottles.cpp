/*
 * Runs the puzzle as a chain of stages. Clicks do not change the stage while an item is awaited or
 * bottles are moved: they set a flag or send a bottle off, and CheckGame turns the result into the
 * next stage. EnterState then starts that stage's fades, sounds and scripts, and OnStateExpired
 * ends the two timed ones. The slots link the rest together, since bottles are found and placed
 * through them and the numbers count their occupants. Numbers and bottles hold plain pointers to
 * slots, so BuildRack makes the slots first and drops them last.
 */
#include "game/minigames/mg17_bottles/Minigame17Bottles.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg17_bottles/rack_tables.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>

namespace Game {

namespace {

struct CellarSpriteRow {
    const wchar_t *image;
    int x;
    int y;
    float alpha;
};

// The rows stand in the order of SpriteIndex, because Sprites is indexed with that enum. Rows with
// alpha 0 start hidden and are shown by a later stage.
const CellarSpriteRow kCellarSprites[] = {
    {L"IMAGE_17_CELLAR_MG_ITEM", 626, 219, 1.0f},        {L"IMAGE_17_CELLAR_MG_CLOSED", 564, 152, 1.0f},
    {L"IMAGE_17_CELLAR_MG_OPEN", 512, 124, 0.0f},        {L"IMAGE_17_CELLAR_MG_WOOD_PART", 137, 282, 0.0f},
    {L"IMAGE_17_CELLAR_MG_NUMBERS_RED", 196, 311, 0.0f}, {L"IMAGE_17_CELLAR_MG_LATTICE", 149, 0, 1.0f},
    {L"IMAGE_17_CELLAR_MG_CHAIN", 938, -50, 1.0f},
};
const CellarSpriteRow kWeightRow = {L"IMAGE_17_CELLAR_MG_WEIGHT", 11, 577, 0.0f};

constexpr const wchar_t *kBottleImage = L"IMAGE_17_CELLAR_MG_BOTTLE";
constexpr int kBottleGlowX = -10, kBottleGlowY = -14, kBottlePivotX = 45, kBottlePivotY = 40;
constexpr int kWeightFadeMs = 300;
// The times must fit kLiftMs, as the chain and lattice are no longer drawn once that stage ends:
// 300 + 500 + 1200 = 2000 for the chain, 1000 + 1000 = 2000 for the lattice.
constexpr int kChainWaitMs = 300, kChainDrop = 40, kChainDropMs = 500, kChainRiseExtra = 100, kChainRiseMs = 1200;
constexpr int kLatticeWaitMs = 1000, kLatticeRiseMs = 1000;
constexpr int kRedNumbersFadeMs = 300;
constexpr int kJerkDrop = 10;
constexpr int kWoodHintX = -400;
constexpr int kWeightHintX = 300, kWeightHintY = 100;

MinigameWithStates::Rules CellarRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame17Bottles::kDone + 1;
    rules.playState = Minigame17Bottles::kPlaying;
    rules.finalState = Minigame17Bottles::kDone;
    rules.rewardState = Minigame17Bottles::kReward;
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    rules.startItems = {Minigame17Bottles::kWeight, Minigame17Bottles::kWood};
    rules.locksPanelInPlay = true;
    return rules;
}

QVCommon::FxSpriteActionMoveTo *MoveTo(int x, int y, int ms)
{
    return new QVCommon::FxSpriteActionMoveTo(static_cast<float>(x), static_cast<float>(y), ms, false);
}

void Position(QVCommon::CFxSprite &sprite, int &x, int &y)
{
    float fx = 0.0f, fy = 0.0f;
    sprite.GetPosition(&fx, &fy);
    x = QVCommon::TruncateToInt(fx);
    y = QVCommon::TruncateToInt(fy);
}

} // namespace

// Makes the pictures only; the rack stays empty until Reset builds it. The glint at the screen's
// centre lasts until play begins.
Minigame17Bottles::Minigame17Bottles(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                     const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, CellarRules()), background(MinigamePicture(kBack))
{
    for (const CellarSpriteRow &row : kCellarSprites)
        Sprites.push_back(MakeMinigameSprite(row.image, row.x, row.y, row.alpha));
    Sprites[kChain]->AddChild(MakeMinigameSprite(kWeightRow.image, kWeightRow.x, kWeightRow.y, kWeightRow.alpha));
    HelpHeader = L"STR_MG_17_BOTTLES_HEADER";
    HelpDescription = L"STR_MG_17_BOTTLES_DESC";
    GlintSystem->Clear();
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    const int centre[2] = {screen.width / 2, screen.height / 2};
    AddGlint(centre);
}

Minigame17Bottles::~Minigame17Bottles()
{
    if (background)
        UnloadMinigameImage(kBack);
}

// Relies on the weight being the chain's first child, as the constructor adds it; it has no index
// of its own in Sprites.
QVCommon::CFxSprite *Minigame17Bottles::Weight() const
{
    return Sprites[kChain]->children.front();
}

void Minigame17Bottles::BuildRack()
{
    // Bottles and numbers go before the slots they point to. The slots are held by unique_ptr, so
    // their addresses stay valid while the vector grows.
    bottles.clear();
    numbers.clear();
    slots.clear();
    for (const RackSlotRow &row : kRackSlotTable) {
        slots.push_back(std::make_unique<CRackSlot>(row.blocked ? CRackSlot::kBlocked : CRackSlot::kOpen,
                                                    L"IMAGE_17_CELLAR_MG_SLOT_HITTEST", row.x, row.y));
        if (!row.blocked)
            slots.back()->BuildMesh({row.topX, row.topY, row.bottomX, row.bottomY, row.leftX, row.leftY, row.rightX,
                                     row.rightY});
    }
    for (const RackNumberRow &row : kRackNumberTable) {
        std::vector<CRackSlot *> counted;
        // Only the first slotCount entries count. The unused ones are 0, which is also a real
        // slot's index, so reading all six would add slot 0 to shorter lines.
        for (int n = 0; n < row.slotCount; ++n)
            counted.push_back(slots[static_cast<size_t>(row.slots[n])].get());
        numbers.push_back(std::make_unique<CRackNumber>(std::move(counted), row.count, row.image, row.x, row.y,
                                                        row.glowX, row.glowY));
    }
    for (const RackBottleRow &row : kRackBottleTable)
        bottles.push_back(std::make_unique<CRackBottle>(slots[static_cast<size_t>(row.start)].get(), kBottleImage,
                                                        kBottleGlowX, kBottleGlowY, kBottlePivotX, kBottlePivotY));
}

// The selection is dropped first because BuildRack destroys the bottle it points to. The stage and
// the two item flags are left alone, so a restart does not ask for the weight or the wood part
// again.
void Minigame17Bottles::Reset()
{
    GameTime = 0;
    selectedBottle = nullptr;
    BuildRack();
}

// During play the game is busy while a bottle is on its way; the two timed stages are busy
// throughout.
bool Minigame17Bottles::IsBusy() const
{
    if (GameState == kPlaying)
        return std::any_of(bottles.begin(), bottles.end(), [](const auto &bottle) { return bottle->Moving(); });
    return GameState == kLifting || GameState == kOpening;
}

// While an item is awaited the hint points to its place, but only if the item is in the panel and
// not yet used; otherwise the result is false and the outputs stay untouched. Other stages leave
// the answer to the base class.
bool Minigame17Bottles::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    const bool waiting = GameState == kWaitingWeight || GameState == kWaitingWood;
    const wchar_t *item = GameState == kWaitingWeight ? kWeight : kWood;
    const bool used = GameState == kWaitingWeight ? weightUsed : woodPartUsed;
    if (!waiting)
        return MinigameWithStates::GetHintTarget(x, y, width, height, itemName);
    if (!x || !y || !width || !height || !itemName || used || HasPanelItem(item) == 0)
        return false;
    const QVGame::HintTargetRect target = StartItemHint(item);
    *x = target.x;
    *y = target.y;
    *width = target.width;
    *height = target.height;
    *itemName = target.itemName;
    return true;
}

QVGame::HintTargetRect Minigame17Bottles::StartItemHint(const std::wstring &item) const
{
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    if (item == kWeight)
        return {kWeightHintX, kWeightHintY, screen.width, screen.height, item};
    return {kWoodHintX, 0, screen.width, screen.height, item};
}

std::wstring Minigame17Bottles::AboutText() const
{
    return GameState == kWaitingWeight ? L"BBT_17_MG_WEIGHT" : L"BBT_17_MG_WOOD_PART";
}

void Minigame17Bottles::OnShow()
{
    MinigameWithStates::OnShow();
    QVGame::PlaySceneMusic(L"music_17_mg");
}

void Minigame17Bottles::OnHide()
{
    MinigameWithStates::OnHide();
    QVGame::PlaySceneMusic(L"empty");
}

// Targets are worked out from the positions read at the start. A chain resting at y = -50 waits
// 300 ms, sinks to -10 by 800 ms, then rises by its own height plus 100 until 2000 ms. The lattice
// sets off at 1000 ms, when the chain is already rising, and from y = 0 ends exactly its own
// height above the screen's top.
void Minigame17Bottles::LiftLattice()
{
    FadeSprite(Weight(), 1.0f, kWeightFadeMs);
    QVCommon::CFxSprite &chain = *Sprites[kChain];
    int x = 0, y = 0;
    Position(chain, x, y);
    auto *chainRise = new QVCommon::FxSpriteActionSequence();
    chainRise->AddAction(new QVCommon::FxSpriteActionWait(kChainWaitMs));
    chainRise->AddAction(MoveTo(x, y + kChainDrop, kChainDropMs));
    chainRise->AddAction(MoveTo(x, y + kChainDrop - chain.GetHeight() - kChainRiseExtra, kChainRiseMs));
    chain.RunAction(chainRise);
    QVCommon::CFxSprite &lattice = *Sprites[kLattice];
    Position(lattice, x, y);
    auto *latticeRise = new QVCommon::FxSpriteActionSequence();
    latticeRise->AddAction(new QVCommon::FxSpriteActionWait(kLatticeWaitMs));
    latticeRise->AddAction(MoveTo(x, y - lattice.GetHeight(), kLatticeRiseMs));
    lattice.RunAction(latticeRise);
}

void Minigame17Bottles::EnterState(int, int to)
{
    switch (to) {
    case kLifting:
        LiftLattice();
        break;
    case kWaitingWood:
        ExecuteAction(L"S_17_CELLAR.mask_mg.open");
        break;
    case kPlaying:
        Sprites[kWoodPart]->SetAlpha(1.0f);
        FadeSprite(Sprites[kRedNumbers], 1.0f, kRedNumbersFadeMs);
        GlintSystem->Clear();
        SendHudPanelMessage(*this, kPanelLock);
        ExecuteAction(L"S_17_CELLAR.mask_mg.open1");
        break;
    case kOpening:
        // The doors cross-fade in 500 ms, half of the stage's 1000 ms.
        FadeSprite(Sprites[kOpenDoor], 1.0f, kDoorFadeMs);
        FadeSprite(Sprites[kClosedDoor], 0.0f, kDoorFadeMs);
        PlaySoundAt(L"s_17_mg_open", ScreenCentreX());
        break;
    case kReward:
        ExecuteAction(L"S_17_CELLAR.mask_mg.finish");
        for (const int door : {kOpenDoor, kClosedDoor}) {
            // A fade still running is stopped first, or it could change the alpha set on the next
            // line.
            Sprites[static_cast<size_t>(door)]->StopAction();
            Sprites[static_cast<size_t>(door)]->SetAlpha(door == kOpenDoor ? 1.0f : 0.0f);
        }
        GlintSystem->Clear();
        AddGlintOnSprite(Sprites[kItem]);
        SendHudPanelMessage(*this, kPanelUnlock);
        break;
    case kDone:
        ExecuteAction(L"S_17_CELLAR.mask_mg.exit");
        break;
    default:
        break;
    }
}

// Only the lift and the door's opening run on time; the other stages are entered with 0 ms and end
// through an item, the solved rack or a click.
void Minigame17Bottles::OnStateExpired()
{
    if (GameState == kOpening)
        SetState(kReward, 0);
    if (GameState == kLifting)
        SetState(kWaitingWood, 0);
}

// Bottles are updated first, so one that arrives in this step is counted in the same step. Before
// play the numbers are not updated and stay unsatisfied, even if a line happens to hold its count.
void Minigame17Bottles::UpdatePieces(int ms)
{
    for (auto &bottle : bottles)
        bottle->Update(ms);
    if (GameState >= kPlaying)
        for (auto &number : numbers)
            number->Update(ms);
}

// Reads the flags from the numbers' last update and does not count again. An empty list would pass
// as solved, so the rack has to be built before this is asked.
bool Minigame17Bottles::IsRackSolved() const
{
    return std::all_of(numbers.begin(), numbers.end(), [](const auto &number) { return number->satisfied; });
}

void Minigame17Bottles::CheckGame()
{
    if (weightUsed && GameState == kWaitingWeight)
        SetState(kLifting, kLiftMs);
    if (woodPartUsed && weightUsed && GameState == kWaitingWood)
        SetState(kPlaying, 0);
    // The first six lines share no slot and their counts add up to 10, so all ten bottles were at
    // rest when the numbers last updated; a bottle in flight keeps the door shut.
    if (IsRackSolved())
        SetState(kOpening, kDoorMs);
}

// The bottles are not told, so a caller has to send each one to a slot straight afterwards, or the
// numbers would count an empty rack.
void Minigame17Bottles::ClearOccupants()
{
    for (auto &slot : slots) {
        slot->occupant = nullptr;
        slot->incoming = nullptr;
    }
}

// Bottles in flight land first, so that no old move is left to finish, and only then are the slots
// cleared. Without the clearing, solution slots could still name other bottles: the third bottle
// goes to slot 9, where the fourth one starts. The stage is not changed here; the door opens
// through CheckGame once the numbers hold.
void Minigame17Bottles::SolveAtOnce()
{
    for (auto &bottle : bottles)
        bottle->Land();
    ClearOccupants();
    if (selectedBottle)
        selectedBottle->SetSelected(false);
    selectedBottle = nullptr;
    for (size_t i = 0; i < bottles.size(); ++i)
        bottles[i]->PlaceAt(slots[static_cast<size_t>(kRackBottleTable[i].solution)].get());
}

// Only notes the item as used; CheckGame moves the stage on. Any other name has no effect.
void Minigame17Bottles::PlaceStartItem(const std::wstring &item)
{
    if (item == kWeight)
        weightUsed = true;
    else if (item == kWood)
        woodPartUsed = true;
}

// Sets the same flags as placing the item by hand, but leaves the inventory alone.
void Minigame17Bottles::ApplyRequiredItems()
{
    if (GameState == kWaitingWeight)
        weightUsed = true;
    else if (GameState == kWaitingWood)
        woodPartUsed = true;
}

// Moving bottles cannot be picked. Where two resting ones overlap, the earlier in the table wins.
CRackBottle *Minigame17Bottles::FindBottleAt(int x, int y) const
{
    for (const auto &bottle : bottles)
        if (!bottle->Moving() && bottle->Hit(x, y))
            return bottle.get();
    return nullptr;
}

CRackSlot *Minigame17Bottles::FindFreeSlotAt(int x, int y) const
{
    for (const auto &slot : slots)
        if (slot->IsFree() && slot->Hit(x, y))
            return slot.get();
    return nullptr;
}

void Minigame17Bottles::JerkChain()
{
    QVCommon::CFxSprite &chain = *Sprites[kChain];
    // A jerk begun during another would take a half-lowered position as the chain's rest, and
    // repeated clicks would let it creep down. From y = -50 it goes to -40 and back, 300 ms each
    // way.
    if (!SpriteActionOver(chain))
        return;
    int x = 0, y = 0;
    Position(chain, x, y);
    auto *jerk = new QVCommon::FxSpriteActionSequence();
    jerk->AddAction(MoveTo(x, y + kJerkDrop, kJerkMs));
    jerk->AddAction(MoveTo(x, y, kJerkMs));
    chain.RunAction(jerk);
}

// The right item is taken from the inventory and marked as used. An empty hand brings the caption
// about what is needed, and shakes the chain while the weight is awaited. A wrong item goes back
// with a caption of its own.
void Minigame17Bottles::ClickWithItem(int x, const wchar_t *item, const wchar_t *sound)
{
    const std::wstring held = HeldItemName(*this);
    if (held == item) {
        PlaySoundAt(sound, x);
        RemoveInventoryCell(*this, held);
        PlaceStartItem(held);
        return;
    }
    if (held == QVGame::kNothingHeld) {
        ShowMinigameCaption(*this, AboutText());
        if (GameState == kWaitingWeight) {
            PlaySoundAt(L"s_17_mg_try", x);
            JerkChain();
        } else {
            PlaySoundAt(L"global_item_off", x);
        }
        return;
    }
    ShowMinigameCaption(*this, L"BBT_CLICK_WRONG");
    ReturnHeldItem(*this);
}

// Bottles are tested before slots, so a click on a bottle always changes the selection and never
// places one. Clicking the selected bottle lets it go, and clicking another one selects that
// instead.
void Minigame17Bottles::ClickRack(int x, int y)
{
    CRackBottle *hit = FindBottleAt(x, y);
    if (!selectedBottle) {
        if (hit) {
            hit->SetSelected(true);
            selectedBottle = hit;
        }
        return;
    }
    if (hit) {
        selectedBottle->SetSelected(false);
        selectedBottle = hit == selectedBottle ? nullptr : hit;
        if (selectedBottle)
            selectedBottle->SetSelected(true);
        return;
    }
    selectedBottle->SetSelected(false);
    // PlaceAt only starts the move, and the slot counts as taken from then on. A click beside
    // every free slot just drops the selection and clears the target.
    if (CRackSlot *free = FindFreeSlotAt(x, y))
        selectedBottle->PlaceAt(free);
    else
        selectedBottle->SetTarget(nullptr);
    selectedBottle = nullptr;
}

// Everything happens on release, as pressing the button does nothing. Clicks during the lift and
// the door's opening are ignored.
int Minigame17Bottles::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kWaitingWeight) {
        ClickWithItem(x, kWeight, L"s_17_mg_weight");
    } else if (GameState == kWaitingWood) {
        ClickWithItem(x, kWood, L"s_17_mg_part");
    } else if (GameState == kPlaying) {
        ClickRack(x, y);
    } else if (GameState == kReward && Sprites[kItem]->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha)) {
        Sprites[kItem]->SetAlpha(0.0f);
        SetState(kDone, 0);
    }
    return 0;
}

void Minigame17Bottles::HoverRack(int x, int y)
{
    for (auto &bottle : bottles) {
        if (!bottle->Moving() && bottle->Hit(x, y))
            bottle->SetHover(true);
        else
            bottle->hovered = false;
    }
    if (!selectedBottle)
        return;
    // Every slot is set anew, so the one the pointer has just left goes dark.
    for (auto &slot : slots)
        slot->highlighted = slot->IsFree() && slot->Hit(x, y);
}

int Minigame17Bottles::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    // This covers the lattice's lift too, since its stage lies between the two that wait for an
    // item.
    if (IsWaitingForItem()) {
        SetMinigameCursor(QVGame::CursorImplBase::kGears);
    } else if (GameState == kPlaying) {
        SetMinigameCursor(QVGame::CursorImplBase::kPointer);
        HoverRack(x, y);
    } else if (GameState == kReward) {
        const bool overReward = Sprites[kItem]->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
        SetMinigameCursor(overReward ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kPointer);
    }
    return 1;
}

// Draws from back to front: the picture and the sprites up to the red numbers, the highlights, the
// bottles and the gold numbers. Until the wood part is awaited, the lattice and chain hang in
// front of them.
void Minigame17Bottles::DrawGame(QVCommon::Graphics *g, int alpha)
{
    DrawMinigameBack(g, background, alpha);
    const float m = static_cast<float>(alpha) / 255.0f;
    for (int index = kItem; index <= kRedNumbers; ++index)
        Sprites[static_cast<size_t>(index)]->DrawWithAlpha(g, true, m);
    for (auto &slot : slots)
        slot->Draw(g);
    for (auto &bottle : bottles)
        bottle->Draw(g, m);
    for (auto &number : numbers)
        number->Draw(g, m);
    if (GameState < kWaitingWood) {
        Sprites[kLattice]->DrawWithAlpha(g, true, m);
        Sprites[kChain]->DrawWithAlpha(g, true, m);
    }
    // The loop above has already drawn this door beneath the bottles; here it also covers them and
    // the numbers.
    Sprites[kOpenDoor]->DrawWithAlpha(g, true, m);
}

// With a saved remainder of 500 ms the stage would end before the lattice, which waits 1000 ms,
// had even moved.
void Minigame17Bottles::MendLoadedState(int &state, int &time, int &timeFull) const
{
    // The lattice's lift is played again in full.
    if (state == kLifting)
        time = timeFull = kLiftMs;
}

void Minigame17Bottles::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    weightUsed = ReadFlag(node, L"Weight");
    woodPartUsed = ReadFlag(node, L"WoodPart");
    // The sprite starts hidden and is otherwise shown only on entering play.
    if (woodPartUsed)
        Sprites[kWoodPart]->SetAlpha(1.0f);
}

// The bottles' places are not among these keys; for stages after play AfterLoad sets them from the
// solution.
void Minigame17Bottles::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    WriteFlag(node, L"Weight", weightUsed);
    WriteFlag(node, L"WoodPart", woodPartUsed);
}

// After play the rack has to show the solution, so the start occupants are cleared and each bottle
// is sent to its solution slot. The target comes first because PlaceQuick moves to the one already
// set.
void Minigame17Bottles::AfterLoad(int state)
{
    if (state <= kPlaying)
        return;
    ClearOccupants();
    for (size_t i = 0; i < bottles.size(); ++i) {
        bottles[i]->SetTarget(slots[static_cast<size_t>(kRackBottleTable[i].solution)].get());
        bottles[i]->PlaceQuick();
    }
}

} // namespace Game
