#include "engine/texture/tile_plan.h"

#include <algorithm>

namespace {

// 800 x 600 in two 512 x 512 textures. The records overlap by one row or
// column, and the one-row records repeat the first row of a block just above
// it inside the texture, so that filtering at a block's edge samples image
// pixels; the walk never draws a pixel twice.
constexpr KTileRecord kPlan800x600[] = {
    {0, 0, 512, 512, 0, 0, 0},       {0, 511, 512, 600, 1, 0, 0},     {511, 0, 800, 422, 1, 0, 90},
    {511, 421, 733, 600, 1, 290, 91}, {511, 421, 733, 422, 1, 290, 90}, {732, 421, 800, 600, 1, 290, 272},
    {732, 421, 800, 422, 1, 290, 271},
};

constexpr KTileRecord kPlan1024x768[] = {
    {0, 0, 512, 512, 0, 0, 0},
    {512, 0, 1024, 512, 1, 0, 0},
    {0, 512, 512, 768, 2, 0, 0},
    {512, 512, 1024, 768, 3, 0, 0},
};

template <size_t N>
int copyPlan(const KTileRecord (&plan)[N], KTileRecord *records)
{
    std::copy(plan, plan + N, records);
    return static_cast<int>(N);
}

} // namespace

int getTilePlan(int width, int height, KTileRecord *records)
{
    if (width == 800 && height == 600)
        return copyPlan(kPlan800x600, records);
    if (width == 1024 && height == 768)
        return copyPlan(kPlan1024x768, records);
    records[0] = KTileRecord{0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, 0};
    return 1;
}

int buildTilePlan(int width, int height, int maxWidth, int maxHeight, KTileRecord *records)
{
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0)
        return 0;
    const int columns = (width + maxWidth - 1) / maxWidth;
    const int rows = (height + maxHeight - 1) / maxHeight;
    if (columns > kMaxTileTextures || rows > kMaxTileTextures || columns * rows > kMaxTileTextures)
        return 0;
    int count = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int x1 = c * maxWidth;
            const int y1 = r * maxHeight;
            records[count] = KTileRecord{static_cast<float>(x1),
                                         static_cast<float>(y1),
                                         static_cast<float>(std::min(x1 + maxWidth, width)),
                                         static_cast<float>(std::min(y1 + maxHeight, height)),
                                         count,
                                         0,
                                         0};
            ++count;
        }
    }
    if (count < kMaxTileRecords)
        records[count] = KTileRecord{};
    return count;
}

int tilePlanLength(const KTileRecord *plan)
{
    if (!plan)
        return 0;
    int count = 0;
    while (count < kMaxTileRecords && plan[count].x2 > plan[count].x1)
        ++count;
    return count;
}

namespace {

// What the walk takes of record `index` at (x, y): the piece below what was
// already drawn from the record (`drawnBottom`), the band height there and
// the piece's bottom in the texture.
struct WalkStep {
    KTilePiece piece;
    float height;
    float bottom;
};

WalkStep stepAt(int index, const KTileRecord &rec, float x, float y, float sx1, float sy1, float sx2, float sy2,
                bool flipX, bool flipY, float drawnBottom)
{
    const float pw = std::min(rec.x2, sx2) - x;
    const float ph = std::min(rec.y2, sy2) - y;
    const float texX = x - rec.x1 + rec.tx;
    const float texY = y - rec.y1 + rec.ty;
    const float bottom = texY + ph;
    float relX = x - sx1;
    if (flipX)
        relX = (sx2 - sx1) - relX - pw;
    float relY = y - sy1;
    if (flipY)
        relY = (sy2 - sy1) - relY - ph;
    const float skip = std::max(drawnBottom - texY, 0.0f);
    return {KTilePiece{index, x, y + skip, pw, bottom - texY - skip, texX, texY + skip, relX, relY + skip}, ph,
            bottom};
}

// The walk over a plan of one record for a source rectangle inside it: most
// pictures are one texture, and a sprite's blit walks its plan every time.
// The piece is the walk's first step, so that it is the same to the bit;
// false where the walk would take a second one (a source reaching out of the
// record, or edges that one step does not reach in floats).
bool walkOneRecord(const KTileRecord &rec, float sx1, float sy1, float sx2, float sy2, bool flipX, bool flipY,
                   KTilePiece &piece)
{
    if (!(sx1 < sx2 && sy1 < sy2 && rec.x1 <= sx1 && sx1 < rec.x2 && rec.y1 <= sy1 && sy1 < rec.y2 && sx2 <= rec.x2 &&
          sy2 <= rec.y2))
        return false;
    const WalkStep step = stepAt(0, rec, sx1, sy1, sx1, sy1, sx2, sy2, flipX, flipY, 0.0f);
    const float pw = step.piece.width;
    if (!(pw > 0.0f && step.bottom > 0.0f && sx1 + pw >= sx2 && sy1 + std::min((sy2 - sy1) + 1.0f, step.height) >= sy2))
        return false;
    piece = step.piece;
    return true;
}

} // namespace

int walkTiles(const KTileRecord *plan, int count, float sx1, float sy1, float sx2, float sy2, bool flipX,
              bool flipY, KTilePiece *pieces)
{
    count = std::clamp(count, 0, kMaxTileRecords);
    if (count == 1 && walkOneRecord(plan[0], sx1, sy1, sx2, sy2, flipX, flipY, pieces[0]))
        return 1;
    float drawnBottom[kMaxTileRecords] = {};
    const float fullH = sy2 - sy1;
    int pieceCount = 0;

    float y = sy1;
    while (y < sy2) {
        float bandHeight = fullH + 1.0f;
        float x = sx1;
        while (x < sx2) {
            bool progress = false;
            for (int i = 0; i < count; ++i) {
                const KTileRecord &rec = plan[i];
                if (!(rec.x1 <= x && x < rec.x2 && rec.y1 <= y && y < rec.y2))
                    continue;
                const WalkStep step = stepAt(i, rec, x, y, sx1, sy1, sx2, sy2, flipX, flipY, drawnBottom[i]);
                const float pw = step.piece.width;
                if (step.bottom > drawnBottom[i] && pw > 0.0f) {
                    pieces[pieceCount++] = step.piece;
                    drawnBottom[i] = step.bottom;
                }
                if (pw > 0.0f) {
                    progress = true;
                    x += pw;
                }
                bandHeight = std::min(bandHeight, step.height);
            }
            if (!progress)
                x = sx2;
        }
        if (bandHeight > 0.0f)
            y += bandHeight;
        else
            y = sy2;
    }
    return pieceCount;
}

int splitIntoTiles(int count, const KTileRecord *plan, int width, int height, KTileRecord *pieces)
{
    KTilePiece walked[kMaxTileRecords];
    const int n = walkTiles(plan, count, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), false,
                            false, walked);
    for (int i = 0; i < n; ++i) {
        const KTileRecord &rec = plan[walked[i].record];
        pieces[i] = KTileRecord{walked[i].imageX, walked[i].imageY, rec.x2, rec.y2, rec.textureIndex,
                                walked[i].texX,   walked[i].texY};
    }
    return n;
}

namespace {

// One edge of the clip rectangle: a point is inside when sign * (coordinate - limit) >= 0.
struct ClipEdge {
    bool vertical; // true: tests x, false: tests y
    float limit;
    float sign;

    float distance(const KPoint2 &p) const { return sign * ((vertical ? p.x : p.y) - limit); }
};

KPoint2 crossing(const KPoint2 &a, float da, const KPoint2 &b, float db)
{
    const float t = da / (da - db);
    return KPoint2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Clips one triangle against one edge into 0, 1 or 2 triangles appended to out.
int clipAgainstEdge(const KTriangle2 &tri, const ClipEdge &edge, KTriangle2 *out)
{
    float d[3];
    int inside = 0;
    for (int i = 0; i < 3; ++i) {
        d[i] = edge.distance(tri.p[i]);
        if (d[i] >= 0.0f)
            ++inside;
    }
    if (inside == 3) {
        out[0] = tri;
        return 1;
    }
    if (inside == 0)
        return 0;
    // Rotate so that the lone vertex (inside or outside) comes first, keeping the winding.
    const bool loneInside = inside == 1;
    int lone = 0;
    for (int i = 0; i < 3; ++i) {
        if ((d[i] >= 0.0f) == loneInside)
            lone = i;
    }
    const KPoint2 &a = tri.p[lone];
    const KPoint2 &b = tri.p[(lone + 1) % 3];
    const KPoint2 &c = tri.p[(lone + 2) % 3];
    const float da = d[lone], db = d[(lone + 1) % 3], dc = d[(lone + 2) % 3];
    const KPoint2 ab = crossing(a, da, b, db);
    const KPoint2 ac = crossing(a, da, c, dc);
    if (loneInside) {
        out[0] = KTriangle2{{a, ab, ac}};
        return 1;
    }
    out[0] = KTriangle2{{ab, b, c}};
    out[1] = KTriangle2{{ab, c, ac}};
    return 2;
}

} // namespace

int clipQuadToTiles(const KTriangle2 &triangle, float x1, float y1, float x2, float y2, KTriangle2 *out)
{
    const ClipEdge edges[4] = {{false, y1, 1.0f}, {false, y2, -1.0f}, {true, x1, 1.0f}, {true, x2, -1.0f}};
    KTriangle2 current[kMaxClippedTriangles];
    int count = 1;
    current[0] = triangle;
    for (const ClipEdge &edge : edges) {
        KTriangle2 next[kMaxClippedTriangles];
        int nextCount = 0;
        for (int i = 0; i < count; ++i)
            nextCount += clipAgainstEdge(current[i], edge, next + nextCount);
        std::copy(next, next + nextCount, current);
        count = nextCount;
    }
    std::copy(current, current + count, out);
    return count;
}

KPoint2 mapTrianglePoint(const KPoint2 from[3], const KPoint2 to[3], const KPoint2 &p)
{
    const float ax = from[1].x - from[0].x, ay = from[1].y - from[0].y;
    const float bx = from[2].x - from[0].x, by = from[2].y - from[0].y;
    const float det = ax * by - ay * bx;
    if (det == 0.0f)
        return to[0];
    const float px = p.x - from[0].x, py = p.y - from[0].y;
    const float s = (px * by - py * bx) / det;
    const float t = (ax * py - ay * px) / det;
    return KPoint2{to[0].x + s * (to[1].x - to[0].x) + t * (to[2].x - to[0].x),
                   to[0].y + s * (to[1].y - to[0].y) + t * (to[2].y - to[0].y)};
}
