#pragma once
// Presentation parameters of a windowed back buffer, as the tests' devices are made with.
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/d3d9_types.h"

// The fields both Direct3D versions' parameters share.
template <class Parameters> Parameters windowedBackBuffer(UINT width, UINT height)
{
    Parameters parameters{};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = 1;
    return parameters;
}

inline D3DPRESENT_PARAMETERS windowedPresentParameters(UINT width, UINT height)
{
    D3DPRESENT_PARAMETERS parameters = windowedBackBuffer<D3DPRESENT_PARAMETERS>(width, height);
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return parameters;
}

// The same for a Direct3D 8 device, with the presentation flags given.
inline D3DPRESENT_PARAMETERS8 windowedPresentParameters8(UINT width, UINT height, DWORD flags)
{
    D3DPRESENT_PARAMETERS8 parameters = windowedBackBuffer<D3DPRESENT_PARAMETERS8>(width, height);
    parameters.Flags = flags;
    return parameters;
}

// A device of a scripted runtime (either version) on such a back buffer; null when it is refused.
template <class Device, class Parameters, class Runtime> Device *windowedScriptedDevice(Runtime &runtime, UINT size)
{
    Parameters parameters = windowedBackBuffer<Parameters>(size, size);
    Device *device = nullptr;
    runtime.CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                         &parameters, &device);
    return device;
}
