#pragma once
// One diary entry as the diary and the flying page show it: the items of its
// record description, and whether the player has turned to its page. The
// read mark is kept in the node of the entry's section under the entry's
// own key (given by the diary), so entries of one section keep their own
// marks; a section node of an older save holds one shared "IsReaden" value,
// which is still honoured.
#include "framework/common/graphics/geometry.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/play/book/CBookPageItem.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CBookPageRecord final : public QVCommon::CProgressKeeper {
public:
    explicit CBookPageRecord(const CBookRecordDescription &description);

    // Every item at (x + X, y + Y), as on a page.
    void Draw(QVCommon::Graphics *g, int x, int y, float alpha);
    // The record alone with its first item in the middle of the visible area.
    void DrawCentered(QVCommon::Graphics *g, float alpha);
    // Where DrawCentered puts the record's origin in a visible area of that size.
    QVCommon::Point CenteredOrigin(int visibleWidth, int visibleHeight) const;

    // The key of the record's read mark in its section's node.
    void SetSaveKey(const std::wstring &key) { m_saveKey = key; }
    const std::wstring &GetSaveKey() const { return m_saveKey; }
    void Load(QVCommon::CDataContainer *node) override;
    // The read mark as "1", an unread entry as an empty text.
    void Save(QVCommon::CDataContainer *node) override;

    const std::wstring &GetId() const { return m_id; }
    const std::wstring &GetGroup() const { return m_group; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    const std::vector<std::unique_ptr<CBookPageItem>> &GetItems() const { return m_items; }
    bool IsRead() const { return m_read; }
    void SetRead(bool read) { m_read = read; }

private:
    std::vector<std::unique_ptr<CBookPageItem>> m_items;
    std::wstring m_id;
    std::wstring m_group;
    int m_x;
    int m_y;
    bool m_read = false;
    std::wstring m_saveKey;
};

} // namespace QVGame
