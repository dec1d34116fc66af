/*
 * Builds the items of one diary entry, draws them in two ways and keeps the entry's read mark. On
 * a page each item is shifted by the entry's own position; centred drawing ignores that position
 * and places the whole entry by its first item. Load and Save use the key given to SetSaveKey, so
 * it must be set before either runs.
 */
#include "framework/game/play/book/CBookPageRecord.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/xml/CDataContainer.h"

namespace QVGame {

namespace {

// The shared mark of a section node written by older saves.
const wchar_t *const kSharedReadKey = L"IsReaden";

} // namespace

CBookPageRecord::CBookPageRecord(const CBookRecordDescription &description)
    : m_id(description.Id), m_group(description.Group), m_x(description.X), m_y(description.Y)
{
    m_items.reserve(description.Items.size());
    for (const CBookItemDescription &item : description.Items)
        m_items.push_back(std::make_unique<CBookPageItem>(item));
}

void CBookPageRecord::Draw(QVCommon::Graphics *g, int x, int y, float alpha)
{
    for (const std::unique_ptr<CBookPageItem> &item : m_items)
        item->Draw(g, x + m_x, y + m_y, alpha, false);
}

QVCommon::Point CBookPageRecord::CenteredOrigin(int visibleWidth, int visibleHeight) const
{
    if (m_items.empty())
        return {0, 0};
    const CBookPageItem &first = *m_items.front();
    // The first item's X and Y are taken off because its transform adds them again: in a visible
    // width of 1024, an item 400 wide at X 100 gives 312 - 100 = 212 and lands at 312.
    return {(visibleWidth - first.Width) / 2 - first.X, (visibleHeight - first.Height) / 2 - first.Y};
}

void CBookPageRecord::DrawCentered(QVCommon::Graphics *g, float alpha)
{
    if (m_items.empty())
        return;
    QVCommon::Rect visible;
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        if (const QVCommon::Rect *rect = application->GetVisibleRect())
            visible = *rect;
    const QVCommon::Point origin = CenteredOrigin(visible.width, visible.height);
    for (const std::unique_ptr<CBookPageItem> &item : m_items)
        item->Draw(g, origin.x, origin.y, alpha, true);
}

void CBookPageRecord::Load(QVCommon::CDataContainer *node)
{
    // Either mark is enough; a null node makes the entry unread, yet it still counts as loaded.
    m_read = node && (node->GetString(m_saveKey) == L"1" || node->GetInt(kSharedReadKey) == 1);
    m_loaded = true;
}

void CBookPageRecord::Save(QVCommon::CDataContainer *node)
{
    if (node)
        node->SetString(m_saveKey, m_read ? L"1" : L"");
}

} // namespace QVGame
