/*
 * Direct3D 8 calls arrive at wrapper objects, which report them to an optional observer, convert
 * the arguments and pass them to the Direct3D 9 object underneath. Control starts at
 * direct3D8Over, whose runtime wrapper makes the device wrapper, which in turn makes the wrappers
 * of textures, buffers and surfaces. Each wrapper owns one reference to its inner object and
 * carries a copy of the same call notes, so one observer sees the calls of the whole family in
 * order. A call is recorded before its pointers are checked or the inner object is reached. Where
 * a method ignores the answer of the recording, the script cannot make that call fail.
 */
#include "platform/d3d/d3d8_over_d3d9.h"

#include "platform/d3d/ref_counted.h"

#include <cstring>
#include <initializer_list>
#include <map>

namespace platform::d3d {

namespace {

using Observer = std::shared_ptr<D3D8CallObserver>;

// The observer's side of every call: recorded, and refused when the script says so.
class CallNotes {
public:
    // An empty observer is allowed; the methods below then do nothing and answer false or 0.
    explicit CallNotes(Observer observer) : m_observer(std::move(observer)) {}
    // Without an observer (the GL runtime) a call's arguments are not gathered:
    // most calls are draws and their states.
    bool refuses(const char *name, std::initializer_list<int64_t> args = {}) const
    {
        // The explicit vector selects the other overload. Passing the initializer list on as it is
        // would call this method again without end.
        return m_observer && refuses(name, std::vector<int64_t>(args));
    }
    // Records first and asks the script second, so a call that is made to fail still appears in
    // the record. Callers that drop the result use this only for recording.
    bool refuses(const char *name, std::vector<int64_t> args) const
    {
        // Tested again here because Surface8::LockRect comes straight to this overload with a
        // vector it has built itself.
        if (!m_observer)
            return false;
        m_observer->record(name, std::move(args));
        return m_observer->fails(name);
    }
    // Asks the script without recording, for calls that are left out of the record and for finer
    // failure names such as "Surface::LockRect/rect".
    bool fails(const char *name) const { return m_observer && m_observer->fails(name); }
    // Takes the Direct3D 9 object, not the wrapper: one surface can be wrapped several times, and
    // its wrappers must be recorded as the same object. Both a null object and a missing observer
    // give 0.
    int64_t id(IUnknown *inner) const { return m_observer && inner ? m_observer->idOf(inner) : 0; }
    void presented(const D3DPRESENT_PARAMETERS8 &parameters) const
    {
        if (m_observer)
            m_observer->presented(parameters);
    }
private:
    Observer m_observer;
};

// The result of the calls a script refuses, except GetDepthStencilSurface, which answers
// D3DERR_NOTFOUND.
constexpr HRESULT kScriptedFailure = D3DERR_NOTAVAILABLE;

// One Direct3D 8 object over the Direct3D 9 one it holds a reference to.
template <class Interface, class Inner> class Wrapper : public RefCounted<Interface> {
public:
    // Takes over the caller's reference and adds none of its own, so an object just received from
    // a creating or getting call can be passed in directly.
    Wrapper(Inner *inner, const CallNotes &notes) : m_inner(inner), m_notes(notes) {}
    // Gives back the single reference taken over in the constructor. The inner object may live on
    // if others hold it.
    ~Wrapper() override { m_inner->Release(); }
    // Lends the pointer without adding a reference; it is good only while the wrapper lives or
    // another reference is held.
    Inner *inner() const { return m_inner; }

protected:
    int64_t id() const { return m_notes.id(m_inner); }

    Inner *m_inner;
    // A copy that shares the observer's ownership, so the observer outlives the last wrapper even
    // after the runtime wrapper is gone.
    CallNotes m_notes;
};

class Surface8 : public Wrapper<IDirect3DSurface8, IDirect3DSurface9> {
public:
    // Whether locking is allowed is settled here for the life of the wrapper. Texture levels and
    // depth surfaces pass true; a back buffer passes what the device's parameters say.
    Surface8(IDirect3DSurface9 *inner, const CallNotes &notes, bool lockable)
        : Wrapper(inner, notes), m_lockable(lockable)
    {
    }
    HRESULT GetDesc(D3DSURFACE_DESC *desc) override
    {
        // Can be made to fail, but is not recorded.
        if (m_notes.fails("GetDesc"))
            return kScriptedFailure;
        return m_inner->GetDesc(desc);
    }
    HRESULT LockRect(D3DLOCKED_RECT *locked, const RECT *rect, DWORD flags) override
    {
        // The record has two values for a whole-surface lock and six for a partial one. A lock of
        // the rectangle 0, 0, 16, 8 with flags 0 on object 3 is recorded as 3, 0, 0, 0, 16, 8.
        std::vector<int64_t> args{id(), static_cast<int64_t>(flags)};
        if (rect)
            args.insert(args.end(), {rect->left, rect->top, rect->right, rect->bottom});
        // The second name lets a script fail partial locks while whole-surface locks go on
        // working. The call is recorded once either way.
        if (m_notes.refuses("Surface::LockRect", std::move(args)) ||
            (rect && m_notes.fails("Surface::LockRect/rect")))
            return kScriptedFailure;
        // A surface that is not lockable is refused here without asking the inner object, which
        // need not know the Direct3D 8 rule.
        return m_lockable ? m_inner->LockRect(locked, rect, flags) : D3DERR_INVALIDCALL;
    }
    HRESULT UnlockRect() override
    {
        // Recorded only; the unlock goes through even if the script names it, so the inner surface
        // is not left locked by a scripted failure.
        m_notes.refuses("Surface::UnlockRect", {id()});
        return m_inner->UnlockRect();
    }

private:
    bool m_lockable;
};

class Texture8 : public Wrapper<IDirect3DTexture8, IDirect3DTexture9> {
public:
    using Wrapper::Wrapper;
    // The level count and level descriptions go straight to the inner texture and leave no trace
    // in the record.
    UINT GetLevelCount() override { return m_inner->GetLevelCount(); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC *desc) override { return m_inner->GetLevelDesc(level, desc); }
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8 **surface) override
    {
        if (m_notes.refuses("GetSurfaceLevel", {id(), level}))
            return kScriptedFailure;
        IDirect3DSurface9 *inner = nullptr;
        if (!surface)
            return D3DERR_INVALIDCALL;
        const HRESULT result = m_inner->GetSurfaceLevel(level, &inner);
        // Each successful call makes a new wrapper that owns the reference just handed out. Two
        // calls for one level therefore give different Direct3D 8 pointers, and each must be
        // released.
        if (result == D3D_OK)
            *surface = new Surface8(inner, m_notes, true);
        return result;
    }
    HRESULT LockRect(UINT level, D3DLOCKED_RECT *locked, const RECT *rect, DWORD flags) override
    {
        if (m_notes.refuses("Texture::LockRect", {id(), level, static_cast<int64_t>(flags)}))
            return kScriptedFailure;
        return m_inner->LockRect(level, locked, rect, flags);
    }
    HRESULT UnlockRect(UINT level) override
    {
        m_notes.refuses("Texture::UnlockRect", {id(), level});
        return m_inner->UnlockRect(level);
    }
};

class VertexBuffer8 : public Wrapper<IDirect3DVertexBuffer8, IDirect3DVertexBuffer9> {
public:
    using Wrapper::Wrapper;
    HRESULT Lock(UINT offset, UINT size, BYTE **data, DWORD flags) override
    {
        if (m_notes.refuses("VertexBuffer::Lock", {id(), offset, size, static_cast<int64_t>(flags)}))
            return kScriptedFailure;
        // The inner lock writes a void pointer while the caller supplies a BYTE pointer, so the
        // address passes through a local of the right type. The caller's pointer is written only
        // on success.
        void *bytes = nullptr;
        const HRESULT result = m_inner->Lock(offset, size, data ? &bytes : nullptr, flags);
        if (result == D3D_OK)
            *data = static_cast<BYTE *>(bytes);
        return result;
    }
    HRESULT Unlock() override
    {
        m_notes.refuses("VertexBuffer::Unlock", {id()});
        return m_inner->Unlock();
    }
};

IDirect3DSurface9 *innerSurface(IDirect3DSurface8 *surface)
{
    // The cast is unchecked: the surface must be one that this layer made. The result is lent, and
    // null stays null.
    return surface ? static_cast<Surface8 *>(surface)->inner() : nullptr;
}

// A sampling state of Direct3D 8's stages, as Direct3D 9's sampler state;
// false for the stage states both versions share.
bool samplerStateOf(D3DTEXTURESTAGESTATETYPE type, D3DSAMPLERSTATETYPE &sampler)
{
    // Built on the first call and shared by all devices afterwards. A sampling state added to the
    // Direct3D 8 types needs an entry here, or it is passed on as a stage state.
    static const std::map<D3DTEXTURESTAGESTATETYPE, D3DSAMPLERSTATETYPE> samplers = {
        {D3DTSS_ADDRESSU, D3DSAMP_ADDRESSU},   {D3DTSS_ADDRESSV, D3DSAMP_ADDRESSV},
        {D3DTSS_MAGFILTER, D3DSAMP_MAGFILTER}, {D3DTSS_MINFILTER, D3DSAMP_MINFILTER},
        {D3DTSS_MIPFILTER, D3DSAMP_MIPFILTER},
    };
    // On a miss the output is left untouched, so callers must look at the result before using it.
    const auto found = samplers.find(type);
    if (found == samplers.end())
        return false;
    sampler = found->second;
    return true;
}

// Brings a float into the integer record by dropping the fraction: a clear depth of 1.0 is
// recorded as 1, and 0.5 as 0.
int64_t truncated(float value)
{
    return static_cast<int64_t>(value);
}

class Device8 : public Wrapper<IDirect3DDevice8, IDirect3DDevice9> {
public:
    Device8(IDirect3DDevice9 *inner, const CallNotes &notes, const D3DPRESENT_PARAMETERS8 &parameters)
        : Wrapper(inner, notes), m_parameters(parameters)
    {
        // Reports the parameters as the Direct3D 8 caller gave them, not the converted ones. Reset
        // does the same after it succeeds.
        m_notes.presented(parameters);
    }
    ~Device8() override
    {
        // Shaders that were never deleted are released here. This body runs before the base
        // destructor, so they go while the device reference is still held.
        for (auto &[handle, shader] : m_shaders)
            shader->Release();
    }

    HRESULT TestCooperativeLevel() override
    {
        // Recorded only: whether the device is lost is answered by the inner device, not by the
        // script's list of failing names.
        m_notes.refuses("TestCooperativeLevel");
        return m_inner->TestCooperativeLevel();
    }
    UINT GetAvailableTextureMem() override { return m_inner->GetAvailableTextureMem(); }
    HRESULT GetDeviceCaps(D3DCAPS8 *caps) override
    {
        // The prefix keeps this apart from the runtime's GetDeviceCaps, so a script can fail one
        // and not the other.
        if (m_notes.refuses("Device::GetDeviceCaps"))
            return kScriptedFailure;
        return m_inner->GetDeviceCaps(caps);
    }
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS *parameters) override
    {
        return m_inner->GetCreationParameters(parameters);
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS8 *parameters) override
    {
        // A null pointer is recorded as 0, 0, 0 and refused just below.
        if (m_notes.refuses("Reset", {parameters ? parameters->BackBufferWidth : 0,
                                      parameters ? parameters->BackBufferHeight : 0,
                                      parameters ? parameters->Windowed : 0}))
            return kScriptedFailure;
        if (!parameters)
            return D3DERR_INVALIDCALL;
        // The inner device works on this local copy, so anything it writes back into the
        // parameters does not reach the caller.
        D3DPRESENT_PARAMETERS inner = direct3D9Parameters(*parameters);
        const HRESULT result = m_inner->Reset(&inner);
        // The stored parameters change only on success. After a failed reset, GetBackBuffer still
        // judges lockability by the last parameters that took effect.
        if (result == D3D_OK) {
            m_parameters = *parameters;
            m_notes.presented(*parameters);
        }
        return result;
    }
    HRESULT Present() override
    {
        if (m_notes.refuses("Present"))
            return kScriptedFailure;
        return m_inner->Present();
    }
    HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8 **surface) override
    {
        if (m_notes.refuses("GetBackBuffer", {index, type}))
            return kScriptedFailure;
        if (!surface)
            return D3DERR_INVALIDCALL;
        IDirect3DSurface9 *inner = nullptr;
        // Direct3D 8 has no swap chain argument here, so chain 0, the device's own, is asked.
        const HRESULT result = m_inner->GetBackBuffer(0, index, type, &inner);
        // Direct3D 8 lets a back buffer be locked only if the device was made or reset with this
        // flag. Without it the wrapper is still handed out, but its LockRect answers
        // D3DERR_INVALIDCALL.
        if (result == D3D_OK)
            *surface = new Surface8(inner, m_notes, (m_parameters.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0);
        return result;
    }
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8 **texture) override
    {
        if (m_notes.refuses("CreateTexture", {width, height, levels, usage, format, pool}))
            return kScriptedFailure;
        if (!texture)
            return D3DERR_INVALIDCALL;
        IDirect3DTexture9 *inner = nullptr;
        const HRESULT result = m_inner->CreateTexture(width, height, levels, usage, format, pool, &inner);
        if (result == D3D_OK)
            *texture = new Texture8(inner, m_notes);
        return result;
    }
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8 **buffer) override
    {
        if (m_notes.refuses("CreateVertexBuffer", {length, usage, fvf, pool}))
            return kScriptedFailure;
        if (!buffer)
            return D3DERR_INVALIDCALL;
        IDirect3DVertexBuffer9 *inner = nullptr;
        const HRESULT result = m_inner->CreateVertexBuffer(length, usage, fvf, pool, &inner);
        if (result == D3D_OK)
            *buffer = new VertexBuffer8(inner, m_notes);
        return result;
    }
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      IDirect3DSurface8 **surface) override
    {
        if (m_notes.refuses("CreateDepthStencilSurface", {width, height, format, multiSample}))
            return kScriptedFailure;
        if (!surface)
            return D3DERR_INVALIDCALL;
        IDirect3DSurface9 *inner = nullptr;
        const HRESULT result = m_inner->CreateDepthStencilSurface(width, height, format, multiSample, &inner);
        if (result == D3D_OK)
            *surface = new Surface8(inner, m_notes, true);
        return result;
    }
    HRESULT SetRenderTarget(IDirect3DSurface8 *colour, IDirect3DSurface8 *depth) override
    {
        // Recorded as the ids of the inner surfaces, with 0 for a null one, so a call without
        // depth on colour surface 5 reads 5, 0.
        if (m_notes.refuses("SetRenderTarget", {m_notes.id(innerSurface(colour)), m_notes.id(innerSurface(depth))}))
            return kScriptedFailure;
        if (!colour)
            return D3DERR_INVALIDCALL;
        // One Direct3D 8 call becomes two. If the colour target is refused, the depth surface is
        // not touched; otherwise the result is that of the depth call. A null depth reaches the
        // device as null, which leaves it without a depth surface.
        const HRESULT result = m_inner->SetRenderTarget(0, innerSurface(colour));
        if (result != D3D_OK)
            return result;
        return m_inner->SetDepthStencilSurface(innerSurface(depth));
    }
    HRESULT GetDepthStencilSurface(IDirect3DSurface8 **surface) override
    {
        // Answers as a device that has no depth surface does, so a script can play that case
        // rather than a general failure.
        if (m_notes.refuses("GetDepthStencilSurface"))
            return D3DERR_NOTFOUND;
        if (!surface)
            return D3DERR_INVALIDCALL;
        IDirect3DSurface9 *inner = nullptr;
        const HRESULT result = m_inner->GetDepthStencilSurface(&inner);
        if (result == D3D_OK)
            *surface = new Surface8(inner, m_notes, true);
        return result;
    }

    HRESULT BeginScene() override
    {
        // From here down to Clear, and for the transform, material, light, state and draw calls,
        // the script's answer is dropped: they are recorded and then always forwarded.
        m_notes.refuses("BeginScene");
        return m_inner->BeginScene();
    }
    HRESULT EndScene() override
    {
        m_notes.refuses("EndScene");
        return m_inner->EndScene();
    }
    HRESULT Clear(DWORD count, const D3DRECT *rects, DWORD flags, DWORD colour, float z, DWORD stencil) override
    {
        // The rectangles themselves are not recorded, only their count. The depth is cut to a
        // whole number, so a record cannot tell 0.25 from 0.75.
        m_notes.refuses("Clear", {count, static_cast<int64_t>(flags), static_cast<int64_t>(colour), truncated(z),
                                  static_cast<int64_t>(stencil)});
        return m_inner->Clear(count, rects, flags, colour, z, stencil);
    }
    HRESULT SetViewport(const D3DVIEWPORT8 *viewport) override
    {
        // The null test comes first because recording reads the fields. A null viewport is
        // therefore not recorded, and the inner device decides on it.
        if (viewport && m_notes.refuses("SetViewport", {viewport->X, viewport->Y, viewport->Width, viewport->Height}))
            return kScriptedFailure;
        return m_inner->SetViewport(viewport);
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override
    {
        m_notes.refuses("SetTransform", {state});
        return m_inner->SetTransform(state, matrix);
    }
    HRESULT SetMaterial(const D3DMATERIAL8 *material) override
    {
        m_notes.refuses("SetMaterial");
        return m_inner->SetMaterial(material);
    }
    HRESULT SetLight(DWORD index, const D3DLIGHT8 *light) override
    {
        m_notes.refuses("SetLight", {index, light ? static_cast<int64_t>(light->Type) : 0});
        return m_inner->SetLight(index, light);
    }
    HRESULT LightEnable(DWORD index, BOOL enable) override
    {
        m_notes.refuses("LightEnable", {index, enable});
        return m_inner->LightEnable(index, enable);
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override
    {
        m_notes.refuses("SetRenderState", {state, static_cast<int64_t>(value)});
        return m_inner->SetRenderState(state, value);
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override
    {
        // Recorded with the Direct3D 8 state, before the translation, so sampling states appear
        // here and not as sampler calls.
        m_notes.refuses("SetTextureStageState", {stage, type, static_cast<int64_t>(value)});
        D3DSAMPLERSTATETYPE sampler{};
        // The stage number serves as the sampler number and the value passes unchanged:
        // D3DTSS_MINFILTER on stage 1 becomes D3DSAMP_MINFILTER on sampler 1.
        if (samplerStateOf(type, sampler))
            return m_inner->SetSamplerState(stage, sampler, value);
        return m_inner->SetTextureStageState(stage, type, value);
    }
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8 *texture) override
    {
        // As with surfaces, the texture must come from this layer. A null texture stays null,
        // clears the stage and is recorded as 0.
        IDirect3DTexture9 *inner = texture ? static_cast<Texture8 *>(texture)->inner() : nullptr;
        m_notes.refuses("SetTexture", {stage, m_notes.id(inner)});
        return m_inner->SetTexture(stage, inner);
    }

    HRESULT SetVertexShader(DWORD fvf) override
    {
        // The argument is passed on as a vertex format and nothing else; no handle of a vertex
        // shader program is looked up here.
        m_notes.refuses("SetVertexShader", {fvf});
        return m_inner->SetFVF(fvf);
    }
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8 *buffer, UINT stride) override
    {
        IDirect3DVertexBuffer9 *inner = buffer ? static_cast<VertexBuffer8 *>(buffer)->inner() : nullptr;
        m_notes.refuses("SetStreamSource", {stream, m_notes.id(inner), stride});
        // The offset is fixed at 0 since the Direct3D 8 call has none; a draw chooses its place in
        // the buffer through startVertex.
        return m_inner->SetStreamSource(stream, inner, 0, stride);
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override
    {
        m_notes.refuses("DrawPrimitive", {type, startVertex, primitiveCount});
        return m_inner->DrawPrimitive(type, startVertex, primitiveCount);
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void *vertices, UINT stride) override
    {
        m_notes.refuses("DrawPrimitiveUP", {type, primitiveCount, stride});
        return m_inner->DrawPrimitiveUP(type, primitiveCount, vertices, stride);
    }

    HRESULT CreatePixelShader(const DWORD *code, UINT length, DWORD *handle) override
    {
        if (m_notes.refuses("CreatePixelShader", {length}))
            return kScriptedFailure;
        if (!handle)
            return D3DERR_INVALIDCALL;
        IDirect3DPixelShader9 *shader = nullptr;
        const HRESULT result = m_inner->CreatePixelShader(code, length, &shader);
        // A failed creation uses up no handle and leaves the caller's variable unwritten.
        if (result != D3D_OK)
            return result;
        *handle = m_nextHandle++;
        // The map keeps the reference that creation handed out, until DeletePixelShader or the
        // device's destructor gives it back. The first shader gets 1; if it is deleted, the next
        // still gets 2.
        m_shaders[*handle] = shader;
        return D3D_OK;
    }
    HRESULT SetPixelShader(DWORD handle) override
    {
        m_notes.refuses("SetPixelShader", {handle});
        // Handle 0 means no pixel shader and is never in the map, so it must be dealt with before
        // the lookup.
        if (handle == 0)
            return m_inner->SetPixelShader(nullptr);
        const auto found = m_shaders.find(handle);
        // An unknown or deleted handle stops here without reaching the device, so the shader set
        // before stays in place.
        return found == m_shaders.end() ? D3DERR_INVALIDCALL : m_inner->SetPixelShader(found->second);
    }
    HRESULT DeletePixelShader(DWORD handle) override
    {
        m_notes.refuses("DeletePixelShader", {handle});
        const auto found = m_shaders.find(handle);
        if (found == m_shaders.end())
            return D3DERR_INVALIDCALL;
        // Released before the entry is erased, because the entry holds the only copy of the
        // pointer kept here. Deleting does not itself change which shader is set on the device.
        found->second->Release();
        m_shaders.erase(found);
        return D3D_OK;
    }
    HRESULT SetPixelShaderConstant(UINT startRegister, const float *values, UINT vector4Count) override
    {
        m_notes.refuses("SetPixelShaderConstant", {startRegister, vector4Count});
        // The count is in vectors of four floats, so a count of 2 reads eight floats from values.
        return m_inner->SetPixelShaderConstantF(startRegister, values, vector4Count);
    }

private:
    // The parameters last put into effect. GetBackBuffer reads their flags, so Reset must keep
    // them current.
    D3DPRESENT_PARAMETERS8 m_parameters;
    // Handles count from 1 and are never given twice, so a stale handle is refused.
    DWORD m_nextHandle = 1;
    // Owns one reference for each live handle.
    std::map<DWORD, IDirect3DPixelShader9 *> m_shaders;
};

class Runtime8 : public Wrapper<IDirect3D8, IDirect3D9> {
public:
    using Wrapper::Wrapper;

    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8 *identifier) override
    {
        if (m_notes.refuses("GetAdapterIdentifier", {adapter, flags}))
            return kScriptedFailure;
        if (!identifier)
            return D3DERR_INVALIDCALL;
        // The two versions lay this record out differently, so the inner runtime fills its own
        // form and the shared fields are copied over. On failure the caller's record is left as it
        // was.
        D3DADAPTER_IDENTIFIER9 inner{};
        const HRESULT result = m_inner->GetAdapterIdentifier(adapter, flags, &inner);
        if (result != D3D_OK)
            return result;
        *identifier = {};
        // The copies below take their length from the inner arrays. Should either array change
        // size, the build stops here instead of the copy running past the end or cutting a name
        // short.
        static_assert(sizeof(identifier->Driver) == sizeof(inner.Driver) &&
                      sizeof(identifier->Description) == sizeof(inner.Description));
        std::memcpy(identifier->Driver, inner.Driver, sizeof(inner.Driver));
        std::memcpy(identifier->Description, inner.Description, sizeof(inner.Description));
        identifier->VendorId = inner.VendorId;
        identifier->DeviceId = inner.DeviceId;
        identifier->SubSysId = inner.SubSysId;
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE *mode) override
    {
        if (m_notes.refuses("GetAdapterDisplayMode", {adapter}))
            return kScriptedFailure;
        return m_inner->GetAdapterDisplayMode(adapter, mode);
    }
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8 *caps) override
    {
        if (m_notes.refuses("GetDeviceCaps", {adapter, type}))
            return kScriptedFailure;
        return m_inner->GetDeviceCaps(adapter, type, caps);
    }
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override
    {
        // Recorded only. Whether a format is supported is the inner runtime's answer, here and in
        // CheckDepthStencilMatch.
        m_notes.refuses("CheckDeviceFormat", {adapter, type, adapterFormat, usage, resourceType, checkFormat});
        return m_inner->CheckDeviceFormat(adapter, type, adapterFormat, usage, resourceType, checkFormat);
    }
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthFormat) override
    {
        m_notes.refuses("CheckDepthStencilMatch", {adapter, type, adapterFormat, renderTargetFormat, depthFormat});
        return m_inner->CheckDepthStencilMatch(adapter, type, adapterFormat, renderTargetFormat, depthFormat);
    }
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, void *focusWindow, DWORD behaviour,
                         D3DPRESENT_PARAMETERS8 *parameters, IDirect3DDevice8 **device) override
    {
        if (m_notes.refuses("CreateDevice", {adapter, type, static_cast<int64_t>(behaviour)}))
            return kScriptedFailure;
        if (!parameters || !device)
            return D3DERR_INVALIDCALL;
        // A converted local copy, as in Reset; the device wrapper below is given the caller's own
        // parameters.
        D3DPRESENT_PARAMETERS inner = direct3D9Parameters(*parameters);
        IDirect3DDevice9 *made = nullptr;
        const HRESULT result = m_inner->CreateDevice(adapter, type, focusWindow, behaviour, &inner, &made);
        // The wrapper takes over the new device's reference and reports the parameters to the
        // observer as it is built, so a failed creation reports none.
        if (result == D3D_OK)
            *device = new Device8(made, m_notes, *parameters);
        return result;
    }
};

} // namespace

D3DPRESENT_PARAMETERS direct3D9Parameters(const D3DPRESENT_PARAMETERS8 &parameters)
{
    // Starting from zero leaves the fields that Direct3D 8 does not have, such as the multisample
    // quality, at 0.
    D3DPRESENT_PARAMETERS inner{};
    inner.BackBufferWidth = parameters.BackBufferWidth;
    inner.BackBufferHeight = parameters.BackBufferHeight;
    inner.BackBufferFormat = parameters.BackBufferFormat;
    inner.BackBufferCount = parameters.BackBufferCount;
    inner.MultiSampleType = parameters.MultiSampleType;
    inner.SwapEffect = parameters.SwapEffect;
    inner.hDeviceWindow = parameters.hDeviceWindow;
    inner.Windowed = parameters.Windowed;
    inner.EnableAutoDepthStencil = parameters.EnableAutoDepthStencil;
    inner.AutoDepthStencilFormat = parameters.AutoDepthStencilFormat;
    inner.Flags = parameters.Flags;
    inner.FullScreen_RefreshRateInHz = parameters.FullScreen_RefreshRateInHz;
    // The interval asked for counts only in full screen. A windowed device gets the immediate
    // interval even if the caller filled in another one.
    inner.PresentationInterval =
        parameters.Windowed ? D3DPRESENT_INTERVAL_IMMEDIATE : parameters.FullScreen_PresentationInterval;
    return inner;
}

IDirect3D8 *direct3D8Over(IDirect3D9 *runtime, std::shared_ptr<D3D8CallObserver> observer)
{
    // With a null runtime nothing is built and the observer is let go. Otherwise the runtime's
    // reference now belongs to the wrapper, and the caller must not release it separately.
    return runtime ? new Runtime8(runtime, CallNotes(std::move(observer))) : nullptr;
}

} // namespace platform::d3d
