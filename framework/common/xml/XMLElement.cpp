/*
 * Looks up an element's attributes by name, converts them to the type asked for, and expands
 * layout macros in values. Expansion belongs to storing: AddAttribute does it here and
 * XMLReader::CommitAttribute calls the same helper, so the string getters return stored text
 * unchanged.
 */
#include "framework/common/xml/XMLElement.h"

#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CMacroTable.h"

namespace QVCommon {

bool XMLElement::HasAttribute(const std::wstring &attributeName) const
{
    return attributes.count(attributeName) != 0;
}

std::wstring XMLElement::GetAttribute(const std::wstring &attributeName, const std::wstring &defaultValue) const
{
    auto found = attributes.find(attributeName);
    return found == attributes.end() ? defaultValue : found->second;
}

const std::wstring &XMLElement::GetAttributeText(const std::wstring &attributeName) const
{
    // Static, because the returned reference must outlive the call.
    static const std::wstring missing;
    auto found = attributes.find(attributeName);
    return found == attributes.end() ? missing : found->second;
}

int XMLElement::GetAttributeInt(const std::wstring &attributeName, int defaultValue) const
{
    auto found = attributes.find(attributeName);
    if (found == attributes.end())
        return defaultValue;
    // Seeded with the default, which remains when the parser leaves it untouched, as for an empty
    // value.
    int value = defaultValue;
    ParseIntExpression(found->second, value);
    return value;
}

double XMLElement::GetAttributeFloat(const std::wstring &attributeName, double defaultValue) const
{
    auto found = attributes.find(attributeName);
    if (found == attributes.end())
        return defaultValue;
    double value = 0.0;
    StringToDouble(found->second, value);
    return value;
}

bool XMLElement::GetAttributeBool(const std::wstring &attributeName, bool defaultValue) const
{
    auto found = attributes.find(attributeName);
    // Once the attribute exists the default no longer counts: "true" gives false even with a
    // default of true.
    return found == attributes.end() ? defaultValue : found->second == L"1";
}

std::wstring &XMLElement::AddAttribute(std::wstring attributeName, std::wstring value)
{
    ExpandLayoutMacros(value);
    return attributes.insert_or_assign(std::move(attributeName), std::move(value)).first->second;
}

void XMLElement::ExpandLayoutMacros(std::wstring &value)
{
    if (CMacroTable *macros = GetLayoutMacroTable()) {
        const std::wstring &delimiter = macros->GetDelimiter();
        // An empty delimiter would be found at position 0 of every value, so it is ruled out
        // first; text without the delimiter skips Expand.
        if (!delimiter.empty() && value.find(delimiter) != std::wstring::npos)
            macros->Expand(value, &value);
    }
}

bool ElementHasAttribute(const XMLElement *element, const std::wstring &attributeName)
{
    return element && element->HasAttribute(attributeName);
}

} // namespace QVCommon
