#include "tools/screengallery/shots.h"

#include "framework/common/ui/UICaptionBar.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/CController.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryCell.h"
#include "framework/game/play/inventory/CInventoryItem.h"
#include "framework/game/scene/CScene.h"
#include "game/minigames/minigame_start.h"
#include "game/play/inventory/CInventoryItemEwk3.h"
#include "game/play/hud/GoalsAnimation.h"
#include "game/play/hud/Hud.h"

#include <memory>

namespace gallery {

namespace {

using Game::Hud;

// The panel slides in over 300 ms; a caption or a window fades in over 500.
constexpr int kPanelInMs = 600;
// A goal types itself in a second.
constexpr int kHalfTypedMs = 500;
// An announcement is over within six seconds.
constexpr int kPhaseWithinMs = 6000;
// A hint that recharges in two seconds, half of it gone.
constexpr int kShortReloadMs = 2000;
// Items fly into the panel in about a second.
constexpr int kItemsInMs = 1800;
// A name types itself at 50 ms a letter once the pointer rests on its item.
constexpr int kLongestTooltipMs = 3000;

Hud *GameHud(QVGame::CGameContainer *container)
{
    return container ? dynamic_cast<Hud *>(container->GetHud()) : nullptr;
}

// The panel slid in and pinned by its padlock, as a player pins it.
Hud *PinnedPanel(QVGame::CGameContainer *container)
{
    Hud *hud = GameHud(container);
    if (hud)
        hud->OnButtonPressed(Hud::kPadlockOpen);
    return hud;
}

// Things the player has found in the barn and the street, without their flights.
bool FillInventory(QVGame::CGameContainer *container)
{
    QVGame::CInventoryBase *inventory = container->GetInventory();
    const struct {
        const wchar_t *cell;
        const wchar_t *object;
    } found[] = {{L"S_1_BARN_RULER", L"S_1_BARN_GOAT.ruler_zoom"},
                 {L"mg_part1", L"S_1_BARN.mg_part1"},
                 {L"hex_crystal", L"S_2_STREET.hex_crystal"},
                 {L"rune_2", L"S_2_STREET.rune_2"},
                 {L"3_sword", L"S_2_STREET.sword"}};
    for (const auto &[cell, object] : found) {
        QVGame::CObject *source = container->FindObject(object);
        if (!inventory || !source)
            return false;
        inventory->AddItemWithoutPanel(cell, source);
    }
    return true;
}

// The street (a scene without a task list, so the panel holds the
// inventory) with the found things in the pinned panel; the ruler's close-up
// still holds its rune, so the ruler wears the plus badge.
QVGame::CGameContainer *StreetWithItems(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_2_STREET");
    if (!container || !FillInventory(container) || !PinnedPanel(container))
        return nullptr;
    app.Step(kSceneSettledMs);
    return container;
}

QVGame::CInventoryItem *RulerInPanel(QVGame::CGameContainer *container)
{
    auto *inventory = container ? dynamic_cast<QVGame::CInventory *>(container->GetInventory()) : nullptr;
    QVGame::CInventoryCell *cell = inventory ? inventory->FindCell(L"S_1_BARN_RULER") : nullptr;
    return cell ? cell->GetTopItem() : nullptr;
}

int ShowHudIdle(GalleryApp &app)
{
    return InScene(app, L"S_1_BARN") ? kPanelInMs : -1;
}

int ShowHudFull(GalleryApp &app)
{
    return StreetWithItems(app) ? kPanelInMs : -1;
}

int ShowNoHints(GalleryApp &app)
{
    return InScene(app, L"S_1_BARN", kHardMode) ? kPanelInMs : -1;
}

int ShowRecharging(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    if (!container || !container->GetHint())
        return -1;
    container->GetHint()->SetReloadTime(kShortReloadMs);
    container->GetHint()->RestartReload();
    return kShortReloadMs / 2;
}

// A windowed minigame (its scene's list done, so the HUD offers the
// minigame's skip button), its skip half recharged. A minigame not built yet
// shows its placeholder window; the placeholder keeps no skip timer, so the
// shot starts one.
int ShowSkip(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_2_STREET");
    if (!container || !Game::ShowMinigameInHostScene(*container, L"MG_2_HEX"))
        return -1;
    QVGame::MinigameBase *minigame = container->GetMinigameManager()->ActiveMinigame;
    if (!minigame)
        return -1;
    // The crystal in, the path is played: the skip is offered.
    minigame->ApplyRequiredItems();
    app.Step(kShortReloadMs);
    minigame->SkipTimer = minigame->SkipTimerFull = kShortReloadMs;
    return kShortReloadMs / 2;
}

// Runs the game until the announcement reaches that phase; false when it does not within six seconds.
bool StepUntilPhase(GalleryApp &app, const Hud &hud, int phase)
{
    for (int ms = 0; ms < kPhaseWithinMs && hud.goalsAnimation->phase != phase; ms += GalleryApp::kTickMs)
        app.Step(GalleryApp::kTickMs);
    return hud.goalsAnimation->phase == phase;
}

// The next goal, half typed once the barn's own announcement is over.
int ShowGoalTyping(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    Hud *hud = GameHud(container);
    if (!hud || !StepUntilPhase(app, *hud, Game::cGoalsAnimation::kIdle))
        return -1;
    const std::wstring goal = L"TXT_GOAL_2";
    container->SendMessage(8, 2, Hud::kMessageGoalAdded, 0, &goal, nullptr);
    return StepUntilPhase(app, *hud, Game::cGoalsAnimation::kTyping) ? kHalfTypedMs : -1;
}

int ShowGoalsDialog(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    Hud *hud = GameHud(container);
    if (!hud)
        return -1;
    hud->OnButtonPressed(Hud::kGoals);
    return kPanelInMs;
}

// The ruler's close-up opened from the panel over the street: the ruler
// dims in its frame and keeps its badge, for the rune is still there.
int ShowFramesAndBadge(GalleryApp &app)
{
    QVGame::CGameContainer *container = StreetWithItems(app);
    const QVGame::CInventoryItem *ruler = RulerInPanel(container);
    if (!ruler)
        return -1;
    QVGame::CChangeSceneMode fromTheRuler(1, ruler->x, ruler->y);
    fromTheRuler.openFlags &= ~1;
    return container->ChangeScene(L"S_1_BARN_RULER", nullptr, nullptr, &fromTheRuler) ? kSceneSettledMs : -1;
}

// The pointer rests on the ruler in the panel until its name is typed out.
int ShowTooltip(GalleryApp &app)
{
    QVGame::CGameContainer *container = StreetWithItems(app);
    const auto *ruler = dynamic_cast<const Game::CInventoryItemEwk3 *>(RulerInPanel(container));
    if (!ruler)
        return -1;
    container->MouseMove(ruler->x, ruler->y);
    for (int waited = 0; waited < kLongestTooltipMs; waited += GalleryApp::kTickMs) {
        if (ruler->tooltip && !ruler->tooltip->fullText.empty() && ruler->tooltip->shownText == ruler->tooltip->fullText)
            return 0;
        app.Step(GalleryApp::kTickMs);
    }
    return -1;
}

// The temple's orb and its first shard stacked in one frame.
int ShowOrbParts(GalleryApp &app)
{
    QVGame::CGameContainer *container = InScene(app, L"S_22_TEMPLE_THRON");
    if (!container || !PinnedPanel(container))
        return -1;
    if (!container->ExecuteAction(L"S_22_TEMPLE_THRON.mask_mg.exit") ||
        !container->ExecuteAction(L"S_22_TEMPLE_THRON.part_orb_1_inv.take"))
        return -1;
    return kItemsInMs;
}

// The touch platform's HUD: the game is started under its code, which goes
// back to the desktop's once the HUD is made.
int ShowTouchHud(GalleryApp &app)
{
    const int desktop = QVCommon::GetPlatformCode();
    QVCommon::SetPlatformCode(QVCommon::kPlatformIOS);
    QVGame::CGameContainer *container = InScene(app, L"S_1_BARN");
    QVCommon::SetPlatformCode(desktop);
    return container ? kPanelInMs : -1;
}

} // namespace

std::vector<Shot> HudShots()
{
    return {
        {"hud_full", L"Game", ShowHudFull},
        {"hud_narrow", L"Game", ShowHudIdle},
        {"hud_no_hints", L"Game", ShowNoHints},
        {"hud_recharging", L"Game", ShowRecharging},
        {"hud_skip", L"MG_2_HEX", ShowSkip},
        {"hud_goal_typing", L"Game", ShowGoalTyping},
        {"hud_goals_dialog", L"HudGoalsDialog", ShowGoalsDialog},
        {"inventory_frames_badge", L"Game", ShowFramesAndBadge},
        {"inventory_tooltip", L"Game", ShowTooltip},
        {"inventory_orb_parts", L"Game", ShowOrbParts},
        {"hud_touch", L"Game", ShowTouchHud},
    };
}

} // namespace gallery
