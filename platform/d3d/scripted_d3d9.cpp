/*
 * Plays a Direct3D 9 runtime in plain memory, so that renderer code can be tested without a
 * graphics card. Runtime, device and resources share one ScriptedD3D9State: they take failures and
 * limits from its script and leave calls, draws and states in it for tests to read. Most calls are
 * recorded before their arguments are checked, so refused ones are visible as well. Counters of
 * live default-pool objects and held surfaces decide whether a lost device can be reset. The
 * loader reaches the runtime through a global pointer set by offer().
 */
#include "platform/d3d/scripted_d3d9.h"

#include "platform/d3d/ref_counted.h"
#include "platform/d3d/runtime_loader.h"
#include "platform/d3d/shader_text_check.h"

#include <algorithm>
#include <cstring>

namespace platform::d3d {

// Does nothing while recording is off, which is how the Direct3D 8 recorder keeps the inner calls
// out of the list.
void ScriptedD3D9State::record(const std::string &name, std::vector<int64_t> args)
{
    if (recording)
        calls.push_back({name, std::move(args)});
}

// Returns copies in the order the calls were made; the list is empty when the name was not
// recorded.
std::vector<RecordedCall> ScriptedD3D9State::callsNamed(const std::string &name) const
{
    std::vector<RecordedCall> named;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(named),
                 [&](const RecordedCall &call) { return call.name == name; });
    return named;
}

std::vector<std::string> ScriptedD3D9State::callNames() const
{
    std::vector<std::string> names;
    for (const RecordedCall &call : calls)
        names.push_back(call.name);
    return names;
}

// Gives one line for test messages: a call "SetFVF" with the argument 322 becomes "SetFVF(322)",
// and one without arguments "Present()".
std::string describe(const RecordedCall &call)
{
    std::string text = call.name + "(";
    for (size_t i = 0; i < call.args.size(); ++i)
        text += (i ? ", " : "") + std::to_string(call.args[i]);
    return text + ")";
}

namespace {

using State = std::shared_ptr<ScriptedD3D9State>;

// Pixels of one surface: a texture level, the back buffer or a depth buffer.
struct ScriptedStorage {
    // All levels of a texture carry the same id. The back buffer has 1 and the automatic depth
    // buffer 2; other objects draw theirs from the state's nextId.
    int id = 0;
    D3DSURFACE_DESC desc{};
    // Stays empty for depth buffers, which keep only a description; lockStorage refuses them for
    // that reason.
    std::vector<uint8_t> bytes;
    bool locked = false;

    // Rows are packed without padding: 5 pixels of a 4-byte format give a pitch of 20.
    int pitch() const { return static_cast<int>(desc.Width) * d3dFormatBytes(desc.Format); }
};

// Base of the runtime, the device and the resources. It counts them in liveObjects, so a test can
// find leaked references, and its shared pointer keeps the state alive until the last object is
// gone, even past the ScriptedD3D9 that made it.
template <class Interface> class ScriptedObject : public RefCounted<Interface> {
public:
    explicit ScriptedObject(State state) : m_state(std::move(state)) { ++m_state->liveObjects; }
    ~ScriptedObject() override { --m_state->liveObjects; }

protected:
    State m_state;
};

// Video memory of one object of the default or managed pool, given back when it dies.
class ScriptedVideoMemory {
public:
    // System memory objects count as 0 bytes. Managed ones use up the budget but, unlike
    // default-pool ones, do not stand in the way of Reset.
    ScriptedVideoMemory(ScriptedD3D9State &state, D3DPOOL pool, size_t bytes)
        : m_state(state), m_pool(pool), m_bytes(pool == D3DPOOL_SYSTEMMEM ? 0 : bytes)
    {
        m_state.videoBytes += m_bytes;
        if (m_pool == D3DPOOL_DEFAULT)
            ++m_state.liveDefaultPoolObjects;
    }
    ~ScriptedVideoMemory()
    {
        // Gives back exactly what the constructor took. It relies on m_bytes being 0 for system
        // memory, so both ends need the same rule.
        m_state.videoBytes -= m_bytes;
        if (m_pool == D3DPOOL_DEFAULT)
            --m_state.liveDefaultPoolObjects;
    }
    // A copy would return the same bytes twice and bring the counters below their true value.
    ScriptedVideoMemory(const ScriptedVideoMemory &) = delete;
    ScriptedVideoMemory &operator=(const ScriptedVideoMemory &) = delete;

private:
    // A plain reference is enough: the owning object's base holds the state by shared pointer, and
    // the base is destroyed after this member.
    ScriptedD3D9State &m_state;
    D3DPOOL m_pool;
    size_t m_bytes;
};

// D3D_OK when the script lets an object of that many bytes be made in that pool.
HRESULT scriptedAllocation(ScriptedD3D9State &state, D3DPOOL pool, size_t bytes)
{
    // System memory requests leave before the counter, so they do not shift the number at which
    // the script starts failing.
    if (pool == D3DPOOL_SYSTEMMEM)
        return D3D_OK;
    // Refused requests count too. With outOfMemoryFromAllocation at 3 the first two requests pass
    // this test, while the third and those after it fail; 0 turns the test off.
    const int number = ++state.allocations;
    const ScriptedD3D9Script &script = state.script;
    if (script.outOfMemoryFromAllocation > 0 && number >= script.outOfMemoryFromAllocation)
        return D3DERR_OUTOFVIDEOMEMORY;
    // The new object's bytes are not in videoBytes yet; its ScriptedVideoMemory adds them later.
    // With 900 bytes in use and a budget of 1000, a request for 100 passes and one for 101 fails.
    if (script.videoMemoryBudget > 0 && state.videoBytes + bytes > script.videoMemoryBudget)
        return D3DERR_OUTOFVIDEOMEMORY;
    return D3D_OK;
}

HRESULT lockStorage(ScriptedStorage &storage, D3DLOCKED_RECT *locked, const RECT *rect)
{
    // One lock at a time for each storage. The flag lives in the storage, so a texture level and
    // the surfaces handed out for it share the same lock.
    if (!locked || storage.locked || storage.bytes.empty())
        return D3DERR_INVALIDCALL;
    RECT whole{0, 0, static_cast<int32_t>(storage.desc.Width), static_cast<int32_t>(storage.desc.Height)};
    const RECT area = rect ? *rect : whole;
    // A rectangle must lie inside the surface and hold at least one pixel; an empty or reversed
    // one is refused before anything is marked locked.
    if (area.left < 0 || area.top < 0 || area.right > whole.right || area.bottom > whole.bottom ||
        area.left >= area.right || area.top >= area.bottom)
        return D3DERR_INVALIDCALL;
    storage.locked = true;
    locked->Pitch = storage.pitch();
    // Points at the rectangle's first pixel, while the pitch remains that of the whole surface.
    // For a 64-pixel-wide 4-byte surface, left 2 and top 3 give 3 × 256 + 2 × 4 = 776 bytes.
    locked->pBits = storage.bytes.data() + static_cast<size_t>(area.top) * static_cast<size_t>(storage.pitch()) +
                    static_cast<size_t>(area.left) * static_cast<size_t>(d3dFormatBytes(storage.desc.Format));
    return D3D_OK;
}

// A reference to one surface's storage, counted as held while it lives.
class ScriptedSurface : public ScriptedObject<IDirect3DSurface9> {
public:
    ScriptedSurface(State state, std::shared_ptr<ScriptedStorage> storage, IUnknown *owner)
        : ScriptedObject(std::move(state)), m_storage(std::move(storage)), m_owner(owner)
    {
        // Reset refuses while this count is above zero, so callers must release surfaces of the
        // back buffer and of textures alike first.
        ++m_state->heldSurfaceReferences;
        if (m_owner)
            m_owner->AddRef();
    }
    ~ScriptedSurface() override
    {
        --m_state->heldSurfaceReferences;
        // This may be the texture's last reference and delete it. The pixels outlive it as long as
        // m_storage shares them.
        if (m_owner)
            m_owner->Release();
    }
    HRESULT GetDesc(D3DSURFACE_DESC *desc) override { return answer(m_storage->desc, desc); }
    HRESULT LockRect(D3DLOCKED_RECT *locked, const RECT *rect, DWORD flags) override
    {
        // Recorded ahead of the checks below, so that a refused lock appears in the call list.
        m_state->record("Surface::LockRect", {m_storage->id, static_cast<int64_t>(flags)});
        // Render targets other than the back buffer cannot be locked.
        if ((m_storage->desc.Usage & D3DUSAGE_RENDERTARGET) && m_storage->id != 1)
            return D3DERR_INVALIDCALL;
        return lockStorage(*m_storage, locked, rect);
    }
    HRESULT UnlockRect() override
    {
        m_state->record("Surface::UnlockRect", {m_storage->id});
        // Unlocking a surface that is not locked fails with D3DERR_INVALIDCALL.
        return switchFlag(m_storage->locked, false);
    }
    // Gives the device direct access to the pixels and the description, without a lock and without
    // a recorded call.
    ScriptedStorage &storage() { return *m_storage; }
    const std::shared_ptr<ScriptedStorage> &storageShared() const { return m_storage; }

private:
    std::shared_ptr<ScriptedStorage> m_storage;
    IUnknown *m_owner;
};

// A depth buffer made by the caller: a default-pool object.
class ScriptedDepthSurface : public ScriptedSurface {
public:
    // The state is copied into the base, not moved, because the memory counter reads it
    // afterwards. There is no owner, as this surface stands on its own. It counts both as a held
    // surface and as a default-pool object, and either blocks Reset.
    ScriptedDepthSurface(State state, std::shared_ptr<ScriptedStorage> storage, size_t bytes)
        : ScriptedSurface(state, std::move(storage), nullptr), m_memory(*state, D3DPOOL_DEFAULT, bytes)
    {
    }

private:
    ScriptedVideoMemory m_memory;
};

class ScriptedTexture : public ScriptedObject<IDirect3DTexture9> {
public:
    // The bytes are the sum over the whole level chain, so the texture is charged to video memory
    // as one object. The pointer is copied into the base because it is read again for the counter.
    ScriptedTexture(State state, std::vector<std::shared_ptr<ScriptedStorage>> levels, D3DPOOL pool, size_t bytes)
        : ScriptedObject(state), m_levels(std::move(levels)), m_memory(*state, pool, bytes)
    {
    }
    // There is at least one level, since scriptedLevels makes the first before it looks at any end
    // condition.
    int id() const { return m_levels.front()->id; }
    UINT GetLevelCount() override { return static_cast<UINT>(m_levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC *desc) override
    {
        if (level >= m_levels.size() || m_state->fails("GetLevelDesc"))
            return D3DERR_INVALIDCALL;
        return answer(m_levels[level]->desc, desc);
    }
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9 **surface) override
    {
        m_state->record("GetSurfaceLevel", {id(), level});
        // A refused request leaves the caller's pointer untouched and adds no held reference.
        if (level >= m_levels.size() || !surface || m_state->fails("GetSurfaceLevel"))
            return D3DERR_INVALIDCALL;
        *surface = new ScriptedSurface(m_state, m_levels[level], this);
        return D3D_OK;
    }
    HRESULT LockRect(UINT level, D3DLOCKED_RECT *locked, const RECT *rect, DWORD flags) override
    {
        m_state->record("Texture::LockRect", {id(), level, static_cast<int64_t>(flags)});
        // Render targets cannot be locked here; their pixels are read through GetRenderTargetData
        // into a system memory surface.
        if (level >= m_levels.size() || m_state->fails("LockRect") ||
            (m_levels[level]->desc.Usage & D3DUSAGE_RENDERTARGET))
            return D3DERR_INVALIDCALL;
        return lockStorage(*m_levels[level], locked, rect);
    }
    HRESULT UnlockRect(UINT level) override
    {
        m_state->record("Texture::UnlockRect", {id(), level});
        if (level >= m_levels.size())
            return D3DERR_INVALIDCALL;
        // Each level has its own flag, so levels may be locked at the same time and must be
        // unlocked one by one.
        return switchFlag(m_levels[level]->locked, false);
    }

private:
    std::vector<std::shared_ptr<ScriptedStorage>> m_levels;
    ScriptedVideoMemory m_memory;
};

// Vertex memory that a test can follow from Lock to the draw: DrawPrimitive copies the bytes it
// uses out of bytes() and refuses while the buffer is locked.
class ScriptedVertexBuffer : public ScriptedObject<IDirect3DVertexBuffer9> {
public:
    ScriptedVertexBuffer(State state, int id, UINT length, D3DPOOL pool)
        : ScriptedObject(state), m_id(id), m_bytes(length), m_memory(*state, pool, length)
    {
    }
    int id() const { return m_id; }
    const std::vector<uint8_t> &bytes() const { return m_bytes; }
    bool locked() const { return m_locked; }
    HRESULT Lock(UINT offset, UINT size, void **data, DWORD flags) override
    {
        m_state->record("VertexBuffer::Lock", {m_id, offset, size, static_cast<int64_t>(flags)});
        // The offset is tested first, so that the subtraction cannot wrap below zero. In a
        // 100-byte buffer, offset 96 with size 8 fails because only 4 bytes remain. A size of 0
        // passes and yields the address at the offset.
        if (!data || m_locked || offset > m_bytes.size() || size > m_bytes.size() - offset ||
            m_state->fails("Lock"))
            return D3DERR_INVALIDCALL;
        m_locked = true;
        *data = m_bytes.data() + offset;
        return D3D_OK;
    }
    HRESULT Unlock() override
    {
        m_state->record("VertexBuffer::Unlock", {m_id});
        return switchFlag(m_locked, false);
    }

private:
    int m_id;
    std::vector<uint8_t> m_bytes;
    ScriptedVideoMemory m_memory;
    bool m_locked = false;
};

// Keeps only an id to tell shaders apart in recorded calls; the code is checked in
// CreatePixelShader and not stored.
class ScriptedPixelShader : public ScriptedObject<IDirect3DPixelShader9> {
public:
    ScriptedPixelShader(State state, int id) : ScriptedObject(std::move(state)), m_id(id) {}
    int id() const { return m_id; }

private:
    int m_id;
};

class ScriptedQuery : public ScriptedObject<IDirect3DQuery9> {
public:
    using ScriptedObject::ScriptedObject;
    HRESULT Issue(DWORD flags) override
    {
        m_state->record("Query::Issue", {static_cast<int64_t>(flags)});
        return D3D_OK;
    }
    HRESULT GetData(void *data, DWORD size, DWORD flags) override
    {
        m_state->record("Query::GetData", {size, static_cast<int64_t>(flags)});
        // The answer is ready at once, so a caller that polls does not wait. With no data pointer
        // or too little room nothing is written, yet the call still succeeds.
        if (data && size >= sizeof(BOOL)) {
            const BOOL done = 1;
            std::memcpy(data, &done, sizeof(done));
        }
        return D3D_OK;
    }
};

// Null becomes 0 in the recorded arguments. The cast is unchecked, so surfaces passed to the
// device must come from this runtime.
int64_t idOf(IDirect3DSurface9 *surface)
{
    return surface ? static_cast<ScriptedSurface *>(surface)->storage().id : 0;
}

int idOf(IDirect3DTexture9 *texture)
{
    return texture ? static_cast<ScriptedTexture *>(texture)->id() : 0;
}

// Recorded arguments are integers, so the fraction is cut off: a depth of 1.0 is recorded as 1,
// and 0.5 as 0.
int64_t asArgument(float value)
{
    return static_cast<int64_t>(value);
}

// Builds a texture's level chain with zeroed pixels and returns its total size in bytes. Width and
// height must not be zero; CreateTexture has checked that before it calls.
std::vector<std::shared_ptr<ScriptedStorage>> scriptedLevels(ScriptedD3D9State &state, UINT width, UINT height,
                                                             UINT levels, DWORD usage, D3DFORMAT format,
                                                             D3DPOOL pool, size_t &bytes)
{
    std::vector<std::shared_ptr<ScriptedStorage>> made;
    // The id is used up here, before the allocation is decided, so a texture refused for lack of
    // memory leaves a gap in the numbering.
    const int id = state.nextId++;
    bytes = 0;
    // A count of 0 asks for the full chain. Size 8 × 2 gives 8 × 2, 4 × 1, 2 × 1 and 1 × 1, so
    // four levels.
    for (UINT level = 0; levels == 0 || level < levels; ++level) {
        auto storage = std::make_shared<ScriptedStorage>();
        storage->id = id;
        storage->desc = {format, D3DRTYPE_SURFACE, usage, pool, width, height};
        storage->bytes.assign(static_cast<size_t>(storage->pitch()) * height, 0);
        bytes += storage->bytes.size();
        made.push_back(std::move(storage));
        // Also ends a chain for which more levels were asked than the size allows.
        if (width == 1 && height == 1)
            break;
        // The shorter side stays at 1 while the longer one goes on halving.
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
    return made;
}

// The device that renderer tests talk to. It keeps just what later calls depend on, such as
// target, viewport, stream and scene flag, and puts what tests inspect into the shared state. Loss
// and reset are driven by that state, so a test can lose the device from outside at any moment.
class ScriptedDevice : public ScriptedObject<IDirect3DDevice9> {
public:
    ScriptedDevice(State state, const D3DPRESENT_PARAMETERS &parameters, const D3DDEVICE_CREATION_PARAMETERS &creation)
        : ScriptedObject(std::move(state)), m_creation(creation)
    {
        applyParameters(parameters);
    }

    HRESULT TestCooperativeLevel() override
    {
        m_state->record("TestCooperativeLevel");
        // A positive count is used up by these questions and a negative one stays. After
        // loseDevice(2) two calls answer D3DERR_DEVICELOST and the next D3DERR_DEVICENOTRESET,
        // which repeats until a Reset succeeds.
        if (m_state->lostAnswers != 0) {
            if (m_state->lostAnswers > 0)
                --m_state->lostAnswers;
            return D3DERR_DEVICELOST;
        }
        return m_state->needsReset ? D3DERR_DEVICENOTRESET : D3D_OK;
    }
    UINT GetAvailableTextureMem() override { return m_state->script.availableTextureMemory; }
    HRESULT GetDeviceCaps(D3DCAPS9 *caps) override
    {
        m_state->record("Device::GetDeviceCaps");
        if (!caps || m_state->fails("Device::GetDeviceCaps"))
            return D3DERR_NOTAVAILABLE;
        *caps = m_state->script.caps;
        return D3D_OK;
    }
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS *parameters) override
    {
        if (!parameters || m_state->fails("GetCreationParameters"))
            return D3DERR_NOTAVAILABLE;
        *parameters = m_creation;
        return D3D_OK;
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS *parameters) override
    {
        // Null parameters are recorded as zeros, so the refused call can still be listed.
        m_state->record("Reset", {parameters ? parameters->BackBufferWidth : 0,
                                  parameters ? parameters->BackBufferHeight : 0,
                                  parameters ? parameters->Windowed : 0});
        // Objects left alive are a caller's mistake and checked first: they give
        // D3DERR_INVALIDCALL even while the device is still lost.
        if (!parameters || m_state->liveDefaultPoolObjects > 0 || m_state->heldSurfaceReferences > 0)
            return D3DERR_INVALIDCALL;
        // Reset does not lower the count itself; TestCooperativeLevel has to use it up first.
        if (m_state->lostAnswers != 0)
            return D3DERR_DEVICELOST;
        // Each failure uses up one of the scripted ones: with failingResets at 2, the third
        // otherwise valid Reset goes through. needsReset stays set meanwhile, so the device goes
        // on asking for a reset.
        if (m_state->script.failingResets > 0) {
            --m_state->script.failingResets;
            return D3DERR_DEVICELOST;
        }
        m_state->needsReset = false;
        applyParameters(*parameters);
        return D3D_OK;
    }
    HRESULT Present() override
    {
        m_state->record("Present");
        // A frame must be closed with EndScene before it is shown. This is checked before the
        // loss, so an open scene is reported as an invalid call.
        if (m_inScene)
            return D3DERR_INVALIDCALL;
        // A device that waits for its reset is also reported as lost here; only
        // TestCooperativeLevel tells the two apart.
        return m_state->lostAnswers != 0 || m_state->needsReset ? D3DERR_DEVICELOST : D3D_OK;
    }
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9 **surface) override
    {
        m_state->record("GetBackBuffer", {swapChain, index, type});
        // There is one swap chain with one back buffer, so any other index is refused.
        if (!surface || swapChain != 0 || index != 0 || m_state->fails("GetBackBuffer"))
            return D3DERR_INVALIDCALL;
        *surface = new ScriptedSurface(m_state, m_backBuffer, nullptr);
        return D3D_OK;
    }
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9 **texture) override
    {
        m_state->record("CreateTexture", {width, height, levels, usage, format, pool});
        const D3DCAPS9 &caps = m_state->script.caps;
        // Argument and scripted failures are sorted out before anything is allocated, so they do
        // not advance the allocation number. Render targets are accepted only in the default pool.
        if (!texture || width == 0 || height == 0 || width > caps.MaxTextureWidth ||
            height > caps.MaxTextureHeight || d3dFormatBytes(format) == 0 || d3dIsDepthFormat(format) ||
            ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) || m_state->fails("CreateTexture"))
            return D3DERR_INVALIDCALL;
        size_t bytes = 0;
        auto made = scriptedLevels(*m_state, width, height, levels, usage, format, pool, bytes);
        // The levels are built first because their total size decides the answer. On refusal they
        // are dropped and the video memory counters have not moved.
        const HRESULT allowed = scriptedAllocation(*m_state, pool, bytes);
        if (allowed != D3D_OK)
            return allowed;
        *texture = new ScriptedTexture(m_state, std::move(made), pool, bytes);
        return D3D_OK;
    }
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9 **buffer) override
    {
        m_state->record("CreateVertexBuffer", {length, usage, fvf, pool});
        // An empty buffer is refused, as is any length while the script names this call.
        if (!buffer || length == 0 || m_state->fails("CreateVertexBuffer"))
            return D3DERR_INVALIDCALL;
        // Asked only after the checks above, so that a bad request does not count as an
        // allocation.
        const HRESULT allowed = scriptedAllocation(*m_state, pool, length);
        if (allowed != D3D_OK)
            return allowed;
        *buffer = new ScriptedVertexBuffer(m_state, m_state->nextId++, length, pool);
        return D3D_OK;
    }
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      IDirect3DSurface9 **surface) override
    {
        m_state->record("CreateDepthStencilSurface", {width, height, format, multiSample});
        if (!surface || width == 0 || height == 0 || !d3dIsDepthFormat(format) ||
            m_state->fails("CreateDepthStencilSurface"))
            return D3DERR_INVALIDCALL;
        auto storage = std::make_shared<ScriptedStorage>();
        storage->id = m_state->nextId++;
        storage->desc = {format, D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, width, height};
        // The size is worked out only for the memory budget; the storage itself gets no bytes.
        const size_t bytes = static_cast<size_t>(width) * height * static_cast<size_t>(d3dFormatBytes(format));
        const HRESULT allowed = scriptedAllocation(*m_state, D3DPOOL_DEFAULT, bytes);
        if (allowed != D3D_OK)
            return allowed;
        *surface = new ScriptedDepthSurface(m_state, std::move(storage), bytes);
        return D3D_OK;
    }
    HRESULT GetRenderTargetData(IDirect3DSurface9 *renderTarget, IDirect3DSurface9 *destination) override
    {
        m_state->record("GetRenderTargetData", {idOf(renderTarget), idOf(destination)});
        if (!renderTarget || !destination || m_state->fails("GetRenderTargetData"))
            return D3DERR_INVALIDCALL;
        ScriptedStorage &from = static_cast<ScriptedSurface *>(renderTarget)->storage();
        ScriptedStorage &to = static_cast<ScriptedSurface *>(destination)->storage();
        // The copy needs an unlocked system memory surface of the same size and format. With those
        // equal both have the same pitch, so the whole byte block can be copied at once.
        if (to.desc.Pool != D3DPOOL_SYSTEMMEM || from.desc.Width != to.desc.Width ||
            from.desc.Height != to.desc.Height || from.desc.Format != to.desc.Format || to.locked)
            return D3DERR_INVALIDCALL;
        to.bytes = from.bytes;
        return D3D_OK;
    }
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9 *surface) override
    {
        m_state->record("SetRenderTarget", {index, idOf(surface)});
        if (index != 0 || !surface || m_state->fails("SetRenderTarget"))
            return D3DERR_INVALIDCALL;
        // Keeps the storage and not the surface object. The caller may release its surface right
        // away, and the binding does not count as a held reference at Reset.
        m_renderTarget = static_cast<ScriptedSurface *>(surface)->storageShared();
        return D3D_OK;
    }
    HRESULT GetDepthStencilSurface(IDirect3DSurface9 **surface) override
    {
        m_state->record("GetDepthStencilSurface");
        // Present only if the device was made or reset with EnableAutoDepthStencil; otherwise the
        // answer is D3DERR_NOTFOUND.
        if (!surface || !m_autoDepth || m_state->fails("GetDepthStencilSurface"))
            return D3DERR_NOTFOUND;
        *surface = new ScriptedSurface(m_state, m_autoDepth, nullptr);
        return D3D_OK;
    }
    HRESULT SetDepthStencilSurface(IDirect3DSurface9 *surface) override
    {
        // Null is recorded as 0, the form that takes the depth buffer away. Nothing else is kept,
        // since no depth test is carried out.
        m_state->record("SetDepthStencilSurface", {idOf(surface)});
        return D3D_OK;
    }
    HRESULT BeginScene() override
    {
        m_state->record("BeginScene");
        // A second BeginScene without EndScene fails, and so does an EndScene without a scene.
        return switchFlag(m_inScene, true);
    }
    HRESULT EndScene() override
    {
        m_state->record("EndScene");
        return switchFlag(m_inScene, false);
    }
    HRESULT Clear(DWORD count, const D3DRECT *rects, DWORD flags, DWORD colour, float z, DWORD stencil) override
    {
        m_state->record("Clear", {count, static_cast<int64_t>(flags), static_cast<int64_t>(colour), asArgument(z),
                                  static_cast<int64_t>(stencil)});
        // Count and rectangles must come together: a count without a list, or a list with count 0,
        // is refused.
        if ((count != 0) != (rects != nullptr))
            return D3DERR_INVALIDCALL;
        // Only the colour has pixels to fill; depth and stencil values are visible in the recorded
        // call alone.
        if (flags & D3DCLEAR_TARGET)
            fillTarget(colour);
        return D3D_OK;
    }
    HRESULT SetViewport(const D3DVIEWPORT9 *viewport) override
    {
        // Null is refused before recording, as the record reads the viewport's fields.
        if (!viewport)
            return D3DERR_INVALIDCALL;
        m_state->record("SetViewport", {viewport->X, viewport->Y, viewport->Width, viewport->Height});
        if (m_state->fails("SetViewport"))
            return D3DERR_INVALIDCALL;
        // A failed call keeps the former viewport, which fillTarget uses as the area to clear.
        m_viewport = *viewport;
        return D3D_OK;
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override
    {
        m_state->record("SetTransform", {state});
        if (!matrix)
            return D3DERR_INVALIDCALL;
        // Only the latest matrix for each state is kept, while the recorded call names just the
        // state.
        m_state->transforms[state] = *matrix;
        return D3D_OK;
    }
    HRESULT SetMaterial(const D3DMATERIAL9 *material) override
    {
        m_state->record("SetMaterial");
        if (!material)
            return D3DERR_INVALIDCALL;
        m_state->material = *material;
        return D3D_OK;
    }
    HRESULT SetLight(DWORD index, const D3DLIGHT9 *light) override
    {
        m_state->record("SetLight", {index, light ? static_cast<int64_t>(light->Type) : 0});
        if (!light)
            return D3DERR_INVALIDCALL;
        // Stored by index whether or not the light is enabled; LightEnable is only recorded.
        m_state->lights[index] = *light;
        return D3D_OK;
    }
    HRESULT LightEnable(DWORD index, BOOL enable) override
    {
        m_state->record("LightEnable", {index, enable});
        return D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override
    {
        m_state->record("SetRenderState", {state, static_cast<int64_t>(value)});
        // The last value wins and can be looked up by state without searching the calls. The map
        // is emptied when a device is made or reset.
        m_state->renderStates[state] = value;
        return D3D_OK;
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override
    {
        m_state->record("SetTextureStageState", {stage, type, static_cast<int64_t>(value)});
        // Keyed by stage and type together, so the same type on two stages does not collide.
        m_state->stageStates[{stage, type}] = value;
        return D3D_OK;
    }
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override
    {
        m_state->record("SetSamplerState", {sampler, type, static_cast<int64_t>(value)});
        return D3D_OK;
    }
    HRESULT SetTexture(DWORD stage, IDirect3DTexture9 *texture) override
    {
        m_state->record("SetTexture", {stage, idOf(texture)});
        // Draws are stored with the texture of stage 0 only. The id is kept and not the object, so
        // a bound texture gains no reference.
        if (stage == 0)
            m_texture = idOf(texture);
        return D3D_OK;
    }
    HRESULT SetFVF(DWORD fvf) override
    {
        m_state->record("SetFVF", {fvf});
        // Not interpreted; it is stored with each draw so that a test can decode the vertex bytes.
        m_fvf = fvf;
        return D3D_OK;
    }
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9 *buffer, UINT offset, UINT stride) override
    {
        auto *scripted = static_cast<ScriptedVertexBuffer *>(buffer);
        m_state->record("SetStreamSource", {stream, scripted ? scripted->id() : 0, offset, stride});
        if (stream != 0)
            return D3DERR_INVALIDCALL;
        // A null buffer clears the stream, after which DrawPrimitive is refused.
        m_stream = scripted;
        m_streamOffset = offset;
        m_streamStride = stride;
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override
    {
        m_state->record("DrawPrimitive", {type, startVertex, primitiveCount});
        const size_t vertices = d3dPrimitiveVertices(type, primitiveCount);
        // Drawing outside a scene, from a locked buffer or with no stream is refused, as is a
        // primitive type and count that give no vertices.
        if (!m_inScene || !m_stream || m_stream->locked() || vertices == 0 || m_streamStride == 0)
            return D3DERR_INVALIDCALL;
        // With stream offset 0, stride 20 and start vertex 4, reading begins at byte 80. Three
        // vertices take 60 bytes, so the buffer needs at least 140.
        const size_t from = m_streamOffset + static_cast<size_t>(startVertex) * m_streamStride;
        const size_t bytes = vertices * m_streamStride;
        // The start is compared first, so the subtraction cannot wrap when it lies past the end.
        if (from > m_stream->bytes().size() || bytes > m_stream->bytes().size() - from)
            return D3DERR_INVALIDCALL;
        const uint8_t *start = m_stream->bytes().data() + from;
        // The bytes are copied, so refilling or releasing the buffer later does not change what
        // the test sees.
        m_state->draws.push_back({type, primitiveCount, m_fvf, m_texture, {start, start + bytes}});
        return D3D_OK;
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void *vertices, UINT stride) override
    {
        m_state->record("DrawPrimitiveUP", {type, primitiveCount, stride});
        const size_t count = d3dPrimitiveVertices(type, primitiveCount);
        // There is no length to check against: the caller's memory must hold the primitives'
        // vertex count times the stride.
        if (!m_inScene || !vertices || count == 0 || stride == 0)
            return D3DERR_INVALIDCALL;
        const auto *start = static_cast<const uint8_t *>(vertices);
        m_state->draws.push_back({type, primitiveCount, m_fvf, m_texture, {start, start + count * stride}});
        return D3D_OK;
    }
    HRESULT CreatePixelShader(const DWORD *code, UINT length, IDirect3DPixelShader9 **shader) override
    {
        m_state->record("CreatePixelShader", {length});
        // The code has to pass isShaderText, so a test also notices when something else is handed
        // over.
        if (!shader || !isShaderText(code, length) || m_state->fails("CreatePixelShader"))
            return D3DERR_INVALIDCALL;
        *shader = new ScriptedPixelShader(m_state, m_state->nextId++);
        return D3D_OK;
    }
    HRESULT SetPixelShader(IDirect3DPixelShader9 *shader) override
    {
        m_state->record("SetPixelShader", {shader ? static_cast<ScriptedPixelShader *>(shader)->id() : 0});
        return D3D_OK;
    }
    HRESULT SetPixelShaderConstantF(UINT startRegister, const float *values, UINT vector4Count) override
    {
        m_state->record("SetPixelShaderConstantF", {startRegister, vector4Count});
        if (!values)
            return D3DERR_INVALIDCALL;
        std::vector<float> &constants = m_state->shaderConstants;
        // Each register holds four floats. Setting one register at 2 needs (2 + 1) × 4 = 12 floats
        // and fills the positions 8 to 11. The list only grows, new gaps are zero, and registers
        // set earlier keep their values.
        constants.resize(std::max<size_t>(constants.size(), (startRegister + vector4Count) * 4));
        std::copy(values, values + vector4Count * 4, constants.begin() + startRegister * 4);
        return D3D_OK;
    }
    HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9 **query) override
    {
        m_state->record("CreateQuery", {type});
        // A scripted failure lets tests cover a renderer on a device without queries. The type is
        // recorded but not checked.
        if (!query || m_state->fails("CreateQuery"))
            return D3DERR_NOTAVAILABLE;
        *query = new ScriptedQuery(m_state);
        return D3D_OK;
    }

private:
    // Shared by the constructor and a successful Reset, so that both leave the same fresh state.
    // Back buffer and depth buffer are made anew, and the bindings to the old objects are dropped.
    void applyParameters(const D3DPRESENT_PARAMETERS &parameters)
    {
        ScriptedD3D9State &state = *m_state;
        state.presentParameters = parameters;
        state.backBufferWidth = parameters.BackBufferWidth;
        state.backBufferHeight = parameters.BackBufferHeight;
        state.backBufferFormat = parameters.BackBufferFormat;
        state.renderStates.clear();
        state.stageStates.clear();
        m_backBuffer = std::make_shared<ScriptedStorage>();
        // This id marks the one render target that ScriptedSurface::LockRect lets through.
        m_backBuffer->id = 1;
        m_backBuffer->desc = {parameters.BackBufferFormat, D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT,
                              parameters.BackBufferWidth, parameters.BackBufferHeight};
        m_backBuffer->bytes.assign(static_cast<size_t>(m_backBuffer->pitch()) * parameters.BackBufferHeight, 0);
        // Dropped first, so that a reset without an automatic depth buffer does not keep the
        // former one.
        m_autoDepth.reset();
        if (parameters.EnableAutoDepthStencil) {
            m_autoDepth = std::make_shared<ScriptedStorage>();
            m_autoDepth->id = 2;
            m_autoDepth->desc = {parameters.AutoDepthStencilFormat, D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL,
                                 D3DPOOL_DEFAULT, parameters.BackBufferWidth, parameters.BackBufferHeight};
        }
        // Has to come after the new back buffer is made, or drawing would go on into the old
        // storage.
        m_renderTarget = m_backBuffer;
        m_viewport = {0, 0, parameters.BackBufferWidth, parameters.BackBufferHeight, 0.0f, 1.0f};
        m_texture = 0;
        m_fvf = 0;
        m_stream = nullptr;
        // Tests read this copy of the pixels from the state; fillTarget renews it after each clear
        // of the back buffer.
        state.backBuffer = m_backBuffer->bytes;
    }

    // Clears the viewport of the current target; only 32-bit targets keep colours.
    void fillTarget(DWORD colour)
    {
        ScriptedStorage &target = *m_renderTarget;
        if (d3dFormatBytes(target.desc.Format) != 4)
            return;
        // The viewport is cut to the target: X 10 with width 100 on a 64-pixel-wide target clears
        // columns 10 to 63. A viewport that starts beyond the edge clears nothing.
        const UINT right = std::min(target.desc.Width, m_viewport.X + m_viewport.Width);
        const UINT bottom = std::min(target.desc.Height, m_viewport.Y + m_viewport.Height);
        for (UINT y = m_viewport.Y; y < bottom; ++y)
            for (UINT x = m_viewport.X; x < right; ++x)
                std::memcpy(target.bytes.data() + static_cast<size_t>(y) * target.pitch() + x * 4, &colour, 4);
        // Clearing a texture leaves the copy alone, so it shows the back buffer only.
        if (&target == m_backBuffer.get())
            m_state->backBuffer = target.bytes;
    }

    D3DDEVICE_CREATION_PARAMETERS m_creation;
    std::shared_ptr<ScriptedStorage> m_backBuffer;
    std::shared_ptr<ScriptedStorage> m_autoDepth;
    // Shares its storage with the back buffer or with a surface given to SetRenderTarget, so the
    // pixels stay valid while bound.
    std::shared_ptr<ScriptedStorage> m_renderTarget;
    D3DVIEWPORT9 m_viewport{};
    bool m_inScene = false;
    int m_texture = 0;
    DWORD m_fvf = 0;
    ScriptedVertexBuffer *m_stream = nullptr;
    UINT m_streamOffset = 0;
    UINT m_streamStride = 0;
};

// The entry object of the scripted runtime. Its answers are read from the script at the moment of
// each call, so a test may change them between calls.
class ScriptedRuntime : public ScriptedObject<IDirect3D9> {
public:
    using ScriptedObject::ScriptedObject;

    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9 *identifier) override
    {
        m_state->record("GetAdapterIdentifier", {adapter, flags});
        if (!identifier || m_state->fails("GetAdapterIdentifier"))
            return D3DERR_NOTAVAILABLE;
        const ScriptedD3D9Script &script = m_state->script;
        *identifier = {};
        // The copy adds no terminator. The record was zeroed just before and one byte is left
        // over, so a text cut to fit still ends in a null.
        script.driver.copy(identifier->Driver, sizeof(identifier->Driver) - 1);
        script.adapterDescription.copy(identifier->Description, sizeof(identifier->Description) - 1);
        identifier->VendorId = script.vendorId;
        identifier->DeviceId = script.deviceId;
        identifier->SubSysId = script.subSysId;
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE *mode) override
    {
        m_state->record("GetAdapterDisplayMode", {adapter});
        if (!mode || m_state->fails("GetAdapterDisplayMode"))
            return D3DERR_NOTAVAILABLE;
        *mode = m_state->script.displayMode;
        return D3D_OK;
    }
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9 *caps) override
    {
        m_state->record("GetDeviceCaps", {adapter, type});
        if (!caps || m_state->fails("GetDeviceCaps"))
            return D3DERR_NOTAVAILABLE;
        *caps = m_state->script.caps;
        return D3D_OK;
    }
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override
    {
        m_state->record("CheckDeviceFormat", {adapter, type, adapterFormat, usage, resourceType, checkFormat});
        // Looked up by usage and format together: a format may be refused as a render target and
        // still be offered as a plain texture.
        return m_state->script.unsupportedFormats.count({usage, checkFormat}) ? D3DERR_NOTAVAILABLE : D3D_OK;
    }
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthFormat) override
    {
        m_state->record("CheckDepthStencilMatch", {adapter, type, adapterFormat, renderTargetFormat, depthFormat});
        // Formats match unless the script lists the depth format; the colour formats are only
        // recorded.
        return m_state->script.unmatchedDepthFormats.count(depthFormat) ? D3DERR_NOTAVAILABLE : D3D_OK;
    }
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, void *focusWindow, DWORD behaviour,
                         D3DPRESENT_PARAMETERS *parameters, IDirect3DDevice9 **device) override
    {
        m_state->record("CreateDevice", {adapter, type, static_cast<int64_t>(behaviour)});
        // The name "CreateDevice/hardware" refuses only hardware vertex processing, so a caller's
        // second try without that flag can succeed. "CreateDevice" refuses both.
        const bool hardware = (behaviour & D3DCREATE_HARDWARE_VERTEXPROCESSING) != 0;
        if (!parameters || !device || m_state->fails("CreateDevice") ||
            (hardware && m_state->fails("CreateDevice/hardware")))
            return D3DERR_NOTAVAILABLE;
        *device = new ScriptedDevice(m_state, *parameters, {adapter, type, focusWindow, behaviour});
        return D3D_OK;
    }
};

} // namespace

// Finds the id of an object whose kind is not known, hence the checked casts. Null and kinds not
// tried here, such as shaders, give 0.
int64_t scriptedObjectId(IUnknown *object)
{
    if (auto *surface = dynamic_cast<ScriptedSurface *>(object))
        return surface->storage().id;
    if (auto *texture = dynamic_cast<ScriptedTexture *>(object))
        return texture->id();
    if (auto *buffer = dynamic_cast<ScriptedVertexBuffer *>(object))
        return buffer->id();
    return 0;
}

namespace {

// The loader takes a plain function pointer with no room for context, so the offered runtime has
// to be reachable from here.
ScriptedD3D9 *g_offeredScripted = nullptr;

IDirect3D9 *createOfferedScriptedRuntime(UINT sdkVersion)
{
    if (!g_offeredScripted)
        return nullptr;
    ScriptedD3D9State &state = g_offeredScripted->state();
    // Recorded before the checks, so tests can see which version was asked for even when no object
    // is returned.
    state.record("Direct3DCreate9", {sdkVersion});
    if (state.fails("Direct3DCreate9") || sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    return g_offeredScripted->createRuntime();
}

} // namespace

ScriptedD3D9::ScriptedD3D9() : m_state(std::make_shared<ScriptedD3D9State>()) {}

ScriptedD3D9::~ScriptedD3D9()
{
    // Only the runtime offered last clears the offer; an earlier one going away must not withdraw
    // its successor. Objects still alive keep the state through their own pointers.
    if (g_offeredScripted == this) {
        g_offeredScripted = nullptr;
        withdrawDirect3D();
    }
}

void ScriptedD3D9::offer()
{
    g_offeredScripted = this;
    // Loading fails because nothing is offered, and an earlier offer is withdrawn too. The script
    // is read at this point, so failures of the loader must be named before offer() is called.
    if (m_state->fails("LoadLibraryW")) {
        withdrawDirect3D();
        return;
    }
    // A missing entry point is passed on as a flag and the library still opens. The last value
    // tells the loader that no GL context is needed.
    offerDirect3D9({!m_state->fails("GetProcAddress"), &createOfferedScriptedRuntime, false});
}

IDirect3D9 *ScriptedD3D9::createRuntime()
{
    // Runtimes made here share one state, so their calls end up in the same list.
    return new ScriptedRuntime(m_state);
}

void ScriptedD3D9::loseDevice(int answers)
{
    // With 0 the device is not lost but wants a reset at once; a negative number keeps it lost
    // until this is called again with another value.
    m_state->lostAnswers = answers;
    m_state->needsReset = true;
}

} // namespace platform::d3d
