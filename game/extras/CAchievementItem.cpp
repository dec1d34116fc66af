/*
 * Counts one achievement's steps with a clock stamp for each, judges whether the latest ones came
 * fast enough, and stores the lasting part in a child container named after the id. Clock and
 * stamps are not saved, so a timed run does not survive a reload.
 */
#include "game/extras/CAchievementItem.h"

#include "framework/common/xml/CDataContainer.h"

#include <string>

namespace Game {

bool CAchievementItem::Advance()
{
    ++value;
    stamps.push_back(clock);
    return value >= target;
}

bool CAchievementItem::IsWithinTimeLimit() const
{
    const int count = static_cast<int>(stamps.size());
    if (count < 2 || count < target)
        return false;
    // With target 3 and five stamps, first is 5 - 1 - 3 = 1, so the span runs from stamp 1 to
    // stamp 4. With exactly three stamps it would be -1 and is raised to 0.
    int first = count - 1 - target;
    if (first < 0)
        first = 0;
    return stamps[count - 1] - stamps[first] <= timeLimit;
}

void CAchievementItem::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *own = node ? node->GetContainer(std::to_wstring(info.id)) : nullptr;
    if (!own)
        return;
    awarded = own->GetInt(L"Awarded", 0) == 1;
    // Stored inverted, so that an award saved before the page showed it still sparkles.
    effectShown = awarded && own->GetInt(L"Effect", 1) == 1;
    value = own->GetInt(L"Value", 0);
    tag = own->GetString(L"Tag");
    loaded = true;
}

void CAchievementItem::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    // Made anew, so a key not written below is gone.
    QVCommon::CDataContainer *own = node->AddContainer(std::to_wstring(info.id), true);
    if (awarded)
        own->SetInt(L"Awarded", 1);
    if (awarded && !effectShown)
        own->SetInt(L"Effect", 0);
    if (value != 0)
        own->SetInt(L"Value", value);
    if (!tag.empty())
        own->SetString(L"Tag", tag);
}

} // namespace Game
