/*
 * Looks up a vertex kind's label, size, format flags and buffer usage in a constant table.
 */
#include "engine/window/d3d/d3d_batch_vertex.h"

namespace {

constexpr DWORD kDynamicUsage = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;

// Rows must follow the order of the kind constants, because d3dVertexKind uses the kind itself as
// the index.
const KD3DVertexKind kVertexKinds[] = {
    {"DYNTL", sizeof(KD3DTransformedVertex), D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, kDynamicUsage},
    {"DYNL", sizeof(KD3DLitVertex), D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, kDynamicUsage},
    {"STAT3D", sizeof(KD3DStaticVertex), D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, D3DUSAGE_WRITEONLY},
};

} // namespace

const KD3DVertexKind *d3dVertexKind(int kind)
{
    if (kind < kD3DTransformedKind || kind > kD3DStaticKind)
        return nullptr;
    return &kVertexKinds[kind];
}
