#pragma once
// One page of the diary: a named section holding the entries added to it.
// Its group is that of its first entry and is what the diary's filter
// matches.
#include "framework/game/play/book/CBookPageRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CBookSection {
public:
    explicit CBookSection(const std::wstring &name) : Name(name) {}

    // False, adding nothing, when the section already holds an entry of that id.
    bool AddRecord(const CBookRecordDescription &description);
    // Every entry at its offset from the page origin.
    void Draw(QVCommon::Graphics *g, int x, int y, float alpha);
    void MarkRead();
    // Deletes every entry; the group stays.
    void Clear() { m_records.clear(); }

    const std::vector<std::unique_ptr<CBookPageRecord>> &GetRecords() const { return m_records; }

    std::wstring Name;
    std::wstring Group;

private:
    std::vector<std::unique_ptr<CBookPageRecord>> m_records;
};

} // namespace QVGame
