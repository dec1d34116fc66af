#include "framework/game/flow/developer_names.h"

#include "framework/common/util/string_helpers.h"

#ifndef ADVENTURE_DEVELOPER_NAMES
#define ADVENTURE_DEVELOPER_NAMES ""
#endif

namespace QVGame {

bool IsDeveloperName(const std::wstring &name)
{
    if (name.empty())
        return false;
    const std::string names = ADVENTURE_DEVELOPER_NAMES;
    const std::wstring lower = QVCommon::StringToLower(name);
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(',', start);
        if (end == std::string::npos)
            end = names.size();
        const std::string piece = names.substr(start, end - start);
        if (!piece.empty() && QVCommon::StringToLower(std::wstring(piece.begin(), piece.end())) == lower)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace QVGame
