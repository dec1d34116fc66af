/*
 * Fills one map from string id to text out of the listed files and answers lookups in it. Each
 * file is first streamed element by element; a spreadsheet is recognised on the way and parsed
 * again as a whole document, row by row. The rows of a sheet share the column members, which its
 * header must set before any text can be stored. Later entries overwrite earlier ones with the
 * same id.
 */
#include "framework/common/xml/CTextLibrary.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/common/xml/XMLReader.h"

namespace QVCommon {

namespace {

const wchar_t kFallbackLanguage[] = L"ru";

bool IsElement(const XmlNode *node, const wchar_t *name)
{
    // rapidxml gives a name as pointer and length, so the string is built from both rather than up
    // to a terminator.
    return node->type() == rapidxml::node_element && std::wstring(node->name(), node->name_size()) == name;
}

} // namespace

CTextLibrary::CTextLibrary(const std::vector<std::wstring> &files, const std::wstring &language)
    : m_files(files), m_language(language)
{
    Reload();
}

CTextLibrary::~CTextLibrary() = default;

// A file that fails does not stop the ones after it. The subtitles library is left as it is.
void CTextLibrary::Reload()
{
    m_strings.clear();
    m_strings[L"#empty#"] = L"<NO_STRING>";
    for (const std::wstring &file : m_files)
        LoadFile(file);
}

bool CTextLibrary::LoadFile(const std::wstring &path)
{
    const std::string name = WStringToString(path);
    XMLReader reader;
    if (!reader.OpenFile(path)) {
        // Every text of a file that is lost shows as its id: say why.
        const FileReadError error = ProbeFileRead(path);
        // The probe could read the file, so the content must be what failed.
        if (error == FileReadError::None)
            logMessage("[CTextLibrary::LoadFile] !!! %s is not valid XML: it holds no text.", name.c_str());
        else
            logMessage("[CTextLibrary::LoadFile] !!! %s %s.", name.c_str(), DescribeFileReadError(error));
        return false;
    }
    XMLElement element;
    bool anyElement = false;
    while (reader.NextElement(element)) {
        anyElement = anyElement || element.kind == XMLElement::KindStartElement;
        // Only elements with exactly one attribute are entries: an element Greeting whose Data is
        // "Hello" stores that text under Greeting. If the single attribute has another name, the
        // text is empty.
        if (element.kind == XMLElement::KindStartElement && element.attributes.size() == 1) {
            auto data = element.attributes.find(L"Data");
            m_strings[element.name] = data == element.attributes.end() ? std::wstring() : data->second;
        } else if (element.kind == XMLElement::KindProcessingInstruction && element.name == L"mso-application") {
            // The instruction stands ahead of the root element in a workbook, so no sheet element
            // has been taken for a string yet. The second pass reads the whole file, so streaming
            // ends here.
            LoadSpreadsheet(path);
            return true;
        }
    }
    if (reader.HasError())
        logMessage("[CTextLibrary::LoadFile] !!! %s is not valid XML, line %d: %ls; the strings before it are kept.",
                   name.c_str(), reader.GetLine(), reader.GetErrorMessage().c_str());
    else if (!anyElement)
        logMessage("[CTextLibrary::LoadFile] !!! %s is not valid XML: it holds no element.", name.c_str());
    return true;
}

void CTextLibrary::LoadSpreadsheet(const std::wstring &path)
{
    XMLDocument document;
    // Workbooks are always UTF-8, whatever their mark says.
    XmlDocumentTree *tree = document.LoadFile(path, 1);
    const XmlNode *workbook = tree->first_node(L"Workbook");
    if (!workbook) {
        logMessage("[CTextLibrary::LoadSpreadsheet] !!! %s holds no workbook.", WStringToString(path).c_str());
        return;
    }
    for (const XmlNode *sheet = workbook->first_node(); sheet; sheet = sheet->next_sibling()) {
        if (!IsElement(sheet, L"Worksheet") && !IsElement(sheet, L"ss:Worksheet"))
            continue;
        // Each worksheet has its own header, so columns found in the previous one must not carry
        // over.
        m_idColumn = m_languageColumn = m_fallbackColumn = -1;
        const XmlNode *table = sheet->first_node(L"Table");
        if (!table)
            continue;
        for (const XmlNode *row = table->first_node(L"Row"); row; row = row->next_sibling(L"Row"))
            ReadSpreadsheetRow(row);
    }
}

void CTextLibrary::ReadSpreadsheetRow(const XmlNode *row)
{
    // Rows count as header until all three columns are known, and such rows store no text. A sheet
    // that never names all three adds nothing.
    bool header = m_idColumn < 0 || m_languageColumn < 0 || m_fallbackColumn < 0;
    std::wstring id, text, fallback;
    int column = 1;
    for (const XmlNode *cell = row->first_node(); cell; cell = cell->next_sibling()) {
        if (cell->type() != rapidxml::node_element)
            continue;
        // A workbook may leave out empty cells and give the next one its column number: after
        // column 1, a cell with index 4 is column 4 and its follower column 5.
        if (cell->first_attribute(L"ss:Index"))
            column = GetXmlAttributeInt(cell, L"ss:Index", column);
        if (const XmlNode *data = cell->first_node(L"Data")) {
            std::wstring value(data->value(), data->value_size());
            if (header) {
                if (value == L"id") {
                    if (m_idColumn < 0)
                        m_idColumn = column;
                } else if (value == m_language && m_languageColumn < 0) {
                    m_languageColumn = column;
                }
                // Tested apart from the language check because one cell can be both: when the
                // current language is "ru", the two columns are the same.
                if (value == kFallbackLanguage && m_fallbackColumn < 0)
                    m_fallbackColumn = column;
            } else {
                if (column == m_idColumn)
                    id = value;
                if (column == m_languageColumn)
                    text = value;
                if (column == m_fallbackColumn)
                    fallback = value;
            }
        }
        // Cells without Data count too, or the columns after them would shift.
        ++column;
    }
    if (header)
        return;
    id = TrimString(id);
    // An empty translation takes the fallback. If that is empty as well, nothing is stored and a
    // text from an earlier file stays.
    if (text.empty())
        text = fallback;
    if (!id.empty() && !text.empty())
        m_strings[id] = text;
}

std::wstring CTextLibrary::GetText(const std::wstring &id) const
{
    std::wstring key = id;
    if (CMacroTable *macros = GetTextMacroTable())
        macros->Expand(id, &key);
    auto found = m_strings.find(key);
    // A miss returns the id as passed in, not the expanded key: with SEX set to "f", "hi_@SEX@" is
    // looked up as "hi_f" but comes back as "hi_@SEX@".
    return found == m_strings.end() ? id : found->second;
}

bool CTextLibrary::HasText(const std::wstring &id) const
{
    return m_strings.count(id) != 0;
}

CSubtitlesLibrary *CTextLibrary::LoadSubtitles()
{
    if (m_subtitlesPath.empty())
        return nullptr;
    // The old library is destroyed here, so pointers from GetSubtitles become invalid, while
    // CSubtitles copies live on. With an empty path the old library is kept.
    m_subtitles.reset();
    m_subtitles = std::make_unique<CSubtitlesLibrary>(m_subtitlesPath);
    return m_subtitles.get();
}

} // namespace QVCommon
