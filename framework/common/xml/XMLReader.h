#pragma once
// The framework's tolerant pull parser. A caller opens a file, then asks for
// one node at a time. It never validates the document as a whole, accepts
// unquoted and valueless attributes, folds white space outside quotes, and
// fails only on a handful of structural errors, which it keeps as a message
// (it logs nothing itself; callers log the message).
#include "framework/common/xml/XMLElement.h"

#include <cstddef>
#include <string>
#include <vector>

namespace QVCommon {

class XMLReader {
public:
    XMLReader() = default;
    virtual ~XMLReader() = default;
    XMLReader(const XMLReader &) = delete;
    XMLReader &operator=(const XMLReader &) = delete;

    // Loads the whole file and decodes it by its byte-order mark (UTF-16 LE or
    // BE, UTF-8; no mark: one byte per character). False, with the error set,
    // for a missing, unreadable or empty file.
    bool OpenFile(const std::wstring &path);
    // The same on bytes already in memory; the file name is left as it was.
    bool OpenBytes(const unsigned char *bytes, size_t count);

    // True when a node was read into the element; false at the end of the
    // text (error clear) or on an error (error set, message kept).
    bool NextElement(XMLElement &element);

    const std::wstring &GetErrorMessage() const { return m_errorMessage; }
    const std::string &GetFileName() const { return m_fileName; }
    bool HasError() const { return m_error; }
    // 1 after a successful open, plus one for every line feed read.
    int GetLine() const { return m_line; }

    // Comments are skipped unless this is set.
    void SetReturnComments(bool returnComments) { m_returnComments = returnComments; }

private:
    struct TagState;

    bool ReadNode(XMLElement &element);
    bool Fail(const std::wstring &message);
    void StoreCharacter(XMLElement &element, TagState &state, wchar_t c);
    void CommitAttribute(XMLElement &element, TagState &state);
    void FinishStartTag(XMLElement &element, TagState &state);
    bool FinishEndTag(XMLElement &element);
    void PushBack(const std::wstring &text);

    std::string m_fileName;
    std::wstring m_errorMessage;
    int m_line = 0;
    bool m_error = false;
    bool m_returnComments = false;
    // The decoded text not read yet, last character first, so that taking the
    // next character and pushing characters back both work at the end.
    std::vector<wchar_t> m_pending;
    std::wstring m_path;
};

} // namespace QVCommon
