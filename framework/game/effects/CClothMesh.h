#pragma once
// A picture hanging as cloth from its top edge: a grid of mass points (the
// top row pinned) joined to the point above and the point to the left by
// springs of one rest length, relaxed three times a step and moved by
// Verlet integration under gravity. A pointer moving through it pushes the
// points it passes along its motion; a left press kicks the points near it
// up and aside, after which pointer and presses are ignored for 2000 ms.
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/graphics/geometry.h"

#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {

// A spring from its node to another one.
struct CClothLink {
    int node = 0;
    int other = 0;
    float restLength = 0.0f;
};

struct CClothNode {
    float reach = 0.0f;
    float gravity = 90.0f;
    QVCommon::Point lastMouse;
    float x = 0.0f;
    float y = 0.0f;
    float forceX = 0.0f;
    float forceY = 0.0f;
    float previousX = 0.0f;
    float previousY = 0.0f;
    float pinX = 0.0f;
    float pinY = 0.0f;
    bool pinned = false;
    std::vector<CClothLink> links;
};

class CClothMesh {
public:
    static constexpr int kMinCells = 5;
    static constexpr int kMaxCells = 16;
    static constexpr int kBlockMs = 2000;
    static constexpr int kPushLimit = 80;

    // A grid over the picture lying at (x, y): columns and rows from its
    // width and height in steps of 16 (5 to 16 each), one spacing for both
    // axes, so the grid's height need not be the picture's.
    CClothMesh(QVCommon::CSpriteImage *image, int x, int y);

    void Step(int ms);
    void MouseMove(int x, int y);
    void MouseDown(int x, int y, int button);
    void Draw(QVCommon::Graphics *g);

    float Spacing() const { return m_spacing; }

    int blocked = 0;
    int timer = 0;
    int blockTime = 0;
    int iterations = 3;
    std::vector<CClothNode> nodes;
    std::vector<QVCommon::TexturedVertex> vertices;
    int count = 0;
    int columns = 0;
    int rows = 0;
    QVCommon::CSpriteImage *image; // not owned
    QVCommon::Rect rectangle;

private:
    void Relax(CClothNode &node);
    void Integrate();
    void Follow(int index);

    float m_spacing = 0.0f;
};

} // namespace QVGame
