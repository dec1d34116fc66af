#pragma once
// The Direct3D 8 renderer's drawing state, as its textures and batches share it.
#include "engine/texture/d3d/d3d8_texture_traits.h"
#include "engine/texture/d3d/d3d_drawing_state.h"

using KD3D8DrawingState = KD3DDrawingState<KD3D8TextureTraits>;

inline KD3D8DrawingState &d3d8DrawingState()
{
    return KD3D8DrawingState::instance();
}
