/*
 * Parses the number and file lists of ambient sounds and draws random entries from them. Text is
 * split into pieces first and each piece at its slashes after that, and a draw picks a piece
 * before it picks a value or file inside it. An empty result is allowed and makes the draw return
 * the caller's default.
 */
#include "framework/media/sound/ambient_values.h"

#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"

#include <algorithm>
#include <cfloat>

namespace QVCommon {

namespace {

constexpr double kRandomMax = 2147483647.0;

// Held to the range of a float, so that a long run of digits cannot overflow it.
float ParseNumber(const std::wstring &text)
{
    // Stays 0 when the text is not a number.
    double value = 0.0;
    StringToDouble(text, value);
    return static_cast<float>(std::clamp(value, -double(FLT_MAX), double(FLT_MAX)));
}

size_t RandomIndex(size_t count)
{
    // The count must not be 0, as the remainder would be undefined; callers test for an empty list
    // first.
    return static_cast<size_t>(Random()) % count;
}

} // namespace

float AmbientValueList::Draw(float defaultValue) const
{
    if (entries.empty())
        return defaultValue;
    const AmbientValue &entry = entries[RandomIndex(entries.size())];
    if (entry.kind == AmbientValue::kFixed)
        return entry.value;
    if (entry.kind != AmbientValue::kRange)
        return 0.0f;
    // Taken in double, because two float bounds can lie further apart than a float can hold.
    const double span = static_cast<double>(entry.maximum) - entry.minimum;
    if (span <= 0.0)
        return entry.minimum;
    // For 2 to 8, a random number at half of kRandomMax gives 2 + 0.5 * 6 = 5.
    return static_cast<float>(entry.minimum + Random() / kRandomMax * span);
}

AmbientValueList ParseAmbientValueList(const std::wstring &text)
{
    AmbientValueList list;
    for (const std::wstring &piece : SplitString(text, L", ")) {
        AmbientValue entry;
        if (piece.find(L'/') == std::wstring::npos) {
            entry.value = ParseNumber(piece);
        } else {
            const std::vector<std::wstring> bounds = SplitString(piece, L"/ ");
            // In "3 / 6" the blanks split first, so the lone slash arrives here without bounds and
            // is dropped, leaving 3 and 6.
            if (bounds.size() != 2)
                continue;
            const float first = ParseNumber(bounds[0]);
            const float second = ParseNumber(bounds[1]);
            entry.kind = AmbientValue::kRange;
            entry.minimum = std::min(first, second);
            entry.maximum = std::max(first, second);
        }
        list.entries.push_back(entry);
    }
    return list;
}

AmbientFileGroups ParseAmbientFileList(const std::wstring &text)
{
    AmbientFileGroups groups;
    for (const std::wstring &group : SplitString(text, L", ")) {
        std::vector<std::wstring> files = SplitString(group, L"/ ");
        // Groups without files are not stored, which lets DrawAmbientFile index into the chosen
        // group without a check.
        if (!files.empty())
            groups.push_back(std::move(files));
    }
    return groups;
}

std::wstring DrawAmbientFile(const AmbientFileGroups &groups, const std::wstring &defaultFile)
{
    if (groups.empty())
        return defaultFile;
    const std::vector<std::wstring> &group = groups[RandomIndex(groups.size())];
    return group[RandomIndex(group.size())];
}

} // namespace QVCommon
