#include "framework/common/xml/XMLReader.h"

#include "engine/text/text_encoding.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/Buffer.h"
#include "framework/common/xml/xml_text.h"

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

// Keeps a decoded character; false at the zero that ends the text. Every
// U+FEFF is dropped; damaged UTF-8 can decode beyond Unicode, and such values
// become U+FFFD, which every writer can store.
bool Keep(std::vector<wchar_t> &text, int c)
{
    if (c == 0)
        return false;
    if (c > 0x10FFFF)
        c = 0xFFFD;
    if (c != 0xFEFF)
        text.push_back(static_cast<wchar_t>(c));
    return true;
}

// Decodes by the byte-order mark (none: one byte per character) up to the end
// of the bytes or a zero character. Runs of single-unit characters are
// copied in bulk; only the others go through the generic decoder.
void DecodeText(const unsigned char *bytes, size_t count, std::vector<wchar_t> &text)
{
    int encoding = K_ENCODING_8BIT;
    detectTextEncoding(bytes, static_cast<long>(count), encoding);
    text.clear();
    text.reserve(count);
    if (encoding == K_ENCODING_8BIT) {
        for (size_t i = 0; i < count && bytes[i] != 0; ++i)
            text.push_back(static_cast<wchar_t>(bytes[i]));
        return;
    }
    const bool utf16 = encoding != K_ENCODING_UTF8;
    const size_t unitSize = utf16 ? 2 : 1;
    const size_t units = count / unitSize;
    long position = 0;
    while (static_cast<size_t>(position) < units) {
        const unsigned char *unit = bytes + static_cast<size_t>(position) * unitSize;
        uint32_t value = *unit;
        if (encoding == K_ENCODING_UTF16_LE)
            value |= uint32_t{unit[1]} << 8;
        else if (encoding == K_ENCODING_UTF16_BE)
            value = (value << 8) | unit[1];
        const bool single = utf16 ? (value < 0xD800 || value > 0xDFFF) : value < 0x80;
        if (single) {
            ++position;
            if (!Keep(text, static_cast<int>(value)))
                return;
        } else if (!Keep(text, decodeCharacter(encoding, bytes, count, position, true))) {
            return;
        }
    }
}

// A character that continues the run StoreRun stores: inside quotes anything
// but the closing quote, outside quotes what would be stored as it is. An
// "=" ends a run of an attribute's name.
bool ContinuesRun(wchar_t c, bool inQuotes, bool stopAtEquals)
{
    if (c == L'"' || (stopAtEquals && c == L'='))
        return false;
    return inQuotes || (c >= 33 && c != L'<' && c != L'>');
}

} // namespace

// Working state of one NextElement call while it reads a start or end tag.
struct XMLReader::TagState {
    std::wstring attributeName;
    std::wstring attributeValue;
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
    m_path.clear();
    m_endPending = false;
    m_position = 0;
    m_line = 1;
    m_error = false;
    m_errorMessage.clear();
    DecodeText(bytes, count, m_text);
    if (m_text.empty()) {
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
    if (m_reportPaths)
        element.path = m_path;
    else
        element.path.clear();
    element.name.clear();
    element.content.clear();
    element.attributes.clear();

    if (m_endPending) {
        m_endPending = false;
        element.kind = XMLElement::KindEndElement;
        element.name = m_pendingEndName;
        if (!FinishEndTag(element))
            return false;
        DecodeXmlEntitiesInPlace(element.name);
        return true;
    }

    TagState state;
    for (;;) {
        if (m_position == m_text.size()) {
            // The end of the text between nodes is the end of the document,
            // even when elements are still open.
            if (element.kind == XMLElement::KindNone)
                return false;
            return Fail(L"Unexpected End of File");
        }
        if (element.kind == XMLElement::KindComment) {
            if (!ReadCommentContent(element))
                return false;
            break;
        }
        wchar_t c = m_text[m_position++];
        if (c == L'\n')
            ++m_line;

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
            --m_position;
            StoreRun(element, state);
            continue;
        }
        if (c == L'<') {
            if (element.kind == XMLElement::KindText) {
                --m_position;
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
        --m_position;
        StoreRun(element, state);
    }

    DecodeXmlEntitiesInPlace(element.name);
    return true;
}

void XMLReader::StoreRun(XMLElement &element, TagState &state)
{
    StoreCharacter(element, state, m_text[m_position++]);
    // Where the rest of the run goes, now that the first character decided it.
    std::wstring *target = &element.name;
    bool attributeName = false;
    if (element.kind == XMLElement::KindStartElement && state.nameComplete) {
        attributeName = !state.inValue;
        target = state.inValue ? &state.attributeValue : &state.attributeName;
    }
    const size_t first = m_position;
    const size_t end = m_text.size();
    while (m_position < end && ContinuesRun(m_text[m_position], state.inQuotes, attributeName)) {
        if (m_text[m_position] == L'\n')
            ++m_line;
        ++m_position;
    }
    target->append(m_text.data() + first, m_position - first);
}

bool XMLReader::ReadCommentContent(XMLElement &element)
{
    const size_t first = m_position;
    const size_t end = m_text.size();
    for (size_t i = first; i < end; ++i) {
        const wchar_t c = m_text[i];
        if (c == L'\n') {
            ++m_line;
        } else if (c == L'>' && i - first >= 2 && m_text[i - 1] == L'-' && m_text[i - 2] == L'-') {
            element.content.assign(m_text.data() + first, i - 2 - first);
            m_position = i + 1;
            return true;
        }
    }
    element.content.assign(m_text.data() + first, end - first);
    m_position = end;
    return Fail(L"Unexpected End of File");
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
    DecodeXmlEntitiesInPlace(state.attributeName);
    DecodeXmlEntitiesInPlace(state.attributeValue);
    element.AddAttribute(std::move(state.attributeName), std::move(state.attributeValue));
    state.attributeName.clear();
    state.attributeValue.clear();
    state.valueEndsQuoted = false;
}

void XMLReader::FinishStartTag(XMLElement &element, TagState &state)
{
    bool selfClosing = false;
    if (state.attributeName == L"/") {
        selfClosing = true;
    } else if (!state.attributeName.empty() || !state.attributeValue.empty()) {
        bool valueEndsQuoted = state.valueEndsQuoted;
        DecodeXmlEntitiesInPlace(state.attributeName);
        DecodeXmlEntitiesInPlace(state.attributeValue);
        const bool named = !state.attributeName.empty();
        std::wstring &value = element.AddAttribute(std::move(state.attributeName), std::move(state.attributeValue));
        // A "/" written after the closing quote, as in <a b="1"/>, closes the
        // element; one that ends a quoted value is part of the value (a saved
        // path, say). Without a named last attribute the name may end in it.
        if (named) {
            if (!valueEndsQuoted && !value.empty() && value.back() == L'/') {
                value.pop_back();
                selfClosing = true;
            }
        } else if (!element.name.empty() && element.name.back() == L'/') {
            element.name.pop_back();
            selfClosing = true;
        }
    } else if (!element.name.empty() && element.name.back() == L'/') {
        element.name.pop_back();
        selfClosing = true;
    }
    if (selfClosing) {
        m_endPending = true;
        m_pendingEndName = element.name;
    }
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
    if (m_path.compare(start, std::wstring::npos, element.name) != 0)
        return Fail(L"End '" + element.name + L"' Doesn't Match Start '" + m_path.substr(start) + L"'");
    m_path.erase(slash == std::wstring::npos ? 0 : slash);
    return true;
}

} // namespace QVCommon
