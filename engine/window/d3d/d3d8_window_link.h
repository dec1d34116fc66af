#pragma once
// The window link over the Direct3D 8 device.
#include "engine/window/d3d/d3d_window_link.h"
#include "platform/d3d/d3d8.h"

using KD3D8WindowLink = KD3DWindowLink<IDirect3DDevice8>;
