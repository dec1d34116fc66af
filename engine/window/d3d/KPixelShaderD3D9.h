#pragma once
// The Direct3D 9 renderer's pixel shader (renderer code 3).
#include "engine/window/d3d/KPixelShaderD3DCommon.h"
#include "engine/window/d3d/d3d9_traits.h"

class KPixelShaderD3D9 final : public KPixelShaderD3DCommon<KD3D9Traits> {};
