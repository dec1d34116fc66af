#pragma once
// What the Direct3D renderer's common code needs to know of Direct3D 9: the
// device and resource interfaces, the log prefix, and the calls whose form
// differs between Direct3D versions. The Direct3D 8 renderer brings its own
// traits beside these.
#include "platform/d3d/d3d9.h"

#include <cstddef>
#include <vector>

struct KD3D9Traits {
    using Device = IDirect3DDevice9;
    using PixelShader = IDirect3DPixelShader9 *;
    static constexpr const char *kLogPrefix = "D3D9";

    // The device of the window last created or rebuilt (null without one).
    static Device *currentDevice();
    static void setCurrentDevice(Device *device);

    static HRESULT createPixelShader(Device &device, const std::vector<DWORD> &code, size_t length,
                                     PixelShader &shader)
    {
        return device.CreatePixelShader(code.data(), static_cast<UINT>(length), &shader);
    }
    static void releasePixelShader(Device *, PixelShader &shader)
    {
        if (shader)
            shader->Release();
        shader = nullptr;
    }
    // One register of four floats.
    static void setPixelShaderConstant(Device &device, UINT index, const float *values)
    {
        device.SetPixelShaderConstantF(index, values, 1);
    }
};
