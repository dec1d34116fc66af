/*
 * Turns a spreadsheet document into sheets and rows of plain text. ReadWorkbook loads the XML tree
 * and walks its worksheets, and ReadRow puts each cell's text in its column. The text is copied
 * into strings, so the result does not depend on the tree afterwards.
 */
#include "framework/media/sound/workbook_table.h"

#include "framework/common/xml/XMLDocument.h"

namespace QVCommon {

namespace {

constexpr int kUtf8 = 1; // workbooks are UTF-8 whatever their mark says

bool IsElementNamed(const XmlNode *node, const wchar_t *name)
{
    // The length is passed because rapidxml names need not be zero-terminated.
    return node->type() == rapidxml::node_element && std::wstring(node->name(), node->name_size()) == name;
}

WorkbookRow ReadRow(const XmlNode *row)
{
    WorkbookRow result;
    int column = 1;
    for (const XmlNode *cell = row->first_node(); cell; cell = cell->next_sibling()) {
        if (cell->type() != rapidxml::node_element)
            continue;
        // After a cell with index 3 an unmarked cell goes to column 4.
        if (cell->first_attribute(L"ss:Index"))
            column = GetXmlAttributeInt(cell, L"ss:Index", column);
        const XmlNode *data = cell->first_node(L"Data");
        if (data && column >= 1 && column <= kMaxWorkbookColumns) {
            // Growing the row fills skipped columns with empty strings: cells at 1 and 4 give four
            // entries, of which the second and third are empty.
            if (result.cells.size() < static_cast<size_t>(column))
                result.cells.resize(static_cast<size_t>(column));
            result.cells[static_cast<size_t>(column) - 1].assign(data->value(), data->value_size());
        }
        // Past the last column the count stops, so a huge index cannot overflow it.
        if (column <= kMaxWorkbookColumns)
            ++column;
    }
    return result;
}

} // namespace

const std::wstring &WorkbookRow::Cell(int column) const
{
    // Static because a reference to it is returned and must outlive the call.
    static const std::wstring kEmpty;
    if (column < 1 || static_cast<size_t>(column) > cells.size())
        return kEmpty;
    return cells[static_cast<size_t>(column) - 1];
}

bool ReadWorkbook(const std::wstring &path, std::vector<WorkbookSheet> &sheets)
{
    XMLDocument document;
    const XmlDocumentTree *tree = document.LoadFile(path, kUtf8);
    const XmlNode *workbook = tree ? tree->first_node(L"Workbook") : nullptr;
    if (!workbook)
        return false;
    for (const XmlNode *sheet = workbook->first_node(); sheet; sheet = sheet->next_sibling()) {
        if (!IsElementNamed(sheet, L"Worksheet") && !IsElementNamed(sheet, L"ss:Worksheet"))
            continue;
        WorkbookSheet &read = sheets.emplace_back();
        read.name = GetXmlAttributeString(sheet, L"ss:Name", L"");
        const XmlNode *table = sheet->first_node(L"Table");
        // A worksheet without a table is kept, with no rows.
        for (const XmlNode *row = table ? table->first_node(L"Row") : nullptr; row; row = row->next_sibling(L"Row"))
            read.rows.push_back(ReadRow(row));
    }
    return true;
}

} // namespace QVCommon
