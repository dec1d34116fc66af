/*
 * Runs a full-screen pipe puzzle as a chain of stages on top of MinigameWithStates. Clicks in the
 * waiting stage set the three vial flags, and CheckGame starts play once they are all true. From
 * then on a click toggles a segment or pours, and Pour walks the node links to fill what is open
 * while the flowing stage holds off further clicks. CheckGame also compares the segments with
 * their kinds and starts the flash, whose expiry leads to done. EnterState holds the side effects
 * of the stage changes, so a stage set without it skips them.
 */
#include "game/minigames/mg16_snake/Minigame16Snake.h"

#include "game/minigames/common/minigame_pulse.h"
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
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>
#include <deque>
#include <string>

namespace Game {

namespace {

// One sprite's picture, position, starting opacity and blend mode. A row with alpha 0 is built at
// once but stays invisible until a fade or SetAlpha raises it.
struct VialRow {
    const wchar_t *image;
    int x;
    int y;
    float alpha;
    bool additive;
};

// The order must match SpriteIndex, because Sprites is filled from this table and then read by
// those indices. The two good vials start at alpha 0 and appear when they are set.
const VialRow kOwnSprites[] = {
    {L"IMAGE_16_BOULEVAR_MG_BROKEN_VIAL", 151, 409, 1.0f, false},
    {L"IMAGE_16_BOULEVAR_MG_GREEN_VIAL", 150, 320, 0.0f, false},
    {L"IMAGE_16_BOULEVAR_MG_YELLOW_VIAL", 1040, 309, 0.0f, false},
    {L"IMAGE_16_BOULEVAR_MG_NOTE", 50, 0, 1.0f, false},
    {L"IMAGE_16_BOULEVAR_MG_ADD_X2", 0, 0, 1.0f, true},
};
const VialRow kGreenGlow = {L"IMAGE_16_BOULEVAR_MG_GREEN_ADD", 20, 97, 0.0f, true};
const VialRow kYellowGlow = {L"IMAGE_16_BOULEVAR_MG_YELLOW_ADD", 31, 84, 0.0f, true};

constexpr int kPulseFadeMs = 2000;
constexpr int kPulseHoldMs = 1000;
constexpr float kPulseScale = 2.0f;

QVCommon::CFxSprite *MakeRowSprite(const VialRow &row)
{
    return MakeMinigameSprite(row.image, row.x, row.y, row.alpha, row.additive);
}

// stateCount is kDone + 1 = 5, for stages 0 to 4. The number pairs are from and to in Stage
// values: waiting to play, play to flash, flash to done, flow to play, and play to flow. No pair
// leads from waiting to flow, so liquid runs only after play has begun.
MinigameWithStates::Rules SnakeRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame16Snake::kDone + 1;
    rules.playState = Minigame16Snake::kPlaying;
    rules.finalState = Minigame16Snake::kDone;
    rules.transitions = {{0, 2}, {2, 3}, {3, 4}, {1, 2}, {2, 1}};
    rules.startItems = {Minigame16Snake::kGreenItem, Minigame16Snake::kYellowItem};
    rules.trySound = L"global_item_off";
    rules.locksPanelInPlay = true;
    return rules;
}

int Truncated(float value)
{
    return QVCommon::TruncateToInt(value);
}

} // namespace

Minigame16Snake::Minigame16Snake(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                 const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, SnakeRules()), background(MinigamePicture(kBack))
{
    for (const VialRow &row : kOwnSprites)
        Sprites.push_back(MakeRowSprite(row));
    // VialGlow takes the first child of a vial, so the glow has to be added before any other
    // child.
    Sprites[kGreenVial]->AddChild(MakeRowSprite(kGreenGlow));
    Sprites[kYellowVial]->AddChild(MakeRowSprite(kYellowGlow));
    Sprites[kPulse]->SetScale(kPulseScale, kPulseScale);
    Sprites[kPulse]->RunAction(EndlessPulse(kPulseFadeMs, kPulseHoldMs, 0.0f, kPulseFadeMs));
    HelpHeader = L"STR_MG_16_SNAKE_HEADER";
    HelpDescription = L"STR_MG_16_SNAKE_DESC";
    BuildNetwork();
}

Minigame16Snake::~Minigame16Snake()
{
    if (background)
        UnloadMinigameImage(kBack);
}

// Builds all the nodes before linking any, since a row may name a later segment: row 0 lists 20.
// Links are raw pointers into nodes, so clearing or rebuilding the list makes the old ones
// invalid. Index 0 takes the picture ending in 1, and index 68 the one ending in 69.
void Minigame16Snake::BuildNetwork()
{
    nodes.clear();
    for (int index = 0; index < kPipeSegments; ++index) {
        const PipeSegmentRow &row = kPipeNetwork[index];
        nodes.push_back(std::make_unique<CPipeNode>(row.kind, L"IMAGE_16_BOULEVAR_MG_" + std::to_wstring(index + 1),
                                                    row.segment, row.glow, row.liquid));
    }
    LinkNetwork();
}

void Minigame16Snake::LinkNetwork()
{
    for (int index = 0; index < kPipeSegments; ++index) {
        const PipeSegmentRow &row = kPipeNetwork[index];
        std::vector<CPipeNode *> linked;
        // Only the first neighbourCount entries count; the rest of the array is zeros, which would
        // read as links to segment 0.
        for (int n = 0; n < row.neighbourCount; ++n)
            linked.push_back(nodes[static_cast<size_t>(row.neighbours[n])].get());
        Node(index).AddNeighbours(linked);
    }
}

// Shifts the point before the shared test, by 30 down while waiting and 50 up in every other
// stage. A pointer at y 700 is tested as 730 while waiting and as 650 in play.
bool Minigame16Snake::IsOutside(int x, int y) const
{
    return MinigameWithStates::IsOutside(x, GameState == kWaiting ? y + kWaitingBandShift : y + kPlayBandShift);
}

// Writes the stage directly, so EnterState does not run. The vial flags are left alone: a restart
// with both vials in and the broken one off goes from waiting to play at the next CheckGame, which
// closes the segments again.
void Minigame16Snake::Reset()
{
    GameState = kWaiting;
    GameTime = 0;
    for (auto &node : nodes)
        node->Reset();
    GlintSystem->Clear();
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    const int centre[2] = {screen.width / 2, screen.height / 2};
    AddGlint(centre);
}

// While waiting, the broken vial is the first thing to point at, and the cleared item name means
// no item is needed for it. Every other stage, a removed vial or a null pointer goes to the base
// class.
bool Minigame16Snake::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (GameState != kWaiting || brokenOff || !x || !y || !width || !height || !itemName)
        return MinigameWithStates::GetHintTarget(x, y, width, height, itemName);
    const QVGame::HintTargetRect broken = SpriteRect(Sprites[kBrokenVial]);
    *x = broken.x;
    *y = broken.y;
    *width = broken.width;
    *height = broken.height;
    itemName->clear();
    return true;
}

// Any name other than the green vial's gets the yellow holder, so callers should pass one of the
// two start items.
QVGame::HintTargetRect Minigame16Snake::StartItemHint(const std::wstring &item) const
{
    QVGame::HintTargetRect vial = SpriteRect(Sprites[item == kGreenItem ? kGreenVial : kYellowVial]);
    vial.itemName = item;
    return vial;
}

std::wstring Minigame16Snake::AboutText() const
{
    if (!greenSet && !yellowSet)
        return L"BBT_16_MG_GREEN_AND_YELLOW";
    if (!yellowSet)
        return L"BBT_16_MG_YELLOW";
    if (!greenSet)
        return L"BBT_16_MG_GREEN";
    return std::wstring();
}

// The branches are tried in order, and leaving the flow is the last. The visited marks made by
// Pour must be cleared there, or the next pour would skip every segment the previous one reached.
void Minigame16Snake::EnterState(int from, int to)
{
    if (from == kWaiting && to == kPlaying) {
        GlintSystem->Clear();
        SendHudPanelMessage(*this, kPanelLock);
        for (auto &node : nodes) {
            node->hovered = false;
            // SetState takes closing only from an open segment, which is how Reset leaves them
            // all.
            node->SetState(CPipeNode::kClosing, kToggleMs);
        }
    } else if (to == kFlashing) {
        PlaySoundAt(L"s_16_mg_end", ScreenCentreX());
        for (auto &node : nodes)
            node->Flash();
    } else if (to == kDone) {
        SendHudPanelMessage(*this, kPanelUnlock);
        ExecuteAction(L"S_16_BOULEVAR.mask_mg.exit");
    } else if (from == kFlowing) {
        for (auto &node : nodes)
            node->visited = false;
    }
}

// Only the flash and the flow are timed stages with a successor; expiry in any other stage does
// nothing.
void Minigame16Snake::OnStateExpired()
{
    if (GameState == kFlashing)
        SetState(kDone, 0);
    else if (GameState == kFlowing)
        SetState(kPlaying, 0);
}

void Minigame16Snake::UpdatePieces(int ms)
{
    for (auto &node : nodes)
        node->Update(ms);
}

// Both tests may run in one call, but the second cannot pass right after the first: the segments
// were open while waiting and take 500 ms to close, and most of them must be fully closed.
void Minigame16Snake::CheckGame()
{
    if (GameState == kWaiting && brokenOff && greenSet && yellowSet)
        SetState(kPlaying, 0);
    if (IsNetworkSolved())
        SetState(kFlashing, kFlashMs);
}

// Leaves the stage unchanged; CheckGame starts the flash when the segments match their kinds.
void Minigame16Snake::SolveAtOnce()
{
    for (auto &node : nodes)
        node->ShowSolution();
}

// Breadth-first walk from the inlet through open segments that do not hold the other colour. The
// delay grows by 100 ms for each empty segment queued, and a segment is filled with the delay
// reached when its turn comes. With only 0, 1 and 2 open and empty, they fill at 0, 100 and 200
// ms, and the flow lasts 200 + 300 = 500 ms.
void Minigame16Snake::Pour(PipeLiquid colour)
{
    const PipeLiquid other = colour == PipeLiquid::kGreen ? PipeLiquid::kYellow : PipeLiquid::kGreen;
    CPipeNode &inlet = Node(colour == PipeLiquid::kGreen ? kGreenInlet : kYellowInlet);
    int delay = 0;
    std::deque<CPipeNode *> queue;
    if (inlet.state == CPipeNode::kOpen) {
        inlet.visited = true;
        queue.push_back(&inlet);
    }
    while (!queue.empty()) {
        CPipeNode *node = queue.front();
        queue.pop_front();
        node->Fill(colour, delay);
        for (CPipeNode *next : node->GetNeighbours()) {
            if (next->visited || next->state != CPipeNode::kOpen || next->liquid == other)
                continue;
            // Marked when queued, not when filled, so a segment reachable from two neighbours
            // enters the queue once and loops end.
            next->visited = true;
            queue.push_back(next);
            // A segment that already holds this colour is passed through without adding time.
            if (next->liquid == PipeLiquid::kNone)
                delay += kFlowStepMs;
        }
    }
    if (GameState == kPlaying)
        SetState(kFlowing, delay + kFlowTailMs);
}

// Coloured segments must be open with their own liquid, and the rest closed and empty. Both inlets
// are of kind kNone, so after the pours the player still has to close them.
bool Minigame16Snake::IsNetworkSolved() const
{
    return std::all_of(nodes.begin(), nodes.end(), [](const auto &node) {
        const int wanted = node->kind == PipeLiquid::kNone ? CPipeNode::kClosed : CPipeNode::kOpen;
        return node->liquid == node->kind && node->state == wanted;
    });
}

// Picks the nearest segment whose glow lies under the pointer, for glows can overlap. Distances
// stay squared to avoid a root: a segment 23 across and 4 down gives 529 + 16 = 545, well within
// 62500. Segments in mid-change are passed over in favour of the next nearest.
void Minigame16Snake::UpdateHover(int x, int y)
{
    struct Candidate {
        int distance;
        CPipeNode *node;
    };
    std::vector<Candidate> candidates;
    for (auto &node : nodes) {
        float nodeX = 0.0f, nodeY = 0.0f;
        node->segment->GetPosition(&nodeX, &nodeY);
        const double dx = Truncated(nodeX) - x;
        const double dy = Truncated(nodeY) - y;
        const int distance = QVCommon::TruncateToInt(dx * dx + dy * dy);
        if (distance <= kHoverRadiusSquared)
            candidates.push_back({distance, node.get()});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.distance < b.distance; });
    CPipeNode *hovered = nullptr;
    for (const Candidate &candidate : candidates) {
        if (candidate.node->Pickable() && candidate.node->GlowHit(x, y)) {
            hovered = candidate.node;
            break;
        }
    }
    // The old flag is compared before it is overwritten, so the sound plays only when the pointer
    // enters a segment, and at most one segment stays hovered.
    for (auto &node : nodes) {
        if (node.get() == hovered && !node->hovered)
            PlaySoundAt(L"s_16_mg_toggle", node->SegmentX());
        node->hovered = node.get() == hovered;
    }
}

CPipeNode *Minigame16Snake::FindNodeAt(int x, int y) const
{
    for (const auto &node : nodes)
        if (node->Pickable() && node->GlowHit(x, y))
            return node.get();
    return nullptr;
}

// Valid only for the green and yellow vials, the two sprites the constructor gives a child.
QVCommon::CFxSprite *Minigame16Snake::VialGlow(int vial) const
{
    return Sprites[static_cast<size_t>(vial)]->children.front();
}

bool Minigame16Snake::Hit(int sprite, int x, int y) const
{
    return Sprites[static_cast<size_t>(sprite)]->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
}

// Setting the green vial also removes the broken one if it is still in the holder. The old one
// then fades for 300 ms while the new one waits 300 ms and fades in over the next 300, so the two
// never show together. The yellow vial has its own holder and fades in at once.
void Minigame16Snake::PutVial(const std::wstring &item, int x)
{
    if (item == kGreenItem) {
        greenSet = true;
        QVCommon::CFxSprite *vial = Sprites[kGreenVial];
        if (!brokenOff) {
            brokenOff = true;
            auto *sequence = new QVCommon::FxSpriteActionSequence();
            sequence->AddAction(new QVCommon::FxSpriteActionWait(kVialFadeMs));
            sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kVialFadeMs));
            vial->RunAction(sequence);
            FadeSprite(Sprites[kBrokenVial], 0.0f, kVialFadeMs);
            PlaySoundAt(L"s_16_mg_remove", x);
        } else {
            FadeSprite(vial, 1.0f, kVialFadeMs);
        }
    } else if (item == kYellowItem) {
        yellowSet = true;
        FadeSprite(Sprites[kYellowVial], 1.0f, kVialFadeMs);
    }
}

// The broken vial is tested first, whatever the hand holds, and that click does nothing else. A
// vial already set does not match again and falls through to the wrong-item answer.
void Minigame16Snake::ClickWhileWaiting(int x, int y)
{
    if (!brokenOff && Hit(kBrokenVial, x, y)) {
        brokenOff = true;
        FadeSprite(Sprites[kBrokenVial], 0.0f, kVialFadeMs);
        PlaySoundAt(L"s_16_mg_remove", x);
        return;
    }
    const std::wstring held = HeldItemName(*this);
    if ((held == kGreenItem && !greenSet) || (held == kYellowItem && !yellowSet)) {
        PutVial(held, x);
        PlaySoundAt(L"s_16_mg_set", x);
        RemoveInventoryCell(*this, held);
        return;
    }
    if (held == QVGame::kNothingHeld) {
        const std::wstring missing = AboutText();
        if (!missing.empty())
            ShowMinigameCaption(*this, missing);
        PlaySoundAt(GetRules().trySound, x);
        return;
    }
    ShowMinigameCaption(*this, L"BBT_CLICK_WRONG");
    ReturnHeldItem(*this);
}

void Minigame16Snake::PourFromVial(PipeLiquid colour, int x)
{
    PlaySoundAt(L"s_16_mg_bottle_push", x);
    CPipeNode &inlet = Node(colour == PipeLiquid::kGreen ? kGreenInlet : kYellowInlet);
    if (inlet.state == CPipeNode::kClosed)
        inlet.Refuse();
    else
        Pour(colour);
}

// Vials take the click before segments. FindNodeAt returns only closed or open segments, so the
// choice below needs no other case.
void Minigame16Snake::ClickWhilePlaying(int x, int y)
{
    if (Hit(kGreenVial, x, y)) {
        PourFromVial(PipeLiquid::kGreen, x);
        return;
    }
    if (Hit(kYellowVial, x, y)) {
        PourFromVial(PipeLiquid::kYellow, x);
        return;
    }
    CPipeNode *node = FindNodeAt(x, y);
    if (!node)
        return;
    node->hovered = false;
    node->SetState(node->state == CPipeNode::kClosed ? CPipeNode::kOpening : CPipeNode::kClosing, kToggleMs);
}

int Minigame16Snake::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kWaiting)
        ClickWhileWaiting(x, y);
    else if (GameState == kPlaying)
        ClickWhilePlaying(x, y);
    return 0;
}

// The glow's alpha doubles as the memory of where the pointer was: 0 means it has just arrived, so
// the sound plays once, and later moves find 1 and stay silent.
void Minigame16Snake::LightVialGlows(int x, int y)
{
    bool overVial = false;
    for (int vial : {kGreenVial, kYellowVial}) {
        QVCommon::CFxSprite *glow = VialGlow(vial);
        if (Hit(vial, x, y)) {
            if (glow->GetAlpha() == 0.0f)
                PlaySoundAt(L"s_16_mg_bottle_toggle", x);
            glow->SetAlpha(1.0f);
            overVial = true;
        } else {
            glow->SetAlpha(0.0f);
        }
    }
    SetMinigameCursor(overVial ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kPointer);
}

int Minigame16Snake::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kWaiting) {
        const bool overBroken = Sprites[kBrokenVial]->HitTest(x, y, QVCommon::CSpriteImage::HitBounds);
        SetMinigameCursor(overBroken ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kGears);
        return 1;
    }
    if (GameState != kPlaying)
        return 0;
    UpdateHover(x, y);
    LightVialGlows(x, y);
    return 1;
}

// Shows the flags at once, with no fades, for a loaded or forced position. It only applies flags
// that are set and never undoes a sprite for one that is not.
void Minigame16Snake::ShowFlags()
{
    if (greenSet) {
        Sprites[kBrokenVial]->SetAlpha(0.0f);
        Sprites[kGreenVial]->SetAlpha(1.0f);
    }
    if (yellowSet)
        Sprites[kYellowVial]->SetAlpha(1.0f);
    if (brokenOff)
        Sprites[kBrokenVial]->SetAlpha(0.0f);
}

void Minigame16Snake::ApplyRequiredItems()
{
    greenSet = yellowSet = brokenOff = true;
    ShowFlags();
}

void Minigame16Snake::DrawGame(QVCommon::Graphics *g, int alpha)
{
    DrawMinigameBack(g, background, alpha);
    DrawSprites(alpha, g);
    const float m = static_cast<float>(alpha) / 255.0f;
    for (auto &node : nodes)
        node->Draw(g, m);
    // Drawn after the segments so that the note lies on top of them.
    Sprites[kNote]->DrawWithAlpha(g, true, m);
}

void Minigame16Snake::MendLoadedState(int &state, int &, int &) const
{
    // The liquid's run is not saved: play starts anew.
    if (state == kFlowing)
        state = kPlaying;
}

// Gives the stage from which a loaded one is entered: 2 gives 0, 3 gives 2, 4 gives 3, while 0 and
// 1 stay. Play maps to waiting rather than to 1 because EnterState closes the segments and locks
// the panel only for that pair.
int Minigame16Snake::StateBeforeLoaded(int state) const
{
    return state == kPlaying ? kWaiting : state > kPlaying ? state - 1 : state;
}

// The key names must match those in WriteOwnKeys. Only the vial flags are kept here, not the
// segments' states or liquids.
void Minigame16Snake::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    greenSet = ReadFlag(node, L"Green");
    yellowSet = ReadFlag(node, L"Yellow");
    brokenOff = ReadFlag(node, L"BrokenOff");
    ShowFlags();
}

void Minigame16Snake::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    WriteFlag(node, L"Green", greenSet);
    WriteFlag(node, L"Yellow", yellowSet);
    WriteFlag(node, L"BrokenOff", brokenOff);
}

} // namespace Game
