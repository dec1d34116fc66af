#include "framework/game/scene/CSyncGroups.h"

#include "framework/common/util/random_and_platform.h"

namespace QVGame {

bool CSyncGroups::AreLinked(const std::wstring &a, const std::wstring &b) const
{
    for (const auto &[first, second] : m_pairs) {
        if ((first == a && second == b) || (first == b && second == a))
            return true;
    }
    return false;
}

bool CSyncGroups::AssignId(const std::wstring &name, int id)
{
    if (m_ids.count(name))
        return false;
    // A work list over the pairs, so that long chains need no deep recursion.
    bool involved = false;
    std::vector<std::wstring> pending{name};
    while (!pending.empty()) {
        const std::wstring current = pending.back();
        pending.pop_back();
        for (const auto &[first, second] : m_pairs) {
            const std::wstring *other = first == current ? &second : second == current ? &first : nullptr;
            if (!other)
                continue;
            if (current == name)
                involved = true;
            m_ids.emplace(current, id);
            if (!m_ids.count(*other)) {
                m_ids.emplace(*other, id);
                pending.push_back(*other);
            }
        }
    }
    return involved;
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
