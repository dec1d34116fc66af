#pragma once
// One node delivered by the XML reader. The caller creates one record and
// hands it to every XMLReader::NextElement call, which clears it first.
#include <map>
#include <string>

namespace QVCommon {

struct XMLElement {
    enum Kind {
        KindNone = 0,
        KindStartElement = 1,
        KindEndElement = 2,
        KindText = 3,
        KindProcessingInstruction = 4,
        KindComment = 5,
    };

    int kind = KindNone;
    // Open elements joined by "/" when the node began: a start element carries
    // its parent's path, an end element still includes itself.
    std::wstring path;
    // Element name, the text itself, or the instruction's target.
    std::wstring name;
    // Text of a comment or data of a processing instruction.
    std::wstring content;
    std::map<std::wstring, std::wstring> attributes;

    bool HasAttribute(const std::wstring &attributeName) const;
    std::wstring GetAttribute(const std::wstring &attributeName, const std::wstring &defaultValue = L"") const;
    // The stored value itself, or an empty text when missing: no copy for a
    // reader that only looks at it. Valid while the element is unchanged.
    const std::wstring &GetAttributeText(const std::wstring &attributeName) const;
    // Missing: the default. Present: read as an integer expression over the
    // "%" layout macros (an empty value keeps the default, a malformed one is 0).
    int GetAttributeInt(const std::wstring &attributeName, int defaultValue) const;
    // Missing: the default. Present: the decimal value, 0.0 when malformed.
    double GetAttributeFloat(const std::wstring &attributeName, double defaultValue) const;
    // Missing: the default. Present: true only for exactly "1".
    bool GetAttributeBool(const std::wstring &attributeName, bool defaultValue) const;

    // Stores the value with the "%" layout text macros expanded; a repeated
    // name replaces the earlier value. Returns the stored value.
    std::wstring &AddAttribute(std::wstring attributeName, std::wstring value);
    // Expands the "%" layout text macros in the value, when the table exists.
    static void ExpandLayoutMacros(std::wstring &value);
};

// False for no element, else element->HasAttribute(name).
bool ElementHasAttribute(const XMLElement *element, const std::wstring &attributeName);

} // namespace QVCommon
