#pragma once
// What the Direct3D renderer's common code needs to know of Direct3D 8 (the
// twin of d3d9_traits.h): its device, the log prefix, and pixel shaders as
// handles the device deletes, 0 for none.
#include "platform/d3d/d3d8.h"

#include <cstddef>
#include <vector>

struct KD3D8Traits {
    using Device = IDirect3DDevice8;
    using PixelShader = DWORD;
    static constexpr const char *kLogPrefix = "D3D8";

    // The device of the Direct3D 8 window last created or rebuilt (null without one).
    static Device *currentDevice();
    static void setCurrentDevice(Device *device);

    static HRESULT createPixelShader(Device &device, const std::vector<DWORD> &code, size_t length,
                                     PixelShader &shader)
    {
        return device.CreatePixelShader(code.data(), static_cast<UINT>(length), &shader);
    }
    // A handle means nothing without its device: with none left, only the handle is dropped.
    static void releasePixelShader(Device *device, PixelShader &shader)
    {
        if (shader && device)
            device->DeletePixelShader(shader);
        shader = 0;
    }
    // One register of four floats.
    static void setPixelShaderConstant(Device &device, UINT index, const float *values)
    {
        device.SetPixelShaderConstant(index, values, 1);
    }
};
