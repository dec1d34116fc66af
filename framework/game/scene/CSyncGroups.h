#pragma once
// Objects declared to move in step (SyncWith) share one random id: pairs of
// names link them, and every name reachable through pairs gets the same id.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace QVGame {

class CSyncGroups {
public:
    bool AreLinked(const std::wstring &a, const std::wstring &b) const;
    void AddPair(const std::wstring &a, const std::wstring &b) { m_pairs.emplace_back(a, b); }
    // Gives the id to the name and everything linked to it; false when the
    // name already has one, or when no pair involves it.
    bool AssignId(const std::wstring &name, int id);
    // The name's id, drawn at random on first request; -1 for a name in no pair.
    int GetId(const std::wstring &name);

private:
    std::map<std::wstring, int> m_ids;
    std::vector<std::pair<std::wstring, std::wstring>> m_pairs;
};

} // namespace QVGame
