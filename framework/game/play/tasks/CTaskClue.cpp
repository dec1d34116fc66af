/*
 * Lays out a list of clue names from panel settings and adds feedback for wrong clicks to the base
 * task. LoadSettings drives the setup: it styles the clues, reads the layout for the current
 * screen shape, places the names through Arrange and then refreshes their texts. Completion,
 * saving and found objects stay with CTaskBase, while the clues themselves are picked out of its
 * shared item list whenever they are needed.
 */
#include "framework/game/play/tasks/CTaskClue.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/play/tasks/CTaskItemClue.h"

namespace QVGame {

CTaskClue::CTaskClue(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database)
    : CTaskBase(path, scene, database)
{
    itemKind = kClueItems;
    // Replaces the base default before any XML is read, so a "SndDrop" attribute still wins in
    // LoadFromXml.
    sndDrop = L"ho_1_item_drop";
}

// Keeps the order of the item list, which decides each name's cell in Arrange, and leaves out
// items of other kinds. The pointers are borrowed.
std::vector<CTaskItemClue *> CTaskClue::GetClueItems() const
{
    std::vector<CTaskItemClue *> clues;
    for (CTaskItemBase *item : items) {
        if (auto *clue = dynamic_cast<CTaskItemClue *>(item))
            clues.push_back(clue);
    }
    return clues;
}

CTaskClue::Layout CTaskClue::ReadLayout(const PanelSettings &settings, bool wide)
{
    // Wide screens have their own keys, such as "TaskColumnsWide"; only StartPanelScale is shared
    // by both shapes.
    const std::wstring suffix = wide ? L"Wide" : L"";
    Layout layout;
    layout.columns = settings.Int(L"TaskColumns" + suffix);
    layout.spaceHorizontal = settings.Int(L"SpaceHorizontal" + suffix);
    layout.spaceVertical = settings.Int(L"SpaceVertical" + suffix);
    layout.itemWidth = settings.Int(L"ItemWidth" + suffix);
    const QVCommon::Point corner = settings.PanelPoint(L"TaskAreaCorner" + suffix);
    layout.cornerX = corner.x;
    layout.cornerY = corner.y;
    layout.startPanelScale = settings.Int(L"StartPanelScale");
    return layout;
}

void CTaskClue::Arrange(Layout layout, int visibleY, int visibleHeight, int visibleWidth, int logicalWidth,
                        int fontHeight)
{
    // Spacing and width are stretched only when the visible width exceeds a positive
    // StartPanelScale. With 1200 visible over a logical 1000 the factor is 1.2 - 0.03 = 1.17, so
    // an item width of 150 becomes 175 and a gap of 10 becomes 11.
    if (layout.startPanelScale > 0 && layout.startPanelScale < visibleWidth && logicalWidth > 0) {
        const float factor = static_cast<float>(visibleWidth) / static_cast<float>(logicalWidth) - 0.03f;
        layout.spaceHorizontal = QVCommon::TruncateToInt(static_cast<float>(layout.spaceHorizontal) * factor);
        layout.itemWidth = QVCommon::TruncateToInt(static_cast<float>(layout.itemWidth) * factor);
    }
    const std::vector<CTaskItemClue *> clues = GetClueItems();
    const int pitch = layout.itemWidth + layout.spaceHorizontal;
    if (clues.size() == 1) {
        // A lone name is centred vertically between the corner and the bottom of the visible area,
        // and spans the whole grid without the last gap: 3 columns of 150 with gaps of 10 give 3 *
        // 160 - 10 = 470.
        clues[0]->SetRect(layout.cornerX,
                          layout.cornerY + (visibleY + visibleHeight - layout.cornerY) / 2 - fontHeight / 2,
                          layout.columns * pitch - layout.spaceHorizontal);
    } else {
        // A list of several names needs a column; none set counts as one.
        const int columns = std::max(1, layout.columns);
        for (size_t i = 0; i < clues.size(); ++i) {
            const int index = static_cast<int>(i);
            // Cells fill row by row. With 3 columns and a pitch of 160, index 4 lands in column 1
            // of row 1: 160 right of the corner and one vertical step down.
            clues[i]->SetRect((index % columns) * pitch + layout.cornerX,
                              (index / columns) * layout.spaceVertical + layout.cornerY, layout.itemWidth);
        }
    }
}

void CTaskClue::LoadSettings()
{
    const PanelSettings settings(L"Tasklist");
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const QVCommon::Rect *visible = application ? application->GetVisibleRect() : nullptr;
    const QVCommon::Rect screen = visible ? *visible : QVCommon::Rect();
    const int logicalWidth = application ? application->GetScreenWidth() : 0;
    const std::vector<CTaskItemClue *> clues = GetClueItems();
    if (clues.empty())
        return;
    // Styling has to come before Arrange, because it may replace the font whose line height
    // centres a single name.
    for (CTaskItemClue *clue : clues) {
        clue->SetStyle(settings.Color(L"ColorNormal"), settings.Color(L"ColorCross"), settings.Color(L"ColorComplex"),
                       settings.Text(L"Font"), settings.Text(L"CrossImage"));
    }
    QVCommon::CSpriteFont *font = clues.front()->font;
    Arrange(ReadLayout(settings, IsWideScreenNow()), screen.y, screen.height, screen.width, logicalWidth,
            font ? font->GetLineHeight() : 0);
    for (CTaskItemClue *clue : clues)
        clue->UpdateDisplayText();
}

void CTaskClue::OnWrongClick(int x, int y)
{
    wrongClick.Start(x, y);
}

bool CTaskClue::GetItemRect(const std::wstring &name, int &x, int &y, int &w, int &)
{
    auto *clue = dynamic_cast<CTaskItemClue *>(FindItem(name));
    if (!clue)
        return false;
    clue->GetRect(&x, &y, &w);
    return true;
}

bool CTaskClue::CollectHintTargets(CObject *object, std::vector<CObject *> &targets)
{
    for (CTaskItemClue *clue : GetClueItems()) {
        CObject *target = nullptr;
        if (!clue->IsCompleted() && clue->FindLinkedTarget(object, &target)) {
            // The hint points at the record's own object, not at the linked one passed in, and at
            // most one target is added per call.
            targets.push_back(target);
            return true;
        }
    }
    return false;
}

void CTaskClue::Update(int ms)
{
    CTaskBase::Update(ms);
    wrongClick.Update(ms);
}

void CTaskClue::Draw(QVCommon::Graphics *g)
{
    CTaskBase::Draw(g);
    // Drawn after the names so that the effect lies on top of them.
    wrongClick.Draw(g);
}

} // namespace QVGame
