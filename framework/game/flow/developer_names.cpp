/*
 * Keeps one process-wide list of lower-cased names, taken from the build option and extended at
 * run time; a lookup lowers the asked name and scans the list for an exact match.
 */
#include "framework/game/flow/developer_names.h"

#include "framework/common/util/string_helpers.h"

#include <vector>

#ifndef ADVENTURE_DEVELOPER_NAMES
#define ADVENTURE_DEVELOPER_NAMES ""
#endif

namespace QVGame {

namespace {

// Lower-cased, each once.
std::vector<std::wstring> &DeveloperNames()
{
    // Filled at the first call from either function below, so names added before any lookup still
    // join those of the build option.
    static std::vector<std::wstring> names = [] {
        std::vector<std::wstring> built;
        for (const std::wstring &name : QVCommon::SplitString(QVCommon::StringToWString(ADVENTURE_DEVELOPER_NAMES), L","))
            if (!name.empty())
                built.push_back(QVCommon::StringToLower(name));
        return built;
    }();
    return names;
}

} // namespace

bool IsDeveloperName(const std::wstring &name)
{
    // An empty profile name is never a developer name.
    if (name.empty())
        return false;
    const std::wstring lower = QVCommon::StringToLower(name);
    for (const std::wstring &known : DeveloperNames())
        if (known == lower)
            return true;
    return false;
}

void AddDeveloperNames(const std::wstring &names)
{
    for (const std::wstring &name : QVCommon::SplitString(names, L","))
        if (!name.empty())
            DeveloperNames().push_back(QVCommon::StringToLower(name));
}

} // namespace QVGame
