/*
 * Filters a caller's tile plan into a fixed table the uploader can index and size by. Each record
 * is copied, tested and cut by cutRecord, then either kept in its original order or counted as
 * skipped. The caller's own plan is not changed.
 */
#include "engine/texture/d3d/caller_tile_plan.h"

#include "engine/texture/tile_plan.h"

#include <algorithm>
#include <cmath>

namespace {

bool allFinite(const KTileRecord &r)
{
    return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2) &&
           std::isfinite(r.tx) && std::isfinite(r.ty);
}

// The record cut to the image and to a texture of `maxTexture`; false when nothing is left of it.
bool cutRecord(KTileRecord &r, float imageWidth, float imageHeight, float maxTexture)
{
    if (!allFinite(r) || r.textureIndex < 0 || r.textureIndex >= kMaxD3DTileTextures || r.tx < 0.0f ||
        r.ty < 0.0f || r.tx >= maxTexture || r.ty >= maxTexture)
        return false;
    r.x1 = std::clamp(r.x1, 0.0f, imageWidth);
    r.y1 = std::clamp(r.y1, 0.0f, imageHeight);
    // The finite test and tx < maxTexture keep the upper bound from falling below x1, as
    // std::clamp requires. With a 300-wide image, a 256 texture, x1 = 100 and tx = 100, an x2 of
    // 400 is cut to min(300, 256) = 256, and the 156-wide tile ends exactly at the texture's edge.
    r.x2 = std::clamp(r.x2, r.x1, std::min(imageWidth, r.x1 + maxTexture - r.tx));
    r.y2 = std::clamp(r.y2, r.y1, std::min(imageHeight, r.y1 + maxTexture - r.ty));
    return r.x2 > r.x1 && r.y2 > r.y1;
}

} // namespace

KCheckedTilePlan checkCallerTilePlan(const KTileRecord *plan, int imageWidth, int imageHeight, int maxTextureSize)
{
    KCheckedTilePlan checked;
    const int length = tilePlanLength(plan);
    const float width = static_cast<float>(std::max(imageWidth, 0));
    const float height = static_cast<float>(std::max(imageHeight, 0));
    const float maxTexture = static_cast<float>(std::max(maxTextureSize, 1));
    for (int i = 0; i < length; ++i) {
        KTileRecord record = plan[i];
        if (cutRecord(record, width, height, maxTexture))
            checked.records[checked.count++] = record;
        else
            ++checked.skipped;
    }
    return checked;
}
