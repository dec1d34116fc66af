#pragma once
// Texels of the Direct3D colour formats to and from bytes R, G, B, A, which is
// how the GL device keeps every colour texture.
#include "platform/d3d/d3d9_types.h"

#include <cstddef>
#include <cstdint>

namespace platform::d3d {

// `count` texels of `format` at `from` to RGBA bytes at `to`; formats without
// alpha give 255.
void d3dTexelsToRGBA(D3DFORMAT format, const uint8_t *from, uint8_t *to, size_t count);
// `count` RGBA texels at `from` to `format` at `to`.
void rgbaToD3DTexels(D3DFORMAT format, const uint8_t *from, uint8_t *to, size_t count);

} // namespace platform::d3d
