#pragma once
// The Direct3D 9 renderer's drawing state, as its textures and batches share it.
#include "engine/texture/d3d/d3d9_texture_traits.h"
#include "engine/texture/d3d/d3d_drawing_state.h"

using KD3D9DrawingState = KD3DDrawingState<KD3D9TextureTraits>;

inline KD3D9DrawingState &d3d9DrawingState()
{
    return KD3D9DrawingState::instance();
}
