#pragma once
// A picture shattered into Voronoi cells, each drawn as textured triangles.
// A run launches the pieces whose site lies within a radius of the impact
// point, in a wave that grows over 250 ms (or all at once after
// SetParameters); a launched piece flies off, spinning in three dimensions,
// is opaque for 300 ms and gone at 400 ms. Pieces never launched stay in
// place. The scene effect "Breaking" breaks its state's picture where it
// lies; the bonus chapter's duel breaks a sprite through its transform.
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {

struct BreakingVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A cell while the picture is cut: its site and its triangles.
struct CBreakingCell {
    float siteX = 0.0f;
    float siteY = 0.0f;
    std::vector<QVCommon::TexturedTriangle> triangles;
    bool used = true;
};

class CBreakingPiece {
public:
    // The cell's triangles without those with two equal vertices.
    CBreakingPiece(const CBreakingCell &cell, float impactX, float impactY);

    // At rest, in place, not launched.
    void Reset();
    // The vertices as drawn: the source turned about the site by the three
    // angles, then moved by the offset.
    void Transform();
    int TriangleCount() const { return static_cast<int>(vertices.size()); }

    float siteX;
    float siteY;
    float impactX;
    float impactY;
    float distanceSq;
    std::vector<QVCommon::TexturedTriangle> sourceVertices;
    std::vector<QVCommon::TexturedTriangle> vertices;
    float time = 0.0f;
    BreakingVector3 spin;
    BreakingVector3 spinAcceleration;
    BreakingVector3 angle;
    QVCommon::Vector2 velocity;
    QVCommon::Vector2 acceleration;
    QVCommon::Vector2 offset;
    bool launched = false;
};

class CBreakingSystem {
public:
    // More sites would make the cut take too long; more are clamped.
    static constexpr int kMaxPieces = 2000;
    // The wave reaches its full radius after this long.
    static constexpr int kRampMs = 250;
    // -999 in x: the acceleration slows each piece by a sixth of its velocity.
    static constexpr float kDerivedAcceleration = -999.0f;
    // A launched piece is opaque until the first time and gone at the second.
    static constexpr float kFadeStartMs = 300.0f;
    static constexpr float kGoneMs = 400.0f;

    // The picture lying in the rectangle; the impact point is its centre and
    // the wave reaches the larger side. The last value is not used.
    CBreakingSystem(QVCommon::CSpriteImage *image, const QVCommon::Rect &rect, int pieceCount, int unused);
    // The picture centred on the transform's origin; the impact point is that
    // origin and the wave reaches 0.75 of the larger side.
    CBreakingSystem(QVCommon::CSpriteImage *image, const QVCommon::QvTransform &transform, int pieceCount, int unused);
    ~CBreakingSystem();
    CBreakingSystem(const CBreakingSystem &) = delete;
    CBreakingSystem &operator=(const CBreakingSystem &) = delete;

    // The pieces' speed, acceleration and spin ranges; the wave no longer
    // grows: every piece within the radius leaves at the first update.
    void SetParameters(float speedMinX, float speedMinY, float speedMaxX, float speedMaxY, float accelerationX,
                       float accelerationY, float spinMinX, float spinMinY, float spinMinZ, float spinMaxX,
                       float spinMaxY, float spinMaxZ);
    // Runs the launch wave for ms (a run already going keeps its length).
    void Start(int ms);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g);

    int running = 0;
    int timer = 0;
    int runLength = 0;
    int duration = 0;
    int pieceCount = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    QVCommon::CSpriteImage *image; // not owned
    QVCommon::Rect rect;
    QVCommon::QvTransform transform;
    bool useTransform = false;
    std::vector<std::unique_ptr<CBreakingPiece>> pieces;
    std::vector<CBreakingCell> cells;
    float impactX = 0.0f;
    float impactY = 0.0f;
    float radiusSq = 0.0f;
    bool rampLaunch = true;
    BreakingVector3 spinMin;
    BreakingVector3 spinMax;
    QVCommon::Vector2 speedMin;
    QVCommon::Vector2 speedMax;
    QVCommon::Vector2 acceleration;

private:
    void Build();
    // The Voronoi cells of random sites over the picture and 75 pixels around it.
    void CutCells();
    void Launch(CBreakingPiece &piece) const;
};

} // namespace QVGame
