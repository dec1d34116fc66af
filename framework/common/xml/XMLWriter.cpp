/*
 * Builds an XML document in a memory buffer and saves it in one go at the end, so a document that
 * ran into an error never reaches the file. StartElement leaves its tag open for attributes; the
 * next StartElement or EndElement closes it, guided by m_startTagOpen. m_openElements holds the
 * nesting, from which both the indentation and the end tags come. The first error is kept and
 * makes later element and attribute calls return false.
 */
#include "framework/common/xml/XMLWriter.h"

#include "engine/text/text_encoding.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/xml_text.h"

#include <algorithm>

namespace QVCommon {

namespace {

// "--" would end or break the comment, and a character XML cannot carry
// (a U+0000 in a warning about a name) would spoil the whole file.
std::wstring CommentSafe(std::wstring text)
{
    // The search resumes at the same place, so a run of hyphens is split completely: "---" becomes
    // "- --" and then "- - -".
    for (size_t at = text.find(L"--"); at != std::wstring::npos; at = text.find(L"--", at))
        text.insert(at + 1, 1, L' ');
    for (wchar_t &c : text)
        if (!IsPlainXmlText(std::wstring(1, c)))
            c = L'?';
    return text;
}

} // namespace

XMLWriter::XMLWriter()
{
    static const unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    m_output.WriteBytes(kByteOrderMark, sizeof(kByteOrderMark));
}

XMLWriter::~XMLWriter()
{
    Finish();
}

bool XMLWriter::SetError(const std::wstring &message)
{
    if (!m_error) {
        m_error = true;
        m_errorMessage = message;
    }
    return false;
}

void XMLWriter::WriteRaw(std::wstring_view text)
{
    // Encoded a chunk at a time: the buffer grows once per chunk, not per character.
    constexpr long kFlushAt = 256;
    // A flush happens at 256 bytes, so a character starts at index 255 at the latest; the spare
    // bytes hold the rest of its UTF-8 sequence.
    char chunk[kFlushAt + 4];
    long used = 0;
    for (wchar_t c : text) {
        const auto codePoint = static_cast<uint32_t>(c);
        if (codePoint < 0x80)
            chunk[used++] = static_cast<char>(codePoint);
        else
            encodeUtf8(chunk, used, codePoint);
        if (used >= kFlushAt) {
            m_output.WriteBytes(chunk, static_cast<size_t>(used));
            used = 0;
        }
    }
    m_output.WriteBytes(chunk, static_cast<size_t>(used));
}

void XMLWriter::WriteIndent(size_t depth)
{
    static const unsigned char kTabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    for (size_t left = depth; left > 0;) {
        const size_t count = std::min(left, sizeof kTabs - 1);
        m_output.WriteBytes(kTabs, count);
        left -= count;
    }
}

void XMLWriter::WriteName(const std::wstring &name)
{
    if (IsStableXmlName(name))
        WriteRaw(name);
    else
        WriteRaw(EncodeXmlName(name));
}

void XMLWriter::WriteQueuedComments()
{
    while (!m_comments.empty()) {
        WriteRaw(L"<!--  " + CommentSafe(m_comments.back()) + L" -->\n");
        m_comments.pop_back();
    }
}

void XMLWriter::AddComment(const std::wstring &text)
{
    m_comments.push_back(text);
}

void XMLWriter::AddWarning(const std::wstring &text)
{
    AddComment(L"WARNING: " + text);
}

bool XMLWriter::StartElement(const std::wstring &name)
{
    if (m_error)
        return false;
    // The parent's tag has to be closed first, or the queued comments would land inside it.
    if (m_startTagOpen)
        WriteRaw(L">\n");
    WriteQueuedComments();
    m_openElements.push_back(EncodeXmlName(name));
    // The new element is already counted, hence the - 1: the root gets no tab, its child one.
    WriteIndent(m_openElements.size() - 1);
    WriteRaw(L"<");
    WriteRaw(m_openElements.back());
    m_startTagOpen = true;
    return true;
}

bool XMLWriter::WriteAttribute(const std::wstring &name, const std::wstring &value)
{
    return WriteMarkedAttribute(0, name, value);
}

bool XMLWriter::WriteMarkedAttribute(wchar_t marker, const std::wstring &name, const std::wstring &value)
{
    if (m_error)
        return false;
    if (!m_startTagOpen) {
        if (!m_openElements.empty())
            return SetError(L"Attributes Section already closed for " + DecodeXmlName(m_openElements.back()));
        return SetError(L"No Element Nodes Open for Writing Attributes.");
    }
    // This test and the encoding differ: "a-b" is warned about yet written unchanged, while "500"
    // gives no warning and is written as "_x0035_00". The warning stays queued until the tag is
    // closed.
    if (!IsValidXmlName(name))
        AddWarning(name + L" is an invalid Attribute Name.");
    WriteRaw(L" ");
    if (marker != 0)
        WriteRaw(std::wstring_view(&marker, 1));
    WriteName(name);
    WriteRaw(L"=\"");
    m_scratch.clear();
    AppendEscapedXmlText(m_scratch, value);
    WriteRaw(m_scratch);
    WriteRaw(L"\"");
    return true;
}

bool XMLWriter::EndElement()
{
    if (m_error)
        return false;
    if (m_openElements.empty())
        return SetError(L"Stop Element Calls do not match StartElement Calls.");
    const std::wstring encodedName = std::move(m_openElements.back());
    m_openElements.pop_back();
    // A tag still open means that no child was written. Otherwise the size after the pop is the
    // element's own depth, which lines the end tag up with its start.
    if (m_startTagOpen) {
        WriteRaw(L"/>\n");
    } else {
        WriteIndent(m_openElements.size());
        WriteRaw(L"</");
        WriteRaw(encodedName);
        WriteRaw(L">\n");
    }
    m_startTagOpen = false;
    WriteQueuedComments();
    return true;
}

bool XMLWriter::Finish()
{
    if (m_finished)
        return m_written;
    // Set before the work, so the destructor's later call only returns m_written, which stays
    // false after a failure.
    m_finished = true;
    while (!m_error && !m_openElements.empty())
        EndElement();
    if (m_error)
        return false;
    if (m_outputPath.empty())
        return SetError(L"File not Open");
    m_written = WriteBufferToFile(m_outputPath, m_output);
    return m_written;
}

} // namespace QVCommon
