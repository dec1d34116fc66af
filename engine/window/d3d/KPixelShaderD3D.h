#pragma once
// The Direct3D 8 renderer's pixel shader (renderer code 0).
#include "engine/window/d3d/KPixelShaderD3DCommon.h"
#include "engine/window/d3d/d3d8_traits.h"

class KPixelShaderD3D final : public KPixelShaderD3DCommon<KD3D8Traits> {};
