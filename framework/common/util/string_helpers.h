#pragma once
// Free functions on the framework's strings. Wide text is std::wstring holding
// whole code points; narrow text is UTF-8, the system code page here. None of
// these helpers logs or throws: parsers report failure by their result and a
// zeroed out value.
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace QVCommon {

// printf-style formatting. Output that does not fit the largest buffer
// (1,310,720 bytes, 1,047,552 wide characters) is cut; a conversion the
// process locale cannot encode gives the empty string.
std::string VFormatStringA(const char *format, va_list args);
std::string FormatStringA(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::wstring VFormatString(const wchar_t *format, va_list args);
std::wstring FormatString(const wchar_t *format, ...);

// Only the ASCII letters change case; every other character is kept.
std::wstring StringToUpper(const std::wstring &text);
std::wstring StringToLower(const std::wstring &text);

// Narrow (UTF-8) to wide; bytes that are not valid UTF-8 become U+FFFD.
std::wstring StringToWString(const std::string &text);
// Wide to narrow (UTF-8) up to the first zero character; surrogates and values
// beyond U+10FFFF, which have no UTF-8 form, become "?".
std::string WStringToString(const std::wstring &text);

// Appends the non-empty pieces between runs of delimiter characters; with no
// delimiters the text is split at white space.
void SplitString(const std::wstring &text, const std::wstring &delimiters, std::vector<std::wstring> &pieces);
std::vector<std::wstring> SplitString(const std::wstring &text, const std::wstring &delimiters);

std::wstring TrimString(const std::wstring &text);

// Decimal with an optional leading "-", or hexadecimal after "0x"/"0X"; no
// spaces, no "+". The value wraps in 32 bits. value is 0 whenever false.
bool StringToInt(std::wstring_view text, int &value);
bool ParseIntA(const std::string &text, int &value);
// Through the "%" layout macro table's EvaluateInt when that table exists,
// else StringToInt.
bool ParseIntExpression(const std::wstring &text, int &value);
// Optional "-", digits, optional "." and digits; no exponent. value is 0.0
// whenever false.
bool StringToDouble(const std::wstring &text, double &value);

bool StartsWith(const std::wstring &text, const std::wstring &prefix);
bool StartsWith(const std::string &text, const std::string &prefix);
bool EndsWith(const std::wstring &text, const std::wstring &suffix);
bool EndsWith(const std::string &text, const std::string &suffix);

// The characters from position on; a negative length means to the end. A
// position outside the text gives the empty string.
std::string SubstringA(const std::string &text, int position, int length = -1);
std::wstring Substring(const std::wstring &text, int position, int length = -1);

// The escaping the XML writer uses: markup characters as entities, a line feed
// as "&cr;" and every space that follows a space as "&nbsp;".
std::wstring EscapeXmlText(const std::wstring &text);
// The same appended to out.
void AppendEscapedXmlText(std::wstring &out, const std::wstring &text);

// Replaces search by replacement from start on, at most count times (all when
// count is negative), never searching inside inserted text. Returns the number
// of replacements; an empty search text replaces nothing.
int ReplaceAll(std::wstring &text, const std::wstring &search, const std::wstring &replacement, int start = 0,
               int count = -1);

std::wstring IntToString(int value);

} // namespace QVCommon
