#pragma once
// The spreadsheet workbook form (SpreadsheetML) in which the sound design,
// music and ambient tables may be written: "Workbook" holds "Worksheet" (or
// "ss:Worksheet") elements named by "ss:Name", each with a "Table" of "Row"
// elements whose child elements are cells. A cell's text is its "Data" child;
// an "ss:Index" attribute moves the cell to that 1-based column, otherwise it
// takes the column after the previous one.
#include <string>
#include <vector>

namespace QVCommon {

// Columns past this one are dropped: the tables use nine.
constexpr int kMaxWorkbookColumns = 32;

struct WorkbookRow {
    // Column 1 first; a column without a cell, or a cell without "Data", is empty.
    std::vector<std::wstring> cells;

    // The text of a 1-based column, untrimmed; empty outside the row.
    const std::wstring &Cell(int column) const;
};

struct WorkbookSheet {
    std::wstring name;
    std::vector<WorkbookRow> rows;
};

// Every worksheet of the file in document order. False when the file does not
// parse or holds no "Workbook" (the document reader logs malformed text).
bool ReadWorkbook(const std::wstring &path, std::vector<WorkbookSheet> &sheets);

} // namespace QVCommon
