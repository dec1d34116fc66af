#pragma once
// Presentation parameters of a windowed back buffer, as the tests' devices are made with.
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/d3d9_types.h"

inline D3DPRESENT_PARAMETERS windowedPresentParameters(UINT width, UINT height)
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = 1;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return parameters;
}

// The same for a Direct3D 8 device, with the presentation flags given.
inline D3DPRESENT_PARAMETERS8 windowedPresentParameters8(UINT width, UINT height, DWORD flags)
{
    D3DPRESENT_PARAMETERS8 parameters{};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = 1;
    parameters.Flags = flags;
    return parameters;
}
