/*
 * Turns a single progress value into a distorted, fading picture. ApplyToState finds the picture
 * and its place in the scene; LookAt gets the offsets from ShapeAt, sets eight points round the
 * edge, tilts them and joins them into six triangles for ApplyToState to draw. LookAt keeps
 * nothing between calls, so progress may be asked for in any order.
 */
#include "game/effects/CEffectHOTake.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/scene/CObjectState.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Where the phases end: swelling, shrinking below the size, settling back.
constexpr float kSwellEnd = 0.18f;
constexpr float kShrinkEnd = 0.4f;
constexpr float kSettleEnd = 0.65f;
// Shares of the base size.
constexpr float kSwell = 0.28f;
constexpr float kShrink = 0.25f;
constexpr float kStretchG = 0.35f;
constexpr float kStretchF = 0.15f;
constexpr float kTilt = 0.28f; // radians at the end
constexpr float kSettledAlpha = 180.0f;
constexpr float kLastAlpha = 10.0f;

// The defaults describe the untouched picture, so each phase sets only what it changes. A negative
// grow draws the sides inwards.
struct Shape {
    int grow = 0;      // C: every side moves out by this much
    int alpha = 255;   // A
    int stretchG = 0;  // Gs
    int stretchF = 0;  // Fs
    float angle = 0.0f;
};

// The phases join without a jump. For base 100, grow rises from 0 to about 28 at p 0.18, falls to
// -25 at 0.4 and returns to 0 at 0.65; alpha goes from 255 to 180 between 0.4 and 0.65, then down
// to 10.
Shape ShapeAt(int width, int base, float p)
{
    const float b = static_cast<float>(base);
    Shape shape;
    if (p < kSwellEnd) {
        shape.grow = static_cast<int>(kSwell * b * (p / kSwellEnd));
    } else if (p < kShrinkEnd) {
        const float u = (p - kSwellEnd) / (kShrinkEnd - kSwellEnd);
        // Halfway through, at p 0.29, base 100 gives 14 - 12.5 = 1.5, cut to 1.
        shape.grow = static_cast<int>((1.0f - u) * kSwell * b - kShrink * b * u);
    } else if (p < kSettleEnd) {
        const float u = (p - kShrinkEnd) / (kSettleEnd - kShrinkEnd);
        shape.grow = static_cast<int>(-kShrink * b * (1.0f - u));
        shape.alpha = static_cast<int>((1.0f - u) * 255.0f + u * kSettledAlpha);
    } else {
        const float v = (p - kSettleEnd) / (1.0f - kSettleEnd);
        shape.alpha = static_cast<int>((1.0f - v) * kSettledAlpha + v * kLastAlpha);
        // The full stretch is cut to whole pixels before its share is taken: base 90 gives 31.5,
        // cut to 31, and at v 0.9 that makes 27, not 28.
        shape.stretchG = static_cast<int>(static_cast<float>(static_cast<int>(kStretchG * b)) * v);
        shape.stretchF = static_cast<int>(static_cast<float>(static_cast<int>(kStretchF * b)) * v);
        // Pictures of odd width lean the other way.
        shape.angle = width % 2 == 0 ? kTilt * v : -kTilt * v;
    }
    return shape;
}

QVCommon::TexturedVertex Vertex(float x, float y, float u, float v)
{
    QVCommon::TexturedVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

} // namespace

CEffectHOTake::Look CEffectHOTake::LookAt(int width, int height, float x0, float y0, float progress)
{
    // Past 1 the last phase would run on and soon push alpha below 0.
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const bool tall = IsTall(width, height);
    // A long picture is measured by its short side: 40 x 100 and 100 x 40 both have base 40 and
    // swell by at most 11 pixels a side.
    const Shape s = ShapeAt(width, tall ? width : height, p);
    const float c = static_cast<float>(s.grow), g = static_cast<float>(s.stretchG), f = static_cast<float>(s.stretchF);
    const float right = x0 + static_cast<float>(width), bottom = y0 + static_cast<float>(height);
    const float midX = x0 + static_cast<float>(width / 2), midY = y0 + static_cast<float>(height / 2);
    // The eight points: corners clockwise from the top left, then the middles
    // of the left, top, right and bottom edges. A tall picture is pulled the
    // other way.
    enum { kTL, kTR, kBR, kBL, kLM, kTM, kRM, kBM };
    // Until p reaches 0.65, g and f are 0 and c alone moves the edges, so the outline stays a
    // rectangle. After that c is 0, and g and f bend it. The texture coordinates stay fixed, so
    // the picture stretches with its points.
    QVCommon::TexturedVertex points[8];
    if (tall) {
        points[kTL] = Vertex(x0 - f - c, y0 - f - c, 0.0f, 0.0f);
        points[kTR] = Vertex(right + g + c, y0 - f - c, 1.0f, 0.0f);
        points[kBR] = Vertex(right + c, bottom + f + c, 1.0f, 1.0f);
        points[kBL] = Vertex(x0 - f - c, bottom + f + c, 0.0f, 1.0f);
        points[kLM] = Vertex(x0 - f - c, midY, 0.0f, 0.5f);
        points[kTM] = Vertex(midX, y0 - g - c, 0.5f, 0.0f);
        points[kRM] = Vertex(right - g + c, midY, 1.0f, 0.5f);
        points[kBM] = Vertex(midX, bottom + g + c, 0.5f, 1.0f);
    } else {
        points[kTL] = Vertex(x0 - f - c, y0 - g - c, 0.0f, 0.0f);
        points[kTR] = Vertex(right - f + c, y0 - c, 1.0f, 0.0f);
        points[kBR] = Vertex(right - f + c, bottom + f + c, 1.0f, 1.0f);
        points[kBL] = Vertex(x0 - f - c, bottom + f + c, 0.0f, 1.0f);
        points[kLM] = Vertex(x0 - g - c, midY, 0.0f, 0.5f);
        points[kTM] = Vertex(midX, y0 + g - c, 0.5f, 0.0f);
        points[kRM] = Vertex(right + g + c, midY, 1.0f, 0.5f);
        points[kBM] = Vertex(midX, bottom + f + c, 0.5f, 1.0f);
    }
    // Turned about the picture's centre, in the sense of Matrix3::RotateZ.
    const float cx = x0 + 0.5f * static_cast<float>(width), cy = y0 + 0.5f * static_cast<float>(height);
    const float cosA = std::cos(s.angle), sinA = std::sin(s.angle);
    for (QVCommon::TexturedVertex &point : points) {
        const float dx = point.x - cx, dy = point.y - cy;
        point.x = cx + dx * cosA + dy * sinA;
        point.y = cy - dx * sinA + dy * cosA;
    }
    // Four corner triangles surround a diamond formed by the edge middles, which is split in two
    // along the line from top to bottom. Neighbours share their points, so bending opens no gaps.
    static constexpr int kOrder[6][3] = {{kTL, kLM, kTM}, {kLM, kTM, kBM}, {kTM, kBM, kRM},
                                         {kTM, kRM, kTR}, {kRM, kBM, kBR}, {kBM, kLM, kBL}};
    Look look;
    look.alpha = s.alpha;
    for (size_t i = 0; i < look.triangles.size(); ++i)
        for (int corner = 0; corner < 3; ++corner)
            look.triangles[i].vertices[corner] = points[kOrder[i][corner]];
    return look;
}

void CEffectHOTake::ApplyToState(QVCommon::Graphics *g, float progress)
{
    QVGame::CObjectState *state = GetObjectState();
    if (!state || !g)
        return;
    // Comes before GetImage so that the picture is there to be measured and drawn.
    state->LoadResources();
    QVCommon::CSpriteImage *picture = state->GetImage();
    if (!picture)
        return;
    float x0 = 0.0f, y0 = 0.0f;
    state->GetScenePosition(x0, y0);
    const Look look = LookAt(picture->GetWidth(), picture->GetHeight(), x0, y0, progress);
    g->SetColor(QVCommon::Color(255, 255, 255, look.alpha));
    g->SetColorizeImages(true);
    for (const QVCommon::TexturedTriangle &triangle : look.triangles)
        picture->DrawTriangleTex(g, triangle.vertices[0], triangle.vertices[1], triangle.vertices[2], false);
    // Switched off again so that later drawing on the same g is not tinted or faded.
    g->SetColorizeImages(false);
}

} // namespace Game
