#pragma once
// The scripted runtime (scripted_d3d9.h) behind the Direct3D 8 interfaces, for
// the Direct3D 8 renderer's tests. The script, the failures, the pixels and
// the drawn streams are those of the Direct3D 9 scripted device; the calls
// are recorded under their Direct3D 8 names and forms (SetVertexShader,
// SetStreamSource without offset, SetRenderTarget with colour and depth,
// filter and address as SetTextureStageState, pixel shaders by handle,
// SetPixelShaderConstant), and a lock of a rectangle records it after the
// flags. Failing call names beyond the Direct3D 9 ones: "Direct3DCreate8"
// for the loader, "GetDesc" for a surface's description, and
// "Surface::LockRect/rect" for a surface lock of a rectangle only.
#include "platform/d3d/d3d8.h"
#include "platform/d3d/scripted_d3d9.h"

#include <memory>

namespace platform::d3d {

class ScriptedD3D8 {
public:
    ScriptedD3D8();
    ~ScriptedD3D8();
    ScriptedD3D8(const ScriptedD3D8 &) = delete;
    ScriptedD3D8 &operator=(const ScriptedD3D8 &) = delete;

    ScriptedD3D9State *operator->() { return &state(); }
    ScriptedD3D9State &state();
    const ScriptedD3D9State &stateConst() const;
    // As the last device was made or successfully reset with.
    const D3DPRESENT_PARAMETERS8 &presentParameters() const;

    // Makes the loader offer this runtime as "d3d8.dll", with the loader
    // failures the script names; withdrawn again by the destructor.
    void offer();
    // A runtime of its own, for tests that skip the loader.
    IDirect3D8 *createRuntime();
    // As ScriptedD3D9::loseDevice.
    void loseDevice(int answers);

    class Recorder;

private:
    std::shared_ptr<Recorder> m_recorder;
};

} // namespace platform::d3d
