/*
 * Holds script values and spreads the news when they change. The setters store the value first,
 * then mark it changed and notify the entry tree, and last inform the hint cache, so whoever is
 * told can already read the new value. Assign and Load write the fields without any notice. The
 * changed flag decides whether Save writes the variable at all.
 */
#include "framework/game/logic/CVariable.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/decimal_text.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <cstdint>

namespace QVGame {

namespace {

// Null at any link of the chain simply means no hints are reported; a condition constant, built
// without a database, ends here.
CHintCache *HintCacheOf(const CEntryBase *entry)
{
    CSceneDatabase *database = entry->GetDatabase();
    CGameContainer *container = database ? database->GetGameContainer() : nullptr;
    return container ? container->GetHintCache() : nullptr;
}

} // namespace

void CVariable::Assign(const std::wstring &valueText)
{
    int value = 0;
    // "12" becomes the integer 12 with an empty text, while "12a" becomes a text with the integer
    // 0. The changed flag stays as it was, so an assigned value alone is not saved.
    if (ParseDecimalInt(valueText, value)) {
        type = kTypeInt;
        intValue = value;
        textValue.clear();
    } else {
        type = kTypeText;
        intValue = 0;
        textValue = valueText;
    }
}

void CVariable::ReportChange()
{
    m_changed = true;
    Notify(this, kNoticeVariableChanged);
}

void CVariable::ReportIntToHints()
{
    if (CHintCache *cache = HintCacheOf(this))
        cache->OnGameEvent(this, kNoticeVariableChanged, GetPathText(), intValue);
}

void CVariable::ReportTextToHints()
{
    if (CHintCache *cache = HintCacheOf(this))
        cache->OfferTextValue(this, GetPathText(), textValue);
}

void CVariable::SetInt(int value)
{
    intValue = value;
    ReportChange();
    ReportIntToHints();
}

void CVariable::SetString(const std::wstring &text)
{
    textValue = text;
    ReportChange();
    ReportTextToHints();
}

void CVariable::ChangeInt(int amount, const std::wstring &op)
{
    // Unsigned arithmetic wraps in 32 bits without overflowing.
    const auto current = static_cast<uint32_t>(intValue);
    const auto change = static_cast<uint32_t>(amount);
    // Adding 1 to 2147483647 gives -2147483648.
    if (op == L"+")
        intValue = static_cast<int>(current + change);
    else if (op == L"-")
        intValue = static_cast<int>(current - change);
    else
        intValue = amount;
    ReportChange();
    ReportIntToHints();
}

void CVariable::ChangeString(const std::wstring &text, const std::wstring &op)
{
    SetString(op == L"+" ? textValue + text : text);
}

void CVariable::Load(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    const std::wstring &name = GetName();
    if (type == kTypeInt) {
        if (!node->HasInt(name))
            return;
        intValue = node->GetInt(name);
    } else {
        if (!node->HasString(name))
            return;
        textValue = node->GetString(name);
    }
    // Without this a restored value would be missing from the next save, since Save skips
    // unchanged variables.
    m_changed = true;
}

void CVariable::Save(QVCommon::CDataContainer *node)
{
    if (!m_changed || !node)
        return;
    // A variable that never got a type is written as text too.
    if (type == kTypeInt)
        node->SetInt(GetName(), intValue);
    else
        node->SetString(GetName(), textValue);
}

std::wstring CVariable::ValueText() const
{
    return type == kTypeInt ? std::to_wstring(intValue) : textValue;
}

} // namespace QVGame
