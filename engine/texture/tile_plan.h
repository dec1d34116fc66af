#pragma once
// Tile plans: how an image too large for one texture is split over several,
// and the walk that draws a source rectangle of such an image piece by piece,
// each plan record at most once.
#include "engine/texture/KGraphic.h"

// The OpenGL texture keeps at most this many textures per image (indices 0-6).
constexpr int kMaxTileTextures = 7;

// The built-in plan for an image of that size: 7 records in two 512 x 512
// textures for 800 x 600, 4 for 1024 x 768, else one record of the whole image.
// `records` has room for kMaxTileRecords. Returns the record count.
int getTilePlan(int width, int height, KTileRecord *records);

// A plan for a picture larger than the largest texture: a grid of textures of
// at most maxWidth x maxHeight, no empty tiles (an exact multiple of the
// maximum gets no extra column or row). `records` has room for kMaxTileRecords;
// the record after the last is zeroed when there is room. Returns the record
// count, or 0 when the picture needs more than kMaxTileTextures textures or a
// size is not positive.
int buildTilePlan(int width, int height, int maxWidth, int maxHeight, KTileRecord *records);

// Records of a plan before its end: at most kMaxTileRecords, up to the first
// whose x2 is not greater than its x1. Null gives 0.
int tilePlanLength(const KTileRecord *plan);

// One piece of a tiled walk: `width` x `height` pixels of the record's
// texture from texel (texX, texY), drawn at (offsetX, offsetY) from the source
// rectangle's top-left (flips applied). No default values: the walk writes
// every piece it returns, and a blit's array with room for a whole plan would
// otherwise be zeroed at every draw.
struct KTilePiece {
    int record;
    float imageX; // image position of the piece's top-left
    float imageY;
    float width;
    float height;
    float texX;
    float texY;
    float offsetX;
    float offsetY;
};

// Walks the source rectangle (sx1, sy1)-(sx2, sy2) band by band over the plan's
// `count` records and fills `pieces` (room for kMaxTileRecords) with what is to
// be drawn, each record once, below what was already drawn from it. sx1 and
// sy1 must not be negative. Returns the piece count.
int walkTiles(const KTileRecord *plan, int count, float sx1, float sy1, float sx2, float sy2, bool flipX,
              bool flipY, KTilePiece *pieces);

// Cuts the whole image (0, 0)-(width, height) into non-overlapping pieces, each
// a record of the image rectangle it covers (to its tile record's right and
// bottom edges), its texture index and its position in that texture. `pieces`
// has room for kMaxTileRecords. Returns the piece count.
int splitIntoTiles(int count, const KTileRecord *plan, int width, int height, KTileRecord *pieces);

struct KPoint2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct KTriangle2 {
    KPoint2 p[3];
};

// The most triangles one triangle clipped against a rectangle yields.
constexpr int kMaxClippedTriangles = 16;

// Clips the triangle against x1 <= x <= x2, y1 <= y <= y2 (edges y1, y2, x1, x2
// in that order) into triangles covering its inside part. `out` has room for
// kMaxClippedTriangles. Returns the triangle count.
int clipQuadToTiles(const KTriangle2 &triangle, float x1, float y1, float x2, float y2, KTriangle2 *out);

// The point of the affine map carrying triangle `from` onto triangle `to`
// (the same barycentric weights); to[0] for a degenerate `from`.
KPoint2 mapTrianglePoint(const KPoint2 from[3], const KPoint2 to[3], const KPoint2 &p);
