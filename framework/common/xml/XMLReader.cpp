#include "framework/common/xml/XMLReader.h"

#include "engine/text/text_encoding.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/Buffer.h"
#include "framework/common/xml/xml_text.h"

#include <algorithm>

namespace QVCommon {

namespace {

// Fixed set so that reading does not depend on the process locale.
bool IsXmlSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

bool EndsWith(const std::wstring &text, wchar_t last, wchar_t beforeLast)
{
    size_t n = text.size();
    return n >= 2 && text[n - 1] == last && text[n - 2] == beforeLast;
}

// Decodes by the byte-order mark (none: one byte per character) up to the end
// of the bytes or a zero character, drops every U+FEFF, and stores the
// characters last first. Damaged UTF-8 can decode beyond Unicode; such values
// become U+FFFD, which every writer can store.
void DecodeText(const unsigned char *bytes, size_t count, std::vector<wchar_t> &reversed)
{
    int encoding = K_ENCODING_8BIT;
    detectTextEncoding(bytes, static_cast<long>(count), encoding);
    reversed.clear();
    reversed.reserve(count);
    long position = 0;
    for (;;) {
        int c = decodeCharacter(encoding, bytes, count, position, true);
        if (c == 0)
            break;
        if (c > 0x10FFFF)
            c = 0xFFFD;
        if (c != 0xFEFF)
            reversed.push_back(static_cast<wchar_t>(c));
    }
    std::reverse(reversed.begin(), reversed.end());
}

} // namespace

// Working state of one NextElement call while it reads a start or end tag.
struct XMLReader::TagState {
    std::wstring attributeName;
    std::wstring attributeValue;
    std::wstring lastCommittedName;
    bool inQuotes = false;
    bool quoteClosed = false;
    // Whether the value's last character was stored between quotes.
    bool valueEndsQuoted = false;
    bool nameComplete = false;
    bool inValue = false;
    bool pendingSpace = false;
};

bool XMLReader::OpenFile(const std::wstring &path)
{
    Buffer buffer;
    if (!ReadBufferFromFile(path, buffer) || buffer.GetSize() == 0 ||
        !OpenBytes(buffer.GetData(), buffer.GetSize())) {
        m_line = 0;
        m_error = true;
        m_errorMessage = L"Unable to open file " + path;
        return false;
    }
    m_fileName = WStringToString(path);
    return true;
}

bool XMLReader::OpenBytes(const unsigned char *bytes, size_t count)
{
    m_pending.clear();
    m_path.clear();
    m_line = 1;
    m_error = false;
    m_errorMessage.clear();
    DecodeText(bytes, count, m_pending);
    if (m_pending.empty()) {
        m_line = 0;
        m_error = true;
        m_errorMessage = L"Unable to open file ";
        return false;
    }
    return true;
}

bool XMLReader::Fail(const std::wstring &message)
{
    m_error = true;
    m_errorMessage = message;
    return false;
}

void XMLReader::PushBack(const std::wstring &text)
{
    m_pending.insert(m_pending.end(), text.rbegin(), text.rend());
}

bool XMLReader::NextElement(XMLElement &element)
{
    // After an error the reader stays where it failed.
    if (m_error)
        return false;
    for (;;) {
        if (!ReadNode(element))
            return false;
        if (element.kind != XMLElement::KindComment || m_returnComments)
            return true;
    }
}

bool XMLReader::ReadNode(XMLElement &element)
{
    element.kind = XMLElement::KindNone;
    element.path = m_path;
    element.name.clear();
    element.content.clear();
    element.attributes.clear();
    TagState state;

    for (;;) {
        if (m_pending.empty()) {
            // The end of the text between nodes is the end of the document,
            // even when elements are still open.
            if (element.kind == XMLElement::KindNone)
                return false;
            return Fail(L"Unexpected End of File");
        }
        wchar_t c = m_pending.back();
        m_pending.pop_back();
        if (c == L'\n')
            ++m_line;

        if (element.kind == XMLElement::KindComment) {
            element.content += c;
            size_t n = element.content.size();
            if (c == L'>' && n >= 3 && element.content[n - 2] == L'-' && element.content[n - 3] == L'-') {
                element.content.resize(n - 3);
                break;
            }
            continue;
        }
        if (element.kind == XMLElement::KindProcessingInstruction) {
            std::wstring &target = (!element.content.empty() || IsXmlSpace(c)) ? element.content : element.name;
            target += c;
            if (c == L'>' && EndsWith(target, L'>', L'?')) {
                target.resize(target.size() - 2);
                break;
            }
            continue;
        }

        bool inTag = element.kind == XMLElement::KindStartElement || element.kind == XMLElement::KindEndElement;
        if (c == L'"') {
            state.inQuotes = !state.inQuotes;
            if (!state.inQuotes)
                state.quoteClosed = true;
            if (!inTag)
                StoreCharacter(element, state, c);
            continue;
        }
        if (state.inQuotes) {
            StoreCharacter(element, state, c);
            continue;
        }
        if (c == L'<') {
            if (element.kind == XMLElement::KindText) {
                m_pending.push_back(c);
                break;
            }
            if (element.kind == XMLElement::KindNone) {
                element.kind = XMLElement::KindStartElement;
                continue;
            }
            return Fail(L"Unexpected '<'");
        }
        if (c == L'>') {
            if (element.kind == XMLElement::KindStartElement) {
                FinishStartTag(element, state);
                break;
            }
            if (element.kind == XMLElement::KindEndElement) {
                if (!FinishEndTag(element))
                    return false;
                break;
            }
            return Fail(L"Unexpected '>'");
        }
        if (element.kind == XMLElement::KindStartElement && element.name.empty()) {
            if (c == L'/') {
                element.kind = XMLElement::KindEndElement;
                continue;
            }
            if (c == L'?') {
                element.kind = XMLElement::KindProcessingInstruction;
                continue;
            }
        }
        if (IsXmlSpace(c)) {
            if (!element.name.empty())
                state.pendingSpace = true;
            if (element.kind == XMLElement::KindStartElement && element.name == L"!--") {
                element.kind = XMLElement::KindComment;
                element.name.clear();
            }
            continue;
        }
        if (c < 33)
            return Fail(L"Illegal Character");
        StoreCharacter(element, state, c);
    }

    element.name = DecodeXmlEntities(element.name);
    return true;
}

void XMLReader::StoreCharacter(XMLElement &element, TagState &state, wchar_t c)
{
    if (element.kind == XMLElement::KindNone)
        element.kind = XMLElement::KindText;

    if (element.kind != XMLElement::KindStartElement) {
        if (state.pendingSpace) {
            element.name += L' ';
            state.pendingSpace = false;
        }
        element.name += c;
        return;
    }

    if (state.pendingSpace) {
        if (!state.nameComplete) {
            state.nameComplete = true;
        } else if ((state.inValue && (!state.attributeValue.empty() || state.quoteClosed)) ||
                   (!state.inValue && c != L'=')) {
            CommitAttribute(element, state);
            state.lastCommittedName.clear();
            state.inValue = false;
        }
        state.pendingSpace = false;
    }
    if (!state.nameComplete) {
        element.name += c;
    } else if (state.inValue) {
        state.attributeValue += c;
        state.valueEndsQuoted = state.inQuotes;
    } else if (c == L'=') {
        state.inValue = true;
        state.quoteClosed = false;
    } else {
        state.attributeName += c;
    }
}

void XMLReader::CommitAttribute(XMLElement &element, TagState &state)
{
    element.AddAttribute(DecodeXmlEntities(state.attributeName), DecodeXmlEntities(state.attributeValue));
    state.attributeName.clear();
    state.attributeValue.clear();
    state.valueEndsQuoted = false;
}

void XMLReader::FinishStartTag(XMLElement &element, TagState &state)
{
    bool selfClosing = false;
    if (state.attributeName == L"/") {
        selfClosing = true;
    } else {
        bool valueEndsQuoted = state.valueEndsQuoted;
        if (!state.attributeName.empty() || !state.attributeValue.empty()) {
            state.lastCommittedName = DecodeXmlEntities(state.attributeName);
            CommitAttribute(element, state);
        }
        if (!state.lastCommittedName.empty()) {
            // A "/" written after the closing quote, as in <a b="1"/>, closes
            // the element; one that ends a quoted value is part of the value
            // (a saved path, say).
            std::wstring &value = element.attributes[state.lastCommittedName];
            if (!valueEndsQuoted && !value.empty() && value.back() == L'/') {
                value.pop_back();
                selfClosing = true;
            }
        } else if (!element.name.empty() && element.name.back() == L'/') {
            element.name.pop_back();
            selfClosing = true;
        }
    }
    if (selfClosing)
        PushBack(L"</" + element.name + L">");
    if (!m_path.empty())
        m_path += L'/';
    m_path += element.name;
}

bool XMLReader::FinishEndTag(XMLElement &element)
{
    if (m_path.empty())
        return Fail(L"Unexpected End");
    size_t slash = m_path.rfind(L'/');
    size_t start = slash == std::wstring::npos ? 0 : slash + 1;
    std::wstring open = m_path.substr(start);
    if (element.name != open)
        return Fail(L"End '" + element.name + L"' Doesn't Match Start '" + open + L"'");
    m_path.erase(slash == std::wstring::npos ? 0 : slash);
    return true;
}

} // namespace QVCommon
