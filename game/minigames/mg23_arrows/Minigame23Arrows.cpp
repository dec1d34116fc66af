/*
 * Runs the arrow and disc puzzle as a chain of stages, with GameState choosing what clicks,
 * updates and drawing do. UpdatePieces moves the arrows and the disc, and CheckGame asks the disc
 * whether its marks agree with the arrows. During play the mouse goes through HoverBoard and
 * ClickBoard, which pick an arrow first and the disc second. The arrows list is the shared state:
 * its order is the slot order, so a swap has to change the list as well as the sprites. BuildBoard
 * must have run before the board is updated, drawn or clicked.
 */
#include "game/minigames/mg23_arrows/Minigame23Arrows.h"

#include "game/minigames/common/minigame_pulse.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg23_arrows/arrows_tables.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>

namespace Game {

namespace {

// One still picture of the window, placed from the window's corner; additive is handed on to
// MakeMinigameSprite.
struct ArrowsSpriteRow {
    const wchar_t *image;
    int x;
    int y;
    bool additive;
};

// The row order must match SpriteIndex, because Sprites is filled in this order and read by those
// indices. DrawGame also runs through rows 5 to 11 in one loop, so a row put in the middle would
// shift each picture after it.
const ArrowsSpriteRow kArrowsSprites[] = {
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_KEY", 286, 181, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_SHADOW", 128, 43, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_COVER_ADD", 75, -1, true},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_COVER_SHADOW", 121, 36, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_ARROW_UNDER", 348, 164, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_MASK_1", 83, 378, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_MASK_2", 399, 382, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_MASK_3", 502, 40, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_MASK_4", 276, 0, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_MASK_5", 22, 103, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_ARROWS_CAP", 0, 0, false},
    {L"IMAGE_23_GOLD_HOUSE_ARROWS_LIGHT_ADD", 7, 0, true},
};

constexpr int kPulseFadeMs = 2000;
constexpr int kPulseWaitMs = 1000;
// Where the hint shows the arrow in the panel, from the window's corner.
constexpr int kItemHintX = -200;
constexpr int kItemHintY = -150;

MinigameWithStates::Rules ArrowsRules()
{
    MinigameWithStates::Rules rules;
    // Stages count from 0, so the last one, 4, makes a count of 5.
    rules.stateCount = Minigame23Arrows::kSolved + 1;
    rules.playState = Minigame23Arrows::kPlaying;
    rules.finalState = Minigame23Arrows::kSolved;
    rules.rewardState = Minigame23Arrows::kKeyWaits;
    // Each pair leads one stage on; a jump such as 1 to 3, or a way back to 0, is not in the
    // table.
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    rules.startItems = {Minigame23Arrows::kArrowItem};
    rules.trySound = L"s_23_arrows_try";
    return rules;
}

// The arrow's sprite turning about its centre, drawn only through its
// children: the shadow, the arrow and the highlight.
std::unique_ptr<QVCommon::CFxSprite> MakeArrowSprite(const ArrowsArrowRow &row)
{
    const std::wstring image = L"IMAGE_23_GOLD_HOUSE_ARROWS_ARROW_" + std::to_wstring(row.id);
    auto sprite = std::make_unique<QVCommon::CFxSprite>(image, false);
    const int width = sprite->GetWidth();
    const int height = sprite->GetHeight();
    // Children are placed from this centre, hence the minus half sizes below. With a 100 by 60
    // picture the arrow lies at (-50, -30), the shadow 24 pixels lower at (-50, -6) and the
    // highlight at (-54, -36).
    sprite->SetCenter(width / 2, height / 2);
    sprite->SetPositionF(row.startX, row.startY);
    sprite->SetAngle(row.startAngle);
    // The order of the children is a contract: the arrow class takes the third as its highlight
    // and draws the first two whenever it draws at all.
    sprite->AddChild(MakeMinigameSprite(image + L"_S", -width / 2, 24 - height / 2, 1.0f));
    sprite->AddChild(MakeMinigameSprite(image, -width / 2, -height / 2, 1.0f));
    sprite->AddChild(MakeMinigameSprite(image + L"_A", -4 - width / 2, -6 - height / 2, 1.0f, true));
    return sprite;
}

} // namespace

// The board is not built here: circle stays null and arrows stays empty until Reset calls
// BuildBoard.
Minigame23Arrows::Minigame23Arrows(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, ArrowsRules()), background(MinigamePicture(kBack))
{
    HelpHeader = L"STR_MG_23_ARROWS_HEADER";
    HelpDescription = L"STR_MG_23_ARROWS_DESC";
    // The window takes its size from the picture, so without a picture it is not opened here.
    if (background)
        OpenWindowOfSize(background->GetWidth(), background->GetHeight(), kWindowTop);
    windowOriginX = WindowX;
    windowOriginY = WindowY;
    for (const ArrowsSpriteRow &row : kArrowsSprites)
        Sprites.push_back(MakeMinigameSprite(row.image, row.x, row.y, 1.0f, row.additive));
    // Started once here and not in Reset, so a restart leaves the pulse of the two glows running.
    for (const int glow : {kLightAdd, kCoverAdd})
        Sprites[glow]->RunAction(EndlessPulse(kPulseFadeMs, kPulseWaitMs, 0.0f, kPulseFadeMs, kPulseWaitMs));
}

Minigame23Arrows::~Minigame23Arrows()
{
    if (background)
        UnloadMinigameImage(kBack);
}

void Minigame23Arrows::BuildBoard()
{
    // This points into arrows, so it is dropped before the list is cleared; otherwise it would
    // dangle.
    selectedArrow = nullptr;
    arrows.clear();
    // The disc comes before the arrows, because each arrow takes the disc's centre as the anchor
    // of its moves.
    circle = std::make_unique<Minigame23ArrowsCircle>(kArrowsStartRing, kArrowsSolvedRing, kCover, kDiscLeft,
                                                      kDiscTop);
    for (const ArrowsArrowRow &row : kArrowsTable) {
        arrows.push_back(std::make_unique<Minigame23ArrowsArrow>(this, MakeArrowSprite(row), row.id, row.solvedAngle,
                                                                 row.setX, row.setY, circle->CentreX(),
                                                                 circle->CentreY(), row.solvedX, row.solvedY));
        arrows.back()->fixed = row.fixed;
    }
}

void Minigame23Arrows::Reset()
{
    // Set directly, since no transition leads back to this stage.
    GameState = kWaitingArrow;
    GameTime = 0;
    BuildBoard();
    GlintSystem->Clear();
    // The screen's centre lies inside the window: the glint is not shifted
    // by the window's corner again.
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    const int centre[2] = {screen.width / 2, screen.height / 2};
    GlintSystem->AddGlint(centre);
}

bool Minigame23Arrows::IsBusy() const
{
    // Before the first Reset there is no disc yet, hence the null check. Arrows that are only
    // rising, nudging or sliding in at the start do not count as busy.
    if (GameState == kDiscFlies || (circle && !circle->IsIdle()))
        return true;
    return std::any_of(arrows.begin(), arrows.end(), [](const auto &arrow) {
        return arrow->arrowState == Minigame23ArrowsArrow::kSwapping;
    });
}

// Plain pointers for MatchesArrows. The list keeps ownership, so they hold only until the arrows
// are next rebuilt.
std::vector<Minigame23ArrowsArrow *> Minigame23Arrows::SlotOrder() const
{
    std::vector<Minigame23ArrowsArrow *> order;
    for (const auto &arrow : arrows)
        order.push_back(arrow.get());
    return order;
}

void Minigame23Arrows::StartPlay()
{
    PlaySoundAt(L"s_23_arrows_set", CentredSoundX());
    for (auto &arrow : arrows) {
        arrow->active = true;
        arrow->MoveToSetPosition();
    }
    GlintSystem->Clear();
}

void Minigame23Arrows::EnterState(int, int to)
{
    switch (to) {
    case kPlaying:
        StartPlay();
        break;
    case kDiscFlies:
        FadeSprite(Sprites[kCoverShadow], 0.0f, kShadowFadeMs);
        FadeSprite(Sprites[kShadow], 0.0f, kShadowFadeMs);
        // GameTime is the length of the flight. With kFlyMs the disc grows for 1000 ms and then
        // moves off for 1000 ms, while the shadows are gone after the first 500 ms.
        circle->FlyAway(GameTime);
        PlaySoundAt(L"s_23_arrows_end", CentredSoundX());
        break;
    case kKeyWaits:
        GlintSystem->Clear();
        AddGlintOnSprite(Sprites[kKey]);
        ExecuteAction(L"S_23_GOLD_HOUSE.mask_arrows.open");
        break;
    case kSolved:
        ExecuteAction(L"S_23_GOLD_HOUSE.mask_arrows.exit");
        break;
    default:
        break;
    }
}

void Minigame23Arrows::OnStateExpired()
{
    // The flight is the one stage entered with a time, so it is the only one that ends by its
    // timer.
    if (GameState == kDiscFlies)
        SetState(kKeyWaits, 0);
}

void Minigame23Arrows::UpdatePieces(int ms)
{
    // The placed arrow is noticed here and not in PlaceStartItem, so a flag read back by
    // ReadOwnKeys, or kept over a Reset, starts play in the same way.
    if (GameState == kWaitingArrow && itemIn)
        SetState(kPlaying, 0);
    for (auto &arrow : arrows)
        arrow->Update(ms);
    circle->Update(ms);
}

void Minigame23Arrows::CheckGame()
{
    // A swapping arrow or a turning disc counts as no match, so the flight cannot begin before the
    // last swap or turn has ended.
    if (GameState == kPlaying && circle->MatchesArrows(SlotOrder()))
        SetState(kDiscFlies, kFlyMs);
}

void Minigame23Arrows::SolveAtOnce()
{
    selectedArrow = nullptr;
    circle->SkipToSolution();
    // An arrow still on its way would go on after the list was reordered.
    for (auto &arrow : arrows)
        arrow->ComeToRest();
    // The targets are written only now, because ComeToRest still needed the old ones. An arrow's
    // SetState also accepts a swap only from rest.
    for (auto &arrow : arrows) {
        arrow->targetX = arrow->solvedX;
        arrow->targetY = arrow->solvedY;
        arrow->targetAngle = arrow->solvedAngle;
        arrow->hovered = false;
        arrow->SetState(Minigame23ArrowsArrow::kSwapping, Minigame23ArrowsArrow::kSwapMs);
    }
    std::vector<std::unique_ptr<Minigame23ArrowsArrow>> solved;
    // Slot i takes the arrow whose id stands at place 2 * i of the solution, so slot 3 reads place
    // 6. Entries already moved out are null and are skipped. The solution has to name each arrow
    // once at those places, or an arrow would be left behind and destroyed with the old list.
    for (size_t slot = 0; slot < arrows.size(); ++slot) {
        const int mark = circle->GetSolution()[2 * slot];
        for (auto &arrow : arrows)
            if (arrow && arrow->id == mark) {
                solved.push_back(std::move(arrow));
                break;
            }
    }
    arrows = std::move(solved);
}

void Minigame23Arrows::PlaceStartItem(const std::wstring &)
{
    itemIn = true;
}

QVGame::HintTargetRect Minigame23Arrows::StartItemHint(const std::wstring &item) const
{
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    return {kItemHintX, kItemHintY, screen.width, screen.height, item};
}

Minigame23ArrowsArrow *Minigame23Arrows::FindClickableArrow(int x, int y)
{
    for (auto &arrow : arrows) {
        // An arrow whose sprite still moves is passed over, so a second click cannot restart a
        // nudge or grab an arrow in the middle of a swap.
        if (!arrow->IsClickable() || !arrow->HitBounds(x, y))
            continue;
        if (arrow->fixed)
            arrow->Nudge();
        // The fixed arrow is returned too, so that ClickBoard can tell a click on it from a click
        // beside the arrows.
        return arrow.get();
    }
    return nullptr;
}

void Minigame23Arrows::SwapArrows(Minigame23ArrowsArrow *first, Minigame23ArrowsArrow *second)
{
    // Set before SetState, which chooses the sound by it.
    second->secondOfSwap = true;
    // The targets come from home and angle, not from the sprite, because a raised arrow stands 50
    // pixels out of its slot.
    first->targetX = second->homeX;
    first->targetY = second->homeY;
    first->targetAngle = second->angle;
    second->targetX = first->homeX;
    second->targetY = first->homeY;
    second->targetAngle = first->angle;
    for (Minigame23ArrowsArrow *arrow : {first, second}) {
        arrow->hovered = false;
        arrow->SetState(Minigame23ArrowsArrow::kSwapping, Minigame23ArrowsArrow::kSwapMs);
    }
    auto slotOf = [this](const Minigame23ArrowsArrow *arrow) {
        return std::find_if(arrows.begin(), arrows.end(), [arrow](const auto &entry) { return entry.get() == arrow; });
    };
    // The list changes at once although the sprites need 1000 ms, so it already holds the new
    // order while they move.
    std::iter_swap(slotOf(first), slotOf(second));
}

void Minigame23Arrows::HoverBoard(int x, int y)
{
    // The first clickable arrow under the point takes the hover from the disc. The disc can light
    // up only when no such arrow is there and it is not turning.
    for (auto &arrow : arrows) {
        if (arrow->IsClickable() && arrow->HitBounds(x, y)) {
            arrow->SetHover(true);
            circle->hovered = false;
            return;
        }
        arrow->hovered = false;
    }
    if (circle->IsIdle() && circle->Hit(x, y))
        circle->SetHover(true);
    else
        circle->hovered = false;
}

int Minigame23Arrows::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kPlaying) {
        HoverBoard(x, y);
        return 0;
    }
    if (GameState != kKeyWaits)
        return 0;
    const bool overKey = Sprites[kKey]->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
    // Only this stage sets the cursor here, and only this stage returns 1.
    SetMinigameCursor(overKey ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kPointer);
    return 1;
}

// With nothing raised, a click raises the arrow under it or else tries to turn the disc. With one
// raised, a click on another movable arrow swaps the two, and a click elsewhere, even on the disc,
// asks the raised one to go back.
void Minigame23Arrows::ClickBoard(int x, int y, int button)
{
    Minigame23ArrowsArrow *hit = FindClickableArrow(x, y);
    if (!selectedArrow) {
        if (!hit)
            circle->TryTurn(x, y, button == 0);
        else if (!hit->fixed) {
            hit->SetRaised(true);
            selectedArrow = hit;
        }
        return;
    }
    // The fixed arrow has already nudged in FindClickableArrow; the raised one stays selected for
    // the next click.
    if (hit && hit->fixed)
        return;
    if (hit && hit != selectedArrow)
        SwapArrows(selectedArrow, hit);
    else
        selectedArrow->SetRaised(false);
    selectedArrow = nullptr;
}

int Minigame23Arrows::GameMouseUp(int x, int y, int button, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kWaitingArrow) {
        TakeStartItem(x);
    } else if (GameState == kPlaying) {
        ClickBoard(x, y, button);
    } else if (GameState == kKeyWaits && Sprites[kKey]->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha)) {
        Sprites[kKey]->SetAlpha(0.0f);
        SetState(kSolved, 0);
    }
    return 0;
}

void Minigame23Arrows::DrawGame(QVCommon::Graphics *g, int alpha)
{
    // Scales 0 to 255 down to 0 to 1, so 51 becomes 0.2.
    const float f = static_cast<float>(alpha) / 255.0f;
    auto draw = [&](int index) { Sprites[static_cast<size_t>(index)]->DrawWithAlpha(g, true, f); };
    DrawMinigameBack(g, background, alpha);
    // The drawing order is the depth: the key lies under the disc, the arrows lie over it, and the
    // masks, the cap and the light come after them.
    draw(kKey);
    draw(kShadow);
    circle->Draw(g, f);
    for (const int index : {kCoverAdd, kCoverShadow, kArrowUnder})
        draw(index);
    for (auto &arrow : arrows)
        arrow->Draw(g, f);
    // The arrows' frame is cleared to the whole target: the window's own
    // clip comes back, so that the flying disc stays inside the window.
    if (g && Windowed)
        g->SetClipRect(0, 0, WindowWidth, WindowHeight);
    for (int index = kMask1; index <= kLightAdd; ++index)
        draw(index);
    // Drawn a second time on top, so that the growing disc passes over the masks and not under
    // them.
    if (GameState == kDiscFlies)
        circle->Draw(g, f);
}

void Minigame23Arrows::MendLoadedState(int &state, int &time, int &) const
{
    // The disc flies again for the whole of its time.
    if (state == kDiscFlies)
        time = kFlyMs;
}

// With 0 ms neither half of the flight has any length, so the 2000 ms are not played again over a
// key that can already be taken.
void Minigame23Arrows::AfterLoad(int state)
{
    // The disc has already gone.
    if (state == kKeyWaits)
        circle->FlyAway(0);
}

void Minigame23Arrows::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    itemIn = ReadFlag(node, L"ItemIn");
}

void Minigame23Arrows::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    // The name must stay the one ReadOwnKeys asks for, or a loaded game would lose the placed
    // arrow.
    WriteFlag(node, L"ItemIn", itemIn);
}

} // namespace Game
