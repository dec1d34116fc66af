#pragma once
// The device of the GL-backed runtime (gl_d3d9.h describes what it keeps of Direct3D).
#include "platform/d3d/gl_d3d9_objects.h"

namespace platform::d3d {

IDirect3DDevice9 *makeGLDevice(GLD3D9CoreRef core, const D3DPRESENT_PARAMETERS &parameters,
                               const D3DDEVICE_CREATION_PARAMETERS &creation);

} // namespace platform::d3d
