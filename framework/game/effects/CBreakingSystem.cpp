/*
 * Breaks a picture into Voronoi cells that fly apart, spin and fade. Both constructors set the
 * rect and the squared launch radius and then call Build, which has CutCells make the cells, clips
 * them to the rect, works out texture coordinates and makes one CBreakingPiece per cell. Start
 * arms a timer; while it runs, Update launches the pieces within reach of the impact point, and it
 * goes on moving launched pieces after the timer has ended. Draw takes each piece's fade from the
 * time Update has added up for it.
 */
#include "framework/game/effects/CBreakingSystem.h"

#include "engine/core/log.h"
#include "framework/common/fx/CVoronoiDiagram.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/Matrix3.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/effect_random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace QVGame {

namespace {

float Radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Exact comparison is enough here: corners that Build clamps to the same corner of the rect get
// identical values. The constructor of CBreakingPiece uses this to drop triangles that have
// collapsed.
bool SameVertex(const QVCommon::TexturedVertex &a, const QVCommon::TexturedVertex &b)
{
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
}

// Position and texture coordinate both start as the same point; Build later scales u and v to the
// picture.
QVCommon::TexturedVertex CellVertex(double x, double y)
{
    QVCommon::TexturedVertex vertex;
    vertex.x = vertex.u = static_cast<float>(x);
    vertex.y = vertex.v = static_cast<float>(y);
    return vertex;
}

float RandomIn(float low, float high)
{
    return low + RandomUnit() * (high - low);
}

} // namespace

CBreakingPiece::CBreakingPiece(const CBreakingCell &cell, float impactX, float impactY)
    : siteX(cell.siteX), siteY(cell.siteY), impactX(impactX), impactY(impactY),
      distanceSq((cell.siteX - impactX) * (cell.siteX - impactX) + (cell.siteY - impactY) * (cell.siteY - impactY))
{
    for (const QVCommon::TexturedTriangle &triangle : cell.triangles) {
        const QVCommon::TexturedVertex *v = triangle.vertices;
        if (!SameVertex(v[0], v[1]) && !SameVertex(v[1], v[2]) && !SameVertex(v[0], v[2]))
            sourceVertices.push_back(triangle);
    }
    Reset();
}

// Puts the piece back in place, unlaunched. The vertices must be copied before any Transform,
// which writes into them by the index of the source triangle.
void CBreakingPiece::Reset()
{
    vertices = sourceVertices;
    time = 0.0f;
    spin = spinAcceleration = angle = BreakingVector3();
    velocity = acceleration = offset = QVCommon::Vector2();
    launched = false;
}

void CBreakingPiece::Transform()
{
    QVCommon::Matrix3 x, y, z;
    QVCommon::Matrix3::RotateX(x, Radians(angle.x));
    QVCommon::Matrix3::RotateY(y, Radians(angle.y));
    QVCommon::Matrix3::RotateZ(z, Radians(angle.z));
    const QVCommon::Matrix3 m = QVCommon::Matrix3Multiply(QVCommon::Matrix3Multiply(x, y), z);
    // The corners turn about the site and are computed from the source each time, so rounding
    // errors do not add up over the frames. Depth is dropped, so a turn about x or y shows as a
    // flattening; u, v and colour stay as copied.
    for (size_t t = 0; t < sourceVertices.size(); ++t) {
        for (int i = 0; i < 3; ++i) {
            const QVCommon::TexturedVertex &source = sourceVertices[t].vertices[i];
            QVCommon::TexturedVertex &shown = vertices[t].vertices[i];
            const float dx = source.x - siteX, dy = source.y - siteY;
            shown.x = m.m[0] * dx + m.m[1] * dy + siteX + offset.x;
            shown.y = m.m[3] * dx + m.m[4] * dy + siteY + offset.y;
        }
    }
}

CBreakingSystem::CBreakingSystem(QVCommon::CSpriteImage *image, const QVCommon::Rect &where, int count, int unused)
    : pieceCount(count), image(image), rect(where)
{
    (void)unused;
    impactX = static_cast<float>(rect.x + rect.width / 2);
    impactY = static_cast<float>(rect.y + rect.height / 2);
    // Half the diagonal of a rect is at most about 0.71 times its longer side, so a circle of this
    // radius around the centre covers the whole rect.
    const float side = static_cast<float>(std::max(rect.width, rect.height));
    radiusSq = side * side;
    Build();
}

CBreakingSystem::CBreakingSystem(QVCommon::CSpriteImage *image, const QVCommon::QvTransform &placement, int count,
                                 int unused)
    : pieceCount(count), image(image), transform(placement), useTransform(true)
{
    (void)unused;
    const int width = image ? image->GetWidth() : 0, height = image ? image->GetHeight() : 0;
    // The rect is centred on the origin, so the placement transform turns and scales the picture
    // about its middle.
    rect = QVCommon::Rect(-(width / 2), -(height / 2), width, height);
    const float reach = 0.75f * static_cast<float>(std::max(width, height));
    radiusSq = reach * reach;
    Build();
}

CBreakingSystem::~CBreakingSystem() = default;

void CBreakingSystem::Build()
{
    speedMin = QVCommon::Vector2(3.0f, 3.0f);
    speedMax = QVCommon::Vector2(10.0f, 10.0f);
    spinMin = {-5.0f, -5.0f, -5.0f};
    spinMax = {5.0f, 5.0f, 5.0f};
    acceleration = QVCommon::Vector2(kDerivedAcceleration, kDerivedAcceleration);
    rampLaunch = true;
    pieces.clear();
    cells.clear();
    imageWidth = image ? image->GetWidth() : 0;
    imageHeight = image ? image->GetHeight() : 0;
    // Returning here leaves no pieces to update or draw, and it keeps the divisions by width and
    // height below from dividing by zero.
    if (imageWidth <= 0 || imageHeight <= 0 || rect.width <= 0 || rect.height <= 0)
        return;
    if (pieceCount > kMaxPieces) {
        logMessage("[CBreakingSystem] %d pieces asked for; the picture breaks into %d.", pieceCount, kMaxPieces);
        pieceCount = kMaxPieces;
    }
    CutCells();
    const float left = static_cast<float>(rect.x), top = static_cast<float>(rect.y);
    const float width = static_cast<float>(rect.width), height = static_cast<float>(rect.height);
    QVCommon::Matrix3 matrix = transform.GetMatrix();
    for (CBreakingCell &cell : cells) {
        for (QVCommon::TexturedTriangle &triangle : cell.triangles) {
            for (QVCommon::TexturedVertex &vertex : triangle.vertices) {
                // Cells reach beyond the picture, so corners are pulled back to its border. With
                // left 100 and width 200, an x of 350 becomes 300 and its u becomes (300 - 100) /
                // 200 = 1. The transform needs u and v still in rect coordinates, so they are
                // scaled after it.
                vertex.x = vertex.u = std::clamp(vertex.x, left, left + width);
                vertex.y = vertex.v = std::clamp(vertex.y, top, top + height);
                if (useTransform)
                    matrix.Apply(vertex.u, vertex.v, vertex.x, vertex.y);
                vertex.u = (vertex.u - left) / width;
                vertex.v = (vertex.v - top) / height;
            }
        }
        pieces.push_back(std::make_unique<CBreakingPiece>(cell, impactX, impactY));
    }
}

void CBreakingSystem::CutCells()
{
    std::vector<QVCommon::VoronoiPoint> sites;
    for (int i = 0; i < pieceCount; ++i) {
        // Sites may fall up to 75 outside the picture: for a height of 100 and a rect at 0, draws
        // of 0 to 249 give -75 to 174. The order of the two draws decides which layout a given
        // random sequence yields.
        const int dy = QVCommon::Random() % (imageHeight + 150);
        const int dx = QVCommon::Random() % (imageWidth + 150);
        sites.push_back({static_cast<double>(rect.x) - 75.0 + dx, static_cast<double>(rect.y) - 75.0 + dy});
    }
    std::unique_ptr<QVCommon::CVoronoiDiagram> diagram(QVCommon::CVoronoiDiagram::Build(sites));
    if (!diagram)
        return;
    // Each site's cells (a site given twice has two), so that every edge finds
    // the cells on its two sides at once.
    std::map<std::pair<double, double>, std::vector<size_t>> cellsOfSite;
    for (const QVCommon::VoronoiPoint &site : diagram->sites) {
        cellsOfSite[{site.x, site.y}].push_back(cells.size());
        CBreakingCell cell;
        cell.siteX = static_cast<float>(site.x);
        cell.siteY = static_cast<float>(site.y);
        cells.push_back(std::move(cell));
    }
    for (const QVCommon::CVoronoiEdge *edge : diagram->edges) {
        if (!edge || !edge->IsComplete())
            continue;
        for (const QVCommon::VoronoiPoint *side : {&edge->leftSite, &edge->rightSite}) {
            // The lookup compares doubles exactly, so it finds a cell only when the edge carries
            // the very coordinates of the site.
            const auto found = cellsOfSite.find({side->x, side->y});
            if (found == cellsOfSite.end())
                continue;
            for (size_t index : found->second) {
                CBreakingCell &cell = cells[index];
                QVCommon::TexturedTriangle triangle;
                // Each edge adds one triangle from the site to the edge's two ends, so a cell
                // becomes a fan around its site.
                triangle.vertices[0] = CellVertex(cell.siteX, cell.siteY);
                triangle.vertices[1] = CellVertex(edge->vertexA.x, edge->vertexA.y);
                triangle.vertices[2] = CellVertex(edge->vertexB.x, edge->vertexB.y);
                cell.triangles.push_back(triangle);
            }
        }
    }
}

void CBreakingSystem::SetParameters(float speedMinX, float speedMinY, float speedMaxX, float speedMaxY,
                                    float accelerationX, float accelerationY, float spinMinX, float spinMinY,
                                    float spinMinZ, float spinMaxX, float spinMaxY, float spinMaxZ)
{
    speedMin = QVCommon::Vector2(speedMinX, speedMinY);
    speedMax = QVCommon::Vector2(speedMaxX, speedMaxY);
    acceleration = QVCommon::Vector2(accelerationX, accelerationY);
    spinMin = {spinMinX, spinMinY, spinMinZ};
    spinMax = {spinMaxX, spinMaxY, spinMaxZ};
    // Without the ramp, the next running Update launches every piece within the radius at once.
    // Pieces already launched keep the values they drew.
    rampLaunch = false;
}

void CBreakingSystem::Start(int ms)
{
    duration = ms;
    // A call during a run changes only the stored duration; the timer goes on as it was.
    if (running != 0)
        return;
    running = 1;
    timer = runLength = ms;
}

void CBreakingSystem::Launch(CBreakingPiece &piece) const
{
    piece.spin = {RandomIn(spinMin.x, spinMax.x), RandomIn(spinMin.y, spinMax.y), RandomIn(spinMin.z, spinMax.z)};
    // The piece flies away from the impact point. Each axis draws its own speed, so the path can
    // lean off the straight line; equal minimum and maximum fix the speed.
    QVCommon::Vector2 direction(piece.siteX - impactX, piece.siteY - impactY);
    direction = direction.Normalized();
    piece.velocity = QVCommon::Vector2(direction.x * RandomIn(speedMin.x, speedMax.x),
                                       direction.y * RandomIn(speedMin.y, speedMax.y));
    // The derived acceleration opposes the motion: a velocity of 6 gets -1. Only the x value is
    // tested for the marker, and then y is derived too.
    piece.acceleration = acceleration.x == kDerivedAcceleration
                             ? QVCommon::Vector2(-piece.velocity.x / 6.0f, -piece.velocity.y / 6.0f)
                             : acceleration;
    piece.spinAcceleration = BreakingVector3();
    piece.launched = true;
}

void CBreakingSystem::Update(int ms)
{
    if (timer > 0)
        timer = std::max(timer - ms, 0);
    // The run ends before the launch step, so a piece not reached by now stays in place unless a
    // later run reaches it.
    if (timer == 0 && running == 1) {
        running = 0;
        runLength = 0;
    }
    if (running) {
        float reach = radiusSq;
        // The ramp scales the squared radius: a quarter of the way through, a radius of 200 gives
        // 40000 / 4 = 10000, a reach of 100.
        if (rampLaunch && runLength > 0)
            reach *= std::min(1.0f, static_cast<float>(runLength - timer) / static_cast<float>(kRampMs));
        for (const auto &piece : pieces) {
            if (!piece->launched && piece->distanceSq < reach)
                Launch(*piece);
        }
    }
    for (const auto &piece : pieces) {
        if (!piece->launched)
            continue;
        const float t = piece->time + static_cast<float>(ms);
        piece->time = t;
        // The time is counted in units of 100 ms, and this is half its square. At t = 1200 it is
        // 72, so a velocity of 6 with acceleration -1 adds 72 - 72 = 0 to the offset in that
        // update.
        const float h = t * t * 0.5f * 0.01f * 0.01f;
        piece->angle.x += t * piece->spin.x * 0.01f + h * piece->spinAcceleration.x;
        piece->angle.y += t * piece->spin.y * 0.01f + h * piece->spinAcceleration.y;
        piece->angle.z += t * piece->spin.z * 0.01f + h * piece->spinAcceleration.z;
        piece->offset.x += t * piece->velocity.x * 0.01f + h * piece->acceleration.x;
        piece->offset.y += t * piece->velocity.y * 0.01f + h * piece->acceleration.y;
        // A piece that has faded out is not drawn again: its corners can stay.
        if (t < kGoneMs)
            piece->Transform();
    }
}

void CBreakingSystem::Draw(QVCommon::Graphics *g)
{
    if (!g || !image)
        return;
    g->SetColorizeImages(true);
    image->BeginBatch(g);
    for (const auto &piece : pieces) {
        // A piece not yet launched has time 0 from Reset. Between the two limits the alpha falls
        // in a straight line: halfway it is 0.5, which is drawn as 127.
        float alpha = 0.0f;
        if (piece->time < kFadeStartMs)
            alpha = 1.0f;
        else if (piece->time < kGoneMs)
            alpha = 1.0f - (piece->time - kFadeStartMs) / (kGoneMs - kFadeStartMs);
        if (alpha <= 0.0f || piece->vertices.empty())
            continue;
        g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
        image->DrawTrianglesTexStrip(g, piece->vertices.data(), piece->TriangleCount(), true);
    }
    image->EndBatch(g);
    g->SetColorizeImages(false);
}

} // namespace QVGame
