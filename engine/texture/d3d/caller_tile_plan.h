#pragma once
// A caller's tile plan made safe before the Direct3D texture module uploads
// with it. Plans come from callers and may hold anything: indices past the
// textures an image keeps, rectangles beyond the picture, non-finite or huge
// numbers that would reach integer conversions and size loops.
#include "engine/texture/KGraphic.h"

// The Direct3D texture module keeps at most this many textures per image (indices 0-6).
constexpr int kMaxD3DTileTextures = 7;

struct KCheckedTilePlan {
    int count = 0;
    KTileRecord records[kMaxTileRecords];
    // Records of the caller's plan left out: the loader logs them once.
    int skipped = 0;
};

// The plan's records (read as tilePlanLength reads them), in order, without
// those that are not finite, name no texture in 0..6, or place their tile
// outside a texture of at most maxTextureSize; rectangles are cut to the
// image and tiles to the texture's size, and a record left empty is skipped.
KCheckedTilePlan checkCallerTilePlan(const KTileRecord *plan, int imageWidth, int imageHeight, int maxTextureSize);
