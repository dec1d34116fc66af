#pragma once
// The differences between two save trees: every value or node that one tree
// has and the other has not, or holds otherwise. Each names the nodes from
// below the root down to it; Text() gives the whole line, e.g.
// "Root/ChapterSE/Root/Hud.Mode: 3 | (none)".
#include "framework/common/xml/CDataContainer.h"

#include <optional>
#include <string>
#include <vector>

namespace savetree {

struct Difference {
    std::vector<std::wstring> nodes; // below the root, down to the node that holds the value (or is missing)
    std::wstring key;                // the value's name; empty for a node that one tree lacks
    std::optional<std::string> before, after; // the value as text, "node" for a node; none when absent
    std::optional<int> beforeInt, afterInt;    // integer values only

    std::string Text(const std::wstring &rootName) const;
};

std::vector<Difference> Diff(const QVCommon::CDataContainer &before, const QVCommon::CDataContainer &after);

} // namespace savetree
