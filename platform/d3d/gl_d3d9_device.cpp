#include "platform/d3d/gl_d3d9_device.h"

#include "platform/d3d/gl_d3d9_pipeline.h"
#include "platform/d3d/ref_counted.h"
#include "platform/d3d/shader_text_check.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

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
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(m_core->window, &width, &height);
        const GLD3D9EntryPoints &gl = m_core->gl;
        if (!bindSurfaceFramebuffer(*m_core, *m_backBuffer))
            return D3DERR_INVALIDCALL;
        glDisable(GL_SCISSOR_TEST);
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, m_backBuffer->framebuffer);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const GLint backWidth = static_cast<GLint>(m_backBuffer->desc.Width);
        const GLint backHeight = static_cast<GLint>(m_backBuffer->desc.Height);
        const bool sameSize = backWidth == width && backHeight == height;
        // The back buffer's row 0 is its top: the window's is its bottom.
        gl.blitFramebuffer(0, 0, backWidth, backHeight, 0, height, width, 0, GL_COLOR_BUFFER_BIT,
                           sameSize ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(m_core->window);
        m_boundTarget = nullptr;
        return D3D_OK;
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
        return D3D_OK;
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
        return D3D_OK;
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
        return D3D_OK;
    }
    HRESULT BeginScene() override { return switchFlag(m_inScene, true); }
    HRESULT EndScene() override { return switchFlag(m_inScene, false); }
    HRESULT Clear(DWORD count, const D3DRECT *rects, DWORD flags, DWORD colour, float z, DWORD) override
    {
        if ((count != 0) != (rects != nullptr) || !bindTarget())
            return D3DERR_INVALIDCALL;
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
            glScissor(left, top, right - left, bottom - top);
            glClear(mask);
        }
        glDisable(GL_SCISSOR_TEST);
        return D3D_OK;
    }
    HRESULT SetViewport(const D3DVIEWPORT9 *viewport) override
    {
        if (!viewport || viewport->Width == 0 || viewport->Height == 0)
            return D3DERR_INVALIDCALL;
        m_viewport = *viewport;
        return D3D_OK;
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override
    {
        if (!matrix)
            return D3DERR_INVALIDCALL;
        m_transforms[state] = *matrix;
        return D3D_OK;
    }
    HRESULT SetMaterial(const D3DMATERIAL9 *material) override
    {
        if (!material)
            return D3DERR_INVALIDCALL;
        m_material = *material;
        return D3D_OK;
    }
    HRESULT SetLight(DWORD index, const D3DLIGHT9 *light) override
    {
        if (!light || index >= kMaxLights)
            return D3DERR_INVALIDCALL;
        m_lights[index] = *light;
        return D3D_OK;
    }
    HRESULT LightEnable(DWORD index, BOOL enable) override
    {
        if (index >= kMaxLights)
            return D3DERR_INVALIDCALL;
        m_lightOn[index] = enable != 0;
        return D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override
    {
        if (state == 0 || state >= D3DRS_COUNT)
            return D3DERR_INVALIDCALL;
        m_renderStates[state] = value;
        return D3D_OK;
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override
    {
        if (stage >= kStages || type == 0 || type >= D3DTSS_COUNT)
            return D3DERR_INVALIDCALL;
        m_stageStates[stage][type] = value;
        return D3D_OK;
    }
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) override
    {
        if (sampler >= kStages || type == 0 || type >= D3DSAMP_COUNT)
            return D3DERR_INVALIDCALL;
        m_samplerStates[sampler][type] = value;
        return D3D_OK;
    }
    HRESULT SetTexture(DWORD stage, IDirect3DTexture9 *texture) override
    {
        if (stage >= kStages)
            return D3DERR_INVALIDCALL;
        m_textures[stage] = textureNameOf(texture);
        return D3D_OK;
    }
    HRESULT SetFVF(DWORD fvf) override
    {
        m_fvf = fvf;
        return D3D_OK;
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
        m_program = programNameOf(shader);
        return D3D_OK;
    }
    HRESULT SetPixelShaderConstantF(UINT startRegister, const float *values, UINT vector4Count) override
    {
        if (!values || startRegister >= kShaderRegisters || vector4Count > kShaderRegisters - startRegister)
            return D3DERR_INVALIDCALL;
        std::copy(values, values + vector4Count * 4, m_shaderConstants.begin() + startRegister * 4);
        m_registersUsed = std::max(m_registersUsed, startRegister + vector4Count);
        return D3D_OK;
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
        glGenTextures(1, &m_backBuffer->texture);
        glBindTexture(GL_TEXTURE_2D, m_backBuffer->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, glColourStorage(format), static_cast<GLsizei>(width),
                     static_cast<GLsizei>(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        m_backBuffer->texels.assign(static_cast<size_t>(m_backBuffer->pitch()) * height, 0);
        m_depth = parameters.EnableAutoDepthStencil && isGLDepthFormat(parameters.AutoDepthStencilFormat)
                      ? makeDepthStorage(width, height, parameters.AutoDepthStencilFormat)
                      : nullptr;
        m_autoDepth = m_depth;
        m_target = m_backBuffer;
        m_boundTarget = nullptr;
        m_viewport = {0, 0, width, height, 0.0f, 1.0f};
        SDL_GL_SetSwapInterval(parameters.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
        restoreDefaultStates();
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

    bool bindTarget()
    {
        if (!m_core->makeCurrent() || !m_target)
            return false;
        const GLD3D9EntryPoints &gl = m_core->gl;
        if (m_boundTarget != m_target.get()) {
            if (!bindSurfaceFramebuffer(*m_core, *m_target))
                return false;
            gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                       m_depth ? m_depth->depthRenderbuffer : 0);
            m_boundTarget = m_target.get();
        }
        glViewport(static_cast<GLint>(m_viewport.X), static_cast<GLint>(m_viewport.Y),
                   static_cast<GLsizei>(m_viewport.Width), static_cast<GLsizei>(m_viewport.Height));
        glDepthRange(m_viewport.MinZ, m_viewport.MaxZ);
        return true;
    }

    void loadMatrices(bool preTransformed)
    {
        const GLMatrix toGL =
            direct3DClipToGL(static_cast<float>(m_viewport.Width), static_cast<float>(m_viewport.Height));
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(toGL.m);
        glMatrixMode(GL_MODELVIEW);
        if (preTransformed) {
            glMatrixMode(GL_PROJECTION);
            glMultMatrixf(screenToDirect3DClip(m_viewport).m);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            return;
        }
        // A row-major matrix for row vectors is, read column-major, the
        // matrix GL applies to column vectors.
        glMatrixMode(GL_PROJECTION);
        glMultMatrixf(&m_transforms[D3DTS_PROJECTION].m[0][0]);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&m_transforms[D3DTS_VIEW].m[0][0]);
        applyLights();
        const D3DMATRIX worldView = multiply(m_transforms[D3DTS_WORLD], m_transforms[D3DTS_VIEW]);
        glLoadMatrixf(&worldView.m[0][0]);
    }

    // Lights are given in world space: GL takes their places through the view matrix loaded now.
    void applyLights()
    {
        const bool lighting = m_renderStates[D3DRS_LIGHTING] != 0;
        if (!lighting) {
            glDisable(GL_LIGHTING);
            glDisable(GL_COLOR_MATERIAL);
            return;
        }
        glEnable(GL_LIGHTING);
        glEnable(GL_NORMALIZE);
        const DWORD ambient = m_renderStates[D3DRS_AMBIENT];
        const float model[4] = {static_cast<float>((ambient >> 16) & 0xFF) / 255.0f,
                                static_cast<float>((ambient >> 8) & 0xFF) / 255.0f,
                                static_cast<float>(ambient & 0xFF) / 255.0f,
                                static_cast<float>(ambient >> 24) / 255.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m_material.Diffuse.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m_material.Ambient.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &m_material.Specular.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m_material.Emissive.r);
        if (m_renderStates[D3DRS_COLORVERTEX] && (m_fvf & D3DFVF_DIFFUSE)) {
            glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
        } else {
            glDisable(GL_COLOR_MATERIAL);
        }
        for (DWORD i = 0; i < kMaxLights; ++i) {
            const GLenum light = GL_LIGHT0 + i;
            const auto found = m_lights.find(i);
            if (!m_lightOn[i] || found == m_lights.end()) {
                glDisable(light);
                continue;
            }
            const D3DLIGHT9 &l = found->second;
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
    }

    void applyRasterStates()
    {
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
        // Rows count from the top here, so Direct3D's clockwise is GL's counter-clockwise.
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

    void applyStages(const std::vector<GLVertex> &vertices, int textureSets)
    {
        const GLD3D9EntryPoints &gl = m_core->gl;
        bool disabled = false;
        for (int stage = 0; stage < kStages; ++stage) {
            const auto &s = m_stageStates[stage];
            gl.activeTexture(GL_TEXTURE0 + stage);
            gl.clientActiveTexture(GL_TEXTURE0 + stage);
            disabled = disabled || s[D3DTSS_COLOROP] == D3DTOP_DISABLE;
            const GLuint texture = m_textures[stage];
            if (disabled || texture == 0) {
                glDisable(GL_TEXTURE_2D);
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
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
            const auto &sampler = m_samplerStates[stage];
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(glWrapMode(sampler[D3DSAMP_ADDRESSU])));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(glWrapMode(sampler[D3DSAMP_ADDRESSV])));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            glMinFilter(sampler[D3DSAMP_MINFILTER], sampler[D3DSAMP_MIPFILTER]));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glMagFilter(sampler[D3DSAMP_MAGFILTER]));
            applyStageCombiner({s[D3DTSS_COLOROP], s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2], s[D3DTSS_ALPHAOP],
                                s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2], s[D3DTSS_TEXCOORDINDEX]},
                               stage);
            const int set = std::min<int>(static_cast<int>(s[D3DTSS_TEXCOORDINDEX]), std::max(textureSets - 1, 0));
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, sizeof(GLVertex), vertices.data()->texture[set]);
        }
        gl.activeTexture(GL_TEXTURE0);
        gl.clientActiveTexture(GL_TEXTURE0);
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
        if (!m_program) {
            glDisable(GL_FRAGMENT_PROGRAM_ARB);
            return;
        }
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
        gl.bindProgram(GL_FRAGMENT_PROGRAM_ARB, m_program);
        for (UINT i = 0; i < m_registersUsed; ++i)
            gl.programLocalParameter4fv(GL_FRAGMENT_PROGRAM_ARB, i, &m_shaderConstants[i * 4]);
    }

    HRESULT draw(D3DPRIMITIVETYPE type, size_t count, const uint8_t *from, UINT stride)
    {
        if (!m_inScene || count == 0 || !convertVertices(m_fvf, from, stride, count, m_vertices) || !bindTarget())
            return D3DERR_INVALIDCALL;
        loadMatrices((m_fvf & D3DFVF_XYZRHW) != 0);
        if (m_fvf & D3DFVF_XYZRHW) {
            // Pre-transformed vertices are never lit.
            glDisable(GL_LIGHTING);
            glDisable(GL_COLOR_MATERIAL);
        }
        applyRasterStates();
        const int textureSets = (m_fvf & D3DFVF_TEX2) ? 2 : (m_fvf & D3DFVF_TEX1) ? 1 : 0;
        applyStages(m_vertices, textureSets);
        applyProgram();
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(GLVertex), m_vertices.data()->position);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(GLVertex), m_vertices.data()->colour);
        if (m_fvf & D3DFVF_NORMAL) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, sizeof(GLVertex), m_vertices.data()->normal);
        } else {
            glDisableClientState(GL_NORMAL_ARRAY);
            glNormal3f(0.0f, 0.0f, 0.0f);
        }
        glDrawArrays(glPrimitive(type), 0, static_cast<GLsizei>(count));
        return D3D_OK;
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
    std::weak_ptr<const std::vector<uint8_t>> m_stream;
    UINT m_streamOffset = 0;
    UINT m_streamStride = 0;
    GLuint m_program = 0;
    std::array<float, kShaderRegisters * 4> m_shaderConstants{};
    UINT m_registersUsed = 0;
    GLuint m_white = 0;
    std::vector<GLVertex> m_vertices;
};

} // namespace

IDirect3DDevice9 *makeGLDevice(GLD3D9CoreRef core, const D3DPRESENT_PARAMETERS &parameters,
                               const D3DDEVICE_CREATION_PARAMETERS &creation)
{
    return new GLDevice(std::move(core), parameters, creation);
}

} // namespace platform::d3d
