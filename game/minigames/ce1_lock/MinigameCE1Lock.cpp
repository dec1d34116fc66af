/*
 * Runs a sliding-token puzzle in four steps: wait for the rune, play, open, close. A click moves a
 * token to a free joined place, and the board is solved when each token rests on the place with
 * its own id. CheckGame asks for the state changes, EnterState carries out their effects, and the
 * end of the opening's time leads to closing. Tokens and places point to each other with plain
 * pointers, so BuildBoard replaces both lists together.
 */
#include "game/minigames/ce1_lock/MinigameCE1Lock.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/ce1_lock/lock_tables.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>

namespace Game {

namespace {

MinigameWithStates::Rules LockRules()
{
    MinigameWithStates::Rules rules;
    // States count from 0 and closing is the last, so its number plus one is the count.
    rules.stateCount = MinigameCE1Lock::kClosing + 1;
    rules.playState = MinigameCE1Lock::kPlaying;
    rules.finalState = MinigameCE1Lock::kClosing;
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}};
    rules.startItems = {MinigameCE1Lock::kRune};
    rules.trySound = L"ce_1_mg_try";
    return rules;
}

QVCommon::CFxSprite *MakeDecoration(const LockDecorationRow &row)
{
    QVCommon::CFxSprite *sprite = MakeMinigameSprite(row.image, row.x, row.y, 1.0f);
    if (row.pivoted) {
        const int halfWidth = sprite->GetWidth() / 2;
        const int halfHeight = sprite->GetHeight() / 2;
        sprite->SetCenter(halfWidth, halfHeight);
        // The position moves by as much as the centre, so the picture stays where its row puts it
        // but turns about its middle: a sprite 80 wide at x 100 gets centre 40 and position 140.
        sprite->SetPosition(row.x + halfWidth, row.y + halfHeight);
    }
    return sprite;
}

// The latch slides sideways by its width divided by share, left for a
// negative share.
void SlideLatch(QVCommon::CFxSprite &latch, float share, int ms)
{
    float x = 0.0f, y = 0.0f;
    latch.GetPosition(&x, &y);
    const float width = static_cast<float>(latch.GetWidth());
    // A latch 90 wide with share -3 ends 30 to the left. The share must not be 0.
    latch.RunAction(new QVCommon::FxSpriteActionMoveTo(x + width / share, y, ms, false));
}

} // namespace

MinigameCE1Lock::MinigameCE1Lock(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                 const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, LockRules()), background(MinigamePicture(kBack))
{
    HelpHeader = L"STR_MG_CE_1_LOCK_HEADER";
    HelpDescription = L"STR_MG_CE_1_LOCK_DESC";
    // Sprites takes the order of the table's rows, and StartOpening picks gears and latches by
    // index, so moving a row means changing those indexes.
    for (const LockDecorationRow &row : kLockDecorations)
        Sprites.push_back(MakeDecoration(row));
}

MinigameCE1Lock::~MinigameCE1Lock()
{
    // Unloads the picture only if the constructor got one.
    if (background)
        UnloadMinigameImage(kBack);
    avatars.clear();
    nodes.clear();
}

void MinigameCE1Lock::BuildBoard()
{
    avatars.clear();
    nodes.clear();
    for (const LockNodeRow &row : kLockNodeTable) {
        std::vector<int> neighbours;
        // 0 marks an unused slot in the row; the centre's id of -1 passes.
        for (const int id : row.neighbours)
            if (id != 0)
                neighbours.push_back(id);
        nodes.push_back(std::make_unique<CLockNode>(row.x, row.y, row.id, std::move(neighbours)));
    }
    // The places must exist first: a token's constructor reads its start place and enters itself
    // as occupant, so each startNode has to be an id from the node table.
    for (const LockTokenRow &row : kLockTokenTable)
        avatars.push_back(std::make_unique<CLockAvatar>(row.id, FindNode(row.startNode), row.image, kLockHighlightX,
                                                        kLockHighlightY, row.glowX, row.glowY));
}

// Leaves runePlaced as it is. After a reset during play CheckGame finds it still set and asks for
// kPlaying again, so the rune is not needed twice.
void MinigameCE1Lock::Reset()
{
    GameState = kWaitingRune;
    GameTime = 0;
    BuildBoard();
    // Jack's token waits for the rune, on its place all the same.
    avatars.front()->visible = false;
    GlintSystem->Clear();
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    const int centre[2] = {screen.width / 2, screen.height / 2};
    AddGlint(centre);
}

CLockNode *MinigameCE1Lock::FindNode(int id) const
{
    for (const auto &node : nodes)
        if (node->id == id)
            return node.get();
    return nullptr;
}

CLockAvatar *MinigameCE1Lock::FindAvatarAt(int x, int y) const
{
    for (const auto &avatar : avatars)
        if (avatar->visible && !avatar->moving && avatar->sprite->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha))
            return avatar.get();
    return nullptr;
}

// Takes the first free place in the row's order when several are free. A place that a token is
// still moving to already has an occupant, so two tokens cannot head for the same one. A null
// avatar is accepted, because a click may hit no token.
CLockNode *MinigameCE1Lock::FindFreeNeighbour(const CLockAvatar *avatar) const
{
    if (!avatar || !avatar->currentNode)
        return nullptr;
    for (const int id : avatar->currentNode->GetNeighbours()) {
        CLockNode *node = FindNode(id);
        if (node && !node->occupant)
            return node;
    }
    return nullptr;
}

bool MinigameCE1Lock::IsBoardSolved() const
{
    // A token counts on its old place until it arrives: while any moves, a
    // token may already be leaving its own place.
    return std::all_of(avatars.begin(), avatars.end(), [](const auto &avatar) {
        return !avatar->moving && avatar->currentNode && avatar->currentNode->id == avatar->id;
    });
}

void MinigameCE1Lock::SendPanelMessageInPlay(int value)
{
    // The panel is locked on entering play and unlocked on closing, so hiding or showing the
    // minigame between those two has to undo and redo the lock.
    if (GameState == kPlaying || GameState == kOpening)
        SendHudPanelMessage(*this, value);
}

void MinigameCE1Lock::OnShow()
{
    MinigameWithStates::OnShow();
    SendPanelMessageInPlay(kPanelLock);
}

void MinigameCE1Lock::OnHide()
{
    MinigameWithStates::OnHide();
    SendPanelMessageInPlay(kPanelUnlock);
}

// Reads GameTimeFull, which must already hold the opening's length. The glow takes half of it,
// while the gears and latches move for the whole.
void MinigameCE1Lock::StartOpening()
{
    for (auto &avatar : avatars)
        avatar->Glow(GameTimeFull / 2);
    PlaySoundAt(L"ce_1_mg_move_end", ScreenCentreX());
    Sprites[kGear1]->RunAction(new QVCommon::FxSpriteActionRotateTo(kGear1Angle, true, GameTimeFull));
    Sprites[kGear2]->RunAction(new QVCommon::FxSpriteActionRotateTo(kGear2Angle, true, GameTimeFull));
    SlideLatch(*Sprites[kLatch1], -kLatch1Share, GameTimeFull);
    SlideLatch(*Sprites[kLatch2], kLatch2Share, GameTimeFull);
}

void MinigameCE1Lock::EnterState(int, int to)
{
    switch (to) {
    case kPlaying:
        SendHudPanelMessage(*this, kPanelLock);
        GlintSystem->Clear();
        // Shows the first token, which Reset had hidden until the rune was placed.
        for (auto &avatar : avatars)
            avatar->visible = true;
        ExecuteAction(L"CE_1_HALL.mask_mg.activate");
        break;
    case kOpening:
        StartOpening();
        break;
    case kClosing:
        SendHudPanelMessage(*this, kPanelUnlock);
        ExecuteAction(L"CE_1_HALL.mask_mg.exit");
        break;
    default:
        break;
    }
}

void MinigameCE1Lock::OnStateExpired()
{
    if (GameState == kOpening)
        SetState(kClosing, 0);
}

void MinigameCE1Lock::UpdatePieces(int ms)
{
    for (auto &avatar : avatars)
        avatar->Update(ms);
}

void MinigameCE1Lock::CheckGame()
{
    // PlaceStartItem just sets the flag; the change of state is made here.
    if (GameState == kWaitingRune && runePlaced)
        SetState(kPlaying, 0);
    if (IsBoardSolved())
        SetState(kOpening, kOpeningMs);
}

void MinigameCE1Lock::PlaceEveryAvatarHome()
{
    // A token's id is also the id of its home: token 3 goes to place 3.
    for (auto &avatar : avatars)
        avatar->PlaceAt(FindNode(avatar->id));
}

void MinigameCE1Lock::SolveAtOnce()
{
    PlaceEveryAvatarHome();
    // Asked for directly, because the tokens count as moving until their next update and
    // IsBoardSolved would still say no.
    SetState(kOpening, kOpeningMs);
}

void MinigameCE1Lock::PlaceStartItem(const std::wstring &)
{
    PlaySoundAt(L"ce_1_mg_start", ScreenCentreX());
    runePlaced = true;
}

QVGame::HintTargetRect MinigameCE1Lock::StartItemHint(const std::wstring &item) const
{
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    return {kHintX, kHintY, screen.width, screen.height, item};
}

int MinigameCE1Lock::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y) || GameState != kPlaying)
        return 0;
    for (auto &avatar : avatars) {
        // A moving or hidden token loses its highlight even under the pointer. Clearing needs no
        // sound, so the field is set directly.
        if (avatar->visible && !avatar->moving && avatar->sprite->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha))
            avatar->SetHover(true);
        else
            avatar->hover = false;
    }
    return 0;
}

int MinigameCE1Lock::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kWaitingRune) {
        TakeStartItem(x);
    } else if (GameState == kPlaying) {
        CLockAvatar *avatar = FindAvatarAt(x, y);
        // A free place is found only for a token that was hit, so avatar is not null inside the
        // branch.
        if (CLockNode *free = FindFreeNeighbour(avatar))
            avatar->MoveTo(free);
    }
    return 0;
}

void MinigameCE1Lock::DrawGame(QVCommon::Graphics *g, int alpha)
{
    // The order is the layering: background, decorations, then tokens on top.
    DrawMinigameBack(g, background, alpha);
    DrawSprites(alpha, g);
    const float f = static_cast<float>(alpha) / 255.0f;
    for (auto &avatar : avatars)
        avatar->Draw(g, f);
}

void MinigameCE1Lock::MendLoadedState(int &state, int &time, int &timeFull) const
{
    // The opening is replayed whole from the solved arrangement.
    if (state == kOpening)
        time = timeFull = kOpeningMs;
}

void MinigameCE1Lock::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    // Visibility is not saved itself but follows from this flag. Without the flag the first token
    // stays as Reset left it, hidden.
    runePlaced = ReadFlag(node, L"Item");
    if (runePlaced)
        for (auto &avatar : avatars)
            avatar->visible = true;
}

void MinigameCE1Lock::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    WriteFlag(node, L"Item", runePlaced);
}

void MinigameCE1Lock::AfterLoad(int state)
{
    // WriteOwnKeys stores the rune flag and no token places, so the solved arrangement has to be
    // set up again before the opening is replayed.
    if (state == kOpening)
        PlaceEveryAvatarHome();
}

} // namespace Game
