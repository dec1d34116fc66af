/*
 * Runs the sliding panel of the play screen, passes pointer input to the buttons and looks for a
 * panel item to hint at. Pointer moves and callers ask for a panel state, SetPanelState accepts or
 * ignores the request, and Update counts the slide down, settles the end state and places the
 * panel. Both slides share panelTime, the time left in the current one. About once a second Update
 * also renews the hint item that GetHintRect hands out. Save and Load carry the state, the timers
 * and the mode through the progress data.
 */
#include "framework/game/play/hud/CHudBase.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/HintStepList.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/saved_value_reader.h"

#include <algorithm>
#include <climits>

namespace QVGame {

namespace {

// Edges included on every side.
bool InsideArea(const QVCommon::Rect &area, int x, int y)
{
    return x >= area.x && x <= area.x + area.width && y >= area.y && y <= area.y + area.height;
}

// start x (1 - f) + end x f per coordinate, truncated towards zero.
QVCommon::Point Between(QVCommon::Point start, QVCommon::Point end, float f)
{
    return {static_cast<int>(start.x * (1.0f - f) + end.x * f), static_cast<int>(start.y * (1.0f - f) + end.y * f)};
}

// The share of a slide that is done: 75 left of 300 gives 0.75. A slide without length counts as
// finished, which also avoids a division by zero.
float Elapsed(int left, int total)
{
    return total > 0 ? 1.0f - static_cast<float>(left) / static_cast<float>(total) : 1.0f;
}

// A negative time (a reversal between lengths that differ) ends at once.
void CountDown(int &value, int ms)
{
    if (value > 0)
        value -= ms;
    value = std::max(0, value);
}

} // namespace

// Places and areas are read once, with the panel lift of this moment already in them. A later
// change of the screen shape or the visible area does not reach them.
CHudBase::CHudBase()
{
    const PanelSettings settings(L"Inventory");
    wide = IsWideScreenNow();
    const std::wstring form = wide ? L"Wide" : L"Narrow";
    panelShowTime = settings.Int(L"PanelShowTime");
    panelHideTime = settings.Int(L"PanelHideTime");
    panelHidden = settings.PanelPoint(L"PanelLocationHidden" + form);
    panelVisible = settings.PanelPoint(L"PanelLocationVisible" + form);
    showArea = settings.PanelRect(L"PanelShowArea" + form);
    hideArea = settings.PanelRect(L"PanelHideArea" + form);
}

// The vectors own their entries, so a derived HUD that fills them must not delete them as well.
// Null entries do no harm.
CHudBase::~CHudBase()
{
    for (QVCommon::UIButton *button : buttons)
        delete button;
    for (QVCommon::CFxSprite *sprite : sprites)
        delete sprite;
    for (QVCommon::UILabel *label : labels)
        delete label;
}

// A request for the state the panel is already in changes nothing, so repeated calls do not
// restart a running slide.
void CHudBase::SetPanelState(int request)
{
    if (panelState == kHidden && request == kShowing) {
        panelState = kShowing;
        panelTime = panelShowTime;
    } else if (panelState == kHiding && request == kHidden) {
        panelState = kHidden;
        panelTime = 0;
    } else if (panelState == kHiding && request == kShowing) {
        panelState = kShowing;
        // A reversal turns the time left into the time already spent, so the panel goes on from
        // where it is. With 300 for both slides and 100 left of hiding, showing starts with 200
        // left: two thirds hidden is one third shown.
        panelTime = panelShowTime - panelTime;
    } else if (panelState == kShowing && request == kShown) {
        panelState = kShown;
        panelTime = 0;
    } else if (panelState == kShowing && request == kHiding) {
        panelState = kHiding;
        panelTime = panelHideTime - panelTime;
    } else if (panelState == kShown && request == kHiding) {
        panelState = kHiding;
        panelTime = panelHideTime;
    }
}

// Each output may be null. An offered item can come with an empty rectangle; the robot steps then
// aim at the item itself.
bool CHudBase::GetHintRect(int *x, int *y, int *w, int *h, std::wstring *name)
{
    if (hintRect == QVCommon::Rect() && hintItem.empty())
        return false;
    if (x)
        *x = hintRect.x;
    if (y)
        *y = hintRect.y;
    if (w)
        *w = hintRect.width;
    if (h)
        *h = hintRect.height;
    if (name)
        *name = hintItem;
    return true;
}

int CHudBase::IsPointOnButtons(int x, int y)
{
    if (!IsShown())
        return 0;
    for (QVCommon::UIButton *button : buttons)
        if (button && button->HitTest(x, y))
            return 1;
    return 0;
}

// The hold is replaced, not extended, so 0 shows the panel and ends an earlier hold. It only
// blocks unforced hides; the slide itself does not wait for it.
void CHudBase::ShowPanelFor(int ms)
{
    forceVisibleTime = ms;
    SetPanelState(kShowing);
}

void CHudBase::HidePanel(bool force)
{
    if (!force) {
        if (forceVisibleTime > 0 || IsPinned())
            return;
        const CScene *top = container ? container->GetActiveScenes().GetFromTop(0) : nullptr;
        if (top && top->IsSubScene() && !const_cast<CScene *>(top)->IsFullScreen() && !top->IsTransforming())
            return;
    }
    SetPanelState(kHiding);
}

// Unpinning hides by force, past a running hold and a close-up on top.
void CHudBase::SetPinned(bool pin)
{
    pinned = pin;
    if (!pin)
        HidePanel(true);
}

void CHudBase::SetMode(int newMode)
{
    if (newMode >= 0 && newMode <= 3)
        mode = newMode;
    if (container)
        gameMode = container->GetGameMode().GetParam(CGameMode::kModeId);
}

// The order matters: timers first, then the end of a slide, then the placing, so a slide that runs
// out is drawn at its final place in the same update.
void CHudBase::Update(int ms)
{
    CountDown(panelTime, ms);
    CountDown(forceVisibleTime, ms);
    CountDown(appearTime, ms);
    if (panelTime == 0) {
        if (panelState == kHiding)
            SetPanelState(kHidden);
        else if (panelState == kShowing)
            SetPanelState(kShown);
    }
    PlacePanel();
    for (QVCommon::CFxSprite *sprite : sprites)
        if (sprite)
            sprite->Update(ms);
    // The time beyond the period is dropped: one long update of 2500 ms makes a single check.
    hintCheckTime += ms;
    if (hintCheckTime >= kHintCheckPeriod) {
        hintCheckTime = 0;
        CheckHints();
    }
}

// Modes 2 and 3 keep the panel at its visible place whatever the state says. Only modes 0 and 1
// follow the slide; other values leave the position alone.
void CHudBase::PlacePanel()
{
    if (mode == 2 || mode == 3) {
        panelPos = panelVisible;
        return;
    }
    if (mode != 0 && mode != 1)
        return;
    switch (panelState) {
    case kHidden:
        panelPos = panelHidden;
        break;
    case kShowing:
        panelPos = Between(panelHidden, panelVisible, Elapsed(panelTime, panelShowTime));
        break;
    case kHiding:
        panelPos = Between(panelVisible, panelHidden, Elapsed(panelTime, panelHideTime));
        break;
    case kShown:
        panelPos = panelVisible;
        break;
    default:
        break;
    }
}

// Builds the offer anew from the HUD's items followed by the inventory's. Clearing first means
// that every early return leaves no hint, and GetHintRect then gives false.
void CHudBase::CheckHints()
{
    hintRect = QVCommon::Rect();
    hintItem.clear();
    if (mode == 2 || mode == 3)
        return;
    std::vector<HintItem> items;
    GetHintItems(items);
    if (container && container->GetInventory())
        container->GetInventory()->GetHintItems(items);
    const std::wstring top = container ? container->GetTopSceneName() : std::wstring();
    // This needs a pass of its own: an item that is the scene on top cancels the offer, even when
    // an earlier item in the list would have been taken.
    for (const HintItem &item : items)
        if (item.kind == 2 && item.name == top)
            return;
    for (const HintItem &item : items) {
        // The target search comes last in the condition, so it runs only for items that pass the
        // cheaper tests. The first item with targets wins.
        if (item.kind == 2 && item.name != top && container && !container->CollectHintTargets(item.name, true, kStepsKept).empty()) {
            hintItem = item.name;
            return;
        }
    }
}

void CHudBase::Draw(QVCommon::Graphics *g)
{
    for (QVCommon::UIButton *button : buttons)
        if (button)
            button->Draw(g, 1.0f);
}

void CHudBase::MouseMove(int x, int y)
{
    if (!IsShown())
        return;
    if (mode == 0 || mode == 1) {
        // A panel that is away comes in through showArea, and one that is in or coming in leaves
        // when the pointer is outside hideArea. The show sets no hold, so leaving can hide it
        // straight away unless HidePanel finds another reason to keep it.
        if (panelState == kHidden || panelState == kHiding) {
            if (InsideArea(showArea, x, y))
                ShowPanelFor(0);
        } else if (!InsideArea(hideArea, x, y)) {
            HidePanel(false);
        }
    } else if (mode == 2 || mode == 3) {
        if (panelState != kShown)
            ShowPanelFor(0);
    }
    // Hover is cleared on all buttons before the move is passed on. The next loop stops at the
    // first button that takes the move, so in a single loop the later ones could keep a stale
    // hover.
    for (QVCommon::UIButton *button : buttons)
        if (button && button->state == QVCommon::UIButton::kHover && !button->HitTest(x, y))
            button->state = QVCommon::UIButton::kNormal;
    for (QVCommon::UIButton *button : buttons)
        if (button && button->MouseMove(x, y))
            break;
}

void CHudBase::MouseDown(int x, int y, int, int)
{
    if (!IsShown())
        return;
    for (QVCommon::UIButton *button : buttons) {
        // Held, disabled and hidden buttons are passed over without stopping the search, so a
        // button lying under one of them can still take the press.
        if (!button || button->state == QVCommon::UIButton::kHeld || button->state == QVCommon::UIButton::kDisabled ||
            button->state == QVCommon::UIButton::kHidden)
            continue;
        if (button->HitTest(x, y)) {
            button->state = QVCommon::UIButton::kPressed;
            return;
        }
    }
}

void CHudBase::MouseUp(int x, int y, int, int)
{
    if (!IsShown())
        return;
    for (QVCommon::UIButton *button : buttons)
        if (button && button->MouseUp(x, y))
            return;
}

// Repeating the current flag does not restart the fade. After Show(false, 500) the HUD still
// counts as shown, and still takes input, until Update has counted 500 ms.
void CHudBase::Show(bool show, int ms)
{
    if (show == appear)
        return;
    appear = show;
    appearTime = appearFullTime = ms < 0 ? 1000 : ms;
}

// A key that is missing from the node stands for 0. The hint rectangle and item are not saved,
// since CheckHints finds them again.
void CHudBase::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    QVCommon::CDataContainer *hud = node->AddContainer(L"Hud", true);
    const auto put = [hud](const wchar_t *key, int value) {
        if (value != 0)
            hud->SetInt(key, value);
    };
    put(L"ForceVisibleTime", forceVisibleTime);
    put(L"State", panelState);
    put(L"Time", panelTime);
    put(L"Mode", mode);
    put(L"GameMode", gameMode);
    put(L"AppearTime", appearTime);
    put(L"AppearFullTime", appearFullTime);
    put(L"Appear", appear ? 1 : 0);
    put(L"Pinned", pinned ? 1 : 0);
}

// Without a saved Hud node all members stay as they are and the object is not marked as loaded.
void CHudBase::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *hud = node ? node->GetContainer(L"Hud") : nullptr;
    if (!hud)
        return;
    SavedValueReader values(*hud, "HudBase::Load");
    forceVisibleTime = values.Int(L"ForceVisibleTime", 0, INT_MAX);
    // The state has to be read before the time, because it decides which slide length limits it.
    // At rest the limit is 0.
    panelState = values.Int(L"State", kHidden, kShown);
    // A slide is never longer than its phase.
    const int phase = panelState == kShowing ? panelShowTime : panelState == kHiding ? panelHideTime : 0;
    panelTime = values.Int(L"Time", 0, std::max(0, phase));
    // An unknown mode is kept: it leaves the panel where it is.
    const int savedMode = hud->GetInt(L"Mode");
    // SetMode is virtual, so a derived HUD can react to the loaded mode. It ignores values outside
    // 0 to 3, so the raw value is assigned after it.
    SetMode(savedMode);
    mode = savedMode;
    // This must follow SetMode, which overwrites gameMode with the container's current id.
    gameMode = values.Int(L"GameMode", 0, CGameMode::kModeCount - 1);
    // The full time comes first, as it is the upper limit for the time left.
    appearFullTime = values.Int(L"AppearFullTime", 0, INT_MAX);
    appearTime = values.Int(L"AppearTime", 0, appearFullTime);
    appear = hud->GetInt(L"Appear") == 1;
    pinned = hud->GetInt(L"Pinned") == 1;
    SetLoaded(true);
}

} // namespace QVGame
