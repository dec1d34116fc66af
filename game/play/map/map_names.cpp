/*
 * Cuts scene ids at fixed character positions; the main-story name key and the story number share
 * one helper, so both read the same characters.
 */
#include "game/play/map/map_names.h"

#include <cwctype>

namespace Game {

namespace {

// Character 2, and character 3 unless it ends the number.
std::wstring NumberPart(const std::wstring &sceneId)
{
    std::wstring part;
    if (sceneId.size() > 2)
        part += sceneId[2];
    if (sceneId.size() > 3 && sceneId[3] != L'_')
        part += sceneId[3];
    return part;
}

} // namespace

std::wstring LocationNameKey(const std::wstring &sceneId, bool bonus)
{
    // The size check comes first because substr throws if its start is past the end.
    if (bonus)
        return sceneId.size() > 3 ? L"STR_LOCATION_NAME_CE_" + sceneId.substr(3, 1) : L"STR_LOCATION_NAME_CE_";
    return L"STR_LOCATION_NAME_" + NumberPart(sceneId);
}

int SceneNumber(const std::wstring &sceneId)
{
    const std::wstring part = NumberPart(sceneId);
    // Without this an empty part would skip the loop and return 0, like a real number.
    if (part.empty())
        return -1;
    int number = 0;
    for (wchar_t c : part) {
        if (!std::iswdigit(static_cast<wint_t>(c)))
            return -1;
        // "14" goes 1, then 1 * 10 + 4 = 14; two digits at most, so no overflow.
        number = number * 10 + (c - L'0');
    }
    return number;
}

} // namespace Game
