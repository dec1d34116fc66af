#pragma once
// The window link over the Direct3D 9 device.
#include "engine/window/d3d/d3d_window_link.h"
#include "platform/d3d/d3d9.h"

using KD3D9WindowLink = KD3DWindowLink<IDirect3DDevice9>;
using KD3D9ScreenMapping = KD3DScreenMapping;
