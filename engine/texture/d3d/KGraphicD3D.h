#pragma once
// The Direct3D 8 texture (renderer code 0), the twin of KGraphicD3D9 over the
// Direct3D 8 traits.
#include "engine/texture/d3d/KGraphicD3DCommon.h"
#include "engine/texture/d3d/d3d8_drawing_state.h"

extern template class KGraphicD3DCommon<KD3D8TextureTraits>;

class KGraphicD3D : public KGraphicD3DCommon<KD3D8TextureTraits> {
public:
    // Direct3D 8 gives other users of the device no binding: they set their
    // own textures, and a bound one would only leave stale stage states.
    void bindTexture(int32_t, bool, bool) override {}
};
