#pragma once
// The Direct3D 8 interfaces the engine's Direct3D 8 renderer calls, as
// abstract classes, in the forms that differ from Direct3D 9: a back buffer
// given by index alone, colour and depth selected together, the vertex format
// set as the vertex shader, a stream without offset, filter and address as
// texture-stage states, no queries, and pixel shaders as handles that the
// device deletes. Every other object is reference counted as in d3d9.h.
#include "platform/d3d/d3d8_types.h"
#include "platform/d3d/d3d9.h"

class IDirect3DSurface8 : public IUnknown {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC *desc) = 0;
    // rect null locks the whole surface. The back buffer can be locked only
    // when the device was made with D3DPRESENTFLAG_LOCKABLE_BACKBUFFER.
    virtual HRESULT LockRect(D3DLOCKED_RECT *locked, const RECT *rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

class IDirect3DTexture8 : public IUnknown {
public:
    virtual UINT GetLevelCount() = 0;
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC *desc) = 0;
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8 **surface) = 0;
    // A lock keeps the level's other contents, whatever the flags.
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT *locked, const RECT *rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

class IDirect3DVertexBuffer8 : public IUnknown {
public:
    // size 0 locks from offset to the end.
    virtual HRESULT Lock(UINT offset, UINT size, BYTE **data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
};

class IDirect3DDevice8 : public IUnknown {
public:
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual UINT GetAvailableTextureMem() = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS8 *caps) = 0;
    virtual HRESULT GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS *parameters) = 0;
    // Refused while an object of the default pool or a surface reference is held.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS8 *parameters) = 0;
    virtual HRESULT Present() = 0;
    virtual HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8 **surface) = 0;

    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture8 **texture) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer8 **buffer) = 0;
    virtual HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format,
                                              D3DMULTISAMPLE_TYPE multiSample, IDirect3DSurface8 **surface) = 0;
    // Selects both: depth null draws without a depth buffer.
    virtual HRESULT SetRenderTarget(IDirect3DSurface8 *colour, IDirect3DSurface8 *depth) = 0;
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface8 **surface) = 0;

    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // rects null clears the whole viewport.
    virtual HRESULT Clear(DWORD count, const D3DRECT *rects, DWORD flags, DWORD colour, float z, DWORD stencil) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT8 *viewport) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL8 *material) = 0;
    virtual HRESULT SetLight(DWORD index, const D3DLIGHT8 *light) = 0;
    virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    // Filter and address (D3DTSS_ADDRESSU .. D3DTSS_MIPFILTER) included.
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DTexture8 *texture) = 0;

    // A flexible vertex format: this layer has no programmable vertex shaders.
    virtual HRESULT SetVertexShader(DWORD fvf) = 0;
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8 *buffer, UINT stride) = 0;
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void *vertices,
                                    UINT stride) = 0;

    // code is the shader's text, length its size in bytes; the handle is
    // never 0, which stands for no shader.
    virtual HRESULT CreatePixelShader(const DWORD *code, UINT length, DWORD *handle) = 0;
    virtual HRESULT SetPixelShader(DWORD handle) = 0;
    virtual HRESULT DeletePixelShader(DWORD handle) = 0;
    // Registers of the device: every shader bound reads them.
    virtual HRESULT SetPixelShaderConstant(UINT startRegister, const float *values, UINT vector4Count) = 0;
};

class IDirect3D8 : public IUnknown {
public:
    virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8 *identifier) = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE *mode) = 0;
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8 *caps) = 0;
    virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) = 0;
    virtual HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                           D3DFORMAT renderTargetFormat, D3DFORMAT depthFormat) = 0;
    // focusWindow is the platform window the device draws into.
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, void *focusWindow, DWORD behaviour,
                                 D3DPRESENT_PARAMETERS8 *parameters, IDirect3DDevice8 **device) = 0;
};
