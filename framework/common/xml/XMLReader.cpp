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

// Decodes by the byte-order mark (none: one byte per character) up to the end
// of the bytes or a zero character. Every U+FEFF is dropped; damaged UTF-8
// can decode beyond Unicode, and such values become U+FFFD, which every
// writer can store. Single-unit characters are copied straight; only the
// others go through the generic decoder.
size_t DecodeText(const unsigned char *bytes, size_t count, std::unique_ptr<wchar_t[]> &text)
{
    int encoding = K_ENCODING_8BIT;
    detectTextEncoding(bytes, static_cast<long>(count), encoding);
    // No encoding gives more characters than bytes.
    text.reset(new wchar_t[count > 0 ? count : 1]);
    wchar_t *out = text.get();
    if (encoding == K_ENCODING_8BIT) {
        for (size_t i = 0; i < count && bytes[i] != 0; ++i)
            *out++ = static_cast<wchar_t>(bytes[i]);
        return static_cast<size_t>(out - text.get());
    }
    const bool utf16 = encoding != K_ENCODING_UTF8;
    const size_t unitSize = utf16 ? 2 : 1;
    const size_t units = count / unitSize;
    size_t position = 0;
    while (position < units) {
        if (!utf16) {
            // The run of ASCII characters that most text is.
            while (position < units && bytes[position] - 1u < 0x7Fu)
                *out++ = static_cast<wchar_t>(bytes[position++]);
            if (position == units)
                break;
        }
        const unsigned char *unit = bytes + position * unitSize;
        int c = *unit;
        if (encoding == K_ENCODING_UTF16_LE)
            c |= unit[1] << 8;
        else if (encoding == K_ENCODING_UTF16_BE)
            c = (c << 8) | unit[1];
        const bool single = utf16 ? (c < 0xD800 || c > 0xDFFF) : c < 0x80;
        if (single) {
            ++position;
        } else {
            long next = static_cast<long>(position);
            c = decodeCharacter(encoding, bytes, count, next, true);
            position = static_cast<size_t>(next);
        }
        if (c == 0)
            break;
        if (c > 0x10FFFF)
            c = 0xFFFD;
        if (c != 0xFEFF)
            *out++ = static_cast<wchar_t>(c);
    }
    return static_cast<size_t>(out - text.get());
}

// The text equals a literal of `length` characters.
bool Equals(const std::wstring &text, const wchar_t *literal, size_t length)
{
    return text.size() == length && text.compare(0, length, literal) == 0;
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
    m_depth = 0;
    m_endPending = false;
    m_position = 0;
    m_line = 1;
    m_error = false;
    m_errorMessage.clear();
    m_length = DecodeText(bytes, count, m_text);
    if (m_length == 0) {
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
    if (m_reportPaths) {
        // A path per node costs its length: bounded depth keeps reading linear.
        if (m_depth > kMaxReportedDepth)
            return Fail(L"Elements Nested Too Deeply");
        element.path = m_path;
    } else {
        element.path.clear();
    }
    element.name.clear();
    element.content.clear();
    // The nodes of the last attributes, with their strings, serve again.
    while (!element.attributes.empty())
        m_spareAttributes.push_back(element.attributes.extract(element.attributes.begin()));

    if (m_endPending) {
        m_endPending = false;
        element.kind = XMLElement::KindEndElement;
        element.name = m_pendingEndName;
        if (!FinishEndTag(element))
            return false;
        DecodeXmlEntitiesInPlace(element.name);
        return true;
    }

    TagState &state = m_tag;
    state.Reset();
    for (;;) {
        if (m_position == m_length) {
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
            if (element.kind == XMLElement::KindStartElement && Equals(element.name, L"!--", 3)) {
                element.kind = XMLElement::KindComment;
                element.name.clear();
                continue;
            }
            // The rest of a run of white space changes nothing more.
            while (m_position < m_length && IsXmlSpace(m_text[m_position])) {
                if (m_text[m_position] == L'\n')
                    ++m_line;
                ++m_position;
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
    const size_t end = m_length;
    while (m_position < end && ContinuesRun(m_text[m_position], state.inQuotes, attributeName)) {
        if (m_text[m_position] == L'\n')
            ++m_line;
        ++m_position;
    }
    target->append(m_text.get() + first, m_position - first);
}

bool XMLReader::ReadCommentContent(XMLElement &element)
{
    const size_t first = m_position;
    const size_t end = m_length;
    for (size_t i = first; i < end; ++i) {
        const wchar_t c = m_text[i];
        if (c == L'\n') {
            ++m_line;
        } else if (c == L'>' && i - first >= 2 && m_text[i - 1] == L'-' && m_text[i - 2] == L'-') {
            element.content.assign(m_text.get() + first, i - 2 - first);
            m_position = i + 1;
            return true;
        }
    }
    element.content.assign(m_text.get() + first, end - first);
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

std::wstring &XMLReader::CommitAttribute(XMLElement &element, TagState &state)
{
    DecodeXmlEntitiesInPlace(state.attributeName);
    DecodeXmlEntitiesInPlace(state.attributeValue);
    XMLElement::ExpandLayoutMacros(state.attributeValue);
    state.valueEndsQuoted = false;
    if (m_spareAttributes.empty()) {
        decltype(element.attributes) scratch;
        m_spareAttributes.push_back(scratch.extract(scratch.emplace().first));
    }
    auto node = std::move(m_spareAttributes.back());
    m_spareAttributes.pop_back();
    node.key().swap(state.attributeName);
    node.mapped().swap(state.attributeValue);
    state.attributeName.clear();
    state.attributeValue.clear();
    auto inserted = element.attributes.insert(std::move(node));
    if (!inserted.inserted) {
        // A name met again replaces the earlier value.
        inserted.position->second.swap(inserted.node.mapped());
        m_spareAttributes.push_back(std::move(inserted.node));
    }
    return inserted.position->second;
}

void XMLReader::FinishStartTag(XMLElement &element, TagState &state)
{
    bool selfClosing = false;
    if (Equals(state.attributeName, L"/", 1)) {
        selfClosing = true;
    } else if (!state.attributeName.empty() || !state.attributeValue.empty()) {
        bool valueEndsQuoted = state.valueEndsQuoted;
        // Entities never decode to nothing: a name is empty only when written so.
        const bool named = !state.attributeName.empty();
        std::wstring &value = CommitAttribute(element, state);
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
    ++m_depth;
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
    --m_depth;
    return true;
}

} // namespace QVCommon
