/*
 * Keeps the entries of one diary page in the order they were added, and passes drawing and the
 * read mark on to each of them.
 */
#include "framework/game/play/book/CBookSection.h"

namespace QVGame {

bool CBookSection::AddRecord(const CBookRecordDescription &description)
{
    for (const std::unique_ptr<CBookPageRecord> &record : m_records)
        if (record->GetId() == description.Id)
            return false;
    // Only an empty group is filled, so a later entry of another group leaves it alone.
    if (Group.empty())
        Group = description.Group;
    m_records.push_back(std::make_unique<CBookPageRecord>(description));
    return true;
}

void CBookSection::Draw(QVCommon::Graphics *g, int x, int y, float alpha)
{
    for (const std::unique_ptr<CBookPageRecord> &record : m_records)
        record->Draw(g, x, y, alpha);
}

void CBookSection::MarkRead()
{
    for (const std::unique_ptr<CBookPageRecord> &record : m_records)
        record->SetRead(true);
}

} // namespace QVGame
