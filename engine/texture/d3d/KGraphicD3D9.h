/*
 * Gives the shared texture template over the Direct3D 9 traits its own class, adding no members.
 */
#pragma once
// The Direct3D 9 texture (renderer code 3).
#include "engine/texture/d3d/KGraphicD3DCommon.h"
#include "engine/texture/d3d/d3d9_drawing_state.h"

extern template class KGraphicD3DCommon<KD3D9TextureTraits>;

class KGraphicD3D9 : public KGraphicD3DCommon<KD3D9TextureTraits> {};
