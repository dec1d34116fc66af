#include "game/play/book/CBookEwk3.h"

namespace Game {

bool CBookEwk3::AddRecord(const std::wstring &section, const std::wstring &id)
{
    QVGame::CBookSection *target = GetSection(section);
    target->Clear();
    const QVGame::CBookRecordDescription *record = m_description ? m_description->FindRecord(id) : nullptr;
    if (!record)
        return false;
    const bool added = target->AddRecord(*record);
    RebuildPages();
    return added;
}

} // namespace Game
