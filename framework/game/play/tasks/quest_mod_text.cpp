/*
 * Puts a count into a name by cutting it at the first "%"; later ones stay as they are.
 */
#include "framework/game/play/tasks/quest_mod_text.h"

namespace QVGame {

std::wstring FillCountPlaceholder(const std::wstring &name, int missing)
{
    const size_t mark = name.find(L'%');
    if (mark == std::wstring::npos)
        return name;
    // The spaces are part of the insert: "Lamps%left" becomes "Lamps 3 left" for 3 and "Lamps
    // left" for 1 or 0.
    const std::wstring count = missing > 1 ? L" " + std::to_wstring(missing) + L" " : L" ";
    return name.substr(0, mark) + count + name.substr(mark + 1);
}

} // namespace QVGame
