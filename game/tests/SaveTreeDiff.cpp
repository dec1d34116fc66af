/*
 * Compares two container trees and lists what differs, each entry carrying the path of child names
 * that leads to it. For a node present in both trees, integers are compared first, then strings,
 * then children, all into one result list. The walk shares a single path vector, pushed and popped
 * around each child; entries copy it, so they stay right after the walk moves on.
 */
#include "game/tests/SaveTreeDiff.h"

#include "framework/common/util/string_helpers.h"

namespace savetree {

namespace {

using QVCommon::CDataContainer;

std::string Show(int value)
{
    return std::to_string(value);
}

// Quotes keep the text "5" apart from the number 5, and a stored "(none)" apart from the mark for
// an absent side.
std::string Show(const std::wstring &value)
{
    return "\"" + QVCommon::WStringToString(value) + "\"";
}

std::optional<int> AsInt(int value)
{
    return value;
}

std::optional<int> AsInt(const std::wstring &)
{
    return std::nullopt;
}

template <typename Map>
void DiffValues(const Map &before, const Map &after, const std::vector<std::wstring> &nodes,
                std::vector<Difference> &found)
{
    // A null pointer means that side lacks the name, and its optionals stay empty. Callers pass a
    // typed null, since a bare nullptr would not let the lambda deduce its pointer type.
    const auto add = [&](const std::wstring &name, const auto *was, const auto *now) {
        Difference difference{nodes, name, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
        if (was) {
            difference.before = Show(*was);
            difference.beforeInt = AsInt(*was);
        }
        if (now) {
            difference.after = Show(*now);
            difference.afterInt = AsInt(*now);
        }
        found.push_back(difference);
    };
    for (const auto &[name, value] : before) {
        const auto other = after.find(name);
        if (other == after.end())
            add(name, &value, decltype(&value){});
        else if (other->second != value)
            add(name, &value, &other->second);
    }
    // Names on both sides were compared above, so only additions are left.
    for (const auto &[name, value] : after) {
        if (!before.count(name))
            add(name, decltype(&value){}, &value);
    }
}

void DiffNode(const CDataContainer &before, const CDataContainer &after, std::vector<std::wstring> &nodes,
              std::vector<Difference> &found)
{
    DiffValues(before.Ints(), after.Ints(), nodes, found);
    DiffValues(before.Strings(), after.Strings(), nodes, found);
    // A child missing on one side gives one "node" entry; its contents are not listed.
    for (const auto &[name, child] : before.Children()) {
        nodes.push_back(name);
        if (const CDataContainer *other = after.GetContainer(name))
            DiffNode(*child, *other, nodes, found);
        else
            found.push_back({nodes, L"", "node", std::nullopt, std::nullopt, std::nullopt});
        nodes.pop_back();
    }
    for (const auto &[name, child] : after.Children()) {
        if (before.GetContainer(name))
            continue;
        nodes.push_back(name);
        found.push_back({nodes, L"", std::nullopt, "node", std::nullopt, std::nullopt});
        nodes.pop_back();
    }
}

} // namespace

std::string Difference::Text(const std::wstring &rootName) const
{
    std::wstring path = rootName;
    for (const std::wstring &node : nodes)
        path += L"/" + node;
    // Whole-node entries have an empty key. With root "save", nodes "a" and "b", key "n" and 3
    // removed, the line reads save/a/b.n: 3 | (none).
    if (!key.empty())
        path += L"." + key;
    return QVCommon::WStringToString(path) + ": " + before.value_or("(none)") + " | " + after.value_or("(none)");
}

std::vector<Difference> Diff(const CDataContainer &before, const CDataContainer &after)
{
    std::vector<Difference> found;
    std::vector<std::wstring> nodes;
    DiffNode(before, after, nodes, found);
    return found;
}

} // namespace savetree
