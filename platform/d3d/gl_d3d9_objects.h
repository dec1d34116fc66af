#pragma once
// What the GL device's objects share: the context they live in, the entry
// points beyond GL 1.1, and the counts Reset checks.
#include "platform/d3d/d3d9.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <vector>

struct SDL_Window;

namespace platform::d3d {

class GLDrawQueue;

struct GLD3D9EntryPoints {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture = nullptr;
    PFNGLDRAWRANGEELEMENTSPROC drawRangeElements = nullptr;
    PFNGLGENPROGRAMSARBPROC genPrograms = nullptr;
    PFNGLBINDPROGRAMARBPROC bindProgram = nullptr;
    PFNGLPROGRAMSTRINGARBPROC programString = nullptr;
    PFNGLDELETEPROGRAMSARBPROC deletePrograms = nullptr;
    PFNGLPROGRAMLOCALPARAMETER4FVARBPROC programLocalParameter4fv = nullptr;
    // Null when the context cannot turn its clip space over; the device
    // then draws the back buffer in a texture of its own.
    PFNGLCLIPCONTROLPROC clipControl = nullptr;

    // False when the current context lacks one of the required ones.
    bool load();
};

struct GLD3D9Core {
    SDL_Window *window = nullptr;
    void *context = nullptr;
    // Cleared when the device goes: its objects then leave GL alone.
    bool alive = true;
    GLD3D9EntryPoints gl;
    int liveDefaultPoolObjects = 0;
    int heldSurfaceReferences = 0;
    // Counts the texture, program and framebuffer bindings changed outside the device's
    // draws (uploads, objects made or deleted): the device's record of what
    // GL holds is stale once it moves.
    unsigned bindingChanges = 0;
    // The draws the device holds back, set by the device.
    std::shared_ptr<GLDrawQueue> queuedDraws;

    // Makes the device's context current when another one is, and gives GL
    // the queued draws: for whatever touches GL other than queuing a draw.
    bool makeCurrent();
    // Makes the context current and leaves the queued draws queued.
    bool makeCurrentForQueuing();
};
using GLD3D9CoreRef = std::shared_ptr<GLD3D9Core>;

// Pixels of one surface: a texture level, the back buffer or a depth buffer.
// Colour surfaces keep their texels in main memory in their own format for
// locks; the GL texture holds them as RGBA, or as RGB for a format without
// alpha.
struct GLSurfaceStorage {
    D3DSURFACE_DESC desc{};
    GLuint texture = 0;
    GLint level = 0;
    GLuint framebuffer = 0;
    // A back buffer drawn straight into the window's own framebuffer, whose
    // row 0 is at the bottom: no texture and no framebuffer of its own.
    bool inWindow = false;
    GLuint depthRenderbuffer = 0;
    std::vector<uint8_t> texels;
    bool locked = false;
    DWORD lockFlags = 0;
    RECT lockRect{};

    int pitch() const { return static_cast<int>(desc.Width) * d3dFormatBytes(desc.Format); }
    bool isDepth() const { return d3dIsDepthFormat(desc.Format); }
    bool isRenderTarget() const { return (desc.Usage & D3DUSAGE_RENDERTARGET) != 0; }
};
using GLSurfaceStorageRef = std::shared_ptr<GLSurfaceStorage>;

// The GL storage of a colour format: one without alpha has none in GL either,
// so that sampling it, drawing it blended or blending against it as a target
// reads alpha one whatever was written.
GLint glColourStorage(D3DFORMAT format);

// Binds the surface's framebuffer, made on first use (the window's for a back
// buffer drawn into it); false when GL refuses it.
bool bindSurfaceFramebuffer(GLD3D9Core &core, GLSurfaceStorage &storage);
// Reads the colour surface's GL pixels into its main-memory texels, top row first.
void readSurfaceTexels(GLD3D9Core &core, GLSurfaceStorage &storage);
// Frees the surface's GL objects (not the texture of a level).
void releaseSurfaceGL(GLD3D9Core &core, GLSurfaceStorage &storage);

IDirect3DSurface9 *makeGLSurface(const GLD3D9CoreRef &core, GLSurfaceStorageRef storage, IUnknown *owner,
                                 bool defaultPoolObject);
GLSurfaceStorageRef storageOf(IDirect3DSurface9 *surface);

HRESULT makeGLTexture(const GLD3D9CoreRef &core, UINT width, UINT height, UINT levels, DWORD usage,
                      D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9 **texture);
GLuint textureNameOf(IDirect3DTexture9 *texture);

IDirect3DVertexBuffer9 *makeGLVertexBuffer(const GLD3D9CoreRef &core, UINT length, D3DPOOL pool);
// The buffer's bytes, gone with the buffer.
std::weak_ptr<const std::vector<uint8_t>> vertexBytesOf(IDirect3DVertexBuffer9 *buffer);

// Null when GL rejects the program text.
IDirect3DPixelShader9 *makeGLPixelShader(const GLD3D9CoreRef &core, const char *text, size_t length);
GLuint programNameOf(IDirect3DPixelShader9 *shader);

IDirect3DQuery9 *makeGLQuery(const GLD3D9CoreRef &core);

} // namespace platform::d3d
