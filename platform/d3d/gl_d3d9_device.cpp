#include "platform/d3d/gl_d3d9_device.h"

#include "platform/d3d/gl_d3d9_pipeline.h"
#include "platform/d3d/ref_counted.h"
#include "platform/d3d/shader_text_check.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>

namespace platform::d3d {

namespace {

constexpr int kStages = 2;
constexpr UINT kShaderRegisters = 32;
// GL does not tell how much video memory is free; the device answers a fixed figure.
constexpr UINT kReportedTextureMemory = 256u << 20;

class GLDevice : public RefCounted<IDirect3DDevice9> {
public:
    GLDevice(GLD3D9CoreRef core, const D3DPRESENT_PARAMETERS &parameters,
             const D3DDEVICE_CREATION_PARAMETERS &creation)
        : m_core(std::move(core)), m_creation(creation)
    {
        m_core->queuedDraws = std::make_shared<GLDrawQueue>();
        readWindowFramebuffer();
        applyParameters(parameters);
    }
    ~GLDevice() override
    {
        releaseSwapChain();
        if (m_white && m_core->makeCurrent())
            glDeleteTextures(1, &m_white);
        m_core->alive = false;
    }

    HRESULT TestCooperativeLevel() override { return D3D_OK; }
    UINT GetAvailableTextureMem() override { return kReportedTextureMemory; }
    HRESULT GetDeviceCaps(D3DCAPS9 *caps) override
    {
        if (!caps || !m_core->makeCurrent())
            return D3DERR_INVALIDCALL;
        *caps = glDeviceCaps();
        return D3D_OK;
    }
    HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS *parameters) override
    {
        if (!parameters)
            return D3DERR_INVALIDCALL;
        *parameters = m_creation;
        return D3D_OK;
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS *parameters) override
    {
        // What the device holds itself is not the caller's: only the caller's
        // objects and surface references refuse a reset.
        if (!parameters || m_core->liveDefaultPoolObjects > 0 || m_core->heldSurfaceReferences > 0 ||
            parameters->BackBufferWidth == 0 || parameters->BackBufferHeight == 0 || !m_core->makeCurrent())
            return D3DERR_INVALIDCALL;
        releaseSwapChain();
        applyParameters(*parameters);
        return D3D_OK;
    }
    HRESULT Present() override
    {
        if (m_inScene || !m_core->makeCurrent())
            return D3DERR_INVALIDCALL;
        if (!m_backBuffer->inWindow && !blitBackBufferOntoWindow())
            return D3DERR_INVALIDCALL;
        SDL_GL_SwapWindow(m_core->window);
        m_boundTarget = nullptr;
        // What the back buffer held is gone after a present: the next frame
        // may be drawn elsewhere.
        placeBackBuffer();
        return changed();
    }
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface9 **surface) override
    {
        if (!surface || swapChain != 0 || index != 0)
            return D3DERR_INVALIDCALL;
        *surface = makeGLSurface(m_core, m_backBuffer, nullptr, false);
        return D3D_OK;
    }
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9 **texture) override
    {
        if (!m_core->makeCurrent())
            return D3DERR_INVALIDCALL;
        const HRESULT result = makeGLTexture(m_core, width, height, levels, usage, format, pool, texture);
        return result;
    }
    HRESULT CreateVertexBuffer(UINT length, DWORD, DWORD, D3DPOOL pool, IDirect3DVertexBuffer9 **buffer) override
    {
        if (!buffer || length == 0)
            return D3DERR_INVALIDCALL;
        *buffer = makeGLVertexBuffer(m_core, length, pool);
        return D3D_OK;
    }
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE,
                                      IDirect3DSurface9 **surface) override
    {
        if (!surface || width == 0 || height == 0 || !isGLDepthFormat(format) || !m_core->makeCurrent())
            return D3DERR_INVALIDCALL;
        auto storage = makeDepthStorage(width, height, format);
        if (!storage)
            return D3DERR_OUTOFVIDEOMEMORY;
        *surface = makeGLSurface(m_core, std::move(storage), nullptr, true);
        return D3D_OK;
    }
    HRESULT GetRenderTargetData(IDirect3DSurface9 *renderTarget, IDirect3DSurface9 *destination) override
    {
        const GLSurfaceStorageRef from = storageOf(renderTarget);
        const GLSurfaceStorageRef to = storageOf(destination);
        if (!from || !to || !from->isRenderTarget() || to->desc.Pool != D3DPOOL_SYSTEMMEM ||
            from->desc.Width != to->desc.Width || from->desc.Height != to->desc.Height ||
            from->desc.Format != to->desc.Format || to->locked || !m_core->makeCurrent())
            return D3DERR_INVALIDCALL;
        readSurfaceTexels(*m_core, *from);
        to->texels = from->texels;
        m_boundTarget = nullptr;
        return changed();
    }
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9 *surface) override
    {
        const GLSurfaceStorageRef storage = storageOf(surface);
        if (index != 0 || !storage || !storage->isRenderTarget())
            return D3DERR_INVALIDCALL;
        m_target = storage;
        m_boundTarget = nullptr;
        // As Direct3D does, a new target brings a viewport over all of it.
        m_viewport = {0, 0, storage->desc.Width, storage->desc.Height, 0.0f, 1.0f};
        return changed();
    }
    HRESULT GetDepthStencilSurface(IDirect3DSurface9 **surface) override
    {
        if (!surface || !m_depth)
            return D3DERR_NOTFOUND;
        *surface = makeGLSurface(m_core, m_depth, nullptr, false);
        return D3D_OK;
    }
    HRESULT SetDepthStencilSurface(IDirect3DSurface9 *surface) override
    {
        m_depth = storageOf(surface);
        m_boundTarget = nullptr;
        return changed();
    }
    HRESULT BeginScene() override { return switchFlag(m_inScene, true); }
    HRESULT EndScene() override { return switchFlag(m_inScene, false); }
    HRESULT Clear(DWORD count, const D3DRECT *rects, DWORD flags, DWORD colour, float z, DWORD) override
    {
        if ((count != 0) != (rects != nullptr) || !bindTarget())
            return D3DERR_INVALIDCALL;
        giveQueuedDraws();
        GLbitfield mask = 0;
        if (flags & D3DCLEAR_TARGET) {
            glClearColor(static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>(colour >> 24) / 255.0f);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if ((flags & D3DCLEAR_ZBUFFER) && m_depth) {
            glClearDepth(z);
            glDepthMask(GL_TRUE);
            m_applied.raster.reset();
            changed();
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        glEnable(GL_SCISSOR_TEST);
        const D3DRECT whole{static_cast<int32_t>(m_viewport.X), static_cast<int32_t>(m_viewport.Y),
                            static_cast<int32_t>(m_viewport.X + m_viewport.Width),
                            static_cast<int32_t>(m_viewport.Y + m_viewport.Height)};
        for (DWORD i = 0; i < std::max<DWORD>(count, 1); ++i) {
            const D3DRECT area = count ? rects[i] : whole;
            const int32_t left = std::max(area.x1, whole.x1);
            const int32_t top = std::max(area.y1, whole.y1);
            const int32_t right = std::min(area.x2, whole.x2);
            const int32_t bottom = std::min(area.y2, whole.y2);
            if (right <= left || bottom <= top)
                continue;
            glScissor(left, glFirstRow(top, bottom - top), right - left, bottom - top);
            glClear(mask);
        }
        glDisable(GL_SCISSOR_TEST);
        return D3D_OK;
    }
    HRESULT SetViewport(const D3DVIEWPORT9 *viewport) override
    {
        if (!viewport || viewport->Width == 0 || viewport->Height == 0)
            return D3DERR_INVALIDCALL;
        return store(m_viewport, *viewport);
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override
    {
        if (!matrix)
            return D3DERR_INVALIDCALL;
        return store(m_transforms[state], *matrix);
    }
    HRESULT SetMaterial(const D3DMATERIAL9 *material) override
    {
        if (!material)
            return D3DERR_INVALIDCALL;
        return store(m_material, *material);
    }
    HRESULT SetLight(DWORD index, const D3DLIGHT9 *light) override
    {
        if (!light || index >= kMaxLights)
            return D3DERR_INVALIDCALL;
        // A light set for the first time changes what an enabled index lights.
        m_lights[index] = *light;
        return changed();
    }
    HRESULT LightEnable(DWORD index, BOOL enable) override
    {
        if (index >= kMaxLights)
            return D3DERR_INVALIDCALL;
        return store(m_lightOn[index], enable != 0);
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override
    {
        if (state == 0 || state >= D3DRS_COUNT)
            return D3DERR_INVALIDCALL;
        return store(m_renderStates[state], value);
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override
    {
        if (stage >= kStages || type == 0 || type >= D3DTSS_COUNT)
            return D3DERR_INVALIDCALL;
        return store(m_stageStates[stage][type], value);
    }
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override
    {
        if (sampler >= kStages || type == 0 || type >= D3DSAMP_COUNT)
            return D3DERR_INVALIDCALL;
        return store(m_samplerStates[sampler][type], value);
    }
    HRESULT SetTexture(DWORD stage, IDirect3DTexture9 *texture) override
    {
        if (stage >= kStages)
            return D3DERR_INVALIDCALL;
        return store(m_textures[stage], textureNameOf(texture));
    }
    HRESULT SetFVF(DWORD fvf) override
    {
        if (fvf == m_fvf)
            return D3D_OK;
        m_fvf = fvf;
        m_vertexSource = vertexSourceOf(fvf);
        return changed();
    }
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9 *buffer, UINT offset, UINT stride) override
    {
        if (stream != 0)
            return D3DERR_INVALIDCALL;
        m_stream = vertexBytesOf(buffer);
        m_streamOffset = offset;
        m_streamStride = stride;
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override
    {
        const auto bytes = m_stream.lock();
        const size_t count = d3dPrimitiveVertices(type, primitiveCount);
        if (!bytes || m_streamStride == 0)
            return D3DERR_INVALIDCALL;
        const size_t from = m_streamOffset + static_cast<size_t>(startVertex) * m_streamStride;
        if (from > bytes->size() || count * m_streamStride > bytes->size() - from)
            return D3DERR_INVALIDCALL;
        return draw(type, count, bytes->data() + from, m_streamStride);
    }
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void *vertices, UINT stride) override
    {
        if (!vertices)
            return D3DERR_INVALIDCALL;
        return draw(type, d3dPrimitiveVertices(type, primitiveCount), static_cast<const uint8_t *>(vertices),
                    stride);
    }
    HRESULT CreatePixelShader(const DWORD *code, UINT length, IDirect3DPixelShader9 **shader) override
    {
        if (!shader || !isShaderText(code, length) || !m_core->makeCurrent())
            return D3DERR_INVALIDCALL;
        *shader = makeGLPixelShader(m_core, reinterpret_cast<const char *>(code), length);
        return *shader ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT SetPixelShader(IDirect3DPixelShader9 *shader) override
    {
        return store(m_program, programNameOf(shader));
    }
    HRESULT SetPixelShaderConstantF(UINT startRegister, const float *values, UINT vector4Count) override
    {
        if (!values || startRegister >= kShaderRegisters || vector4Count > kShaderRegisters - startRegister)
            return D3DERR_INVALIDCALL;
        std::copy(values, values + vector4Count * 4, m_shaderConstants.begin() + startRegister * 4);
        m_registersUsed = std::max(m_registersUsed, startRegister + vector4Count);
        return changed();
    }
    HRESULT CreateQuery(D3DQUERYTYPE type, IDirect3DQuery9 **query) override
    {
        if (!query || type != D3DQUERYTYPE_EVENT)
            return D3DERR_NOTAVAILABLE;
        *query = makeGLQuery(m_core);
        return D3D_OK;
    }

private:
    static constexpr DWORD kMaxLights = 8;

    // A draw with nothing set since the last one finds GL as that one left it.
    HRESULT changed()
    {
        m_changedSinceDraw = true;
        return D3D_OK;
    }
    template <class Value> HRESULT store(Value &slot, const Value &value)
    {
        if (std::memcmp(&slot, &value, sizeof(Value)) == 0)
            return D3D_OK;
        slot = value;
        return changed();
    }

    // The records below are compared byte for byte: a padding byte can only
    // make GL be told again what it holds, never skip a change.
    template <class Record> static bool sameBytes(const std::optional<Record> &applied, const Record &wanted)
    {
        return applied && std::memcmp(&*applied, &wanted, sizeof(Record)) == 0;
    }
    struct TransformKey {
        DWORD preTransformed;
        D3DVIEWPORT9 viewport;
        D3DMATRIX world, view, projection;
    };
    struct LightingKey {
        DWORD on, ambient, colourMaterial;
        D3DMATERIAL9 material;
        D3DMATRIX view;
        std::array<DWORD, kMaxLights> lightOn;
        std::array<D3DLIGHT9, kMaxLights> lights;
    };
    struct RasterKey {
        std::array<DWORD, D3DRS_COUNT> renderStates;
        bool depth;
        bool operator==(const RasterKey &) const = default;
    };
    struct StageKey {
        GLuint texture;
        std::array<DWORD, D3DTSS_COUNT> stageStates;
        std::array<DWORD, D3DSAMP_COUNT> samplerStates;
        bool operator==(const StageKey &) const = default;
    };
    // What GL was last given, compared by value before each draw so that only
    // what differs is sent: a state changed and changed back between two draws
    // is what GL already holds. Empty when GL's own may differ.
    struct AppliedGLState {
        unsigned bindingChanges = 0;
        // The clip origin and the viewport follow from it.
        std::optional<bool> rowsFromBottom;
        std::optional<D3DVIEWPORT9> viewport;
        std::optional<TransformKey> transforms;
        std::optional<LightingKey> lighting;
        std::optional<RasterKey> raster;
        std::array<std::optional<StageKey>, kStages> stages;
        std::optional<GLuint> program;
        UINT registersUsed = 0;
        std::array<float, kShaderRegisters * 4> shaderConstants{};
    };

    static bool isGLDepthFormat(D3DFORMAT format)
    {
        return format == D3DFMT_D16 || format == D3DFMT_D24X8 || format == D3DFMT_D24S8;
    }

    GLSurfaceStorageRef makeDepthStorage(UINT width, UINT height, D3DFORMAT format)
    {
        auto storage = std::make_shared<GLSurfaceStorage>();
        storage->desc = {format, D3DRTYPE_SURFACE, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, width, height};
        const GLD3D9EntryPoints &gl = m_core->gl;
        gl.genRenderbuffers(1, &storage->depthRenderbuffer);
        gl.bindRenderbuffer(GL_RENDERBUFFER, storage->depthRenderbuffer);
        gl.renderbufferStorage(GL_RENDERBUFFER, format == D3DFMT_D24S8 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24,
                               static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        if (glGetError() == GL_OUT_OF_MEMORY) {
            gl.deleteRenderbuffers(1, &storage->depthRenderbuffer);
            return nullptr;
        }
        return storage;
    }

    void applyParameters(const D3DPRESENT_PARAMETERS &parameters)
    {
        m_core->makeCurrent();
        m_parameters = parameters;
        m_backBuffer = std::make_shared<GLSurfaceStorage>();
        const UINT width = std::max(1u, parameters.BackBufferWidth);
        const UINT height = std::max(1u, parameters.BackBufferHeight);
        const D3DFORMAT format = d3dFormatBytes(parameters.BackBufferFormat) ? parameters.BackBufferFormat
                                                                              : D3DFMT_X8R8G8B8;
        m_backBuffer->desc = {format, D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, width, height};
        m_backBuffer->texels.assign(static_cast<size_t>(m_backBuffer->pitch()) * height, 0);
        m_depth = parameters.EnableAutoDepthStencil && isGLDepthFormat(parameters.AutoDepthStencilFormat)
                      ? makeDepthStorage(width, height, parameters.AutoDepthStencilFormat)
                      : nullptr;
        m_autoDepth = m_depth;
        m_backBufferKeptOutOfWindow = false;
        placeBackBuffer();
        m_target = m_backBuffer;
        m_boundTarget = nullptr;
        m_applied = AppliedGLState{};
        changed();
        m_viewport = {0, 0, width, height, 0.0f, 1.0f};
        SDL_GL_SetSwapInterval(parameters.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
        restoreDefaultStates();
    }

    // The window's framebuffer as its context was made: it does not change.
    void readWindowFramebuffer()
    {
        if (!m_core->makeCurrent())
            return;
        m_core->gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        ++m_core->bindingChanges;
        for (auto [name, bits] : {std::pair{GL_RED_BITS, &m_windowBits.red}, {GL_GREEN_BITS, &m_windowBits.green},
                                  {GL_BLUE_BITS, &m_windowBits.blue}, {GL_ALPHA_BITS, &m_windowBits.alpha},
                                  {GL_DEPTH_BITS, &m_windowBits.depth}, {GL_STENCIL_BITS, &m_windowBits.stencil}})
            glGetIntegerv(name, bits);
    }

    // Whether the back buffer can be the window's framebuffer itself, so that
    // presenting it copies nothing: a GL that can turn its clip space over,
    // the same size, the channels of its texture (alpha too: blending reads
    // the target's alpha as one where it has none), the depth and stencil the
    // automatic depth surface needs, and nothing expected of its pixels after
    // a present.
    bool windowCanHoldBackBuffer() const
    {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(m_core->window, &width, &height);
        const D3DSURFACE_DESC &desc = m_backBuffer->desc;
        const bool needsAlpha = glColourStorage(desc.Format) == GL_RGBA8;
        const bool needsStencil = m_autoDepth && m_autoDepth->desc.Format == D3DFMT_D24S8;
        return m_core->gl.clipControl && !m_backBufferKeptOutOfWindow &&
               m_parameters.SwapEffect == D3DSWAPEFFECT_DISCARD &&
               static_cast<UINT>(width) == desc.Width && static_cast<UINT>(height) == desc.Height &&
               m_windowBits.red == 8 && m_windowBits.green == 8 && m_windowBits.blue == 8 &&
               m_windowBits.alpha == (needsAlpha ? 8 : 0) && (!m_autoDepth || m_windowBits.depth >= 24) &&
               (!needsStencil || m_windowBits.stencil >= 8);
    }

    // The back buffer in the window when it can be there, else in a texture
    // of its own; the surfaces handed out keep pointing at it.
    void placeBackBuffer()
    {
        const bool inWindow = windowCanHoldBackBuffer();
        if (inWindow && !m_backBuffer->inWindow) {
            releaseSurfaceGL(*m_core, *m_backBuffer);
            glDeleteTextures(1, &m_backBuffer->texture);
            m_backBuffer->texture = 0;
            m_backBuffer->inWindow = true;
        } else if (!inWindow && (m_backBuffer->inWindow || !m_backBuffer->texture)) {
            moveBackBufferOutOfWindow(false);
        }
    }

    // Gives the back buffer a texture, with the window's pixels when they
    // are to be kept, until the next reset.
    void moveBackBufferOutOfWindow(bool keepPixels)
    {
        GLSurfaceStorage &back = *m_backBuffer;
        const bool wasInWindow = back.inWindow;
        const GLint width = static_cast<GLint>(back.desc.Width);
        const GLint height = static_cast<GLint>(back.desc.Height);
        glGenTextures(1, &back.texture);
        glBindTexture(GL_TEXTURE_2D, back.texture);
        ++m_core->bindingChanges;
        glTexImage2D(GL_TEXTURE_2D, 0, glColourStorage(back.desc.Format), width, height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        back.inWindow = false;
        if (!wasInWindow || !keepPixels || !bindSurfaceFramebuffer(*m_core, back))
            return;
        m_backBufferKeptOutOfWindow = true;
        glDisable(GL_SCISSOR_TEST);
        m_core->gl.bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        m_core->gl.blitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // Copies the back buffer's texture onto the window, stretched to it.
    bool blitBackBufferOntoWindow()
    {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(m_core->window, &width, &height);
        const GLD3D9EntryPoints &gl = m_core->gl;
        if (!bindSurfaceFramebuffer(*m_core, *m_backBuffer))
            return false;
        glDisable(GL_SCISSOR_TEST);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, m_backBuffer->framebuffer);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const GLint backWidth = static_cast<GLint>(m_backBuffer->desc.Width);
        const GLint backHeight = static_cast<GLint>(m_backBuffer->desc.Height);
        const bool sameSize = backWidth == width && backHeight == height;
        // The back buffer's row 0 is its top: the window's is its bottom.
        gl.blitFramebuffer(0, 0, backWidth, backHeight, 0, height, width, 0, GL_COLOR_BUFFER_BIT,
                           sameSize ? GL_NEAREST : GL_LINEAR);
        return true;
    }

    // GL's first row of the bound target's rows [top, top + rows) counted from its top.
    GLint glFirstRow(int32_t top, int32_t rows) const
    {
        return m_target->inWindow ? static_cast<GLint>(m_target->desc.Height) - top - rows : top;
    }

    void releaseSwapChain()
    {
        if (!m_core->makeCurrent())
            return;
        if (m_backBuffer) {
            releaseSurfaceGL(*m_core, *m_backBuffer);
            glDeleteTextures(1, &m_backBuffer->texture);
            m_backBuffer->texture = 0;
        }
        if (m_autoDepth)
            releaseSurfaceGL(*m_core, *m_autoDepth);
        m_backBuffer.reset();
        m_autoDepth.reset();
        m_depth.reset();
        m_target.reset();
    }

    // Direct3D's defaults, which Reset brings back.
    void restoreDefaultStates()
    {
        m_renderStates.fill(0);
        m_renderStates[D3DRS_ZENABLE] = m_depth ? D3DZB_TRUE : D3DZB_FALSE;
        m_renderStates[D3DRS_ZWRITEENABLE] = 1;
        m_renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
        m_renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
        m_renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
        m_renderStates[D3DRS_LIGHTING] = 1;
        m_renderStates[D3DRS_COLORVERTEX] = 1;
        for (int stage = 0; stage < kStages; ++stage) {
            auto &states = m_stageStates[stage];
            states.fill(0);
            states[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
            states[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
            states[D3DTSS_COLORARG2] = D3DTA_CURRENT;
            states[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
            states[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
            states[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
            states[D3DTSS_TEXCOORDINDEX] = static_cast<DWORD>(stage);
            auto &sampler = m_samplerStates[stage];
            sampler.fill(0);
            sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
            sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
            sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
            sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
            sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        }
        m_textures.fill(0);
        for (auto state : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION})
            m_transforms[state] = identityMatrix();
        m_material = D3DMATERIAL9{};
        m_lights.clear();
        m_lightOn.fill(false);
        m_fvf = 0;
        m_vertexSource = vertexSourceOf(0);
        m_stream.reset();
        m_program = 0;
        m_shaderConstants.fill(0.0f);
        m_registersUsed = 0;
    }

    D3DCAPS9 glDeviceCaps() const
    {
        GLint maximum = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
        return D3DCAPS9{0, static_cast<DWORD>(maximum), static_cast<DWORD>(maximum), 1, kMaxLights, 0x200};
    }

    // The queued draws go to GL before anything here changes what GL holds.
    void giveQueuedDraws() { m_core->queuedDraws->flush(m_core->gl); }

    bool bindTarget()
    {
        if (!m_core->makeCurrentForQueuing() || !m_target)
            return false;
        const GLD3D9EntryPoints &gl = m_core->gl;
        if (m_core->bindingChanges != m_applied.bindingChanges) {
            m_applied = AppliedGLState{};
            m_applied.bindingChanges = m_core->bindingChanges;
            m_boundTarget = nullptr;
            changed();
        }
        if (m_boundTarget != m_target.get()) {
            giveQueuedDraws();
            // The window's own depth buffer is the automatic one's: another
            // depth surface needs the back buffer in a framebuffer of its own.
            if (m_target->inWindow && m_depth && m_depth != m_autoDepth)
                moveBackBufferOutOfWindow(true);
            if (!bindSurfaceFramebuffer(*m_core, *m_target))
                return false;
            if (!m_target->inWindow)
                gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                           m_depth ? m_depth->depthRenderbuffer : 0);
            m_boundTarget = m_target.get();
        }
        if (m_applied.rowsFromBottom != m_target->inWindow) {
            giveQueuedDraws();
            // The window's rows count from the bottom: GL turns its clip
            // space over (and the winding, and which pixel centres on an
            // edge are inside), so that the device's picture and Direct3D's
            // fill rule hold there as in a texture.
            gl.clipControl(m_target->inWindow ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
            m_applied.rowsFromBottom = m_target->inWindow;
            m_applied.viewport.reset();
        }
        if (!sameBytes(m_applied.viewport, m_viewport)) {
            giveQueuedDraws();
            glViewport(static_cast<GLint>(m_viewport.X),
                       glFirstRow(static_cast<int32_t>(m_viewport.Y), static_cast<int32_t>(m_viewport.Height)),
                       static_cast<GLsizei>(m_viewport.Width), static_cast<GLsizei>(m_viewport.Height));
            glDepthRange(m_viewport.MinZ, m_viewport.MaxZ);
            m_applied.viewport = m_viewport;
        }
        return true;
    }

    void loadMatrices(bool preTransformed)
    {
        TransformKey key{};
        key.preTransformed = preTransformed;
        key.viewport = m_viewport;
        if (!preTransformed) {
            key.world = m_transforms[D3DTS_WORLD];
            key.view = m_transforms[D3DTS_VIEW];
            key.projection = m_transforms[D3DTS_PROJECTION];
        }
        if (!sameBytes(m_applied.transforms, key)) {
            giveQueuedDraws();
            loadTransforms(key);
            m_applied.transforms = key;
        }
        applyLights(preTransformed);
    }

    void loadTransforms(const TransformKey &key)
    {
        const GLMatrix toGL =
            direct3DClipToGL(static_cast<float>(m_viewport.Width), static_cast<float>(m_viewport.Height));
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(toGL.m);
        glMatrixMode(GL_MODELVIEW);
        if (key.preTransformed) {
            glMatrixMode(GL_PROJECTION);
            glMultMatrixf(screenToDirect3DClip(m_viewport).m);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            return;
        }
        // A row-major matrix for row vectors is, read column-major, the
        // matrix GL applies to column vectors.
        glMatrixMode(GL_PROJECTION);
        glMultMatrixf(&key.projection.m[0][0]);
        glMatrixMode(GL_MODELVIEW);
        const D3DMATRIX worldView = multiply(key.world, key.view);
        glLoadMatrixf(&worldView.m[0][0]);
    }

    LightingKey lightingKey(bool preTransformed)
    {
        // Pre-transformed vertices are never lit.
        LightingKey key{};
        if (preTransformed || m_renderStates[D3DRS_LIGHTING] == 0)
            return key;
        key.on = 1;
        key.ambient = m_renderStates[D3DRS_AMBIENT];
        key.colourMaterial = m_renderStates[D3DRS_COLORVERTEX] && (m_fvf & D3DFVF_DIFFUSE);
        key.material = m_material;
        key.view = m_transforms[D3DTS_VIEW];
        for (DWORD i = 0; i < kMaxLights; ++i) {
            const auto found = m_lights.find(i);
            if (m_lightOn[i] && found != m_lights.end()) {
                key.lightOn[i] = 1;
                key.lights[i] = found->second;
            }
        }
        return key;
    }

    // Lights are given in world space: GL takes their places through the view
    // matrix, loaded for them and replaced by world × view after.
    void applyLights(bool preTransformed)
    {
        const LightingKey key = lightingKey(preTransformed);
        if (sameBytes(m_applied.lighting, key))
            return;
        giveQueuedDraws();
        m_applied.lighting = key;
        if (!key.on) {
            glDisable(GL_LIGHTING);
            glDisable(GL_COLOR_MATERIAL);
            return;
        }
        glLoadMatrixf(&key.view.m[0][0]);
        glEnable(GL_LIGHTING);
        glEnable(GL_NORMALIZE);
        const DWORD ambient = key.ambient;
        const float model[4] = {static_cast<float>((ambient >> 16) & 0xFF) / 255.0f,
                                static_cast<float>((ambient >> 8) & 0xFF) / 255.0f,
                                static_cast<float>(ambient & 0xFF) / 255.0f,
                                static_cast<float>(ambient >> 24) / 255.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &key.material.Diffuse.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &key.material.Ambient.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &key.material.Specular.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &key.material.Emissive.r);
        if (key.colourMaterial) {
            glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
        } else {
            glDisable(GL_COLOR_MATERIAL);
        }
        for (DWORD i = 0; i < kMaxLights; ++i) {
            const GLenum light = GL_LIGHT0 + i;
            if (!key.lightOn[i]) {
                glDisable(light);
                continue;
            }
            const D3DLIGHT9 &l = key.lights[i];
            glEnable(light);
            glLightfv(light, GL_DIFFUSE, &l.Diffuse.r);
            glLightfv(light, GL_AMBIENT, &l.Ambient.r);
            glLightfv(light, GL_SPECULAR, &l.Specular.r);
            // GL points at a directional light; Direct3D gives the way it shines.
            const float place[4] = {l.Type == D3DLIGHT_DIRECTIONAL ? -l.Direction.x : l.Position.x,
                                    l.Type == D3DLIGHT_DIRECTIONAL ? -l.Direction.y : l.Position.y,
                                    l.Type == D3DLIGHT_DIRECTIONAL ? -l.Direction.z : l.Position.z,
                                    l.Type == D3DLIGHT_DIRECTIONAL ? 0.0f : 1.0f};
            glLightfv(light, GL_POSITION, place);
            glLightf(light, GL_CONSTANT_ATTENUATION, l.Type == D3DLIGHT_DIRECTIONAL ? 1.0f : l.Attenuation0);
            glLightf(light, GL_LINEAR_ATTENUATION, l.Type == D3DLIGHT_DIRECTIONAL ? 0.0f : l.Attenuation1);
            glLightf(light, GL_QUADRATIC_ATTENUATION, l.Type == D3DLIGHT_DIRECTIONAL ? 0.0f : l.Attenuation2);
        }
        const D3DMATRIX worldView = multiply(m_transforms[D3DTS_WORLD], key.view);
        glLoadMatrixf(&worldView.m[0][0]);
    }

    void applyRasterStates()
    {
        const RasterKey key{m_renderStates, m_depth != nullptr};
        if (m_applied.raster == key)
            return;
        giveQueuedDraws();
        m_applied.raster = key;
        if (m_renderStates[D3DRS_ALPHABLENDENABLE]) {
            glEnable(GL_BLEND);
            glBlendFunc(glBlendFactor(m_renderStates[D3DRS_SRCBLEND]), glBlendFactor(m_renderStates[D3DRS_DESTBLEND]));
        } else {
            glDisable(GL_BLEND);
        }
        if (m_renderStates[D3DRS_ZENABLE] && m_depth) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(m_renderStates[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
        glDisable(GL_DITHER);
        // Rows count from the top here (in the window through its upper-left
        // clip origin), so Direct3D's clockwise is GL's counter-clockwise.
        switch (m_renderStates[D3DRS_CULLMODE]) {
        case D3DCULL_CW:
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            glCullFace(GL_BACK);
            break;
        case D3DCULL_CCW:
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CCW);
            glCullFace(GL_BACK);
            break;
        default:
            glDisable(GL_CULL_FACE);
            break;
        }
    }

    void applyStages()
    {
        const GLD3D9EntryPoints &gl = m_core->gl;
        bool disabled = false;
        int activeStage = 0;
        for (int stage = 0; stage < kStages; ++stage) {
            const auto &s = m_stageStates[stage];
            disabled = disabled || s[D3DTSS_COLOROP] == D3DTOP_DISABLE;
            const GLuint texture = m_textures[stage];
            const StageKey key = stageKey(stage, disabled);
            if (m_applied.stages[stage] == key)
                continue;
            giveQueuedDraws();
            m_applied.stages[stage] = key;
            if (activeStage != stage) {
                gl.activeTexture(GL_TEXTURE0 + stage);
                activeStage = stage;
            }
            if (disabled || texture == 0) {
                glDisable(GL_TEXTURE_2D);
                if (stage == 0 && !disabled) {
                    // No texture: the stage's texture argument reads as white.
                    glEnable(GL_TEXTURE_2D);
                    glBindTexture(GL_TEXTURE_2D, whiteTexture());
                    applyStageCombiner({s[D3DTSS_COLOROP], s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2],
                                        s[D3DTSS_ALPHAOP], s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2], 0},
                                       stage);
                }
                continue;
            }
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
            forgetOtherStagesOf(texture, stage);
            const auto &sampler = m_samplerStates[stage];
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(glWrapMode(sampler[D3DSAMP_ADDRESSU])));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(glWrapMode(sampler[D3DSAMP_ADDRESSV])));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            glMinFilter(sampler[D3DSAMP_MINFILTER], sampler[D3DSAMP_MIPFILTER]));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glMagFilter(sampler[D3DSAMP_MAGFILTER]));
            applyStageCombiner({s[D3DTSS_COLOROP], s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2], s[D3DTSS_ALPHAOP],
                                s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2], s[D3DTSS_TEXCOORDINDEX]},
                               stage);
        }
        if (activeStage != 0)
            gl.activeTexture(GL_TEXTURE0);
    }

    // All a stage's draw reads, so that an unchanged stage is left as GL has it.
    StageKey stageKey(int stage, bool disabled)
    {
        StageKey key{};
        const GLuint texture = m_textures[stage];
        if (disabled || (texture == 0 && stage != 0))
            return key;
        key.stageStates = m_stageStates[stage];
        if (texture == 0)
            return key;
        key.texture = texture;
        key.samplerStates = m_samplerStates[stage];
        return key;
    }

    // Filters and wrapping belong to the texture: another stage showing it
    // with other sampler states must set them again.
    void forgetOtherStagesOf(GLuint texture, int stage)
    {
        for (int other = 0; other < kStages; ++other)
            if (other != stage && m_applied.stages[other] && m_applied.stages[other]->texture == texture)
                m_applied.stages[other].reset();
    }

    GLuint whiteTexture()
    {
        if (!m_white) {
            const uint8_t white[4] = {255, 255, 255, 255};
            glGenTextures(1, &m_white);
            glBindTexture(GL_TEXTURE_2D, m_white);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return m_white;
    }

    void applyProgram()
    {
        const GLD3D9EntryPoints &gl = m_core->gl;
        // Constants are the bound program's own: a program bound again gets them again.
        const bool sameProgram = m_applied.program && *m_applied.program == m_program;
        if (sameProgram && (!m_program || (m_applied.registersUsed == m_registersUsed &&
                                           std::equal(m_shaderConstants.begin(),
                                                      m_shaderConstants.begin() + m_registersUsed * 4,
                                                      m_applied.shaderConstants.begin()))))
            return;
        giveQueuedDraws();
        m_applied.program = m_program;
        m_applied.registersUsed = m_registersUsed;
        m_applied.shaderConstants = m_shaderConstants;
        if (!m_program) {
            glDisable(GL_FRAGMENT_PROGRAM_ARB);
            return;
        }
        if (!sameProgram) {
            glEnable(GL_FRAGMENT_PROGRAM_ARB);
            gl.bindProgram(GL_FRAGMENT_PROGRAM_ARB, m_program);
        }
        for (UINT i = 0; i < m_registersUsed; ++i)
            gl.programLocalParameter4fv(GL_FRAGMENT_PROGRAM_ARB, i, &m_shaderConstants[i * 4]);
    }

    HRESULT draw(D3DPRIMITIVETYPE type, size_t count, const uint8_t *from, UINT stride)
    {
        if (!m_inScene || count == 0 || !m_vertexSource.drawable(stride))
            return D3DERR_INVALIDCALL;
        if (m_changedSinceDraw || m_core->bindingChanges != m_applied.bindingChanges) {
            if (!bindTarget())
                return D3DERR_INVALIDCALL;
            loadMatrices((m_fvf & D3DFVF_XYZRHW) != 0);
            applyRasterStates();
            applyStages();
            applyProgram();
            // What the layout reads changes only with a state set, so only here.
            m_layout = vertexLayout();
            m_changedSinceDraw = false;
        } else if (!m_core->makeCurrentForQueuing()) {
            return D3DERR_INVALIDCALL;
        }
        m_layout.primitive = glPrimitive(type);
        convertVertices(m_vertexSource, from, stride, count, m_layout, queueVertices(m_layout, type, count));
        return D3D_OK;
    }

    // The layout of the next draws but for their primitive.
    GLVertexLayout vertexLayout() const
    {
        const int textureSets = m_vertexSource.textureSets;
        GLVertexLayout layout{};
        for (int stage = 0; stage < kStages; ++stage)
            layout.sets[stage] = std::min<int>(static_cast<int>(m_stageStates[stage][D3DTSS_TEXCOORDINDEX]),
                                               std::max(textureSets - 1, 0));
        // Only a program reads coordinates of a stage without a texture.
        layout.stages = m_program || (m_applied.stages[1] && m_applied.stages[1]->texture) ? 2 : 1;
        layout.normals = (m_fvf & D3DFVF_NORMAL) != 0;
        // A vertex without coordinates holds one set of zeros for the units that read one.
        layout.textureSets = std::max(textureSets, 1);
        return layout;
    }

    // Room for the draw's vertices among the queued ones, unless it gives GL other arrays.
    uint8_t *queueVertices(const GLVertexLayout &layout, D3DPRIMITIVETYPE type, size_t count)
    {
        GLDrawQueue &queue = *m_core->queuedDraws;
        if (!queue.accepts(layout))
            giveQueuedDraws();
        return queue.add(layout, type == D3DPT_TRIANGLESTRIP, count);
    }

    GLD3D9CoreRef m_core;
    D3DDEVICE_CREATION_PARAMETERS m_creation;
    D3DPRESENT_PARAMETERS m_parameters{};
    GLSurfaceStorageRef m_backBuffer;
    GLSurfaceStorageRef m_autoDepth;
    GLSurfaceStorageRef m_depth;
    GLSurfaceStorageRef m_target;
    const GLSurfaceStorage *m_boundTarget = nullptr;
    D3DVIEWPORT9 m_viewport{};
    bool m_inScene = false;
    std::array<DWORD, D3DRS_COUNT> m_renderStates{};
    std::array<std::array<DWORD, D3DTSS_COUNT>, kStages> m_stageStates{};
    std::array<std::array<DWORD, D3DSAMP_COUNT>, kStages> m_samplerStates{};
    std::array<GLuint, kStages> m_textures{};
    std::map<D3DTRANSFORMSTATETYPE, D3DMATRIX> m_transforms;
    D3DMATERIAL9 m_material{};
    std::map<DWORD, D3DLIGHT9> m_lights;
    std::array<bool, kMaxLights> m_lightOn{};
    DWORD m_fvf = 0;
    GLVertexSource m_vertexSource;
    GLVertexLayout m_layout;
    std::weak_ptr<const std::vector<uint8_t>> m_stream;
    UINT m_streamOffset = 0;
    UINT m_streamStride = 0;
    GLuint m_program = 0;
    std::array<float, kShaderRegisters * 4> m_shaderConstants{};
    UINT m_registersUsed = 0;
    GLuint m_white = 0;
    struct FramebufferBits {
        GLint red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
    } m_windowBits;
    // Set when a frame had to leave the window: the back buffer stays out of it until a reset.
    bool m_backBufferKeptOutOfWindow = false;
    AppliedGLState m_applied;
    bool m_changedSinceDraw = true;
};

} // namespace

IDirect3DDevice9 *makeGLDevice(GLD3D9CoreRef core, const D3DPRESENT_PARAMETERS &parameters,
                               const D3DDEVICE_CREATION_PARAMETERS &creation)
{
    return new GLDevice(std::move(core), parameters, creation);
}

} // namespace platform::d3d
