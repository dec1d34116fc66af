#pragma once
// The group masks by which a sound or music instance is held paused. Several
// pausers (the menu, the whole application) pause by their own masks, and the
// instance plays again only when every one of them has lifted its mask.
#include <algorithm>
#include <vector>

namespace QVCommon {

class CPauseMasks {
public:
    // A mask that is already held is not added twice, so one lift undoes any
    // number of pauses by the same mask.
    void Add(int mask)
    {
        if (std::find(m_masks.begin(), m_masks.end(), mask) == m_masks.end())
            m_masks.push_back(mask);
    }
    void Remove(int mask)
    {
        auto found = std::find(m_masks.begin(), m_masks.end(), mask);
        if (found != m_masks.end())
            m_masks.erase(found);
    }
    bool Any() const { return !m_masks.empty(); }

private:
    std::vector<int> m_masks;
};

} // namespace QVCommon
