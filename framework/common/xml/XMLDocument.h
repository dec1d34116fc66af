#pragma once
// Loads a text file into a RapidXml document, for readers that want a whole
// tree (string sheets in workbook form, sound tables, effect settings, scene
// files), and reads attributes of its nodes with the framework's defaults and
// macro rules.
#include <rapidxml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {

using XmlNode = rapidxml::xml_node<wchar_t>;
using XmlDocumentTree = rapidxml::xml_document<wchar_t>;

class XMLDocument {
public:
    XMLDocument();
    ~XMLDocument();
    XMLDocument(const XMLDocument &) = delete;
    XMLDocument &operator=(const XMLDocument &) = delete;

    // Reads the file as text (encoding -1: by its byte-order mark; otherwise a
    // text encoding code, 1 being UTF-8) and parses it. An unreadable file
    // gives an empty document; malformed text is logged and gives the
    // top-level nodes completed before the fault, so callers that find no
    // root element treat the file as missing. The holder owns the document.
    XmlDocumentTree *LoadFile(const std::wstring &path, int encoding);
    // The same on text already in memory; the label names it in the log.
    XmlDocumentTree *LoadText(const std::wstring &text, const std::string &label);

    void Clear();

private:
    // The document points into this text, so it lives as long as the document.
    std::vector<wchar_t> m_text;
    std::unique_ptr<XmlDocumentTree> m_document;
};

// The attribute of that name, or the node's first attribute when the name is
// null: its value (empty when it has none), or the default when it is missing.
std::wstring GetXmlAttributeString(const XmlNode *node, const wchar_t *name, const std::wstring &defaultValue);
// The same lookup, the value read as XMLElement::GetAttributeInt reads it.
int GetXmlAttributeInt(const XmlNode *node, const wchar_t *name, int defaultValue);

} // namespace QVCommon
