#include "game/play/book/BookDialogCatalogItem.h"

#include "engine/core/log.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"

#include <algorithm>

namespace Game {

void BookDialogCatalogItem::AddStone(const QVCommon::Point &at)
{
    m_stones.push_back(CatalogPicture{kStoneImage, at, false});
}

void BookDialogCatalogItem::Advance()
{
    if (m_state == kNotAppeared) {
        m_state = kAppeared;
        m_stateTime = 0;
        m_stateFullTime = 0;
    }
    if (m_revealedStones < GetStoneCount()) {
        ++m_unreadStones;
        ++m_revealedStones;
    }
    if (!arrow.image.empty())
        m_arrowShown = true;
}

int BookDialogCatalogItem::StoneCountFrom(const QVCommon::CDataContainer *node, const wchar_t *key) const
{
    const int saved = node->GetInt(key, 0);
    const int count = std::clamp(saved, 0, GetStoneCount());
    if (count != saved)
        logMessage("[BookCatalog] \"%s\" of %s is %d, outside 0..%d; %d is taken", QVCommon::WStringToString(key).c_str(),
                   QVCommon::WStringToString(m_name).c_str(), saved, GetStoneCount(), count);
    return count;
}

void BookDialogCatalogItem::Load(QVCommon::CDataContainer *node)
{
    m_state = node->GetInt(L"State", 0);
    m_stateTime = node->GetInt(L"StateTime", 0);
    m_stateFullTime = node->GetInt(L"StateFullTime", 0);
    m_revealedStones = StoneCountFrom(node, L"Stones");
    m_unreadStones = StoneCountFrom(node, L"UnreadCount");
    m_arrowShown = node->GetInt(L"ShowArrow", 0) == 1;
    if (m_state > kLastState) {
        m_state = kLastState;
        m_stateTime = 0;
        m_stateFullTime = 0;
    }
    SetLoaded(true);
}

void BookDialogCatalogItem::Save(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *own = node->AddContainer(m_name, true);
    const std::pair<const wchar_t *, int> optional[] = {
        {L"State", m_state}, {L"StateTime", m_stateTime}, {L"StateFullTime", m_stateFullTime}, {L"Stones", m_revealedStones}};
    for (const auto &[key, value] : optional) {
        if (value != 0)
            own->SetInt(key, value);
    }
    own->SetInt(L"ShowArrow", m_arrowShown ? 1 : 0);
    own->SetInt(L"UnreadCount", m_unreadStones);
}

} // namespace Game
