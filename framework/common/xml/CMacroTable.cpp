/*
 * Substitutes named texts into strings and evaluates short expressions over named numbers, the
 * names standing between delimiters. Texts and numbers live in separate maps: Expand reads the
 * delimited texts, while both evaluators fetch numbers by GetNumber through a shared name reader.
 * Each evaluator scans its text once, and a number counts only when an operator, a closing
 * parenthesis (integers only) or the end of the text follows it. The two tables kept here are
 * owned by this code, so a pointer from a getter dies when the matching setter runs.
 */
#include "framework/common/xml/CMacroTable.h"

#include "framework/common/util/string_helpers.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace QVCommon {

namespace {

// What an expression gives when it has no operand to start from.
constexpr int kEmptyAccumulator = -99999;

std::unique_ptr<CMacroTable> g_layoutTable;
std::unique_ptr<CMacroTable> g_textTable;

// What the scan is inside of. Only Number and Name are tested: Number means digits are gathered
// but not yet applied, Name that characters go into a macro name.
enum class Mode { None, Number, AfterOperator, Name };

// 32-bit arithmetic that wraps instead of overflowing.
int wrap(uint32_t value)
{
    return static_cast<int>(value);
}

// An accumulator of the integer evaluator; empty until its first operand.
using Accumulator = std::optional<int>;

// Folds value into the innermost open group, the last accumulator.
void applyOperator(std::vector<Accumulator> &accumulators, wchar_t op, int value)
{
    if (accumulators.empty())
        return;
    Accumulator &acc = accumulators.back();
    const auto a = static_cast<uint32_t>(acc.value_or(0));
    const auto b = static_cast<uint32_t>(value);
    // A first operand has nothing to combine with: minus negates it and any other operator just
    // stores it, so a group starting "*4" begins at 4.
    if (!acc) {
        acc = op == L'-' ? wrap(0u - b) : value;
        return;
    }
    switch (op) {
    case L'+':
        acc = wrap(a + b);
        break;
    case L'-':
        acc = wrap(a - b);
        break;
    case L'*':
        acc = wrap(a * b);
        break;
    case L'/':
        // Like a division by zero, the one quotient that does not fit leaves
        // the accumulator as it was.
        if (value != 0 && !(*acc == INT_MIN && value == -1))
            acc = *acc / value;
        break;
    default:
        break;
    }
}

// The name part shared by both evaluators: the delimiter opens a name or
// closes it, and a closed name that is a numeric macro is used; other
// characters are collected inside a name and ignored outside one.
template <class Use>
void readNamePart(const CMacroTable &table, wchar_t c, Mode &mode, std::wstring &name, Use use)
{
    // Callers handle digits and operators before coming here, so a name gathers only other
    // characters. Only the first delimiter character counts.
    if (c == table.GetDelimiter()[0]) {
        if (mode == Mode::Name) {
            int value;
            if (table.GetNumber(name, &value))
                use(value);
        }
        name.clear();
        // Set after a closing delimiter too: in "%A%%B%" the third delimiter merely closes an
        // empty name, and B is still collected.
        mode = Mode::Name;
    } else if (mode == Mode::Name) {
        name.push_back(c);
    }
}

} // namespace

CMacroTable::CMacroTable(const std::wstring &delimiter)
    : m_delimiter(delimiter), m_delimiterChar(delimiter.empty() ? L'\0' : delimiter[0])
{
}

int CMacroTable::SetMacro(const std::wstring &name, const std::wstring &text)
{
    // An empty delimiter would be found at position 0 of every name, so the check is skipped for
    // it.
    const size_t position = m_delimiter.empty() ? std::wstring::npos : name.find(m_delimiter);
    if (position != std::wstring::npos)
        return static_cast<int>(position);
    m_texts[name] = text;
    // The key is built once here, LANG becoming "%LANG%", so Expand can search for it directly.
    // Both maps must be written together.
    m_delimitedTexts[m_delimiter + name + m_delimiter] = text;
    return 0;
}

int CMacroTable::SetNumber(const std::wstring &name, int value)
{
    const size_t position = m_delimiter.empty() ? std::wstring::npos : name.find(m_delimiter);
    if (position != std::wstring::npos)
        return static_cast<int>(position);
    m_numbers[name] = value;
    return 0;
}

bool CMacroTable::GetNumber(const std::wstring &name, int *value) const
{
    const auto found = m_numbers.find(name);
    if (found == m_numbers.end())
        return false;
    if (value)
        *value = found->second;
    return true;
}

bool CMacroTable::Expand(const std::wstring &text, std::wstring *out) const
{
    if (m_delimiter.empty() || text.find(m_delimiter) == std::wstring::npos) {
        if (out)
            *out = text;
        return false;
    }
    // Working on a copy lets out be the same string as text. True is returned even if no macro
    // matched.
    std::wstring expanded = text;
    // An inserted text can hold a macro whose key sorts later, and that one is still expanded; one
    // that sorts earlier has had its turn and stays.
    for (const auto &[key, value] : m_delimitedTexts)
        ReplaceAll(expanded, key, value, 0, -1);
    if (out)
        *out = std::move(expanded);
    return true;
}

// No operator binds tighter than another: with W = 4, "2+%W%*3" is (2 + 4) * 3 = 18.
bool CMacroTable::EvaluateInt(const std::wstring &text, int &out) const
{
    if (text.empty())
        return false;
    if (text.find(m_delimiterChar) == std::wstring::npos || m_delimiter.empty())
        return StringToInt(text, out);

    std::vector<Accumulator> accumulators(1);
    // Grows and shrinks together with accumulators; the first "+" only keeps the sizes equal and
    // is never taken off.
    std::vector<wchar_t> savedOperators{L'+'};
    wchar_t op = L'+';
    uint32_t number = 0;
    Mode mode = Mode::None;
    std::wstring name;
    for (const wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            const auto digit = static_cast<uint32_t>(c - L'0');
            number = mode == Mode::Number ? number * 10 + digit : digit;
            mode = Mode::Number;
        } else if (c == L'(') {
            // The operator before the group waits here until ")" applies it to the group's result.
            // With W = 5, "10-(%W%-3)" saves "-", works out 2 inside and ends as 8.
            savedOperators.push_back(op);
            accumulators.emplace_back();
            op = L'+';
            mode = Mode::None;
        } else if (c == L')') {
            if (mode == Mode::Number)
                applyOperator(accumulators, op, wrap(number));
            // An unbalanced ")" never removes the outermost accumulator.
            if (accumulators.size() > 1 && !savedOperators.empty()) {
                // A group without operands passes -99999 outward as an ordinary value: with A = 5,
                // "%A%+()" gives -99994.
                const int inner = accumulators.back().value_or(kEmptyAccumulator);
                accumulators.pop_back();
                const wchar_t saved = savedOperators.back();
                savedOperators.pop_back();
                applyOperator(accumulators, saved, inner);
            }
            mode = Mode::None;
        } else if (c == L'+' || c == L'-' || c == L'*' || c == L'/') {
            if (mode == Mode::Number)
                applyOperator(accumulators, op, wrap(number));
            // In a run of operators the last one wins, so "%A%+-3" subtracts 3.
            op = c;
            mode = Mode::AfterOperator;
        } else {
            readNamePart(*this, c, mode, name, [&](int value) { applyOperator(accumulators, op, value); });
        }
    }
    // No operator follows the last number, so it is applied here.
    if (mode == Mode::Number)
        applyOperator(accumulators, op, wrap(number));
    out = accumulators.back().value_or(kEmptyAccumulator);
    return true;
}

// Needs no stack, since it only adds and subtracts: each operand goes into sum with the latest
// sign.
bool CMacroTable::EvaluateFloat(const std::wstring &text, double &out) const
{
    if (text.empty())
        return false;
    if (text.find(m_delimiterChar) == std::wstring::npos || m_delimiter.empty())
        return StringToDouble(text, out);

    double sum = 0.0;
    wchar_t sign = L'+';
    double number = 0.0;
    bool fractional = false;
    double scale = 1.0;
    Mode mode = Mode::None;
    std::wstring name;
    const auto add = [&](double value) { sum += sign == L'-' ? -value : value; };
    for (const wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            const double digit = c - L'0';
            if (mode != Mode::Number) {
                // Starting a new number drops the fraction state of the one before.
                number = digit;
                fractional = false;
                mode = Mode::Number;
            } else if (fractional) {
                // Each fraction digit weighs a tenth of the previous one: "2.25" grows from 2 to
                // 2.2 and then 2.25.
                scale /= 10.0;
                number += digit * scale;
            } else {
                number = number * 10.0 + digit;
            }
        } else if (c == L'.') {
            // A point that starts a number (".5") begins its fraction at once.
            if (mode != Mode::Number) {
                number = 0.0;
                mode = Mode::Number;
            }
            fractional = true;
            scale = 1.0;
        } else if (c == L'+' || c == L'-') {
            if (mode == Mode::Number)
                add(number);
            sign = c;
            mode = Mode::AfterOperator;
        } else {
            readNamePart(*this, c, mode, name, add);
        }
    }
    if (mode == Mode::Number)
        add(number);
    out = sum;
    return true;
}

CMacroTable *GetLayoutMacroTable()
{
    return g_layoutTable.get();
}

// Passing null removes the table, after which the getter returns null.
void SetLayoutMacroTable(std::unique_ptr<CMacroTable> table)
{
    g_layoutTable = std::move(table);
}

CMacroTable *GetTextMacroTable()
{
    return g_textTable.get();
}

void SetTextMacroTable(std::unique_ptr<CMacroTable> table)
{
    g_textTable = std::move(table);
}

} // namespace QVCommon
