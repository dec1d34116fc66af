#pragma once
// Named values that data files and ids refer to between two delimiter
// characters. The layout table ("%") holds screen numbers such as WINWIDTH and
// the text macro LANG; every attribute the XML reader delivers passes through
// it. The text table ("@") holds SEX, which selects voiced texts by string id.
//
// Text macros and numeric macros are kept apart: Expand inserts only texts,
// the evaluators read only numbers.
#include <map>
#include <memory>
#include <string>

namespace QVCommon {

class CMacroTable {
public:
    explicit CMacroTable(const std::wstring &delimiter);

    // Stores a text macro under its name and its delimited form. A name that
    // contains the delimiter is refused: nothing is stored and the delimiter's
    // position in the name is returned; otherwise 0.
    int SetMacro(const std::wstring &name, const std::wstring &text);
    // The same refusal rule for numeric macros.
    int SetNumber(const std::wstring &name, int value);
    bool GetNumber(const std::wstring &name, int *value = nullptr) const;

    // When text holds the delimiter, every delimited text macro in it is
    // replaced (macros in key order, each over the whole text) and true is
    // returned; otherwise out receives text unchanged and the result is false.
    // out may be null or the same string as text.
    bool Expand(const std::wstring &text, std::wstring *out) const;

    // Integer expression over decimal numbers and delimited numeric macros:
    // + - * / applied strictly left to right, parentheses group, 32-bit
    // arithmetic that wraps. A text without the delimiter is read by
    // StringToInt. False only for an empty text (out untouched) or when
    // StringToInt fails. An expression with no known operand gives -99999.
    bool EvaluateInt(const std::wstring &text, int &out) const;
    // Sum and difference of decimal fractions and numeric macros; a text
    // without the delimiter is read by StringToDouble.
    bool EvaluateFloat(const std::wstring &text, double &out) const;

    const std::wstring &GetDelimiter() const { return m_delimiter; }

private:
    std::wstring m_delimiter;
    wchar_t m_delimiterChar;
    std::map<std::wstring, int> m_numbers;
    std::map<std::wstring, std::wstring> m_texts;
    std::map<std::wstring, std::wstring> m_delimitedTexts;
};

// The layout table ("%") and the text table ("@"): null until their owners
// create them. Setting one deletes the table it replaces.
CMacroTable *GetLayoutMacroTable();
void SetLayoutMacroTable(std::unique_ptr<CMacroTable> table);
CMacroTable *GetTextMacroTable();
void SetTextMacroTable(std::unique_ptr<CMacroTable> table);

} // namespace QVCommon
