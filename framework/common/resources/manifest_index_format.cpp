/*
 * Puts a number in place of "%d" in a text, where "%%" stands for a plain percent sign.
 * IsIndexFormat refuses other conversions and is meant to run before FormatIndex.
 */
#include "framework/common/resources/manifest_index_format.h"

namespace QVCommon {

bool IsIndexFormat(const std::wstring &text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'%')
            continue;
        if (i + 1 == text.size() || (text[i + 1] != L'd' && text[i + 1] != L'%'))
            return false;
        // Steps over the pair's second character, so the second "%" of "%%d" starts nothing new.
        ++i;
    }
    return true;
}

std::wstring FormatIndex(const std::wstring &text, int64_t index)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%' && i + 1 < text.size()) {
            out += text[i + 1] == L'd' ? std::to_wstring(index) : std::wstring(1, text[i + 1]);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace QVCommon
