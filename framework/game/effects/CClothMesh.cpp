/*
 * Simulates a hanging picture as a grid of points with one drawn vertex per point. Step relaxes
 * the springs, three passes by default, then integrates once, and Follow copies the positions to
 * the vertices that Draw hands over. The pointer does not move a point directly: MouseMove and
 * MouseDown rewrite its previous position, which the next Integrate reads as speed.
 */
#include "framework/game/effects/CClothMesh.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/effects/effect_random.h"

#include <algorithm>
#include <cmath>

namespace QVGame {

namespace {

// A spring shorter than this has no direction: relaxing it would divide by 0.
constexpr float kShortestLink = 1e-4f;
constexpr float kDamping = 0.99f;
// The square of a fixed step of 0.16: motion depends on the number of steps, not on their
// milliseconds. Gravity 90 adds 0.5 * 90 * 0.0256 = 1.152 pixels per step.
constexpr float kStepSquared = 0.0256f;

bool WithinReach(const CClothNode &node, int x, int y)
{
    const float dx = static_cast<float>(x) - node.x, dy = static_cast<float>(y) - node.y;
    return dx * dx + dy * dy <= node.reach * node.reach;
}

} // namespace

CClothMesh::CClothMesh(QVCommon::CSpriteImage *picture, int x, int y) : image(picture)
{
    const int width = image ? image->GetWidth() : 0, height = image ? image->GetHeight() : 0;
    rectangle = QVCommon::Rect(x, y, width, height);
    columns = std::clamp(width / 16, kMinCells, kMaxCells);
    rows = std::clamp(height / 16, kMinCells, kMaxCells);
    count = columns * rows;
    m_spacing = static_cast<float>(width) / static_cast<float>(columns - 1);
    nodes.resize(count);
    vertices.resize(count);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = row * columns + column;
            CClothNode &node = nodes[index];
            node.x = node.previousX = static_cast<float>(x) + static_cast<float>(column) * m_spacing;
            node.y = node.previousY = static_cast<float>(y) + static_cast<float>(row) * m_spacing;
            node.reach = 4.0f * m_spacing;
            if (row == 0) {
                node.pinned = true;
                node.pinX = node.x;
                node.pinY = node.y;
            } else {
                node.links.push_back({index, index - columns, m_spacing});
            }
            if (column > 0)
                node.links.push_back({index, index - 1, m_spacing});
            QVCommon::TexturedVertex &vertex = vertices[index];
            vertex.u = static_cast<float>(column) / static_cast<float>(columns);
            vertex.v = static_cast<float>(row) / static_cast<float>(rows);
            Follow(index);
        }
    }
}

void CClothMesh::Follow(int index)
{
    vertices[index].x = nodes[index].x;
    vertices[index].y = nodes[index].y;
}

void CClothMesh::Relax(CClothNode &node)
{
    // A neighbour below may have pulled this point away, so each pass puts it back first; its own
    // links are not relaxed.
    if (node.pinned) {
        node.x = node.pinX;
        node.y = node.pinY;
        return;
    }
    for (const CClothLink &link : node.links) {
        CClothNode &other = nodes[link.other];
        const float dx = node.x - other.x, dy = node.y - other.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Written as a negation so that a NaN length is skipped too.
        if (!(length >= kShortestLink))
            continue;
        // Each end takes half the error: with rest length 20 and a horizontal length of 25, e is
        // -0.2 and both ends move 2.5 pixels towards each other.
        const float e = (link.restLength - length) / length;
        node.x += e * dx / 2.0f;
        node.y += e * dy / 2.0f;
        other.x -= e * dx / 2.0f;
        other.y -= e * dy / 2.0f;
        Follow(link.node);
        Follow(link.other);
    }
}

void CClothMesh::Integrate()
{
    for (int index = 0; index < count; ++index) {
        CClothNode &node = nodes[index];
        const float x = node.x, y = node.y;
        node.x = x + (x - node.previousX) * kDamping + 0.5f * node.forceX * kStepSquared;
        node.y = y + (y - node.previousY) * kDamping + (0.5f * node.gravity + 0.5f * node.forceY) * kStepSquared;
        node.previousX = x;
        node.previousY = y;
        node.forceX = node.forceY = 0.0f;
        Follow(index);
    }
}

void CClothMesh::Step(int ms)
{
    if (timer > 0)
        timer = std::max(timer - ms, 0);
    if (timer == 0 && blocked) {
        blocked = 0;
        blockTime = 0;
        // Forgetting the last pointer positions keeps the first move after the block from pushing
        // with a stale distance.
        for (CClothNode &node : nodes)
            node.lastMouse = QVCommon::Point();
    }
    for (int pass = 0; pass < iterations; ++pass) {
        for (CClothNode &node : nodes)
            Relax(node);
    }
    Integrate();
}

void CClothMesh::MouseMove(int x, int y)
{
    if (blocked)
        return;
    for (CClothNode &node : nodes) {
        if (node.reach <= 0.0f)
            continue;
        if (!WithinReach(node, x, y)) {
            node.lastMouse = QVCommon::Point();
        } else if (node.lastMouse == QVCommon::Point()) {
            // The entry point stays until the pointer leaves the reach, so later pushes are
            // measured from it and not from the preceding move.
            node.lastMouse = QVCommon::Point(x, y);
        } else {
            const float dx = static_cast<float>(std::clamp(x - node.lastMouse.x, -kPushLimit, kPushLimit));
            const float dy = static_cast<float>(std::clamp(y - node.lastMouse.y, -kPushLimit, kPushLimit));
            // Replaces the point's speed: 10 pixels right of the entry point sets previousX 1.8
            // back, and the next step carries the point 1.8 * 0.99 = 1.78 right if no spring moves
            // it.
            node.previousX = node.x - dx * 0.18f;
            node.previousY = node.y - dy * 0.05f;
        }
    }
}

void CClothMesh::MouseDown(int x, int y, int button)
{
    if (blocked)
        return;
    const float r1 = RandomUnit(), r2 = RandomUnit();
    if (button != 0)
        return;
    bool kicked = false;
    for (CClothNode &node : nodes) {
        if (!WithinReach(node, x, y))
            continue;
        // All points hit share one previous position near the press, so each flies off by its own
        // distance from it. With r2 = 0.4 that lies 13 pixels below the press, and a point level
        // with the pointer goes up.
        node.previousX = static_cast<float>(x) - (40.0f * r1 - 20.0f);
        node.previousY = static_cast<float>(y) - (5.0f * r2 - 15.0f);
        kicked = true;
    }
    if (kicked) {
        blocked = 1;
        timer = blockTime = kBlockMs;
    }
}

void CClothMesh::Draw(QVCommon::Graphics *g)
{
    if (image)
        image->DrawMesh(g, vertices.data(), columns, rows, false);
}

} // namespace QVGame
