#include "framework/common/xml/XMLDocument.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

#include <cwchar>
#include <vector>

namespace QVCommon {

namespace {

// The library parses nested elements recursively, so a damaged file with
// deep enough nesting would overflow the stack. Real files stay far below this.
constexpr int kMaxElementNesting = 1000;

const wchar_t *SkipPast(const wchar_t *text, const wchar_t *terminator)
{
    const wchar_t *found = wcsstr(text, terminator);
    return found ? found + wcslen(terminator) : text + wcslen(text);
}

// The library classifies a wide character by its low byte.
bool IsLibrarySpace(wchar_t c)
{
    unsigned char low = static_cast<unsigned char>(c);
    return low == ' ' || low == '\t' || low == '\n' || low == '\r';
}

// A document type declaration ends at the first ">" outside brackets.
const wchar_t *SkipDocumentType(const wchar_t *text)
{
    int brackets = 0;
    for (; *text; ++text) {
        if (*text == L'[')
            ++brackets;
        else if (*text == L']' && brackets > 0)
            --brackets;
        else if (*text == L'>' && brackets == 0)
            return text + 1;
    }
    return text;
}

// The deepest element nesting the library would recurse into, following its
// own tokens: comments, CDATA, declarations and processing instructions nest
// nothing, quoted attribute values are skipped, "/>" closes at once.
int NestingDepth(const wchar_t *text)
{
    int depth = 0;
    int deepest = 0;
    while (*text) {
        if (*text != L'<') {
            ++text;
            continue;
        }
        if (wcsncmp(text, L"<!--", 4) == 0) {
            text = SkipPast(text + 4, L"-->");
        } else if (wcsncmp(text, L"<![CDATA[", 9) == 0) {
            text = SkipPast(text + 9, L"]]>");
        } else if (text[1] == L'?') {
            text = SkipPast(text + 2, L"?>");
        } else if (wcsncmp(text, L"<!DOCTYPE", 9) == 0 && IsLibrarySpace(text[9])) {
            text = SkipDocumentType(text + 10);
        } else if (text[1] == L'!') {
            text = SkipPast(text + 2, L">");
        } else if (text[1] == L'/') {
            // A closing tag at the top level is an error to the library.
            if (depth > 0)
                --depth;
            text = SkipPast(text + 2, L">");
        } else {
            ++text;
            bool selfClosing = false;
            while (*text && *text != L'>') {
                if (*text == L'"' || *text == L'\'') {
                    const wchar_t *close = wcschr(text + 1, *text);
                    text = close ? close + 1 : text + wcslen(text);
                    continue;
                }
                selfClosing = *text == L'/';
                ++text;
            }
            if (*text)
                ++text;
            if (!selfClosing && ++depth > deepest)
                deepest = depth;
        }
    }
    return deepest;
}

const rapidxml::xml_attribute<wchar_t> *FindAttribute(const XmlNode *node, const wchar_t *name)
{
    if (!node)
        return nullptr;
    return name ? node->first_attribute(name) : node->first_attribute();
}

// A character reference to U+0000 ("&#0;") puts a NUL into a value. Every
// use of the value as a name or path would end at it ("intro.ogv&#0;junk"
// would name the intro), so such an attribute is left out whole and such a
// text is emptied.
void DropValuesWithNul(XmlDocumentTree &document, const std::string &label)
{
    const auto holdsNul = [](const wchar_t *value, size_t size) { return std::wmemchr(value, L'\0', size) != nullptr; };
    std::vector<XmlNode *> pending{&document};
    while (!pending.empty()) {
        XmlNode *node = pending.back();
        pending.pop_back();
        if (holdsNul(node->value(), node->value_size())) {
            logMessage("[XMLDocument::LoadFile] !!! %s: a text holds a NUL character; it is read as empty.",
                       label.c_str());
            node->value(L"", 0);
        }
        for (auto *attribute = node->first_attribute(); attribute;) {
            auto *next = attribute->next_attribute();
            if (holdsNul(attribute->value(), attribute->value_size())) {
                logMessage("[XMLDocument::LoadFile] !!! %s: attribute %ls holds a NUL character; it is left out.",
                           label.c_str(), std::wstring(attribute->name(), attribute->name_size()).c_str());
                node->remove_attribute(attribute);
            }
            attribute = next;
        }
        for (XmlNode *child = node->first_node(); child; child = child->next_sibling())
            pending.push_back(child);
    }
}

} // namespace

XMLDocument::XMLDocument() = default;

XMLDocument::~XMLDocument() = default;

void XMLDocument::Clear()
{
    m_document.reset();
    m_text.clear();
    m_text.shrink_to_fit();
}

XmlDocumentTree *XMLDocument::LoadFile(const std::wstring &path, int encoding)
{
    return LoadText(LoadTextFile(path, encoding), WStringToString(path));
}

XmlDocumentTree *XMLDocument::LoadText(const std::wstring &text, const std::string &label)
{
    Clear();
    m_text.assign(text.begin(), text.end());
    m_text.push_back(L'\0');
    m_document = std::make_unique<XmlDocumentTree>();
    if (NestingDepth(m_text.data()) > kMaxElementNesting) {
        logMessage("[XMLDocument::LoadFile] !!! %s: elements are nested more than %d deep.", label.c_str(),
                   kMaxElementNesting);
        return m_document.get();
    }
    try {
        m_document->parse<rapidxml::parse_default>(m_text.data());
    } catch (const rapidxml::parse_error &error) {
        logMessage("[XMLDocument::LoadFile] !!! %s: %s at character %ld.", label.c_str(), error.what(),
                   static_cast<long>(error.where<wchar_t>() - m_text.data()));
        return m_document.get();
    }
    DropValuesWithNul(*m_document, label);
    return m_document.get();
}

std::wstring GetXmlAttributeString(const XmlNode *node, const wchar_t *name, const std::wstring &defaultValue)
{
    const rapidxml::xml_attribute<wchar_t> *attribute = FindAttribute(node, name);
    if (!attribute)
        return defaultValue;
    return std::wstring(attribute->value(), attribute->value_size());
}

int GetXmlAttributeInt(const XmlNode *node, const wchar_t *name, int defaultValue)
{
    const rapidxml::xml_attribute<wchar_t> *attribute = FindAttribute(node, name);
    if (!attribute)
        return defaultValue;
    int value = defaultValue;
    ParseIntExpression(std::wstring(attribute->value(), attribute->value_size()), value);
    return value;
}

} // namespace QVCommon
