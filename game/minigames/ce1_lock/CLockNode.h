#pragma once
// One place of the hall lock's board: where a token's centre stands on it,
// the places it is joined to, and the token that stands on it or is on its
// way to it.
#include <utility>
#include <vector>

namespace Game {

class CLockAvatar;

class CLockNode {
public:
    CLockNode(int x, int y, int id, std::vector<int> neighbourIds)
        : x(x), y(y), id(id), m_neighbours(std::move(neighbourIds))
    {
    }

    std::vector<int> GetNeighbours() const { return m_neighbours; }

    int x;
    int y;
    // 1 to 6 on the ring, -1 in the centre.
    int id;
    CLockAvatar *occupant = nullptr;

private:
    std::vector<int> m_neighbours;
};

} // namespace Game
