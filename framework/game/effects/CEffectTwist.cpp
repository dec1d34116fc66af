/*
 * Plays a fixed two second vanishing act on the owner state's picture. Update only runs the
 * countdown and hides the state at its end. Draw turns the time left into a progress, LookAt turns
 * that into swell, spread, alpha and angle, and MeshPoints turns these into eight vertices for six
 * triangles. The look depends on nothing but progress and picture size, so drawing changes no
 * state of the effect.
 */
#include "framework/game/effects/CEffectTwist.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/scene/CObjectState.h"

#include <algorithm>
#include <cmath>

namespace QVGame {

namespace {

// Above this excess of height over width a picture is tall.
constexpr int kTallExcess = 25;
// The six triangles over the mesh points: four corners and the middle diamond.
constexpr int kTwistTriangles[6][3] = {{0, 4, 5}, {4, 5, 7}, {5, 7, 6}, {5, 6, 1}, {6, 7, 2}, {7, 4, 3}};

// The excess must be above 25: 100 x 125 is not tall, 100 x 126 is. The 64 bit difference cannot
// overflow.
bool IsTall(int width, int height)
{
    return static_cast<long long>(height) - width > kTallExcess;
}

} // namespace

void CEffectTwist::Update(int ms)
{
    // Clamped at 0, because both the hiding below and IsFinished test for exactly 0.
    if (remaining > 0)
        remaining = std::max(remaining - ms, 0);
    if (remaining != 0 || !ownerState)
        return;
    ownerState->SetVisible(false);
    ownerState->SetOwnEnabled(false);
}

void CEffectTwist::Restart()
{
    // Only the clock is wound back; the state's visibility and enabling are not touched here.
    remaining = duration = kDurationMs;
}

TwistLook CEffectTwist::LookAt(float p, int width, int base)
{
    const float s = static_cast<float>(base);
    TwistLook look;
    // Each stage begins with the values the one before ended on (swell 0.28, then -0.25, then 0
    // times the base; alpha 180), so a changed number must be changed on both sides of its border
    // to avoid a jump.
    if (p < 0.18f) {
        const float t = p / 0.18f;
        look.swell = QVCommon::TruncateToInt(0.28f * s * t);
    } else if (p < 0.40f) {
        const float t = (p - 0.18f) / 0.22f;
        // Halfway through this stage a base of 100 gives 14 - 12.5 = 1.5, cut to 1.
        look.swell = QVCommon::TruncateToInt(0.28f * s * (1.0f - t) - 0.25f * s * t);
    } else if (p < 0.65f) {
        const float t = (p - 0.40f) / 0.25f;
        look.swell = QVCommon::TruncateToInt(-0.25f * s * (1.0f - t));
        look.alpha = QVCommon::TruncateToInt(255.0f * (1.0f - t) + 180.0f * t);
    } else {
        // Swell stays 0 from here on. Alpha ends at 10, not 0, so a faint picture is left until
        // Update hides the state.
        const float t = (p - 0.65f) / 0.35f;
        look.alpha = QVCommon::TruncateToInt(180.0f * (1.0f - t) + 10.0f * t);
        look.spreadX = QVCommon::TruncateToInt(static_cast<float>(QVCommon::TruncateToInt(0.35f * s)) * t);
        look.spreadY = QVCommon::TruncateToInt(static_cast<float>(QVCommon::TruncateToInt(0.15f * s)) * t);
        // In radians; 0.28 is about 16 degrees at the end.
        look.angle = (width % 2 == 0 ? 0.28f : -0.28f) * t;
    }
    return look;
}

std::array<QVCommon::TexturedVertex, 8> CEffectTwist::MeshPoints(float ox, float oy, int width, int height,
                                                                const TwistLook &look)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float w2 = static_cast<float>(width / 2), h2 = static_cast<float>(height / 2);
    const float d = static_cast<float>(look.swell);
    const float sx = static_cast<float>(look.spreadX), sy = static_cast<float>(look.spreadY);
    struct MeshPoint {
        float u, v, x, y;
    };
    // The order is fixed by kTwistTriangles: 0 to 3 are the corners from top left clockwise, 4 to
    // 7 the middles of the left, top, right and bottom edges. Swell alone moves edges evenly: 100
    // x 60 at (0, 0) with swell 10 spans (-10, -10) to (110, 70). The spreads differ from point to
    // point and so bend the outline.
    std::array<MeshPoint, 8> points;
    if (!IsTall(width, height)) {
        points = {{{0.0f, 0.0f, ox - sy - d, oy - sx - d},
                   {1.0f, 0.0f, ox + w - sy + d, oy - d},
                   {1.0f, 1.0f, ox + w - sy + d, oy + h + sy + d},
                   {0.0f, 1.0f, ox - sy - d, oy + h + sy + d},
                   {0.0f, 0.5f, ox - sx - d, oy + h2},
                   {0.5f, 0.0f, ox + w2, oy + sx - d},
                   {1.0f, 0.5f, ox + w + sx + d, oy + h2},
                   {0.5f, 1.0f, ox + w2, oy + h + sy + d}}};
    } else {
        points = {{{0.0f, 0.0f, ox - sy - d, oy - sy - d},
                   {1.0f, 0.0f, ox + w + sx + d, oy - sy - d},
                   {1.0f, 1.0f, ox + w + d, oy + h + sy + d},
                   {0.0f, 1.0f, ox - sy - d, oy + h + sy + d},
                   {0.0f, 0.5f, ox - sy - d, oy + h2},
                   {0.5f, 0.0f, ox + w2, oy - sx - d},
                   {1.0f, 0.5f, ox + w - sx + d, oy + h2},
                   {0.5f, 1.0f, ox + w2, oy + h + sx + d}}};
    }
    const float cx = ox + w / 2.0f, cy = oy + h / 2.0f;
    const float c = std::cos(look.angle), s = std::sin(look.angle);
    std::array<QVCommon::TexturedVertex, 8> vertices;
    for (size_t i = 0; i < points.size(); ++i) {
        const float dx = points[i].x - cx, dy = points[i].y - cy;
        // With y pointing down, a positive angle turns the picture counterclockwise.
        vertices[i].x = dx * c + dy * s + cx;
        vertices[i].y = dy * c - dx * s + cy;
        vertices[i].u = points[i].u;
        vertices[i].v = points[i].v;
    }
    return vertices;
}

void CEffectTwist::Draw(QVCommon::Graphics *g)
{
    if (!g || !ownerState)
        return;
    ownerState->LoadResources();
    QVCommon::CSpriteImage *image = ownerState->GetImage();
    if (!image)
        return;
    const int width = image->GetWidth(), height = image->GetHeight();
    // Tall pictures are measured by their width, so that a long narrow one is not swollen by a
    // share of its great height.
    const int base = IsTall(width, height) ? width : height;
    // With 500 of 2000 ms left progress is 0.75. A duration of 0 counts as complete and avoids the
    // division.
    const float progress = duration > 0 ? 1.0f - static_cast<float>(remaining) / static_cast<float>(duration) : 1.0f;
    const TwistLook look = LookAt(progress, width, base);
    float ox = 0.0f, oy = 0.0f;
    ownerState->GetScenePosition(ox, oy);
    const std::array<QVCommon::TexturedVertex, 8> mesh = MeshPoints(ox, oy, width, height, look);
    g->SetColor(QVCommon::Color(255, 255, 255, look.alpha));
    g->SetColorizeImages(true);
    for (const auto &triangle : kTwistTriangles)
        image->DrawTriangleTex(g, mesh[triangle[0]], mesh[triangle[1]], mesh[triangle[2]], false);
    g->SetColorizeImages(false);
}

} // namespace QVGame
