#include "platform/d3d/gl_d3d8.h"

#include "platform/d3d/d3d8_over_d3d9.h"
#include "platform/d3d/gl_d3d9.h"

namespace platform::d3d {

IDirect3D8 *createGLDirect3D8(UINT sdkVersion)
{
    return sdkVersion == D3D8_SDK_VERSION ? direct3D8Over(createGLDirect3D9(D3D_SDK_VERSION)) : nullptr;
}

} // namespace platform::d3d
