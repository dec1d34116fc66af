/*
 * Keeps a strip of item cells that slides sideways inside a fixed area. The cells are owned here,
 * while the taken list only refers to items and its last entry is the held one. Adding or removing
 * an item finds its cell by name, changes it, runs Layout and then tells the container's hint
 * cache. Layout turns the scroll offset, the panel's own shift and the widths of the top items
 * into cell places, so a change to one of these needs it again. Update carries a timed scroll
 * along, and while one runs the mouse handlers stop before they reach the cells.
 */
#include "framework/game/play/inventory/CInventory.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CCachedHintTarget.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/play/inventory/CInventoryCell.h"
#include "framework/game/play/inventory/CInventoryItem.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <algorithm>
#include <cstdlib>

namespace QVGame {

namespace {

// An item is a travel item when the game description has a scene of the same name; without a
// controller or a description it counts as ordinary.
int ItemTypeOf(const std::wstring &name)
{
    const CController *controller = GetController();
    const CGameDescription *description = controller ? controller->GetGameDescription() : nullptr;
    return description && description->HasScene(name) ? CInventoryItem::kTravel : CInventoryItem::kOrdinary;
}

// "Room.Table.Key" gives "Key"; a path without a dot comes back whole.
std::wstring LastPathPart(const std::wstring &path)
{
    const size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? path : path.substr(dot + 1);
}

// The scene a travel item leads to brings its hint targets along, so that
// the hint button and the robot can point at it.
void RegisterSceneHints(CGameContainer *container, const std::wstring &sceneName)
{
    CSceneDatabase *database = container ? container->GetDatabase() : nullptr;
    CScene *scene = database ? database->GetScene(sceneName) : nullptr;
    if (scene && container->GetHint())
        container->GetHint()->OnItemSceneAdded(scene);
}

void SetCursorKind(int kind)
{
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->SetCursorKind(kind);
}

} // namespace

CInventory::CInventory(CGameContainer *owner) : container(owner)
{
    const PanelSettings settings(L"Inventory");
    // Read once here: the choice between the two areas is not made again later, so the strip keeps
    // this width for its whole life.
    wide = IsWideScreenNow();
    cellsArea = settings.PanelRect(wide ? L"CellsAreaWide" : L"CellsArea");
    cellSize = settings.Point(L"CellSize");
    cellSpace = settings.Int(L"CellSpace");
    cursorIconSize = settings.Point(L"CursorIconSize");
    clipMargins = settings.Point(L"PanelClipMargins");
    const PanelSettings window(L"GetItemWnd");
    iconRect = window.Rect(L"IconRect");
    const QVCommon::Point back = window.Point(L"BackLocation");
    // The icon's place in the settings is relative to the window's back and becomes a screen place
    // here: a back at (200, 150) and an icon at (30, 40) give (230, 190).
    iconRect.x = LayoutPlace(back.x, iconRect.x);
    iconRect.y = LayoutPlace(back.y, iconRect.y);
}

CInventory::~CInventory()
{
    Clear();
}

CInventoryItem *CInventory::CreateItem(CInventoryCell *cell, const std::wstring &itemName)
{
    return new CInventoryItem(cell, itemName);
}

// The caller has to put the new cell into the cells list, because Layout and Clear delete cells
// from there and nowhere else.
CInventoryCell *CInventory::CreateCell(const std::wstring &name)
{
    return new CInventoryCell(this, name);
}

QVCommon::Point CInventory::GetPointer() const
{
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        return {application->GetMouseX(), application->GetMouseY()};
    return pointer;
}

// The area is shifted by the panel's slide, truncated just as in Layout and Draw so that the three
// agree. Both edges count as inside: an area at x 100 with width 200 takes 100 to 300.
bool CInventory::HitTest(int x, int y)
{
    const int top = cellsArea.y + QVCommon::TruncateToInt(panelOffset);
    return x >= cellsArea.x && x <= cellsArea.x + cellsArea.width && y >= top && y <= top + cellsArea.height;
}

// Tests against the area where the fully shown panel has it, leaving the slide out, unlike
// HitTest.
bool CInventory::InsideCellsArea(int x, int y) const
{
    const int dx = x - cellsArea.x, dy = y - cellsArea.y;
    return dx >= 0 && dx <= cellsArea.width && dy >= 0 && dy <= cellsArea.height;
}

void CInventory::SetPanelOffset(float value)
{
    panelOffset = value;
    // Cells hold screen places, so a slide reaches them only by placing them again.
    Layout();
}

void CInventory::Layout()
{
    // Goes from the back because an erase shifts only the cells after it, and those have been
    // visited already. A pointer to a cell that has run empty is dead after this loop, so callers
    // must not keep one across Layout.
    for (size_t i = cells.size(); i-- > 0;) {
        if (cells[i]->GetItems().empty()) {
            delete cells[i];
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    int sum = 0;
    const int top = QVCommon::TruncateToInt(panelOffset) + cellsArea.y;
    for (CInventoryCell *cell : cells) {
        const CInventoryItem *item = cell->GetTopItem();
        const int w = item ? item->cellW : 0, h = item ? item->cellH : 0;
        // The place given is the centre of the top item. With the area at x 100, an offset of -30,
        // widths of 60 and a gap of 10, the first two centres are at 100 and 170.
        cell->SetPosition(cellsArea.x + offset + sum + w / 2, top + h / 2);
        sum += w + cellSpace;
    }
}

// A count below 1 gives 0 and one past the end gives the whole strip, so callers may pass an index
// that has run off either side. Two cells of width 60 with a gap of 10 give 140.
int CInventory::Extent(int n) const
{
    int sum = 0;
    for (int i = 0; i < n && i < static_cast<int>(cells.size()); ++i) {
        const CInventoryItem *item = cells[static_cast<size_t>(i)]->GetTopItem();
        sum += (item ? item->cellW : 0) + cellSpace;
    }
    return sum;
}

bool CInventory::CanScroll()
{
    // The total includes the gap after the last cell: three cells of 60 with a gap of 10 count as
    // 210 and scroll in an area 200 wide.
    return TotalExtent() > cellsArea.width;
}

int CInventory::ClampOffset(int value)
{
    // An offset runs from the area's width minus the total up to 0. With 500 and 800 that is -300
    // to 0, so -350 becomes -300 and 20 becomes 0. The outer limit of 0 wins when the strip is
    // shorter than the area, which keeps it at the left edge.
    return std::min(0, std::max(value, cellsArea.width - TotalExtent()));
}

void CInventory::SetOffset(int value)
{
    if (!CanScroll()) {
        offset = 0;
        return;
    }
    offset = ClampOffset(value);
    Layout();
}

// When everything fits, the result is false and the two flags are left untouched, so callers must
// look at the result first.
bool CInventory::GetScrollState(bool *canLeft, bool *canRight)
{
    if (!CanScroll())
        return false;
    // Less than a gap's worth of hidden strip is not worth a scroll: with a gap of 10 an offset of
    // -10 still says no and -11 says yes. The right side leaves out the same amount.
    if (canLeft)
        *canLeft = offset + cellSpace < 0;
    if (canRight)
        *canRight = cellsArea.width + cellSpace - offset < TotalExtent();
    return true;
}

void CInventory::GetVisibleRange(int *first, int *last)
{
    int firstIndex = -1, lastIndex = -1;
    for (int i = 1; i <= static_cast<int>(cells.size()); ++i) {
        const int extent = Extent(i);
        // Extents are right ends, gap included, so the first cell found is the one that crosses
        // the area's left edge. One with 8 pixels or fewer left is passed over. With extents 70,
        // 140, 210 and 280, a width of 200, a gap of 10 and an offset of -65, the first is 2, as
        // only 5 pixels of cell 1 remain, and the last is 4, the first extent above 255.
        if (firstIndex < 0 && extent > -offset && std::abs(offset + extent) > 8)
            firstIndex = i;
        if (lastIndex < 0 && extent > -offset + cellsArea.width - cellSpace)
            lastIndex = i;
    }
    if (first)
        *first = firstIndex;
    if (last)
        *last = lastIndex;
}

void CInventory::ScrollToIndexTimed(int index, int ms)
{
    scrollFrom = offset;
    // Aims to bring the cell with this index, counted from 0, to the left edge, held within the
    // range of ClampOffset; so a high index ends at the strip's right end and a negative one at
    // its start.
    scrollTo = std::min(0, std::max(-Extent(index), cellsArea.width - TotalExtent()));
    if (scrolling == 1)
        return;
    scrolling = 1;
    scrollLeft = scrollTotal = ms;
}

void CInventory::ScrollToIndex(int index)
{
    ScrollToIndexTimed(index, kScrollTime);
}

int CInventory::IndexOf(const CInventoryCell *cell) const
{
    const auto found = std::find(cells.begin(), cells.end(), cell);
    return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
}

void CInventory::ScrollToCell(CInventoryCell *cell)
{
    const int index = cell ? IndexOf(cell) : -1;
    if (index >= 0)
        ScrollToIndex(index);
}

void CInventory::ScrollToItemNamed(const std::wstring &name)
{
    ScrollToCell(FindCell(name));
}

void CInventory::ScrollToItem(CInventoryItem *item)
{
    if (item)
        ScrollToCell(item->GetCell());
}

void CInventory::ScrollBy(int n)
{
    if (GetHeldItem())
        return;
    int first = -1;
    GetVisibleRange(&first, nullptr);
    // The visible range counts from 1 and the scroll from 0, hence the 1 taken off. A positive
    // count goes back towards the start: with cell 3 first in view and a count of 1, the index is
    // 1 and cell 2 comes to the left edge.
    ScrollToIndexTimed(first - 1 - n, kScrollByTime);
}

void CInventory::Update(int ms)
{
    if (scrollLeft > 0)
        scrollLeft = std::max(0, scrollLeft - ms);
    if (scrollLeft == 0 && scrolling == 1)
        scrolling = scrollTotal = 0;
    if (scrolling == 1) {
        // The fraction of time gone blends the two ends evenly: from 0 to -300 in 1000 ms, with
        // 250 ms left, the fraction is 0.75 and the offset -225.
        const double f = scrollTotal > 0 ? 1.0 - static_cast<double>(scrollLeft) / scrollTotal : 1.0;
        SetOffset(static_cast<int>(scrollFrom * (1.0 - f) + scrollTo * f));
    }
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i]->Update(ms);
    if (CInventoryItem *held = GetHeldItem()) {
        const QVCommon::Point at = GetPointer();
        held->pointerX = at.x;
        held->pointerY = at.y;
    }
    // Runs the strip back to its start whenever it begins to overflow the area or fits again; a
    // scroll already under way is turned to the start as well.
    const bool canScroll = CanScroll();
    if (canScroll != couldScroll)
        ScrollToIndex(0);
    couldScroll = canScroll;
}

void CInventory::DriftScroll(int x)
{
    const int w = cellsArea.width;
    // Without a cells area (missing settings) there is nothing to drift across.
    if (w <= 0)
        return;
    const int dx = x - cellsArea.x;
    const int total = TotalExtent();
    // Maps the pointer's way across the area onto the whole range of offsets. With a width of 500,
    // a gap of 10 and a total of 800, the left edge gives 10, held to 0, the middle -145 and the
    // right edge -300.
    const int target = ClampOffset(
        cellSpace - static_cast<int>(static_cast<double>(cellSpace - w + total) * dx / static_cast<double>(w)));
    int first = -1, last = -1;
    GetVisibleRange(&first, &last);
    const int left = first > 0 ? Extent(first) + dx : 0;
    const int right = last > 0 ? (w - dx) + total - Extent(last - 1) : 0;
    // A step is at most 2 pixels however far the pointer jumped, and one of 1 or less is ignored.
    // A last pointer at (0, 0) stands for no earlier point, so no direction can be told from it.
    const int step = std::clamp(x - lastPointer.x, -2, 2);
    if ((lastPointer.x == 0 && lastPointer.y == 0) || std::abs(step) <= 1)
        return;
    // Close to the target the strip goes straight there. Further off, each step is scaled by the
    // strip left on that side over the pointer's distance to that edge, so it speeds up towards
    // the edge: a step of -2 with 300 left and 100 to go adds 6 to the offset. At the edge itself
    // the plain step is used, since the distance would divide by zero.
    if (std::abs(offset - target) <= 64)
        SetOffset(target);
    else if (step < 0)
        SetOffset(dx == 0 ? offset - step : offset - static_cast<int>(static_cast<double>(step) * left / dx));
    else
        SetOffset(w - dx == 0 ? offset - step : offset - static_cast<int>(static_cast<double>(step) * right / (w - dx)));
}

void CInventory::MouseMove(int x, int y)
{
    pointer = {x, y};
    pointerInside = HitTest(x, y);
    if (scrolling == 1)
        return;
    if (InsideCellsArea(x, y)) {
        if (!CanScroll())
            SetOffset(0);
        else
            DriftScroll(x);
    }
    // Stored only after the drift, which measures its step against the earlier point.
    lastPointer = {x, y};
    if (pointerInside)
        SetCursorKind(CursorImplBase::kPointer);
    // Runs after the plain pointer was set, so that a lifted item's cursor replaces it; with
    // several lifted, the rightmost cell decides.
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i]->MouseMove(x, y);
        const CInventoryItem *top = cells[i]->GetTopItem();
        if (top && top->IsLifted())
            SetCursorKind(top->type == CInventoryItem::kTravel ? CursorImplBase::kZoom : CursorImplBase::kHand);
    }
}

void CInventory::MouseDown(int x, int y, int button, int clicks)
{
    pointer = {x, y};
    pointerDown = true;
    if (scrolling == 1 || !HitTest(x, y))
        return;
    // With an item held, a press on the strip sends it back and goes no further, unless it lands
    // on the top item of a travel cell; then the cells get the press and the item stays held.
    if (GetHeldItem()) {
        bool onTravelItem = false;
        for (const CInventoryCell *cell : cells) {
            const CInventoryItem *top = cell->GetTopItem();
            onTravelItem = onTravelItem || (top && top->type == CInventoryItem::kTravel && top->HitTest(x, y));
        }
        if (!onTravelItem) {
            ReleaseCursorItem(true);
            return;
        }
    }
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i]->MouseDown(x, y, button, clicks);
}

void CInventory::MouseUp(int x, int y, int button, int clicks)
{
    pointer = {x, y};
    pointerDown = false;
    if (scrolling == 1)
        return;
    // The held item is looked up once, before the cells hear of the release, so an item taken
    // during the loop does not keep the release from the cells after it.
    if (HitTest(x, y) && !GetHeldItem())
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i]->MouseUp(x, y, button, clicks);
    if (button == 1)
        ReleaseCursorItem(true);
}

void CInventory::MouseDrag(int x, int y)
{
    pointer = {x, y};
    if (scrolling != 1 && HitTest(x, y))
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i]->MouseDrag(x, y);
}

void CInventory::Draw(QVCommon::Graphics *g)
{
    // The margins widen the clip on both sides, hence twice in the size: an area from 100 to 600
    // with a margin of 8 is clipped at 92 and 608. Lifted items are left to DrawOverlay, which
    // draws them without this clip.
    g->SetClipRect(cellsArea.x - clipMargins.x, QVCommon::TruncateToInt(panelOffset) + cellsArea.y - clipMargins.y,
                   cellsArea.width + 2 * clipMargins.x, cellsArea.height + 2 * clipMargins.y);
    for (CInventoryCell *cell : cells) {
        const CInventoryItem *top = cell->GetTopItem();
        if (top && !top->IsLifted())
            cell->Draw(g, opacity);
    }
    g->ClearClipRect();
}

// The order sets what covers what: lifted items first, tooltips over them, and items flying in on
// top.
void CInventory::DrawOverlay(QVCommon::Graphics *g)
{
    for (CInventoryCell *cell : cells) {
        const CInventoryItem *top = cell->GetTopItem();
        if (top && top->IsLifted())
            cell->Draw(g, opacity);
    }
    if (pointerInside)
        for (CInventoryCell *cell : cells)
            cell->DrawTooltip(g);
    for (CInventoryCell *cell : cells)
        cell->DrawFlyingIn(g);
}

void CInventory::DrawCursorItems(QVCommon::Graphics *g)
{
    // The held item is the last in the list, so it is drawn over the others.
    for (CInventoryItem *item : taken)
        item->DrawHeld(g);
}

CInventoryCell *CInventory::FindCell(const std::wstring &name) const
{
    for (CInventoryCell *cell : cells)
        if (cell->GetName() == name)
            return cell;
    return nullptr;
}

void CInventory::SetTaken(CInventoryItem *item, bool add)
{
    if (add) {
        // An item already in the list keeps its position and does not become the held one by being
        // added again.
        if (std::find(taken.begin(), taken.end(), item) == taken.end())
            taken.push_back(item);
        return;
    }
    const auto last = std::find(taken.rbegin(), taken.rend(), item);
    // The base of a reverse iterator is one element further on, so it is advanced once to make the
    // erase hit the item found.
    if (last != taken.rend())
        taken.erase(std::next(last).base());
}

QVCommon::Point CInventory::GetCursorIconSize(CObject *object)
{
    if (!object)
        return cursorIconSize;
    const std::wstring &size = object->GetProperty(L"CursorIconSize");
    if (size.empty())
        return cursorIconSize;
    // Without a sprite manager, a picture name or a loaded picture there is no size to take, and a
    // default-made point is returned instead of the panel's own default.
    if (size == L"-1,-1") {
        QVCommon::SpriteManager *manager = QVCommon::GetSpriteManager();
        const std::wstring icon = object->GetInventoryImage();
        QVCommon::CSpriteImage *image = manager && !icon.empty() ? manager->GetImageSprite(icon, true, true) : nullptr;
        return image ? QVCommon::Point(image->GetWidth(), image->GetHeight()) : QVCommon::Point();
    }
    return QVCommon::StringToPoint(size);
}

CInventoryItem *CInventory::PutObject(const std::wstring &name, CObject *object)
{
    if (!object)
        return nullptr;
    // Objects put in under the same name share one cell, so a second one stacks there instead of
    // widening the strip by another cell.
    CInventoryCell *cell = FindCell(name);
    if (!cell) {
        cell = CreateCell(name);
        cells.push_back(cell);
    }
    object->SetEnabled(false);
    QVCommon::Point at;
    if (CObjectState *state = object->GetCurrentState()) {
        state->SetVisible(false);
        QVCommon::QvTransform transform;
        // The state's own origin carried into the scene gives the spot the item is told it came
        // from; an object without a current state leaves the default point.
        state->GetWorldTransform(transform, false);
        float tx = 0.0f, ty = 0.0f;
        transform.GetMatrix().Apply(0.0f, 0.0f, tx, ty);
        at = {QVCommon::TruncateToInt(tx), QVCommon::TruncateToInt(ty)};
    }
    const int type = ItemTypeOf(name);
    if (type == CInventoryItem::kTravel)
        RegisterSceneHints(container, name);
    CInventoryItem *item = CreateItem(cell, object->GetPathText());
    const QVCommon::Point held = GetCursorIconSize(object);
    item->Init(type, object->GetName(), object->GetDisplayName(), object->GetInventoryImage(), cellSize.x,
               cellSize.y, held.x, held.y, at.x, at.y);
    // The item has to be in its cell before Layout runs, because Layout deletes cells without
    // items.
    cell->PushItem(item);
    Layout();
    return item;
}

void CInventory::TellItemAdded(CObject *object, const std::wstring &objectPath, const std::wstring &name)
{
    if (!container)
        return;
    container->NotifyHintCache(object, CCachedHintTarget::kNoticeItem, objectPath, true);
    container->NotifyHintCache(object, CCachedHintTarget::kNoticeItem, name, true);
}

void CInventory::TellItemRemoved(const std::wstring &name)
{
    if (container)
        container->NotifyHintCache(nullptr, CCachedHintTarget::kNoticeItem, name, false);
}

void CInventory::AddItem(const std::wstring &name, CObject *object, bool fromObject)
{
    // An item comes back only when there was an object, which is why the object can be used below
    // without a test of its own.
    CInventoryItem *item = PutObject(name, object);
    if (!item)
        return;
    ScrollToCell(item->GetCell());
    if (fromObject)
        item->FlyFromObject();
    else
        item->FlyFromRect(iconRect);
    TellItemAdded(object, object->GetPathText(), name);
}

void CInventory::AddItemWithoutPanel(const std::wstring &name, CObject *object)
{
    if (PutObject(name, object))
        TellItemAdded(object, object->GetPathText(), name);
}

void CInventory::AddItemByPath(const std::wstring &name, const std::wstring &objectPath,
                               const std::wstring &displayId, const std::wstring &icon)
{
    CInventoryCell *cell = FindCell(name);
    if (!cell) {
        cell = CreateCell(name);
        cells.push_back(cell);
    }
    CInventoryItem *item = CreateItem(cell, objectPath);
    // There is no scene object here, so the item gets the default cursor size and a zero origin,
    // and it is neither scrolled to nor flown in.
    item->Init(ItemTypeOf(name), LastPathPart(objectPath), displayId, icon, cellSize.x, cellSize.y,
               cursorIconSize.x, cursorIconSize.y, 0, 0);
    cell->PushItem(item);
    Layout();
    TellItemAdded(nullptr, objectPath, name);
}

void CInventory::RemoveItem(const std::wstring &name, const std::wstring &objectName)
{
    CInventoryCell *cell = FindCell(name);
    if (!cell)
        return;
    // An empty object name empties the whole cell; otherwise just the named object's item is to
    // go.
    if (objectName.empty())
        cell->Clear();
    else
        cell->RemoveItem(objectName);
    Layout();
    // The cell may have been deleted by Layout, so the strip goes to its last remaining cell
    // instead. With no cells left the index is -1, which leads to offset 0.
    ScrollToIndex(static_cast<int>(cells.size()) - 1);
    TellItemRemoved(name);
}

void CInventory::Clear()
{
    for (CInventoryCell *cell : cells)
        delete cell;
    cells.clear();
}

void CInventory::TakeToCursor(const std::wstring &name, const std::wstring &objectName, bool animate)
{
    CInventoryCell *cell = FindCell(name);
    if (!cell)
        return;
    Layout();
    if (CInventoryItem *item = cell->FindItem(objectName))
        item->StartTake(animate);
}

bool CInventory::ReleaseCursorItem(bool animate)
{
    // Puts the cells at their current places before the item is sent back to one. Only the last
    // taken item is sent back by a call.
    Layout();
    CInventoryItem *held = GetHeldItem();
    if (!held)
        return false;
    held->ReturnToCell(animate);
    return true;
}

int CInventory::GetItemCount(const std::wstring &name)
{
    const CInventoryCell *cell = FindCell(name);
    return cell ? static_cast<int>(cell->GetItems().size()) : 0;
}

std::wstring CInventory::GetTopItemName(const std::wstring &name)
{
    const CInventoryCell *cell = FindCell(name);
    const CInventoryItem *top = cell ? cell->GetTopItem() : nullptr;
    return top ? top->objName : std::wstring();
}

std::wstring CInventory::FindItemNameOfObject(const std::wstring &objectName, bool ordinaryOnly)
{
    for (const CInventoryCell *cell : cells) {
        const CInventoryItem *top = cell->GetTopItem();
        // A stack is judged by its top item alone, while the search below covers the whole cell;
        // the answer is the cell's name, not the object's.
        if (ordinaryOnly && !(top && top->type == CInventoryItem::kOrdinary))
            continue;
        if (cell->Contains(objectName))
            return cell->GetName();
    }
    return std::wstring();
}

bool CInventory::GetItemRect(const std::wstring &name, int *x, int *y, int *w, int *h)
{
    const CInventoryCell *cell = FindCell(name);
    const CInventoryItem *top = cell ? cell->GetTopItem() : nullptr;
    if (!top)
        return false;
    QVCommon::Rect rect = top->GetRect();
    // Gives the place after the scroll: at offset -40 on the way to -100 the rectangle moves 60
    // further left. The panel's slide is then taken off again, since Layout had added it.
    if (scrolling == 1 && CanScroll())
        rect.x += scrollTo - offset;
    rect.y -= QVCommon::TruncateToInt(panelOffset);
    if (x)
        *x = rect.x;
    if (y)
        *y = rect.y;
    if (w)
        *w = rect.width;
    if (h)
        *h = rect.height;
    return true;
}

std::wstring CInventory::GetCursorItemName()
{
    const CInventoryItem *held = GetHeldItem();
    return held ? held->objName : kNothingHeld;
}

// One name for each cell that has a top item; items stacked beneath it are not listed.
std::vector<std::wstring> CInventory::GetItemNames()
{
    std::vector<std::wstring> names;
    for (const CInventoryCell *cell : cells)
        if (const CInventoryItem *top = cell->GetTopItem())
            names.push_back(top->objName);
    return names;
}

// Adds to the caller's list without clearing it, so the result tells whether the list holds
// anything at all, earlier entries included.
bool CInventory::GetHintItems(std::vector<HintItem> &items)
{
    for (const CInventoryCell *cell : cells)
        if (const CInventoryItem *top = cell->GetTopItem())
            items.push_back({top->type, cell->GetName(), top->objName});
    return !items.empty();
}

void CInventory::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    QVCommon::CDataContainer *inventory = node->AddContainer(L"Inventory", true);
    // Each cell writes into a child node under its own name, and Load uses that node name to make
    // the cell again.
    for (CInventoryCell *cell : cells)
        cell->Save(inventory->AddContainer(cell->GetName()));
}

void CInventory::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *inventory = node ? node->GetContainer(L"Inventory") : nullptr;
    if (!inventory)
        return;
    // Cells are appended without a search for one of the same name, so Load counts on an empty
    // strip. The hint cache is not told of these items.
    for (const auto &[name, child] : inventory->Children()) {
        CInventoryCell *cell = CreateCell(name);
        cells.push_back(cell);
        cell->Load(child.get());
    }
    // Runs once, after all cells have been filled; a cell that loaded no items is dropped here.
    // The loaded mark is set only when the saved node was found.
    Layout();
    SetLoaded(true);
}

} // namespace QVGame
