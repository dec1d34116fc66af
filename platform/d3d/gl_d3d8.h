#pragma once
// The Direct3D 8 runtime that draws through OpenGL: the Direct3D 9 GL runtime
// (gl_d3d9.h, whose conventions it keeps) behind the Direct3D 8 interfaces.
// Its back buffer is lockable when asked, and a lock reads it top row first.
#include "platform/d3d/d3d8.h"

namespace platform::d3d {

// The runtime, or null for another SDK version.
IDirect3D8 *createGLDirect3D8(UINT sdkVersion);

} // namespace platform::d3d
