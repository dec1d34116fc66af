/*
 * Fills number placeholders by walking the text once and passing each accepted value to Padded, so
 * the text can never ask for more values than were given.
 */
#include "framework/game/play/data_text_format.h"

#include <algorithm>

namespace QVGame {

namespace {

// Wider fields are data damage; they are cut to this.
constexpr size_t kMaxWidth = 32;

// The width is a minimum and longer numbers are not cut. Left alignment wins over zero padding.
std::wstring Padded(int value, bool leftAlign, bool zeroPad, size_t width)
{
    const std::wstring digits = std::to_wstring(value);
    if (digits.size() >= width)
        return digits;
    const size_t fill = width - digits.size();
    if (leftAlign)
        return digits + std::wstring(fill, L' ');
    // Zeros go between sign and digits: -5 in width 4 becomes -005.
    if (zeroPad && value < 0)
        return L"-" + std::wstring(fill, L'0') + digits.substr(1);
    return std::wstring(fill, zeroPad ? L'0' : L' ') + digits;
}

} // namespace

std::wstring FormatDataText(const std::wstring &text, const std::vector<int> &values)
{
    std::wstring out;
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'%') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == L'%') {
            out += L'%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool leftAlign = false, zeroPad = false;
        for (; j < text.size() && (text[j] == L'-' || text[j] == L'0'); ++j)
            (text[j] == L'-' ? leftAlign : zeroPad) = true;
        size_t width = 0;
        // Limiting at each digit keeps a long run of digits from overflowing.
        for (; j < text.size() && text[j] >= L'0' && text[j] <= L'9'; ++j)
            width = std::min(kMaxWidth, width * 10 + size_t(text[j] - L'0'));
        if (j < text.size() && (text[j] == L'd' || text[j] == L'i') && next < values.size()) {
            out += Padded(values[next++], leftAlign, zeroPad, width);
            i = j;
        } else {
            // Just the percent sign is written and i stays, so what follows is read again as
            // ordinary text.
            out += text[i];
        }
    }
    return out;
}

} // namespace QVGame
