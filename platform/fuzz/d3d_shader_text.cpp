// Any bytes as a pixel shader's file: the layer's check must stay inside them,
// and both scripted devices (Direct3D 9 and 8) must make a shader exactly from
// what the check passes, so that no other bytes could reach a driver.
#include "platform/d3d/scripted_d3d8.h"
#include "platform/d3d/scripted_d3d9.h"
#include "platform/d3d/shader_text_check.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

platform::d3d::ScriptedD3D9 &scripted()
{
    static platform::d3d::ScriptedD3D9 d3d;
    return d3d;
}

IDirect3DDevice9 *scriptedDevice()
{
    static IDirect3DDevice9 *device = [] {
        IDirect3D9 *runtime = scripted().createRuntime();
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 4;
        parameters.BackBufferHeight = 4;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.Windowed = 1;
        IDirect3DDevice9 *made = nullptr;
        runtime->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                              &parameters, &made);
        runtime->Release();
        return made;
    }();
    return device;
}

platform::d3d::ScriptedD3D8 &scripted8()
{
    static platform::d3d::ScriptedD3D8 d3d;
    return d3d;
}

IDirect3DDevice8 *scriptedDevice8()
{
    static IDirect3DDevice8 *device = [] {
        IDirect3D8 *runtime = scripted8().createRuntime();
        D3DPRESENT_PARAMETERS8 parameters{};
        parameters.BackBufferWidth = 4;
        parameters.BackBufferHeight = 4;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.Windowed = 1;
        IDirect3DDevice8 *made = nullptr;
        runtime->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                              &parameters, &made);
        runtime->Release();
        return made;
    }();
    return device;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly the input's size, so that a read past it is caught.
    std::vector<uint8_t> bytes(data, data + size);
    const bool text = platform::d3d::isShaderText(bytes.data(), bytes.size());
    if (text && (size > platform::d3d::kMaxShaderTextBytes || std::memcmp(bytes.data(), "!!ARBfp1.0", 10) != 0 ||
                 std::memchr(bytes.data(), 0, size) != nullptr))
        std::abort();
    IDirect3DDevice9 *device = scriptedDevice();
    if (!device)
        std::abort();
    IDirect3DPixelShader9 *shader = nullptr;
    const HRESULT result = device->CreatePixelShader(reinterpret_cast<const DWORD *>(bytes.data()),
                                                     static_cast<UINT>(bytes.size()), &shader);
    if ((result == D3D_OK) != text || (result == D3D_OK) != (shader != nullptr))
        std::abort();
    if (shader)
        shader->Release();
    scripted()->calls.clear();

    IDirect3DDevice8 *device8 = scriptedDevice8();
    if (!device8)
        std::abort();
    DWORD handle = 0;
    const HRESULT result8 = device8->CreatePixelShader(reinterpret_cast<const DWORD *>(bytes.data()),
                                                       static_cast<UINT>(bytes.size()), &handle);
    if ((result8 == D3D_OK) != text || (result8 == D3D_OK) != (handle != 0))
        std::abort();
    if (handle && device8->DeletePixelShader(handle) != D3D_OK)
        std::abort();
    scripted8()->calls.clear();
    return 0;
}
