#pragma once
// Vertices of the textured triangles and meshes the drawing context draws.
#include <cstdint>

namespace QVCommon {

struct TexturedVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;               // 0..1 across the image's width
    float v = 0.0f;               // 0..1 down the image's height
    uint32_t color = 0xFFFFFFFFu; // 0xAARRGGBB; the alpha byte is not used
};

struct TexturedTriangle {
    TexturedVertex vertices[3];
};

} // namespace QVCommon
