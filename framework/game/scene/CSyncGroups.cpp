/*
 * Keeps pairs of names as a graph and spreads one id through each connected group. Pairs have to
 * be added before ids are requested, because AddPair does not touch ids already given.
 */
#include "framework/game/scene/CSyncGroups.h"

#include "framework/common/util/random_and_platform.h"

namespace QVGame {

namespace {

std::pair<std::wstring, std::wstring> Ordered(const std::wstring &a, const std::wstring &b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

} // namespace

bool CSyncGroups::AreLinked(const std::wstring &a, const std::wstring &b) const
{
    return m_pairs.count(Ordered(a, b)) != 0;
}

// A repeated pair is dropped by the set but listed again among the partners, which costs only an
// extra look-up in AssignId.
void CSyncGroups::AddPair(const std::wstring &a, const std::wstring &b)
{
    m_pairs.insert(Ordered(a, b));
    m_partners[a].push_back(b);
    m_partners[b].push_back(a);
}

// With pairs A-B and B-C, AssignId(A, 5) gives 5 to A, B and C, though AreLinked(A, C) stays
// false.
bool CSyncGroups::AssignId(const std::wstring &name, int id)
{
    if (m_ids.count(name) || !m_partners.count(name))
        return false;
    // A work list, so that long chains need no deep recursion.
    m_ids.emplace(name, id);
    std::vector<const std::wstring *> pending{&name};
    while (!pending.empty()) {
        const std::wstring &current = *pending.back();
        pending.pop_back();
        for (const std::wstring &other : m_partners.at(current)) {
            // Only a name that had no id yet is queued, so cycles end and existing ids are kept.
            if (m_ids.emplace(other, id).second)
                pending.push_back(&other);
        }
    }
    return true;
}

int CSyncGroups::GetId(const std::wstring &name)
{
    const auto found = m_ids.find(name);
    if (found != m_ids.end())
        return found->second;
    const int id = QVCommon::Random() % 100000000;
    return AssignId(name, id) ? id : -1;
}

} // namespace QVGame
