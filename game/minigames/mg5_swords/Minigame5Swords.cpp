/*
 * Runs a puzzle in its own window: three swords from the inventory join one already there, then
 * the player swaps swords and rolls a board until each sword is in its home slot and the board
 * shows its target face. Doors then open on a rope to take. Mouse input and timers request states,
 * and EnterState starts what belongs to the new one. A skip solves the pieces and returns to
 * kPlay, where the usual check opens the doors. Reset has to run before play, because it creates
 * the swords.
 */
#include "game/minigames/mg5_swords/Minigame5Swords.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/minigames/mg5_swords/Minigame5SwordsBoard.h"
#include "game/minigames/mg5_swords/Minigame5SwordsItem.h"
#include "game/minigames/minigame_caption.h"

#include <algorithm>
#include <utility>

namespace Game {

namespace {

struct SwordsListRow {
    const wchar_t *image;
    int x, y;
};
// Row i becomes Sprites[i], so the rows must follow the order of the sprite constants. DrawGame
// paints in that order too, which puts the rope behind the doors.
const SwordsListRow kSwordsList[Minigame5Swords::kListSprites] = {
    {L"IMAGE_5_TOWER_MG_BACK", 0, 0},         {L"IMAGE_5_TOWER_MG_ROPE", 247, 150},
    {L"IMAGE_5_TOWER_MG_DOOR_1", 172, 178},   {L"IMAGE_5_TOWER_MG_DOOR_2", 359, 180},
    {L"IMAGE_5_TOWER_MG_DOOR_MASK", 12, 174}, {L"IMAGE_5_TOWER_MG_SWORDS_MASK", 20, 135},
};
const QVCommon::Point kSwordsSlots[Minigame5Swords::kSwords] = {{67, 0}, {262, 0}, {398, 0}, {569, 0}};
const QVCommon::Point kSwordsDoor1Open(58, 178);
const QVCommon::Point kSwordsDoor2Open(490, 180);
const wchar_t *const kSwordsCell = L"3_sword";
constexpr int kSwordsNeeded = 3;

void SetSwordsCursor(int kind)
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(kind);
}

std::wstring SwordsImageId(int number, const wchar_t *suffix)
{
    return L"IMAGE_5_TOWER_MG_SWORD_" + std::to_wstring(number) + suffix;
}

MinigameWithStates::Rules SwordsRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame5Swords::kRopeTaken + 1;
    rules.playState = Minigame5Swords::kPlay;
    rules.finalState = Minigame5Swords::kRopeTaken;
    rules.rewardState = Minigame5Swords::kRopeShown;
    // kSkipping leads back to kPlay and not to kOpening, so a skipped game goes through the same
    // check as a played one.
    rules.transitions = {{Minigame5Swords::kWaiting, Minigame5Swords::kPlay},
                         {Minigame5Swords::kPlay, Minigame5Swords::kOpening},
                         {Minigame5Swords::kPlay, Minigame5Swords::kSkipping},
                         {Minigame5Swords::kSkipping, Minigame5Swords::kPlay},
                         {Minigame5Swords::kOpening, Minigame5Swords::kRopeShown},
                         {Minigame5Swords::kRopeShown, Minigame5Swords::kRopeTaken}};
    rules.trySound = L"s_5_mg_try";
    return rules;
}

} // namespace

Minigame5Swords::Minigame5Swords(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                 const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, SwordsRules())
{
    HelpHeader = L"STR_MG_5_HEADER";
    HelpDescription = L"STR_MG_5_DESC";
    Sprites.assign(kListSprites, nullptr);
    for (int i = 0; i < kListSprites; ++i) {
        auto *sprite = new QVCommon::CFxSprite(kSwordsList[i].image, false);
        sprite->SetPosition(kSwordsList[i].x, kSwordsList[i].y);
        Sprites[static_cast<size_t>(i)] = sprite;
    }
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    Windowed = true;
    LocalCoordinates = true;
    WindowWidth = Sprites[kBack]->GetWidth();
    WindowHeight = Sprites[kBack]->GetHeight();
    WindowX = windowX = (screen.width - WindowWidth) / 2;
    WindowY = windowY = kWindowY;
    if (SideButtons.size() >= 2)
        RemoveSideButton(1);
    board = std::make_unique<Minigame5SwordsBoard>(this);
}

Minigame5Swords::~Minigame5Swords() = default;

bool Minigame5Swords::IsBusy() const
{
    return GameState == kSkipping || GameState == kOpening || board->rollState != 0;
}

void Minigame5Swords::Reset()
{
    GameState = kWaiting;
    GameTime = 0;
    // selected points into swords, so it is dropped before the list is emptied.
    selected = nullptr;
    swords.clear();
    for (int i = 0; i < kSwords; ++i)
        swords.push_back(std::make_unique<Minigame5SwordsItem>(this, i, SwordsImageId(i + 1, L""),
                                                               SwordsImageId(i + 1, L"_SEL"), kSwordsSlots[i],
                                                               kSwordsSlots[i]));
    for (auto &sword : swords)
        sword->sprite->SetAlpha(0.0f);
    // Shuffles swords 0 to 2 among the first three slots. A draw of two equal indices does not
    // count, so exactly kShuffleSwaps swaps are made.
    const int shuffled = kSwords - 1;
    for (int swaps = 0; swaps < kShuffleSwaps;) {
        const int i = QVCommon::Random() % shuffled;
        const int j = QVCommon::Random() % shuffled;
        if (i == j)
            continue;
        Minigame5SwordsItem &a = *swords[static_cast<size_t>(i)];
        Minigame5SwordsItem &b = *swords[static_cast<size_t>(j)];
        const QVCommon::Point at = a.current;
        a.SetPosition(b.current);
        b.SetPosition(at);
        ++swaps;
    }
    // Sword 2 trades places with sword 3, which still stood in the last slot. If the shuffle left
    // sword 2 at x 67, it now stands at 569 and sword 3 at 67. Both are then away from home, so
    // the game cannot start solved. Sword 2 is the one shown from the start; the other three stay
    // transparent until play begins.
    const QVCommon::Point third = swords[2]->current;
    swords[2]->SetPosition(swords[3]->current);
    swords[3]->SetPosition(third);
    swords[2]->sprite->SetAlpha(1.0f);
    GlintSystem->Clear();
    const int centre[2] = {Sprites[kBack]->GetWidth() / 2 + WindowX, Sprites[kBack]->GetHeight() / 2 + WindowY};
    GlintSystem->AddGlint(centre);
}

void Minigame5Swords::SolveAtOnce()
{
    // The state is set directly here, without EnterState, so the board has to be rolled in this
    // method. The flag tells UpdateGame to send the swords home later.
    skipping = true;
    GameState = kSkipping;
    GameTime = GameTimeFull = kSkipMs;
    board->RollToTarget();
}

bool Minigame5Swords::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (!x || !y || !width || !height || !itemName)
        return false;
    // Before play a hint is given only when the panel holds all three swords. It covers the whole
    // window and names the item to use, while the rope's hint below has an empty name.
    if (GameState == kWaiting && HasPanelItem(kSwordsCell) == kSwordsNeeded) {
        *x = windowX;
        *y = windowY;
        *width = Sprites[kBack]->GetWidth();
        *height = Sprites[kBack]->GetHeight();
        *itemName = kSwordsCell;
        return true;
    }
    if (GameState == kRopeShown) {
        QVCommon::CFxSprite *rope = Sprites[kRope];
        float rx = 0.0f, ry = 0.0f;
        rope->GetPosition(&rx, &ry);
        *x = QVCommon::TruncateToInt(rx) + windowX;
        *y = QVCommon::TruncateToInt(ry) + windowY;
        *width = rope->GetWidth();
        *height = rope->GetHeight();
        itemName->clear();
        return true;
    }
    return false;
}

// Snaps the doors open whether they have slid or not, as after a load. Their actions are stopped
// first, or a running slide would go on moving them.
void Minigame5Swords::OpenDoors()
{
    Sprites[kDoor1]->StopAction();
    Sprites[kDoor1]->SetPositionPt(kSwordsDoor1Open);
    Sprites[kDoor2]->StopAction();
    Sprites[kDoor2]->SetPositionPt(kSwordsDoor2Open);
}

void Minigame5Swords::EnterState(int from, int next)
{
    // Tested before next, so the unlocking and the showing of the swords belong to leaving
    // kWaiting, whichever state follows.
    if (from == kWaiting) {
        ExecuteAction(L"S_5_TOWER.mask_mg.unlock");
        for (auto &sword : swords)
            sword->sprite->SetAlpha(1.0f);
        GlintSystem->Clear();
    } else if (next == kOpening) {
        ExecuteAction(L"S_5_TOWER.mask_mg.complete");
        PlaySoundAt(L"s_5_mg_end", QVGame::CurrentMinigameScreen().width / 2);
        for (int i = 0; i < kSwords; ++i) {
            Minigame5SwordsItem &sword = *swords[static_cast<size_t>(i)];
            // Swords 1 and 2 drop by kSwordDrop, while 0 and 3 are sent to where they already
            // stand. ReadOwnKeys sets the same end positions for a loaded game, so the two must
            // agree.
            const bool drops = i == 1 || i == 2;
            sword.MoveTo({sword.current.x, sword.current.y + (drops ? kSwordDrop : 0)}, i);
        }
        Sprites[kDoor1]->RunAction(new QVCommon::FxSpriteActionMoveTo(
            static_cast<float>(kSwordsDoor1Open.x), static_cast<float>(kSwordsDoor1Open.y), kDoorMs, false));
        Sprites[kDoor2]->RunAction(new QVCommon::FxSpriteActionMoveTo(
            static_cast<float>(kSwordsDoor2Open.x), static_cast<float>(kSwordsDoor2Open.y), kDoorMs, false));
    } else if (next == kSkipping) {
        board->RollToTarget();
    } else if (next == kRopeShown) {
        GlintSystem->Clear();
        QVCommon::CFxSprite *rope = Sprites[kRope];
        float rx = 0.0f, ry = 0.0f;
        rope->GetPosition(&rx, &ry);
        const int centre[2] = {QVCommon::TruncateToInt(rx) + rope->GetWidth() / 2,
                               QVCommon::TruncateToInt(ry) + rope->GetHeight() / 2};
        AddGlint(centre);
        OpenDoors();
    } else if (next == kRopeTaken) {
        ExecuteAction(L"S_5_TOWER.mask_mg.take");
    }
}

bool Minigame5Swords::AreSwordsIdle() const
{
    return std::none_of(swords.begin(), swords.end(), [](const auto &sword) { return sword->IsMoving(); });
}

bool Minigame5Swords::IsArranged() const
{
    // Being in the right slot is not enough: the move timers must be out and the board at rest, so
    // the doors do not open during a move.
    for (const auto &sword : swords)
        if (sword->current.x != sword->home.x || sword->current.y != sword->home.y || sword->moveTimer != 0)
            return false;
    return board->face == board->targetFace && board->rollState == 0;
}

Minigame5SwordsItem *Minigame5Swords::FindSwordAt(int x, int y) const
{
    // Moving swords cannot be hit, and where pictures overlap the lower index wins.
    for (const auto &sword : swords)
        if (!sword->IsMoving() && sword->sprite->HitTest(x, y, 0))
            return sword.get();
    return nullptr;
}

void Minigame5Swords::PlaceSwordsHome()
{
    for (auto &sword : swords)
        sword->SetPosition(sword->home);
}

void Minigame5Swords::OnStateExpired()
{
    if (GameState == kOpening)
        SetState(kRopeShown, 0);
    else if (GameState == kSkipping)
        SetState(kPlay, 0);
}

void Minigame5Swords::UpdatePieces(int ms)
{
    for (auto &sword : swords) {
        // The timer stops at 0, and a sword still marked as moving is then set to state 0. Until
        // that happens AreSwordsIdle holds back hovering and swapping.
        sword->moveTimer = sword->moveTimer > ms ? sword->moveTimer - ms : 0;
        if (sword->moveTimer == 0 && sword->IsMoving())
            sword->SetState(0);
        sword->sprite->Update(ms);
    }
}

void Minigame5Swords::CheckGame()
{
    if (IsArranged())
        SetState(kOpening, kOpeningMs);
}

void Minigame5Swords::UpdateGame(int ms)
{
    MinigameWithStates::UpdateGame(ms);
    board->Update(ms);
    // With a third of the skip time left, say 1000 of 3000 ms, the swords jump home. Clearing the
    // flag makes this happen once per skip.
    if (GameState == kSkipping && GameTime <= GameTimeFull / 3 && skipping) {
        skipping = false;
        PlaceSwordsHome();
    }
}

void Minigame5Swords::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float m = static_cast<float>(alpha) / 255.0f;
    for (int i = kBack; i <= kDoorMask; ++i)
        Sprites[static_cast<size_t>(i)]->DrawWithAlpha(g, true, m);
    // Highlights are drawn under the swords and centred on current: a 60 wide picture at x 262
    // starts at 232.
    for (auto &sword : swords)
        if (!sword->IsMoving() && (sword->hovered || sword->isSelected) && sword->highlight)
            sword->highlight->DrawXY(g, sword->current.x - sword->highlight->GetWidth() / 2,
                                     sword->current.y - sword->highlight->GetHeight() / 2);
    g->SetClipRect(0, 0, kClipWidth, kClipHeight);
    // Two passes, swords at rest first, so that moving ones pass in front of them.
    for (const bool moving : {false, true})
        for (auto &sword : swords)
            if (sword->IsMoving() == moving)
                sword->Draw(g, m);
    g->ClearClipRect();
    Sprites[kSwordsMask]->DrawWithAlpha(g, true, m);
    board->Draw(g);
}

int Minigame5Swords::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kPlay) {
        if (!AreSwordsIdle())
            return 0;
        Minigame5SwordsItem *hovered = nullptr;
        for (auto &sword : swords) {
            // The board is drawn over the swords, so a point on it does not count as a sword.
            if (sword->sprite->HitTest(x, y, 0) && !board->Contains(x, y)) {
                hovered = sword.get();
                break;
            }
            sword->hovered = false;
        }
        if (hovered) {
            if (!hovered->hovered && !hovered->isSelected)
                PlaySoundAt(L"s_5_mg_toggle", x);
            hovered->hovered = true;
            SetSwordsCursor(QVGame::CursorImplBase::kHand);
            board->hover = false;
        } else if (board->Contains(x, y)) {
            board->SetHover(true);
            SetSwordsCursor(QVGame::CursorImplBase::kHand);
        } else {
            board->hover = false;
            SetSwordsCursor(QVGame::CursorImplBase::kPointer);
        }
        return 1;
    }
    if (GameState == kRopeShown) {
        SetSwordsCursor(Sprites[kRope]->HitTest(x, y, 0) ? QVGame::CursorImplBase::kHand
                                                          : QVGame::CursorImplBase::kPointer);
        return 1;
    }
    return 0;
}

int Minigame5Swords::GameMouseDown(int x, int y, int, int)
{
    if (IsOutside(x, y) || GameState != kPlay)
        return 0;
    // The press is just claimed here; the board acts on release, in MouseUpPlay.
    if (board->Contains(x, y))
        return 1;
    Minigame5SwordsItem *sword = FindSwordAt(x, y);
    if (!sword)
        return 0;
    // A press selects or unselects, and the swap waits for the release. With A selected, pressing
    // B changes nothing here and releasing on B swaps the two. With nothing selected, pressing A
    // and releasing on B swaps them in one stroke.
    if (!selected) {
        PlaySoundAt(L"s_5_mg_select", x);
        selected = sword;
        sword->isSelected = true;
    } else if (selected == sword) {
        PlaySoundAt(L"s_5_mg_unselect", x);
        sword->isSelected = false;
        selected = nullptr;
    }
    return 1;
}

void Minigame5Swords::UseSwords(int x)
{
    QVGame::CGameContainer *container = GetContainer();
    // Without a container the text is kNothingHeld, which leads to the middle branch; the other
    // two may therefore use container without a test.
    const std::wstring held = container ? container->GetCursorItemName() : QVGame::kNothingHeld;
    if (held == L"sword") {
        if (HasPanelItem(kSwordsCell) == kSwordsNeeded) {
            PlaySoundAt(L"s_5_mg_start", QVGame::CurrentMinigameScreen().width / 2);
            if (QVGame::CInventoryBase *inventory = container->GetInventory())
                inventory->RemoveItem(kSwordsCell, std::wstring());
            SetState(kPlay, 0);
        } else {
            ShowMinigameCaption(*this, L"BBT_5_MG_SWORDS");
        }
    } else if (held.empty() || held == QVGame::kNothingHeld) {
        ShowMinigameCaption(*this, AboutText());
        PlaySoundAt(GetRules().trySound, x);
    } else {
        ShowMinigameCaption(*this, L"BBT_CLICK_WRONG");
        container->ClearCursor(true);
    }
}

void Minigame5Swords::MouseUpPlay(int x, int y, int &handled)
{
    if (!AreSwordsIdle())
        return;
    // Click is called first so that it gets each release. Contains then catches a point on the
    // board that Click turned down, which could otherwise reach a sword underneath.
    if (board->Click(x, y) || board->Contains(x, y)) {
        board->hover = false;
        handled = 1;
        return;
    }
    Minigame5SwordsItem *sword = FindSwordAt(x, y);
    if (!sword)
        return;
    handled = 1;
    if (!selected || sword == selected)
        return;
    Minigame5SwordsItem *first = selected;
    // Both positions are copied before either sword is moved, as the second move needs the first
    // sword's old place.
    const QVCommon::Point to = sword->current, from = first->current;
    first->MoveTo(to, 1);
    sword->MoveTo(from, 2);
    first->isSelected = sword->isSelected = false;
    selected = nullptr;
}

int Minigame5Swords::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    int handled = 0;
    if (GameState == kWaiting) {
        UseSwords(x);
    } else if (GameState == kPlay) {
        MouseUpPlay(x, y, handled);
    } else if (GameState == kRopeShown) {
        // Any release inside the window takes the rope, without a hit test. The state is set
        // directly, so the action that EnterState has for kRopeTaken is run here instead.
        ExecuteAction(L"S_5_TOWER.rope.take");
        Sprites[kRope]->RunAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kRopeFadeMs));
        GameState = kRopeTaken;
        GameTime = GameTimeFull = 0;
        ExecuteAction(L"S_5_TOWER.mask_mg.take");
    }
    return handled;
}

void Minigame5Swords::MendLoadedState(int &state, int &time, int &timeFull) const
{
    // A game saved during a skip or an opening starts that state again with the full kSkipMs,
    // whatever time was left.
    if (state == kSkipping || state == kOpening)
        time = timeFull = kSkipMs;
}

int Minigame5Swords::StateBeforeLoaded(int state) const
{
    // kOpening is entered from kPlay, so the plain step back by one is not used for it. kWaiting
    // and kRopeTaken are returned unchanged.
    if (state == kOpening)
        return kPlay;
    return state >= kPlay && state <= kRopeShown ? state - 1 : state;
}

void Minigame5Swords::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    const int saved = node.GetInt(L"GameState", 0);
    if (saved < kWaiting || saved > kRopeTaken)
        return;
    // A saved skip or opening is not resumed halfway: the board is sent to its target face and the
    // swords stand home, the arrangement IsArranged asks for.
    if (saved == kSkipping || saved == kOpening) {
        board->RollToTarget();
        PlaceSwordsHome();
    }
    // Reset leaves three swords transparent, so a game loaded at kPlay or later has to show them.
    if (saved >= kPlay)
        for (auto &sword : swords)
            sword->sprite->SetAlpha(1.0f);
    if (saved >= kRopeShown) {
        OpenDoors();
        PlaceSwordsHome();
        // Has to follow PlaceSwordsHome, which would undo the drop.
        for (const int lowered : {1, 2}) {
            Minigame5SwordsItem &sword = *swords[static_cast<size_t>(lowered)];
            sword.SetPosition({sword.home.x, sword.home.y + kSwordDrop});
        }
    }
}

} // namespace Game
