#pragma once
// The Direct3D 9 runtime that draws through OpenGL, on the GL context of the
// window handed to CreateDevice (a platform::GLWindow handle, its context
// current). What it keeps of Direct3D: pixel centres at integer coordinates,
// row-major matrices for row vectors, clip depth 0 to 1, texel row 0 at the
// top of every surface (render targets and the back buffer included), Clear
// within the viewport only, texture locks that keep a level's other contents,
// shader constants as device registers that every bound program reads. It is
// never lost.
#include "platform/d3d/d3d9.h"

namespace platform::d3d {

// The runtime, or null for another SDK version.
IDirect3D9 *createGLDirect3D9(UINT sdkVersion);

} // namespace platform::d3d
