#pragma once
// Objects declared to move in step (SyncWith) share one random id: pairs of
// names link them, and every name reachable through pairs gets the same id.
// Each name keeps its partners, so that a scene of many linked objects loads
// in time that grows with their number, not its square.
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QVGame {

class CSyncGroups {
public:
    // Whether the two names were paired with each other directly.
    bool AreLinked(const std::wstring &a, const std::wstring &b) const;
    void AddPair(const std::wstring &a, const std::wstring &b);
    // Gives the id to the name and everything linked to it; false when the
    // name already has one, or when no pair involves it.
    bool AssignId(const std::wstring &name, int id);
    // The name's id, drawn at random on first request; -1 for a name in no pair.
    int GetId(const std::wstring &name);

private:
    std::map<std::wstring, int> m_ids;
    std::set<std::pair<std::wstring, std::wstring>> m_pairs; // each pair in name order
    std::unordered_map<std::wstring, std::vector<std::wstring>> m_partners;
};

} // namespace QVGame
