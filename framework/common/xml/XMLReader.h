#pragma once
// The framework's tolerant pull parser. A caller opens a file, then asks for
// one node at a time. It never validates the document as a whole, accepts
// unquoted and valueless attributes, folds white space outside quotes, and
// fails only on a handful of structural errors, which it keeps as a message
// (it logs nothing itself; callers log the message).
#include "framework/common/xml/XMLElement.h"

#include <cstddef>
#include <memory>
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
    // Each node's path is filled only when this is set: copying the path of
    // open elements into every node costs time in the square of the nesting,
    // so with paths a text nested deeper than kMaxReportedDepth is an error.
    void SetReportPaths(bool reportPaths) { m_reportPaths = reportPaths; }
    static constexpr int kMaxReportedDepth = 256;

private:
    // Working state of one NextElement call while it reads a start or end tag.
    struct TagState {
        // Cleared for every node; the strings keep their storage.
        void Reset()
        {
            attributeName.clear();
            attributeValue.clear();
            inQuotes = quoteClosed = valueEndsQuoted = nameComplete = inValue = pendingSpace = false;
        }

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

    bool ReadNode(XMLElement &element);
    bool Fail(const std::wstring &message);
    void StoreCharacter(XMLElement &element, TagState &state, wchar_t c);
    // Stores the character at the reading position and the run of ordinary
    // characters after it, which all go where the first one went.
    void StoreRun(XMLElement &element, TagState &state);
    // Reads a comment's content up to and without its "-->".
    bool ReadCommentContent(XMLElement &element);
    // Stores the pending attribute in the element; returns its stored value.
    std::wstring &CommitAttribute(XMLElement &element, TagState &state);
    void FinishStartTag(XMLElement &element, TagState &state);
    bool FinishEndTag(XMLElement &element);

    std::string m_fileName;
    std::wstring m_errorMessage;
    int m_line = 0;
    bool m_error = false;
    bool m_returnComments = false;
    bool m_reportPaths = false;
    // The decoded text, its length and the reading position in it.
    std::unique_ptr<wchar_t[]> m_text;
    size_t m_length = 0;
    size_t m_position = 0;
    // Names of the open elements joined by "/".
    std::wstring m_path;
    int m_depth = 0;
    // A self-closing element was read: the next node is its end element.
    bool m_endPending = false;
    std::wstring m_pendingEndName;
    TagState m_tag;
    // Attribute nodes of earlier elements, kept for their storage.
    std::vector<decltype(XMLElement::attributes)::node_type> m_spareAttributes;
};

} // namespace QVCommon
