#include "platform/d3d/d3d9_types.h"

int d3dFormatBytes(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_D24X8:
    case D3DFMT_D32:
    case D3DFMT_D24S8:
    case D3DFMT_D24X4S4:
        return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_D16:
    case D3DFMT_D15S1:
        return 2;
    case D3DFMT_UNKNOWN:
        break;
    }
    return 0;
}

bool d3dIsDepthFormat(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_D16:
    case D3DFMT_D15S1:
    case D3DFMT_D24X8:
    case D3DFMT_D32:
    case D3DFMT_D24S8:
    case D3DFMT_D24X4S4:
        return true;
    default:
        return false;
    }
}

UINT d3dVertexBytes(DWORD fvf)
{
    constexpr UINT floatBytes = 4;
    UINT bytes = 0;
    switch (fvf & (D3DFVF_XYZ | D3DFVF_XYZRHW)) {
    case D3DFVF_XYZ:
        bytes = 3 * floatBytes;
        break;
    case D3DFVF_XYZRHW:
        bytes = 4 * floatBytes;
        break;
    default:
        return 0;
    }
    if (fvf & D3DFVF_NORMAL)
        bytes += 3 * floatBytes;
    if (fvf & D3DFVF_DIFFUSE)
        bytes += 4;
    const DWORD textures = fvf & (D3DFVF_TEX1 | D3DFVF_TEX2);
    if (textures == D3DFVF_TEX1)
        bytes += 2 * floatBytes;
    else if (textures == D3DFVF_TEX2)
        bytes += 4 * floatBytes;
    else if (textures != 0)
        return 0;
    const DWORD known = D3DFVF_XYZ | D3DFVF_XYZRHW | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1 | D3DFVF_TEX2;
    return (fvf & ~known) ? 0 : bytes;
}

UINT d3dPrimitiveVertices(D3DPRIMITIVETYPE type, UINT count)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return count;
    case D3DPT_LINELIST:
        return 2 * count;
    case D3DPT_TRIANGLELIST:
        return 3 * count;
    case D3DPT_TRIANGLESTRIP:
        return count == 0 ? 0 : count + 2;
    }
    return 0;
}
