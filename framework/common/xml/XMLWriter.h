#pragma once
// Writes indented UTF-8 XML (with a byte-order mark) element by element and
// saves it when finished: one element per line, tabs for nesting, elements
// without children self-closed, attribute values in double quotes. The save
// tree is its user.
#include "framework/common/xml/Buffer.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace QVCommon {

class XMLWriter {
public:
    XMLWriter();
    // Finishes the document (and so writes the file) when Finish was not called.
    virtual ~XMLWriter();
    XMLWriter(const XMLWriter &) = delete;
    XMLWriter &operator=(const XMLWriter &) = delete;

    // The file Finish writes; empty means no file.
    void SetOutputPath(const std::wstring &path) { m_outputPath = path; }

    // Element and attribute names are written through EncodeXmlName, so any
    // name survives a reload through DecodeXmlName.
    bool StartElement(const std::wstring &name);
    bool WriteAttribute(const std::wstring &name, const std::wstring &value);
    // The same with a marker character written ahead of the encoded name: a
    // character that no encoded name holds, so readers can tell such
    // attributes apart.
    bool WriteMarkedAttribute(wchar_t marker, const std::wstring &name, const std::wstring &value);
    bool EndElement();

    // Comments wait until the next element start or the next element end;
    // the queue is written newest first. Characters a comment cannot carry
    // are written as "?".
    void AddComment(const std::wstring &text);
    void AddWarning(const std::wstring &text);

    // Closes the open elements and writes the file. After any error nothing
    // is written, the old file stays, and the result is false. A second call
    // repeats the first call's result.
    bool Finish();

    void WriteRaw(std::wstring_view text);

    bool HasError() const { return m_error; }
    const std::wstring &GetErrorMessage() const { return m_errorMessage; }

private:
    bool SetError(const std::wstring &message);
    void WriteQueuedComments();
    void WriteIndent(size_t depth);
    // The name as EncodeXmlName gives it.
    void WriteName(const std::wstring &name);

    Buffer m_output;
    std::wstring m_outputPath;
    std::wstring m_errorMessage;
    bool m_error = false;
    bool m_startTagOpen = false;
    bool m_finished = false;
    bool m_written = false;
    // Their names as written, encoded.
    std::vector<std::wstring> m_openElements;
    std::deque<std::wstring> m_comments;
    // Reused for each escaped attribute value.
    std::wstring m_scratch;
};

} // namespace QVCommon
