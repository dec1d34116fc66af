#pragma once
// The Direct3D 8 face of a Direct3D 9 runtime: every Direct3D 8 object wraps
// the Direct3D 9 object that does its work, so the GL device and the scripted
// device each serve both renderers with one implementation. What differs is
// translated here: the presentation parameters, colour and depth selected
// together, the vertex format as the vertex shader, the stream without
// offset, filter and address from stage states to samplers, pixel shaders as
// handles, and the back buffer locked only when it was made lockable.
#include "platform/d3d/d3d8.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::d3d {

// What a scripted runtime sees of the Direct3D 8 calls: the calls under
// their Direct3D 8 names and forms, so that tests compare Direct3D 8
// protocols. The GL runtime has none.
class D3D8CallObserver {
public:
    virtual ~D3D8CallObserver() = default;
    // Objects are given by their id (0 for none), floats truncated toward zero.
    virtual void record(const char *name, std::vector<int64_t> args) = 0;
    // The script makes the call of that name fail.
    virtual bool fails(const char *name) const = 0;
    // The id the wrapped Direct3D 9 object goes by.
    virtual int64_t idOf(IUnknown *inner) const = 0;
    // The parameters a device was made or successfully reset with.
    virtual void presented(const D3DPRESENT_PARAMETERS8 &parameters) = 0;
};

// The Direct3D 9 parameters that present as the Direct3D 8 ones ask: a
// windowed Direct3D 8 device presents at once.
D3DPRESENT_PARAMETERS direct3D9Parameters(const D3DPRESENT_PARAMETERS8 &parameters);

// Takes over the caller's reference to `runtime`; null for none.
IDirect3D8 *direct3D8Over(IDirect3D9 *runtime, std::shared_ptr<D3D8CallObserver> observer = nullptr);

} // namespace platform::d3d
