/*
 * Reads scene text as an int, turning away text with an x before the general converter runs.
 */
#include "framework/game/logic/decimal_text.h"

#include "framework/common/util/string_helpers.h"

namespace QVGame {

bool ParseDecimalInt(const std::wstring &text, int &value)
{
    value = 0;
    if (text.find_first_of(L"xX") != std::wstring::npos)
        return false;
    return QVCommon::StringToInt(text, value);
}

} // namespace QVGame
