// Any bytes as a pixel shader's file: the layer's check must stay inside them,
// and both scripted devices (Direct3D 9 and 8) must make a shader exactly from
// what the check passes, so that no other bytes could reach a driver.
#include "platform/d3d/scripted_d3d8.h"
#include "platform/d3d/scripted_d3d9.h"
#include "platform/d3d/shader_text_check.h"
#include "platform/tests/D3DPresentParameters.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// One scripted runtime of a Direct3D version for the whole run, and its device.
template <class Scripted, class Device, class Parameters> struct ScriptedForTheRun {
    static Scripted &d3d()
    {
        static Scripted scripted;
        return scripted;
    }
    static Device *device()
    {
        static Device *made = [] {
            auto *runtime = d3d().createRuntime();
            Device *device = windowedScriptedDevice<Device, Parameters>(*runtime, 4);
            runtime->Release();
            return device;
        }();
        return made;
    }
};
using Scripted9 = ScriptedForTheRun<platform::d3d::ScriptedD3D9, IDirect3DDevice9, D3DPRESENT_PARAMETERS>;
using Scripted8 = ScriptedForTheRun<platform::d3d::ScriptedD3D8, IDirect3DDevice8, D3DPRESENT_PARAMETERS8>;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly the input's size, so that a read past it is caught.
    std::vector<uint8_t> bytes(data, data + size);
    const bool text = platform::d3d::isShaderText(bytes.data(), bytes.size());
    if (text && (size > platform::d3d::kMaxShaderTextBytes || std::memcmp(bytes.data(), "!!ARBfp1.0", 10) != 0 ||
                 std::memchr(bytes.data(), 0, size) != nullptr))
        std::abort();
    IDirect3DDevice9 *device = Scripted9::device();
    if (!device)
        std::abort();
    IDirect3DPixelShader9 *shader = nullptr;
    const HRESULT result = device->CreatePixelShader(reinterpret_cast<const DWORD *>(bytes.data()),
                                                     static_cast<UINT>(bytes.size()), &shader);
    if ((result == D3D_OK) != text || (result == D3D_OK) != (shader != nullptr))
        std::abort();
    if (shader)
        shader->Release();
    Scripted9::d3d()->calls.clear();

    IDirect3DDevice8 *device8 = Scripted8::device();
    if (!device8)
        std::abort();
    DWORD handle = 0;
    const HRESULT result8 = device8->CreatePixelShader(reinterpret_cast<const DWORD *>(bytes.data()),
                                                       static_cast<UINT>(bytes.size()), &handle);
    if ((result8 == D3D_OK) != text || (result8 == D3D_OK) != (handle != 0))
        std::abort();
    if (handle && device8->DeletePixelShader(handle) != D3D_OK)
        std::abort();
    Scripted8::d3d()->calls.clear();
    return 0;
}
