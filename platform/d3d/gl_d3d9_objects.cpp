/*
 * Carries out Direct3D 9's textures, surfaces, vertex buffers, pixel shaders and queries with
 * OpenGL. The objects share one GLD3D9Core, which holds the context, the queued draws and the
 * counts the device reads. A lock hands out main-memory texels, read back from GL first for a
 * render target, and the unlock converts the locked rectangle to RGBA and uploads it. Locks that
 * read back, uploads and destructors go through `makeCurrent`, so that held-back draws reach GL
 * before what they use changes. The texture and shader makers call GL directly, so the context
 * must be current already.
 */
#include "platform/d3d/gl_d3d9_objects.h"

#include "platform/d3d/d3d_pixel_conversion.h"
#include "platform/d3d/gl_d3d9_draw_queue.h"
#include "platform/d3d/ref_counted.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform::d3d {

// Fills every entry even after one is missing, so the result tells whether the whole required set
// is there. GL functions are looked up in the current context, so one must be current.
bool GLD3D9EntryPoints::load()
{
    bool all = true;
    auto get = [&all](auto &entry, const char *name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(SDL_GL_GetProcAddress(name));
        all = all && entry != nullptr;
    };
    get(genFramebuffers, "glGenFramebuffers");
    get(bindFramebuffer, "glBindFramebuffer");
    get(framebufferTexture2D, "glFramebufferTexture2D");
    get(checkFramebufferStatus, "glCheckFramebufferStatus");
    get(deleteFramebuffers, "glDeleteFramebuffers");
    get(genRenderbuffers, "glGenRenderbuffers");
    get(bindRenderbuffer, "glBindRenderbuffer");
    get(renderbufferStorage, "glRenderbufferStorage");
    get(framebufferRenderbuffer, "glFramebufferRenderbuffer");
    get(deleteRenderbuffers, "glDeleteRenderbuffers");
    get(blitFramebuffer, "glBlitFramebuffer");
    get(activeTexture, "glActiveTextureARB");
    get(clientActiveTexture, "glClientActiveTextureARB");
    get(drawRangeElements, "glDrawRangeElements");
    get(genPrograms, "glGenProgramsARB");
    get(bindProgram, "glBindProgramARB");
    get(programString, "glProgramStringARB");
    get(deletePrograms, "glDeleteProgramsARB");
    get(programLocalParameter4fv, "glProgramLocalParameter4fvARB");
    // An entry point may be there without the driver doing what it does.
    if (SDL_GL_ExtensionSupported("GL_ARB_clip_control"))
        clipControl = reinterpret_cast<PFNGLCLIPCONTROLPROC>(SDL_GL_GetProcAddress("glClipControl"));
    return all;
}

// The flush issues GL calls, so the context has to be made current first. False means the device
// is gone, and the caller must then leave GL alone; a missing queue is no failure.
bool GLD3D9Core::makeCurrent()
{
    if (!makeCurrentForQueuing())
        return false;
    if (queuedDraws)
        queuedDraws->flush(gl);
    return true;
}

bool GLD3D9Core::makeCurrentForQueuing()
{
    if (!alive)
        return false;
    // Asking first spares a context switch when the device's own context is current already.
    if (SDL_GL_GetCurrentContext() != context)
        SDL_GL_MakeCurrent(window, context);
    return true;
}

// Leaves the surface's framebuffer bound on success; a caller that needs the earlier binding
// restores it, as `readSurfaceTexels` does. The framebuffer made here stays in the storage until
// `releaseSurfaceGL` deletes it, so later calls only bind it.
bool bindSurfaceFramebuffer(GLD3D9Core &core, GLSurfaceStorage &storage)
{
    if (storage.inWindow) {
        core.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }
    if (!storage.framebuffer) {
        // A system-memory level has no GL texture to attach, and a depth surface has no colour
        // image.
        if (!storage.texture || storage.isDepth())
            return false;
        core.gl.genFramebuffers(1, &storage.framebuffer);
        core.gl.bindFramebuffer(GL_FRAMEBUFFER, storage.framebuffer);
        core.gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, storage.texture,
                                     storage.level);
        // The refused framebuffer's name is zeroed with its deletion, so a later call tries afresh
        // instead of binding a dead name.
        if (core.gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            core.gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
            core.gl.deleteFramebuffers(1, &storage.framebuffer);
            storage.framebuffer = 0;
            return false;
        }
        return true;
    }
    core.gl.bindFramebuffer(GL_FRAMEBUFFER, storage.framebuffer);
    return true;
}

// Eight bits a channel even for the sixteen-bit formats, since uploads and read-backs both pass
// eight-bit RGBA.
GLint glColourStorage(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
        return GL_RGBA8;
    default:
        return GL_RGB8;
    }
}

// GL delivers four bytes a pixel, and each row is then packed into the surface's own format.
// Queued draws must have been flushed, or the pixels would lack them. When no framebuffer can be
// bound, the texels stay as they were.
void readSurfaceTexels(GLD3D9Core &core, GLSurfaceStorage &storage)
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!bindSurfaceFramebuffer(core, storage))
        return;
    const size_t count = static_cast<size_t>(storage.desc.Width) * storage.desc.Height;
    std::vector<uint8_t> rgba(count * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(storage.desc.Width), static_cast<GLsizei>(storage.desc.Height), GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    storage.texels.resize(count * static_cast<size_t>(d3dFormatBytes(storage.desc.Format)));
    const size_t width = storage.desc.Width;
    const size_t rows = storage.desc.Height;
    for (size_t row = 0; row < rows; ++row) {
        // For a window of 480 rows, row 0 of the texels comes from GL row 479. A surface with a
        // texture of its own already has its top row at GL row 0.
        const size_t glRow = storage.inWindow ? rows - 1 - row : row;
        rgbaToD3DTexels(storage.desc.Format, rgba.data() + glRow * width * 4,
                        storage.texels.data() + row * static_cast<size_t>(storage.pitch()), width);
    }
    // With the earlier framebuffer back in place, `bindingChanges` need not move.
    core.gl.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Zeroing the names lets a second call delete nothing and lets a framebuffer be made again on
// demand. Once the device is gone, nothing is deleted.
void releaseSurfaceGL(GLD3D9Core &core, GLSurfaceStorage &storage)
{
    if (!core.makeCurrent())
        return;
    if (storage.framebuffer) {
        core.gl.deleteFramebuffers(1, &storage.framebuffer);
        ++core.bindingChanges;
    }
    if (storage.depthRenderbuffer)
        core.gl.deleteRenderbuffers(1, &storage.depthRenderbuffer);
    storage.framebuffer = 0;
    storage.depthRenderbuffer = 0;
}

namespace {

// Holds a share of the core, so that the core outlives every object, and keeps the count of live
// default-pool objects: the same flag adds one at construction and takes it off at destruction.
template <class Interface> class GLObject : public RefCounted<Interface> {
public:
    explicit GLObject(GLD3D9CoreRef core, bool defaultPoolObject)
        : m_core(std::move(core)), m_defaultPool(defaultPoolObject)
    {
        if (m_defaultPool)
            ++m_core->liveDefaultPoolObjects;
    }
    ~GLObject() override
    {
        if (m_defaultPool)
            --m_core->liveDefaultPoolObjects;
    }

protected:
    GLD3D9CoreRef m_core;

private:
    bool m_defaultPool;
};

// Fills `area` with the whole surface for a null rectangle, then checks it. Right and bottom are
// exclusive: on a surface 64 wide, left 0 and right 64 pass, right 65 fails, and so does an empty
// rectangle.
bool validLockRect(const GLSurfaceStorage &storage, const RECT *rect, RECT &area)
{
    area = rect ? *rect
                : RECT{0, 0, static_cast<int32_t>(storage.desc.Width), static_cast<int32_t>(storage.desc.Height)};
    return area.left >= 0 && area.top >= 0 && area.left < area.right && area.top < area.bottom &&
           area.right <= static_cast<int32_t>(storage.desc.Width) &&
           area.bottom <= static_cast<int32_t>(storage.desc.Height);
}

// The locked flag lives in the storage, so a texture level locked through its texture is refused
// through its surface too, until it is unlocked.
HRESULT lockGLStorage(GLD3D9Core &core, GLSurfaceStorage &storage, D3DLOCKED_RECT *locked, const RECT *rect,
                      DWORD flags)
{
    RECT area{};
    if (!locked || storage.locked || storage.isDepth() || !validLockRect(storage, rect, area))
        return D3DERR_INVALIDCALL;
    // Render targets are read back for a lock (the back buffer is lockable).
    if (storage.isRenderTarget() && core.makeCurrent())
        readSurfaceTexels(core, storage);
    // The unlock is given neither flags nor rectangle, and needs both to decide what to send.
    storage.locked = true;
    storage.lockFlags = flags;
    storage.lockRect = area;
    const size_t bytes = static_cast<size_t>(d3dFormatBytes(storage.desc.Format));
    locked->Pitch = storage.pitch();
    // The pointer goes to the rectangle's first texel while the pitch stays the whole surface's.
    // With 64 texels of two bytes a row, left 8 and top 3 give 3 * 128 + 8 * 2 = 400 bytes in.
    locked->pBits = storage.texels.data() + static_cast<size_t>(area.top) * static_cast<size_t>(storage.pitch()) +
                    static_cast<size_t>(area.left) * bytes;
    return D3D_OK;
}

// Sends the locked rectangle's texels to GL, unless the lock was for reading.
HRESULT unlockGLStorage(GLD3D9Core &core, GLSurfaceStorage &storage)
{
    if (!storage.locked)
        return D3DERR_INVALIDCALL;
    storage.locked = false;
    // The lock ends successfully even when nothing is sent, as for a system-memory level, which
    // has no GL texture.
    if ((storage.lockFlags & D3DLOCK_READONLY) || !storage.texture || storage.isRenderTarget() ||
        !core.makeCurrent())
        return D3D_OK;
    const RECT &area = storage.lockRect;
    const size_t width = static_cast<size_t>(area.right - area.left);
    const size_t height = static_cast<size_t>(area.bottom - area.top);
    const size_t bytes = static_cast<size_t>(d3dFormatBytes(storage.desc.Format));
    // Holds the rectangle alone, tightly packed: its row 0 is the surface's row `area.top`,
    // starting `area.left` texels in.
    std::vector<uint8_t> rgba(width * height * 4);
    for (size_t row = 0; row < height; ++row)
        d3dTexelsToRGBA(storage.desc.Format,
                        storage.texels.data() + (static_cast<size_t>(area.top) + row) * storage.pitch() +
                            static_cast<size_t>(area.left) * bytes,
                        rgba.data() + row * width * 4, width);
    glBindTexture(GL_TEXTURE_2D, storage.texture);
    // This texture stays bound, so the device's record of the binding no longer holds.
    ++core.bindingChanges;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, storage.level, area.left, area.top, static_cast<GLsizei>(width),
                    static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return D3D_OK;
}

// A view of a storage, which may be a texture's level. The reference on `m_owner` keeps that
// texture, and so the GL texture behind the level, alive as long as the surface.
class GLSurface : public GLObject<IDirect3DSurface9> {
public:
    GLSurface(GLD3D9CoreRef core, GLSurfaceStorageRef storage, IUnknown *owner, bool defaultPoolObject)
        : GLObject(std::move(core), defaultPoolObject), m_storage(std::move(storage)), m_owner(owner),
          m_ownsStorage(defaultPoolObject)
    {
        ++m_core->heldSurfaceReferences;
        if (m_owner)
            m_owner->AddRef();
    }
    ~GLSurface() override
    {
        --m_core->heldSurfaceReferences;
        // A level's framebuffer stays in the shared storage for the level's next surface; the
        // texture's destructor frees it.
        if (m_ownsStorage)
            releaseSurfaceGL(*m_core, *m_storage);
        // This may be the owner's last reference and run its destructor, so it comes after the
        // surface's own work.
        if (m_owner)
            m_owner->Release();
    }
    HRESULT GetDesc(D3DSURFACE_DESC *desc) override { return answer(m_storage->desc, desc); }
    HRESULT LockRect(D3DLOCKED_RECT *locked, const RECT *rect, DWORD flags) override
    {
        return lockGLStorage(*m_core, *m_storage, locked, rect, flags);
    }
    HRESULT UnlockRect() override { return unlockGLStorage(*m_core, *m_storage); }
    const GLSurfaceStorageRef &storage() const { return m_storage; }

private:
    GLSurfaceStorageRef m_storage;
    IUnknown *m_owner;
    bool m_ownsStorage;
};

class GLTexture : public GLObject<IDirect3DTexture9> {
public:
    GLTexture(GLD3D9CoreRef core, std::vector<GLSurfaceStorageRef> levels, GLuint name, bool defaultPoolObject)
        : GLObject(std::move(core), defaultPoolObject), m_levels(std::move(levels)), m_name(name)
    {
    }
    ~GLTexture() override
    {
        // The levels' framebuffers go before the texture attached to them.
        for (const GLSurfaceStorageRef &level : m_levels)
            releaseSurfaceGL(*m_core, *level);
        if (m_name && m_core->makeCurrent()) {
            glDeleteTextures(1, &m_name);
            ++m_core->bindingChanges;
        }
    }
    GLuint name() const { return m_name; }
    UINT GetLevelCount() override { return static_cast<UINT>(m_levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC *desc) override
    {
        if (level >= m_levels.size())
            return D3DERR_INVALIDCALL;
        return answer(m_levels[level]->desc, desc);
    }
    // Each call makes a new surface over the same storage. It passes false for the default pool
    // because the texture is counted there already and frees the level's GL objects itself.
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9 **surface) override
    {
        if (level >= m_levels.size() || !surface)
            return D3DERR_INVALIDCALL;
        *surface = new GLSurface(m_core, m_levels[level], this, false);
        return D3D_OK;
    }
    HRESULT LockRect(UINT level, D3DLOCKED_RECT *locked, const RECT *rect, DWORD flags) override
    {
        // A render target's pixels are locked through its surface instead.
        if (level >= m_levels.size() || m_levels[level]->isRenderTarget())
            return D3DERR_INVALIDCALL;
        return lockGLStorage(*m_core, *m_levels[level], locked, rect, flags);
    }
    HRESULT UnlockRect(UINT level) override
    {
        if (level >= m_levels.size())
            return D3DERR_INVALIDCALL;
        return unlockGLStorage(*m_core, *m_levels[level]);
    }

private:
    std::vector<GLSurfaceStorageRef> m_levels;
    GLuint m_name;
};

class GLVertexBuffer : public GLObject<IDirect3DVertexBuffer9> {
public:
    GLVertexBuffer(GLD3D9CoreRef core, UINT length, bool defaultPoolObject)
        : GLObject(std::move(core), defaultPoolObject), m_bytes(std::make_shared<std::vector<uint8_t>>(length))
    {
    }
    std::weak_ptr<const std::vector<uint8_t>> bytes() const { return m_bytes; }
    HRESULT Lock(UINT offset, UINT size, void **data, DWORD) override
    {
        // Testing the offset first keeps the subtraction from wrapping, and subtracting avoids a
        // sum that could overflow. In a buffer of 100 bytes, offset 90 allows sizes up to 10.
        if (!data || m_locked || offset > m_bytes->size() || size > m_bytes->size() - offset)
            return D3DERR_INVALIDCALL;
        m_locked = true;
        *data = m_bytes->data() + offset;
        return D3D_OK;
    }
    HRESULT Unlock() override { return switchFlag(m_locked, false); }

private:
    // Shared with the device's stream binding, which must not outlive it.
    std::shared_ptr<std::vector<uint8_t>> m_bytes;
    bool m_locked = false;
};

class GLPixelShader : public GLObject<IDirect3DPixelShader9> {
public:
    GLPixelShader(GLD3D9CoreRef core, GLuint program) : GLObject(std::move(core), false), m_program(program) {}
    ~GLPixelShader() override
    {
        if (m_core->makeCurrent()) {
            m_core->gl.deletePrograms(1, &m_program);
            // GL goes back to program 0 when the bound program is deleted, so the device's record
            // may be stale.
            ++m_core->bindingChanges;
        }
    }
    GLuint program() const { return m_program; }

private:
    GLuint m_program;
};

// Uses no GL query object. `GetData` waits in glFinish until GL has completed all earlier
// commands, so it can report done at the first call; `Issue` only sends the commands on their way.
class GLQuery : public GLObject<IDirect3DQuery9> {
public:
    explicit GLQuery(GLD3D9CoreRef core) : GLObject(std::move(core), false) {}
    HRESULT Issue(DWORD) override
    {
        if (m_core->makeCurrent())
            glFlush();
        return D3D_OK;
    }
    HRESULT GetData(void *data, DWORD size, DWORD) override
    {
        if (m_core->makeCurrent())
            glFinish();
        // With no buffer, or one too small for the answer, the call still waits and succeeds.
        if (data && size >= sizeof(BOOL)) {
            const BOOL done = 1;
            std::memcpy(data, &done, sizeof(done));
        }
        return D3D_OK;
    }
};

} // namespace

IDirect3DSurface9 *makeGLSurface(const GLD3D9CoreRef &core, GLSurfaceStorageRef storage, IUnknown *owner,
                                 bool defaultPoolObject)
{
    return new GLSurface(core, std::move(storage), owner, defaultPoolObject);
}

// The cast is unchecked, so the surface must come from `makeGLSurface` or a texture made here. The
// result shares ownership of the storage.
GLSurfaceStorageRef storageOf(IDirect3DSurface9 *surface)
{
    return surface ? static_cast<GLSurface *>(surface)->storage() : nullptr;
}

// Checks everything before a GL object is made, so a refused call leaves nothing behind.
HRESULT makeGLTexture(const GLD3D9CoreRef &core, UINT width, UINT height, UINT levels, DWORD usage,
                      D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9 **texture)
{
    GLint maximum = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
    const bool renderTarget = (usage & D3DUSAGE_RENDERTARGET) != 0;
    if (!texture || width == 0 || height == 0 || width > static_cast<UINT>(maximum) ||
        height > static_cast<UINT>(maximum) || d3dFormatBytes(format) == 0 || d3dIsDepthFormat(format) ||
        (renderTarget && (pool != D3DPOOL_DEFAULT || levels > 1)))
        return D3DERR_INVALIDCALL;
    GLuint name = 0;
    // A system-memory texture keeps the name 0, which later makes its unlocks skip the upload.
    if (pool != D3DPOOL_SYSTEMMEM) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        ++core->bindingChanges;
    }
    std::vector<GLSurfaceStorageRef> made;
    // Zero levels asks for the chain down to 1 by 1, where a larger count stops too. A 256 by 64
    // texture then gets nine levels, its height staying 1 from the seventh on.
    for (UINT level = 0; levels == 0 || level < levels; ++level) {
        auto storage = std::make_shared<GLSurfaceStorage>();
        storage->desc = {format, D3DRTYPE_SURFACE, usage, pool, width, height};
        storage->texture = name;
        storage->level = static_cast<GLint>(level);
        storage->texels.assign(static_cast<size_t>(storage->pitch()) * height, 0);
        if (name)
            glTexImage2D(GL_TEXTURE_2D, storage->level, glColourStorage(format), static_cast<GLsizei>(width),
                         static_cast<GLsizei>(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        made.push_back(std::move(storage));
        if (width == 1 && height == 1)
            break;
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
    if (name) {
        // GL expects a far longer chain by default and treats a texture with missing levels as
        // incomplete under mipmap filters. Nine levels make the last one 8.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(made.size()) - 1);
        if (glGetError() == GL_OUT_OF_MEMORY) {
            glDeleteTextures(1, &name);
            return D3DERR_OUTOFVIDEOMEMORY;
        }
    }
    *texture = new GLTexture(core, std::move(made), name, pool == D3DPOOL_DEFAULT);
    return D3D_OK;
}

GLuint textureNameOf(IDirect3DTexture9 *texture)
{
    return texture ? static_cast<GLTexture *>(texture)->name() : 0;
}

IDirect3DVertexBuffer9 *makeGLVertexBuffer(const GLD3D9CoreRef &core, UINT length, D3DPOOL pool)
{
    return new GLVertexBuffer(core, length, pool == D3DPOOL_DEFAULT);
}

std::weak_ptr<const std::vector<uint8_t>> vertexBytesOf(IDirect3DVertexBuffer9 *buffer)
{
    return buffer ? static_cast<GLVertexBuffer *>(buffer)->bytes() : std::weak_ptr<const std::vector<uint8_t>>();
}

IDirect3DPixelShader9 *makeGLPixelShader(const GLD3D9CoreRef &core, const char *text, size_t length)
{
    GLuint program = 0;
    core->gl.genPrograms(1, &program);
    core->gl.bindProgram(GL_FRAGMENT_PROGRAM_ARB, program);
    ++core->bindingChanges;
    // Errors left by earlier calls would otherwise be blamed on this program by the check below.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The driver may read the text up to a terminator whatever the length
    // says, and code read from a file has none.
    const std::string source(text, length);
    core->gl.programString(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(length),
                           source.c_str());
    GLint errorPosition = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
    // GL sets the position to -1 when it accepts the text, and to the place of the error
    // otherwise.
    const bool rejected = glGetError() != GL_NO_ERROR || errorPosition != -1;
    core->gl.bindProgram(GL_FRAGMENT_PROGRAM_ARB, 0);
    if (rejected) {
        core->gl.deletePrograms(1, &program);
        return nullptr;
    }
    return new GLPixelShader(core, program);
}

GLuint programNameOf(IDirect3DPixelShader9 *shader)
{
    return shader ? static_cast<GLPixelShader *>(shader)->program() : 0;
}

IDirect3DQuery9 *makeGLQuery(const GLD3D9CoreRef &core)
{
    return new GLQuery(core);
}

} // namespace platform::d3d
