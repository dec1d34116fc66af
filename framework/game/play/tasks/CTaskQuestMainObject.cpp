/*
 * Runs a two-stage collecting panel: the pieces of the strip come first, and the main item can be
 * taken only after them. Update drives it: it lays the panel out while laidOut is false, counts
 * down the timers, moves the scroll, updates the items and then asks SetState for the next stage.
 * SetState drops requests that do not fit the current state. LayoutCells takes the main item out
 * of items and keeps it in mainItem, so later code handles it apart from Strip. Scrolling,
 * arranging and pointer handling share scrollOffset, cellSpace and the width rule of
 * GetItemsWidth.
 */
#include "framework/game/play/tasks/CTaskQuestMainObject.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/play/tasks/CTaskItemQuestMainObject.h"
#include "framework/game/play/tasks/quest_strip_cells.h"
#include "framework/game/play/tasks/task_services.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <algorithm>
#include <cmath>

namespace QVGame {

namespace {

// Mixes linearly, with f = 0 giving from and f = 1 giving to: Blend(0, 200, 0.75f) works out as
// 200 * 0.75 + 0 * 0.25 = 150.
int Blend(int from, int to, float f)
{
    return QVCommon::TruncateToInt(static_cast<float>(to) * f + static_cast<float>(from) * (1.0f - f));
}

} // namespace

CTaskQuestMainObject::CTaskQuestMainObject(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database)
    : CTaskBase(path, scene, database)
{
    const PanelSettings quest(L"Taskquest");
    // The area is chosen by the screen shape at construction and is not chosen again in the
    // methods below.
    cellsArea = quest.PanelRect(IsWideScreenNow() ? L"CellsAreaWide" : L"CellsArea");
    const QVCommon::Point size = quest.Point(L"CellSize");
    cellSize = {QVCommon::TruncateToInt(static_cast<float>(size.x) * kCellScale),
                QVCommon::TruncateToInt(static_cast<float>(size.y) * kCellScale)};
    cellSpace = quest.Int(L"CellSpace");
    cursorIconSize = quest.Point(L"CursorIconSize");
    clipMargins = quest.Point(L"PanelClipMargins");
    const PanelSettings list(L"Tasklist");
    nameColour = list.Color(L"ColorNormal");
    crossColour = list.Color(L"ColorCross");
    // Without a sprite manager crossImage stays null, and DrawName then leaves out the cross.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        crossImage = sprites->GetImageSprite(L"IMAGE_UI_TASK_ITEM_CROSS", true, true);
}

CTaskQuestMainObject::~CTaskQuestMainObject() = default;

// Rebuilt from items on each call and in the same order, so a position in it is the index that
// GetItemsWidth and ScrollToIndex expect. Until LayoutCells has run, the result still contains a
// main item.
std::vector<CTaskItemQuestMainObject *> CTaskQuestMainObject::Strip() const
{
    std::vector<CTaskItemQuestMainObject *> strip;
    for (CTaskItemBase *item : items) {
        if (auto *piece = dynamic_cast<CTaskItemQuestMainObject *>(item))
            strip.push_back(piece);
    }
    return strip;
}

std::vector<CTaskItemQuest *> CTaskQuestMainObject::StripCells() const
{
    const std::vector<CTaskItemQuestMainObject *> strip = Strip();
    return std::vector<CTaskItemQuest *>(strip.begin(), strip.end());
}

// Gives -1 for an item outside the strip, such as the main item after LayoutCells; IsCellVisible
// turns that into false.
int CTaskQuestMainObject::IndexInStrip(CTaskItemQuest *item) const
{
    const std::vector<CTaskItemQuestMainObject *> strip = Strip();
    const auto found = std::find(strip.begin(), strip.end(), item);
    return found == strip.end() ? -1 : static_cast<int>(found - strip.begin());
}

// Completed pieces add no width but still use up one of the n places, so GetItemsWidth(index) is
// the distance from the start of the strip to the cell at that index. With cells 80 wide, a gap of
// 5 and the second of three completed, n = 3 gives 85 + 0 + 85 = 170.
int CTaskQuestMainObject::GetItemsWidth(int n)
{
    const std::vector<CTaskItemQuestMainObject *> strip = Strip();
    n = std::min(n, static_cast<int>(strip.size()));
    int width = 0;
    for (int i = 0; i < n; ++i) {
        if (strip[static_cast<size_t>(i)]->IsCompleted())
            continue;
        int w = 0, h = 0;
        strip[static_cast<size_t>(i)]->GetCellSize(w, h);
        width += w + cellSpace;
    }
    return width;
}

int CTaskQuestMainObject::ClampScrollOffset(int x)
{
    // The list may be longer than the strip, since Strip skips items of other classes.
    // GetItemsWidth caps n, so this still measures the whole strip.
    return StripView().ClampOffset(x, GetItemsWidth(static_cast<int>(items.size())));
}

// A strip that cannot scroll is put back to 0 whatever x is. Cells are given their positions by
// ArrangeCells, so it has to follow each change of the offset.
void CTaskQuestMainObject::SetScrollOffset(int x)
{
    scrollOffset = CanScroll() ? ClampScrollOffset(x) : 0;
    ArrangeCells();
}

// Offsets run negative as the strip moves left: index 2 with two cells of 80 and gaps of 5 before
// it aims at -170, before clamping. A call during a running scroll changes the start and the
// target but keeps the time left, so repeated calls do not prolong the animation.
void CTaskQuestMainObject::ScrollToIndex(int n)
{
    scrollFrom = scrollOffset;
    scrollTo = ClampScrollOffset(-GetItemsWidth(n));
    if (!scrolling) {
        scrolling = true;
        scrollDuration = scrollRemaining = kScrollTime;
    }
}

// The measured width includes the gap after the last cell. Three cells of 80 with gaps of 5
// measure 255, so they count as scrollable in an area 250 wide.
bool CTaskQuestMainObject::CanScroll()
{
    return !IsSpreadMode() && GetItemsWidth(static_cast<int>(items.size())) > cellsArea.width;
}

bool CTaskQuestMainObject::GetScrollState(bool &canLeft, bool &canRight)
{
    // On false both flags keep the values the caller passed in.
    if (IsSpreadMode() || !CanScroll())
        return false;
    StripView().ScrollState(GetItemsWidth(static_cast<int>(items.size())), canLeft, canRight);
    return true;
}

bool CTaskQuestMainObject::IsCellVisible(CTaskItemQuest *item)
{
    const int index = IndexInStrip(item);
    if (index < 0)
        return false;
    return StripView().IsInView(GetItemsWidth(index));
}

void CTaskQuestMainObject::EnsureUsefulItemVisible()
{
    // An empty result means that no scroll is needed, and a running one is then left alone.
    const std::optional<int> shown =
        StripView().UsefulCellToShow(StripCells(), [this](int n) { return GetItemsWidth(n); });
    if (shown)
        ScrollToIndex(*shown);
}

void CTaskQuestMainObject::ArrangeCells()
{
    const std::vector<CTaskItemQuestMainObject *> strip = Strip();
    if (IsSpreadMode()) {
        int widths = 0;
        for (CTaskItemQuestMainObject *item : strip) {
            int w = 0, h = 0;
            item->GetCellSize(w, h);
            if (!item->IsCompleted())
                widths += w;
        }
        // A strip of one item has no gaps to share: the configured gap stays.
        const int gaps = static_cast<int>(strip.size()) - 1;
        // In spread mode the configured gap is overwritten, and GetItemsWidth measures with the
        // new one. Six cells of 68 in an area of 500 leave 92 for 5 gaps, so cellSpace becomes 18
        // by integer division.
        if (gaps > 0)
            cellSpace = (cellsArea.width - widths) / gaps;
    }
    // Re-aims the sparkles of each piece at its new cell.
    const int shown = StripView().PackCells(StripCells(), [this](CTaskItemQuest *cell, int left) {
        // The cast holds because StripCells is built from Strip, which contains nothing but this
        // class.
        static_cast<CTaskItemQuestMainObject *>(cell)->SetCellOrigin(left, cellsArea.y);
    });
    // MouseMove passes this number on to PassPointerToCells; a count of zero is replaced by the
    // full strip length.
    shownCount = shown > 0 ? shown : static_cast<int>(strip.size());
}

void CTaskQuestMainObject::LayoutCells()
{
    laidOut = true;
    int pairs = 0;
    for (CTaskItemBase *item : items) {
        auto *piece = dynamic_cast<CTaskItemQuestMainObject *>(item);
        if (piece && !piece->isMain && piece->objects.size() >= 2)
            ++pairs;
    }
    // Walked from the end, so that of several main items the one declared
    // first is kept; every main item leaves the list.
    for (size_t i = items.size(); i-- > 0;) {
        // Added once for each list entry, the main item included, which makes the total entries
        // times pairs. Five pieces, one of them with two objects, plus a main item give 6 * 1 = 6,
        // enough for IsSpreadMode.
        spreadCount += pairs;
        auto *piece = dynamic_cast<CTaskItemQuestMainObject *>(items[i]);
        if (!piece)
            continue;
        piece->SetCellSize(cellSize.x, cellSize.y, cursorIconSize.x, cursorIconSize.y);
        if (piece->isMain) {
            mainItem = piece;
            if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
                nameFont = sprites->GetFontSprite(L"FONT_DEFAULT");
            // The list holds plain pointers, so erasing the entry does not destroy the item and
            // mainItem stays usable. Going backwards, the erase shifts only entries that were
            // already visited.
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    ArrangeCells();
}

void CTaskQuestMainObject::UpdateCursorList(CTaskItemQuest *item, bool held)
{
    UpdateHeldCells(cursorList, item, held);
}

// One piece may still be on the panel if it is ready: of five pieces, four removed and one ready
// are enough. An empty strip counts as done, and a panel without a main item depends on the strip
// alone.
bool CTaskQuestMainObject::AreAllItemsCompleted()
{
    const std::vector<CTaskItemQuestMainObject *> strip = Strip();
    int removed = 0, ready = 0;
    for (CTaskItemQuestMainObject *item : strip) {
        if (item->IsCompleted())
            ++removed;
        else if (item->IsReady())
            ++ready;
    }
    const int n = static_cast<int>(strip.size());
    const bool stripDone = removed == n || (removed == n - 1 && ready == 1);
    return stripDone && (!mainItem || mainItem->IsCompleted());
}

void CTaskQuestMainObject::RunAlmostCompleteAction()
{
    const CScene *scene = GetParentScene();
    CSceneDatabase *database = GetDatabase();
    CGameContainer *container = database ? database->GetGameContainer() : nullptr;
    const std::wstring sceneName = scene ? GetFirstPathPart(scene->GetPathText()) : std::wstring();
    // The action name is the first part of the scene's path followed by kAlmostCompleteAction.
    // Nothing runs without a scene, a database or a container.
    if (container && !sceneName.empty())
        container->ExecuteAction(sceneName + kAlmostCompleteAction);
}

// Called by SetState on entering kStripComplete, so objects of a main item marked needToUnlock are
// enabled at the moment OnObjectFound begins to accept them. Records that resolve to nothing are
// skipped.
void CTaskQuestMainObject::UnlockMainItem()
{
    if (!mainItem || !mainItem->needToUnlock)
        return;
    for (const auto &record : mainItem->objects) {
        if (CObject *object = record->Resolve())
            object->SetEnabled(true);
    }
}

// A request that matches no branch has no effect, which lets Update repeat its requests on every
// pass. kDone is accepted from kCollecting and kFinishing but not from kStripComplete, so a panel
// whose strip is complete has to go through kFinishing.
void CTaskQuestMainObject::SetState(int requested)
{
    if (state == kPanelInactive && requested == kCollecting) {
        stateTime = 0;
        state = kCollecting;
        Notify(this, kNoticeTaskActivated);
        m_changed = true;
    } else if (state == kCollecting && requested == kStripComplete) {
        state = kStripComplete;
        stateTime = 0;
        RunAlmostCompleteAction();
        UnlockMainItem();
    } else if ((state == kCollecting || state == kFinishing) && requested == kDone) {
        state = kDone;
        stateTime = 0;
        Notify(this, kNoticeTaskCompleted);
    } else if (state == kStripComplete && requested == kFinishing) {
        state = kFinishing;
        // Update counts this down to zero and then requests kDone; NameColour and DrawName derive
        // the progress of the crossing-out from it.
        stateTime = kFinishTime;
        nameFade = kNameFadeTime;
        PlayTaskSound(L"ho_1_item_drop",
                      cellsArea.x + static_cast<int>(static_cast<float>(cellsArea.width) / 2.6f) - clipMargins.x);
    }
}

// Pieces are asked in strip order and the first to accept the object ends the search, so one find
// goes to one piece. A piece whose cell is out of view also starts a scroll towards it.
bool CTaskQuestMainObject::OnObjectFound(CObject *object)
{
    const std::vector<CTaskItemQuestMainObject *> strip = Strip();
    for (size_t i = 0; i < strip.size(); ++i) {
        if (!strip[i]->OnObjectFound(object))
            continue;
        if (!IsCellVisible(strip[i]))
            ScrollToIndex(static_cast<int>(i));
        ArrangeCells();
        return true;
    }
    // The main object is taken only once every piece is in.
    return state == kStripComplete && mainItem && mainItem->OnObjectFound(object);
}

bool CTaskQuestMainObject::HasObject(CObject *object)
{
    for (CTaskItemQuestMainObject *item : Strip()) {
        if (item->HasObject(object))
            return true;
    }
    return state == kStripComplete && mainItem && mainItem->HasObject(object);
}

void CTaskQuestMainObject::CompleteAll()
{
    for (CTaskItemQuestMainObject *item : Strip())
        item->Complete();
    if (mainItem)
        mainItem->Complete();
    // Takes effect at once while collecting. In kStripComplete it is dropped, and kDone is then
    // reached through the kFinishing step in Update.
    SetState(kDone);
}

void CTaskQuestMainObject::OnItemFinished(const std::wstring &name, bool fromStrip)
{
    if (!fromStrip) {
        if (mainItem) {
            mainItem->Remove();
            UpdateCursorList(mainItem, false);
        }
        return;
    }
    auto *item = dynamic_cast<CTaskItemQuestMainObject *>(FindItem(name));
    if (!item)
        return;
    // The piece is removed before the cells are arranged, because the layout and the widths depend
    // on which pieces are completed.
    item->Remove();
    UpdateCursorList(item, false);
    ArrangeCells();
    EnsureUsefulItemVisible();
    ArrangeCells();
}

void CTaskQuestMainObject::Update(int ms)
{
    // Layout has to come first: it sets the cell sizes and mainItem, which the rest of the pass
    // uses.
    if (!laidOut)
        LayoutCells();
    if ((state == kStripComplete || state == kFinishing) && nameFade >= 0)
        nameFade -= ms;
    if (stateTime > 0)
        stateTime -= ms;
    // The timer is held at zero after an overshoot: 16 ms left and a step of 33 end at 0, not -17.
    if (stateTime <= 0) {
        stateTime = 0;
        if (state == kFinishing)
            SetState(kDone);
    }
    nameFade = std::max(nameFade, 0);
    if (scrollRemaining > 0)
        scrollRemaining = std::max(0, scrollRemaining - ms);
    if (scrollRemaining == 0) {
        if (scrolling && state == kCollecting) {
            scrolling = false;
            scrollDuration = 0;
        }
    }
    if (scrolling)
        SetScrollOffset(ScrollAnimationOffset(scrollFrom, scrollTo, scrollRemaining, scrollDuration));
    // Searched from the end of the list, and only the first match follows the pointer.
    for (auto it = cursorList.rbegin(); it != cursorList.rend(); ++it) {
        if ((*it)->IsOnCursor()) {
            const QVCommon::Point mouse = GameCursorPosition();
            (*it)->SetCursorPosition(mouse.x, mouse.y);
            break;
        }
    }
    // When the strip starts or stops being scrollable, it is sent back to its first cell.
    if (CanScroll() != lastCanScroll) {
        ScrollToIndex(0);
        lastCanScroll = CanScroll();
    }
    const std::vector<CTaskItemQuestMainObject *> strip = Strip();
    for (CTaskItemQuestMainObject *item : strip)
        item->Update(ms);
    if (mainItem)
        mainItem->Update(ms);
    // Checked after the items have been updated, so a change they make counts in the same pass.
    // Both requests can succeed in one pass: without a main item the panel goes from kCollecting
    // through kStripComplete to kFinishing.
    if (std::all_of(strip.begin(), strip.end(), [](CTaskItemQuestMainObject *item) { return item->IsCompleted(); }))
        SetState(kStripComplete);
    if (AreAllItemsCompleted())
        SetState(kFinishing);
}

void CTaskQuestMainObject::MouseMove(int x, int y)
{
    mouseOverPanel = StripView().Contains(x, y);
    // No tolerance beyond the right edge.
    if (StripView().IsPointerAway(x, y, 0)) {
        lastMouseX = lastMouseY = 0;
        EnsureUsefulItemVisible();
    } else {
        if (!CanScroll()) {
            // Resets an offset left over from when the strip was still too long for the area.
            SetScrollOffset(0);
        } else if (!scrolling && !IsHintFlyingToPanel(GetDatabase())) {
            // The panel reports no visible range, so the strip steps only
            // at the area's edges unless it is close to its target.
            const std::optional<int> offset =
                StripView().FollowPointer({x, lastMouseX, lastMouseY, 0, 0}, GetItemsWidth(static_cast<int>(items.size())),
                                          [this](int offset) { return ClampScrollOffset(offset); });
            if (offset)
                SetScrollOffset(*offset);
        }
        lastMouseX = x;
        lastMouseY = y;
    }
    // Runs in both cases, so the cells also hear of a pointer that has left the panel.
    PassPointerToCells(StripCells(), x, y, mouseOverPanel, shownCount);
}

QVCommon::Color CTaskQuestMainObject::NameColour() const
{
    QVCommon::Color colour = nameColour;
    // The alpha rises as nameFade runs down: 1000 left gives 0, 250 left gives 191 and 0 gives
    // 255.
    colour.a = std::clamp(static_cast<int>((1.0f - static_cast<float>(nameFade) / kNameFadeTime) * 255.0f), 0, 255);
    if (state == kFinishing) {
        const float f = 1.0f - static_cast<float>(stateTime) / kFinishTime;
        colour = {Blend(colour.r, crossColour.r, f), Blend(colour.g, crossColour.g, f), Blend(colour.b, crossColour.b, f),
                  Blend(colour.a, crossColour.a, f)};
    }
    // While an object of the main item has a disabled current state, the name is opaque yellow and
    // both fades are bypassed. The test is skipped for a main item that is completed or between
    // kFlyingIn and kFading.
    if (mainItem && !mainItem->IsCompleted() && !(mainItem->state >= CTaskItemQuest::kFlyingIn &&
                                                  mainItem->state <= CTaskItemQuest::kFading)) {
        for (const auto &record : mainItem->objects) {
            CObjectState *current = record->GetCurrentState();
            if (current && !current->IsEnabled())
                return {255, 255, 0, 255};
        }
    }
    return colour;
}

void CTaskQuestMainObject::DrawName(QVCommon::Graphics *g)
{
    if (!nameFont || !mainItem)
        return;
    const QVCommon::CTextLibrary *texts = QVCommon::GetTextLibrary();
    const std::wstring text = texts ? texts->GetText(mainItem->name) : mainItem->name;
    g->SetColor(NameColour());
    g->SetColorTagsEnabled(true);
    nameFont->DrawTextInRect(g, QVCommon::Rect(cellsArea.x - clipMargins.x, cellsArea.y, cellsArea.width, cellsArea.height),
                             text, -1, 0, 0, 0.7f, false, true);
    g->SetColorTagsEnabled(false);
    const float f = 1.0f - static_cast<float>(stateTime) / kFinishTime;
    if (state != kFinishing || f <= 0.0f || !crossImage)
        return;
    const int crossWidth = crossImage->GetWidth(), crossHeight = crossImage->GetHeight();
    const int nameWidth = nameFont->GetStringWidth(text);
    // The cross follows the length of the name within limits. With an image 120 wide, a name of
    // 300 gives 20 + 144 = 164, and one of 500 gives 260, which is cut to 200.
    const int w = std::min(200, std::max(crossWidth, 20 + static_cast<int>(0.48f * static_cast<float>(nameWidth))));
    // Source and target widths grow by the same factor, so the cross is uncovered from left to
    // right instead of being stretched.
    const QVCommon::Rect source(0, 0, static_cast<int>(static_cast<float>(crossWidth) * f), crossHeight);
    const QVCommon::Rect dest(
        cellsArea.x + cellsArea.width / 2 - w / 2 - clipMargins.x,
        cellsArea.y - static_cast<int>(static_cast<float>(cellsArea.height + 2 * clipMargins.y) / -2.1f) - clipMargins.y,
        static_cast<int>(static_cast<float>(w) * f), crossHeight);
    crossImage->DrawRectScaled(g, dest, source);
}

void CTaskQuestMainObject::Draw(QVCommon::Graphics *g)
{
    if (!g || !laidOut)
        return;
    if (state == kStripComplete || state == kFinishing)
        DrawName(g);
    // The margin widens the clip on the left, top and bottom, while the right edge stays that of
    // the area: x 100, width 500 and margin 10 clip from 90 to 600.
    g->SetClipRect(cellsArea.x - clipMargins.x, cellsArea.y - clipMargins.y, cellsArea.width + clipMargins.x,
                   cellsArea.height + 2 * clipMargins.y);
    for (CTaskItemQuestMainObject *item : Strip()) {
        if (!item->IsCompleted() && !item->IsHoverAnimating())
            item->Draw(g);
    }
    g->ClearClipRect();
}

// Draws what Draw leaves out, and without its clip rectangle, so hovered cells and flying pictures
// may reach past the area. The order sets what lies on top: hovered cells, flights, the main
// item's flight, then tooltips.
void CTaskQuestMainObject::DrawOverlay(QVCommon::Graphics *g)
{
    if (!g)
        return;
    const std::vector<CTaskItemQuestMainObject *> strip = Strip();
    for (CTaskItemQuestMainObject *item : strip) {
        if (!item->IsCompleted() && item->IsHoverAnimating())
            item->Draw(g);
    }
    for (CTaskItemQuestMainObject *item : strip) {
        if (item->IsFlyingIn())
            item->DrawFlight(g);
    }
    if (mainItem && mainItem->IsFlyingIn())
        mainItem->DrawFlight(g);
    if (mouseOverPanel) {
        for (CTaskItemQuestMainObject *item : strip)
            item->DrawTooltip(g);
    }
}

void CTaskQuestMainObject::Save(QVCommon::CDataContainer *node)
{
    if (!node || !m_changed)
        return;
    QVCommon::CDataContainer *own = node->AddContainer(GetName(), true);
    if (state != kPanelInactive)
        own->SetInt(L"State", state);
    if (stateTime != 0)
        own->SetInt(L"Time", stateTime);
    // A finished panel stores no items, and Load does not look for them in that state.
    if (state == kDone)
        return;
    for (CTaskItemQuestMainObject *item : Strip())
        item->Save(own);
    // Saved separately, since after LayoutCells the main item is no longer in the list.
    if (mainItem)
        mainItem->Save(own);
}

// Sets the state directly, so no notices are sent and neither the action nor the unlocking in
// SetState is repeated. Values left out by Save come back as their defaults, kPanelInactive and 0.
void CTaskQuestMainObject::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *own = node ? node->GetContainer(GetName()) : nullptr;
    if (!own)
        return;
    // A damaged save falls back to the nearest state the panel knows.
    state = std::clamp(own->GetInt(L"State", kPanelInactive), static_cast<int>(kPanelInactive), static_cast<int>(kDone));
    stateTime = std::clamp(own->GetInt(L"Time", 0), 0, kFinishTime);
    if (state != kDone) {
        // This reaches the main item only while it is still in the list, so loading has to come
        // before LayoutCells.
        for (CTaskItemBase *item : items)
            item->Load(own);
    }
    // Marks the panel as changed so that the next Save writes it again.
    m_changed = true;
    SetLoaded(true);
}

} // namespace QVGame
