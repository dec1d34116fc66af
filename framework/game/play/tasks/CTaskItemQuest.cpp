/*
 * Runs one quest item as a state machine driven by countdowns. A found object starts a flight into
 * the cell; Update counts it down and then picks hidden, ready or fading, depending on what is
 * still missing and whether the item is usable. A click sends a ready item to the cursor, and
 * ReturnToPanel sends it back. SetState decides which moves are accepted and carries out their
 * side effects, while Recompute steers the cursor flight. Objects must be added before
 * SetCellSize, which measures the first one and prepares the pictures of those present.
 */
#include "framework/game/play/tasks/CTaskItemQuest.h"

#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/PixelShaderCache.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/ui/UICaptionBar.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/play/inventory/CFlyPath.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/play/tasks/quest_item_support.h"
#include "framework/game/play/tasks/task_services.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <algorithm>

namespace QVGame {

namespace {

constexpr int kLeftButton = 0;
constexpr int kItemMessageSender = 3;
constexpr int kTutorialMessage = 6;
constexpr int kHintItemNotice = 2;

bool IsDesktopPlatform()
{
    const int code = QVCommon::GetPlatformCode();
    return code == QVCommon::kPlatformDesktop || code == QVCommon::kPlatformDesktop2;
}

} // namespace

CTaskItemQuest::CTaskItemQuest(const std::wstring &itemName, CEntryBase *task, CSceneDatabase *database)
    : CTaskItemBase(itemName, task, database)
{
    shader = QVCommon::PixelShaderCache::Get(kShaderName);
    const PanelSettings settings(L"Taskquest");
    // Without a sprite manager or a font setting the font stays null, and the count and tooltip
    // are then not drawn.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager(); sprites && !settings.Text(L"Font").empty())
        font = sprites->GetFontSprite(settings.Text(L"Font"));
    tooltipColor = settings.Color(L"TooltipColor");
    // The count borrows the tooltip colour when it has none of its own.
    countColor = settings.Text(L"CountColor").empty() ? tooltipColor : settings.Color(L"CountColor");
    // Without the shader the highlights are generated whatever the setting says; with it they must
    // be asked for by the value 1.
    generateHighlights = !shader || settings.Int(L"GenerateHighlights") == 1;
}

// Defined here, where CFlyPath and UICaptionBar are complete types: the header only declares them,
// and a unique_ptr cannot delete an incomplete type.
CTaskItemQuest::~CTaskItemQuest() = default;

// Gives null when the parent is not a quest task, so callers test the result before using it.
CTaskQuest *CTaskItemQuest::GetQuestTask() const
{
    return dynamic_cast<CTaskQuest *>(GetParent());
}

void CTaskItemQuest::AddObject(const std::wstring &objectPath)
{
    objects.push_back(std::make_unique<CTaskItemQuestObject>(objectPath, GetDatabase()));
}

bool CTaskItemQuest::OnObjectFound(CObject *object)
{
    if (!object)
        return false;
    for (const auto &record : objects) {
        // The position is refreshed before the match is tested because the flight time and the
        // sound below start from it.
        record->RefreshScreenPosition();
        if (record->Resolve() != object)
            continue;
        const int time = FlightTimeToCell(*record, cellX, cellY);
        record->MarkFound(time);
        if (IsStateShown(object->GetCurrentState()))
            PlayTaskSound(L"global_hog_found", record->screenX);
        // The first object starts the item's timer; one found during a flight adds its time to it.
        // The item's timer therefore does not run out before the flights of its objects.
        SetState(kFlyingIn, time);
        NotifyHints(1);
        return true;
    }
    return false;
}

bool CTaskItemQuest::HasObject(CObject *object)
{
    return std::any_of(objects.begin(), objects.end(), [object](const auto &record) { return record->Resolve() == object; });
}

bool CTaskItemQuest::HasObjectName(const std::wstring &text)
{
    return std::any_of(objects.begin(), objects.end(), [&text](const auto &record) {
        // Either the full path or the bare object name is accepted.
        return record->GetPathText() == text || record->object->GetPath().GetName() == text;
    });
}

// Value 1 reports a found object and 0 a removed item. Without a database, container or hint cache
// nothing is sent.
void CTaskItemQuest::NotifyHints(int value)
{
    CSceneDatabase *database = GetDatabase();
    CGameContainer *container = database ? database->GetGameContainer() : nullptr;
    if (container && container->GetHintCache())
        container->GetHintCache()->OnGameEvent(this, kHintItemNotice, GetName(), value);
}

// Accepts a move only if the pair of current and requested state is listed here. Sounds, the
// display text and the task's cursor list are handled with the move, so a new transition needs its
// side effects in its own branch.
void CTaskItemQuest::SetState(int requested, int ms)
{
    // Both timers start equal, so the elapsed part can be worked out as duration minus remaining.
    const auto enter = [this](int next, int time) {
        state = next;
        remaining = duration = time;
    };
    const int from = state;
    if (from == kHidden && requested == kHiddenHover) {
        // The hover moves ignore the time passed in and use kHoverTime, which is why MouseMove can
        // pass 0.
        enter(kHiddenHover, kHoverTime);
    } else if ((from == kHidden || from == kHiddenHover) && requested == kFlyingIn) {
        enter(kFlyingIn, ms);
        m_changed = true;
    } else if (from == kHiddenHover && requested == kHidden) {
        enter(kHidden, kHoverTime);
    } else if (from == kFlyingIn && requested == kFlyingIn) {
        // A flight already under way is extended. With 1500 ms left, another 1800 ms makes 3300
        // left, and the duration grows by the same 1800.
        remaining += ms;
        duration += ms;
    } else if (from == kFlyingIn && (requested == kHidden || requested == kReady)) {
        enter(requested, 0);
        UpdateDisplayText();
        PlayTaskSound(L"ho_2_item_drop", cellX);
    } else if (from == kFlyingIn && requested == kFading) {
        enter(kFading, ms);
        UpdateDisplayText();
        PlayTaskSound(L"ho_3_item_drop", cellX);
    } else if ((from == kReady && requested == kReadyHover) || (from == kReadyHover && requested == kReady)) {
        enter(requested, kHoverTime);
    } else if ((from == kReady || from == kReadyHover) && requested == kToCursor) {
        enter(kToCursor, ms);
        // The item joins the task's cursor list at take-off and leaves it when it lands in the
        // cell, so it is listed during both flights.
        if (CTaskQuest *task = GetQuestTask())
            task->UpdateCursorList(this, true);
        PlayTaskSound(L"ho_2_item_pickup", cellX);
    } else if ((from == kReady || from == kReadyHover || from == kFading || from == kOnCursor) &&
               requested == kRemoved) {
        // Removal is accepted from a ready, fading or held item; a request during a flight is
        // ignored.
        enter(kRemoved, 0);
        UpdateDisplayText();
    } else if (from == kToCursor && requested == kOnCursor) {
        enter(kOnCursor, 0);
        // Once held, the picture is drawn at the pointer and needs no path.
        flyPath.reset();
    } else if (from == kOnCursor && requested == kToPanel) {
        enter(kToPanel, ms);
    } else if (from == kToPanel && requested == kReady) {
        enter(kReady, ms);
        flyPath.reset();
        if (CTaskQuest *task = GetQuestTask())
            task->UpdateCursorList(this, false);
        PlayTaskSound(L"ho_2_item_drop", cellX);
    } else {
        // A refused move leaves the state, the timers and the dirty mark untouched.
        return;
    }
    SetDirty(true);
}

void CTaskItemQuest::Update(int ms)
{
    // Records count down before the item's timer is tested, so an object landing in this step no
    // longer counts as missing when the next state is chosen.
    for (const auto &record : objects)
        record->CountDown(ms);
    // An extra refresh during the flight; the move out of kFlyingIn updates the text in any case.
    if (state == kFlyingIn && remaining % 100 == 0)
        UpdateDisplayText();
    // Held at zero so that a long step still meets the test for exactly 0 below.
    remaining = std::max(0, remaining - ms);
    if (remaining == 0) {
        if (state == kFlyingIn) {
            // With objects still to find the cell goes back to hidden and waits for the next one.
            // A complete item becomes ready if usable, otherwise it fades and is then taken off
            // the task.
            if (GetMissingCount() > 0)
                SetState(kHidden, 0);
            else if (usable)
                SetState(kReady, 0);
            else
                SetState(kFading, kFadeTime);
        } else if (state == kToCursor) {
            SetState(kOnCursor, 0);
        } else if (state == kToPanel) {
            SetState(kReady, 0);
        } else if (state == kFading) {
            if (CTaskQuest *task = GetQuestTask())
                task->RemoveItem(GetName());
        }
    }
    if (tooltipBar)
        tooltipBar->Update(ms);
    // Runs after the state change, so a flight that has just ended is not stepped again.
    Recompute(ms);
}

void CTaskItemQuest::Recompute(int ms)
{
    // The pointer is read even without a flight, because a held picture is drawn at cursorX and
    // cursorY.
    const QVCommon::Point mouse = GameCursorPosition();
    cursorX = mouse.x;
    cursorY = mouse.y;
    if (!flyPath)
        return;
    // The target is renewed at each step, so the flight follows a moving pointer or cell. A
    // position of (0, 0) counts as not known, and the flight waits without stepping.
    if (state == kToCursor && !(mouse.x == 0 && mouse.y == 0))
        flyPath->SetTarget(mouse);
    else if (state == kToPanel && !(cellX == 0 && cellY == 0))
        flyPath->SetTarget({cellX, cellY});
    else
        return;
    flyPath->Step(ms);
    // Reached only after a step; while an item is held there is no path, so the mark stays and
    // DrawOnCursor keeps reading the pointer.
    SetDirty(false);
}

void CTaskItemQuest::ReplaceFlyPath(QVCommon::Point start, QVCommon::Point target, float startScale, float endScale,
                                    float speed)
{
    flyPath = std::make_unique<CFlyPath>(start, target, startScale, endScale, speed);
}

void CTaskItemQuest::TakeToCursor(bool animated)
{
    flyPath.reset();
    if (!animated) {
        // With a zero timer the next Update puts the item on the cursor.
        SetState(kToCursor, 0);
        return;
    }
    ReplaceFlyPath({cellX, cellY}, GameCursorPosition(), cellScale, cursorScale, kTakeSpeed);
    // The path must exist first, since its duration becomes the timer of the state.
    SetState(kToCursor, flyPath->GetDuration());
}

void CTaskItemQuest::ReturnToPanel(bool animated)
{
    // A second request must not restart a return that is already running.
    if (state == kToPanel)
        return;
    flyPath.reset();
    if (!animated) {
        SetState(kToPanel, 0);
        return;
    }
    // The reverse of TakeToCursor: position and scale run from the pointer's values back to the
    // cell's.
    ReplaceFlyPath(GameCursorPosition(), {cellX, cellY}, cursorScale, cellScale, kReturnSpeed);
    SetState(kToPanel, flyPath->GetDuration());
}

// The cell's width follows its picture; only the height is given.
void CTaskItemQuest::SetCellSize(int, int h, int newCursorW, int newCursorH)
{
    if (!objects.empty()) {
        int iw = 0, ih = 0;
        CObject *first = objects.front()->Resolve();
        QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
        const std::wstring imageName = first ? first->GetInventoryImage() : std::wstring();
        if (QVCommon::CSpriteImage *image = sprites && !imageName.empty() ? sprites->GetImageSprite(imageName, true, true) : nullptr) {
            // Loaded just long enough to be measured.
            image->Load();
            image->GetCellSize(&iw, &ih);
            image->Unload();
        }
        // A picture no taller than the cell keeps its own width; a taller one is narrowed in
        // proportion. At h = 80 a 200 x 160 picture gives 80 / 160 * 200 = 100.
        if (ih <= h)
            cellW = iw;
        else if (ih > 0)
            cellW = static_cast<int>(static_cast<float>(h) / static_cast<float>(ih) * static_cast<float>(iw));
        cellH = h;
        cursorW = newCursorW;
        cursorH = newCursorH;
        // Without a measured picture the scales keep their former values, which also avoids
        // dividing by zero.
        if (iw > 0 && ih > 0) {
            const float fw = static_cast<float>(iw), fh = static_cast<float>(ih);
            // The limit of 1 keeps small pictures from being enlarged. The 200 x 160 picture in a
            // 100 x 80 cell gets 0.5.
            cellScale = std::min({1.0f, static_cast<float>(cellW) / fw, static_cast<float>(h) / fh});
            cursorScale = std::min({1.0f, static_cast<float>(cursorW) / fw, static_cast<float>(cursorH) / fh});
        }
    }
    for (const auto &record : objects) {
        // Comes after the scales are set, since the highlight is built for cellScale.
        record->LoadImages();
        if (generateHighlights)
            record->BuildHighlight(cellScale);
    }
    // A running path was made with the old scales, so it is dropped; the state's timer still runs
    // on.
    flyPath.reset();
}

void CTaskItemQuest::UpdateDisplayText()
{
    displayText = ComposeCountedName(name, GetMissingCount());
}

void CTaskItemQuest::SetDisplayName(const std::wstring &text)
{
    name = text;
    // Shows the plain name until UpdateDisplayText next composes it with the missing count.
    displayText = text;
}

void CTaskItemQuest::GetCellSize(int &w, int &h)
{
    w = cellW;
    h = cellH;
}

void CTaskItemQuest::GetCellRect(int &x, int &y, int &w, int &h)
{
    // cellX and cellY are the centre of the cell; callers get its top left corner.
    x = cellX - cellW / 2;
    y = cellY - cellH / 2;
    w = cellW;
    h = cellH;
}

void CTaskItemQuest::SetCellCenter(int x, int y)
{
    cellX = x;
    cellY = y;
}

void CTaskItemQuest::SetCursorPosition(int x, int y)
{
    // Holds until the next Recompute, which overwrites it with the pointer's position.
    cursorX = x;
    cursorY = y;
}

bool CTaskItemQuest::HasEnabledObject()
{
    return std::any_of(objects.begin(), objects.end(), [](const auto &record) {
        const CObjectState *current = record->GetCurrentState();
        return current && current->IsEnabled();
    });
}

int CTaskItemQuest::GetMissingCount()
{
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [](const auto &record) { return record->IsMissing(); }));
}

void CTaskItemQuest::Remove()
{
    // The hints are told before the state changes.
    NotifyHints(0);
    SetState(kRemoved, 0);
}

bool CTaskItemQuest::HitTest(int px, int py)
{
    if (state != kHidden && state != kHiddenHover && state != kReady && state != kReadyHover)
        return false;
    int x = 0, y = 0, w = 0, h = 0;
    GetCellRect(x, y, w, h);
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

void CTaskItemQuest::MouseMove(int px, int py)
{
    // Off the desktop no hover starts here, and a ready item goes straight from kReady to the
    // cursor.
    if (!IsDesktopPlatform())
        return;
    const bool hit = HitTest(px, py);
    if (state == kReady && hit)
        SetState(kReadyHover, 0);
    else if (state == kReadyHover && !hit)
        SetState(kReady, 0);
    else if (state == kHidden && hit)
        SetState(kHiddenHover, 0);
    else if (state == kHiddenHover && !hit)
        SetState(kHidden, 0);
}

void CTaskItemQuest::MouseDown(int px, int py, int button, int)
{
    if (!IsReady() || button != kLeftButton || !HitTest(px, py))
        return;
    // Whatever the cursor holds is released before this item is taken.
    if (CTaskQuest *task = GetQuestTask())
        task->ReleaseCursorItem(true);
    CSceneDatabase *database = GetDatabase();
    if (CGameContainer *container = database ? database->GetGameContainer() : nullptr) {
        const CScene *top = container->GetActiveScenes().GetFromTop(0);
        // The message text joins scene and item as "scene.item"; without an active scene it begins
        // with the dot.
        const std::wstring text = (top ? top->GetName() : std::wstring()) + L"." + GetName();
        container->SendMessage(kItemMessageSender, kTutorialMessage, 0, 0, &text, nullptr);
    }
    TakeToCursor(true);
}

void CTaskItemQuest::Save(QVCommon::CDataContainer *node)
{
    // An item with no object found yet writes nothing. The mark is set when the first flight
    // starts and again by Load.
    if (!node || !m_changed)
        return;
    QVCommon::CDataContainer *own = node->AddContainer(GetName(), true);
    // Whatever is on its way or held is back in its cell when the game is loaded.
    const bool held = state == kReadyHover || state == kToCursor || state == kOnCursor || state == kToPanel;
    SaveTimedState(own, held ? static_cast<int>(kReady) : state, remaining, duration);
    for (const auto &record : objects)
        record->Save(own);
}

void CTaskItemQuest::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    // The state is written directly instead of through SetState, so loading plays no sounds and
    // leaves the task's cursor list alone.
    LoadTimedState(own, kRemoved, state, remaining, duration);
    // A held state (in a damaged save) comes back in its cell: the panel lists nothing held.
    if (state == kReadyHover || state == kToCursor || state == kOnCursor || state == kToPanel)
        state = kReady;
    for (const auto &record : objects)
        record->Load(own);
    // Keeps a loaded item in the next save even if nothing more happens to it.
    m_changed = true;
    SetLoaded(true);
}

} // namespace QVGame
