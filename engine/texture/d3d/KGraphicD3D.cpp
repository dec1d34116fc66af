// The Direct3D 8 texture's code: the common bodies over its traits.
#include "engine/texture/d3d/KGraphicD3D.h"

#include "engine/texture/d3d/KGraphicD3DCommon.inl"
#include "engine/texture/d3d/KGraphicD3DCommonDrawing.inl"
#include "engine/texture/d3d/KGraphicD3DCommonRenderTarget.inl"
#include "engine/texture/d3d/KGraphicD3DCommonUpload.inl"

template class KGraphicD3DCommon<KD3D8TextureTraits>;
