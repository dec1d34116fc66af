#pragma once
// A Direct3D window for texture tests and fuzzing, over either renderer: a
// scripted device behind the link the textures and batches read, with a game
// area of 800 x 600, a scene begun, and the device's lost rounds answered as
// the real window does (reset when the device allows it, render targets
// rebuilt, textures attached again).
#include "engine/image/KImageData.h"
#include "engine/texture/d3d/KGraphicD3D.h"
#include "engine/texture/d3d/KGraphicD3D9.h"
#include "platform/d3d/scripted_d3d8.h"
#include "platform/d3d/scripted_d3d9.h"
#include "platform/tests/D3DPresentParameters.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// What the tests need to know of each renderer: its scripted runtime, its
// texture class, the parameters its devices are made with, and the prefix of
// its log lines.
struct ScriptedD3D9Renderer {
    using Scripted = platform::d3d::ScriptedD3D9;
    using Runtime = IDirect3D9;
    using Graphic = KGraphicD3D9;
    using Texture = IDirect3DTexture9;
    using WindowLink = KD3D9WindowLink;
    using Parameters = D3DPRESENT_PARAMETERS;
    static constexpr const char *kLogPrefix = "D3D9";
    // What a call the script fails answers.
    static constexpr HRESULT kScriptedFailure = D3DERR_INVALIDCALL;
    // SetRenderTarget(index, colour): the colour surface's place among the recorded arguments.
    static constexpr size_t kSelectedColourArgument = 1;
    static Parameters windowedParameters(UINT width, UINT height) { return windowedPresentParameters(width, height); }
    // The depth surface last selected: Direct3D 9 selects it on its own.
    static int64_t lastDepthSelected(const platform::d3d::ScriptedD3D9State &state)
    {
        return state.callsNamed("SetDepthStencilSurface").back().args[0];
    }
    // Filter and address calls, and the stage operations beside them.
    static std::vector<platform::d3d::RecordedCall> samplingCalls(const platform::d3d::ScriptedD3D9State &state)
    {
        return state.callsNamed("SetSamplerState");
    }
    static std::vector<platform::d3d::RecordedCall> stageOperations(const platform::d3d::ScriptedD3D9State &state)
    {
        return state.callsNamed("SetTextureStageState");
    }
};

struct ScriptedD3D8Renderer {
    using Scripted = platform::d3d::ScriptedD3D8;
    using Runtime = IDirect3D8;
    using Graphic = KGraphicD3D;
    using Texture = IDirect3DTexture8;
    using WindowLink = KD3D8WindowLink;
    using Parameters = D3DPRESENT_PARAMETERS8;
    static constexpr const char *kLogPrefix = "D3D8";
    static constexpr HRESULT kScriptedFailure = D3DERR_NOTAVAILABLE;
    // SetRenderTarget(colour, depth).
    static constexpr size_t kSelectedColourArgument = 0;
    static Parameters windowedParameters(UINT width, UINT height)
    {
        return windowedPresentParameters8(width, height, 0);
    }
    static int64_t lastDepthSelected(const platform::d3d::ScriptedD3D9State &state)
    {
        return state.callsNamed("SetRenderTarget").back().args[1];
    }
    // Filter and address go as stage states here; given in the Direct3D 9
    // form (the sampler states keep their order past D3DTSS_COUNT), so one
    // table serves both renderers.
    static std::vector<platform::d3d::RecordedCall> samplingCalls(const platform::d3d::ScriptedD3D9State &state)
    {
        std::vector<platform::d3d::RecordedCall> sampling;
        for (const platform::d3d::RecordedCall &call : state.callsNamed("SetTextureStageState"))
            if (call.args[1] > D3DTSS_COUNT)
                sampling.push_back({"SetSamplerState", {call.args[0], call.args[1] - D3DTSS_COUNT, call.args[2]}});
        return sampling;
    }
    static std::vector<platform::d3d::RecordedCall> stageOperations(const platform::d3d::ScriptedD3D9State &state)
    {
        std::vector<platform::d3d::RecordedCall> operations;
        for (const platform::d3d::RecordedCall &call : state.callsNamed("SetTextureStageState"))
            if (call.args[1] < D3DTSS_COUNT)
                operations.push_back(call);
        return operations;
    }
};

struct ScriptedD3D9WindowOptions {
    bool nonSquareTextures = true;
    bool usesDepthBuffer = false;
    KD3DFormatSupport textureFormats{true, true, true, true, true, true, true};
    KD3DFormatSupport renderTargetFormats{true, true, true, true, true, true, true};
};

// What every test window does at the end of its device: the textures let go
// of theirs first.
template <class Renderer> class D3DTestWindowLink : public Renderer::WindowLink {
public:
    using Renderer::WindowLink::device;

    D3DTestWindowLink() = default;
    D3DTestWindowLink(const D3DTestWindowLink &) = delete;
    D3DTestWindowLink &operator=(const D3DTestWindowLink &) = delete;
    ~D3DTestWindowLink() override
    {
        Renderer::Graphic::releaseDeviceObjects(true);
        if (device) {
            device->EndScene();
            device->Release();
        }
        if (m_runtime)
            m_runtime->Release();
    }

protected:
    typename Renderer::Runtime *m_runtime = nullptr;
};

using D3D9TestWindowLink = D3DTestWindowLink<ScriptedD3D9Renderer>;

template <class Renderer> class ScriptedD3DWindow : public D3DTestWindowLink<Renderer> {
    using Link = typename Renderer::WindowLink;
    using Graphic = typename Renderer::Graphic;

public:
    using Link::clearColour;
    using Link::device;
    using Link::deviceLost;
    using Link::usesDepthBuffer;

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    explicit ScriptedD3DWindow(typename Renderer::Scripted &d3d, const ScriptedD3D9WindowOptions &options = {})
    {
        m_runtime = d3d.createRuntime();
        typename Renderer::Parameters parameters = presentParameters();
        parameters.EnableAutoDepthStencil = options.usesDepthBuffer ? 1 : 0;
        m_runtime->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                &parameters, &device);
        this->nonSquareTextures = options.nonSquareTextures;
        usesDepthBuffer = options.usesDepthBuffer;
        this->maxTextureWidth = static_cast<int>(d3d->script.caps.MaxTextureWidth);
        this->maxTextureHeight = static_cast<int>(d3d->script.caps.MaxTextureHeight);
        this->textureFormats = options.textureFormats;
        this->renderTargetFormats = options.renderTargetFormats;
        this->drawingWidth = this->surfaceWidth = kWidth;
        this->drawingHeight = this->surfaceHeight = kHeight;
        if (device)
            device->BeginScene();
        Graphic::attachWindow(this);
    }
    D3DVIEWPORT9 gameViewport() const override { return {0, 0, kWidth, kHeight, 0.0f, 1.0f}; }
    KD3D9ScreenMapping screenMapping() const override { return mapping; }
    bool pixelsDiscarded() const override { return discarding; }
    void waitForDeviceRound() override
    {
        ++waitRounds;
        if (abandonAfterRounds > 0 && waitRounds >= abandonAfterRounds)
            abandoned = true;
        const HRESULT level = device->TestCooperativeLevel();
        if (level == D3DERR_DEVICENOTRESET)
            resetDevice();
        deviceLost = device->TestCooperativeLevel() != D3D_OK;
    }
    bool waitsAbandoned() override { return abandoned; }
    bool getBackBufferAsImage(KImageData &image, int width, int height) override
    {
        if (!allocateImageData(image, width, height))
            return false;
        for (size_t i = 0; i < image.pixelCount(); ++i)
            image.pixels[i] = backBufferPixel(static_cast<int>(i % static_cast<size_t>(width)),
                                              static_cast<int>(i / static_cast<size_t>(width)));
        return true;
    }
    void setViewTransform(float, float, float, float, bool clear) override
    {
        viewTransformClears.push_back(clear);
        if (clear)
            device->Clear(0, nullptr, D3DCLEAR_TARGET, clearColour, 1.0f, 0);
    }
    int getWindowWidth() override { return kWidth; }
    int getWindowHeight() override { return kHeight; }

    // The rebuild around a reset, as the window does it.
    void resetDevice()
    {
        Graphic::releaseDeviceObjects(false);
        device->EndScene();
        typename Renderer::Parameters parameters = presentParameters();
        parameters.EnableAutoDepthStencil = usesDepthBuffer ? 1 : 0;
        device->Reset(&parameters);
        device->BeginScene();
        for (KObjectListable *object = Graphic::liveObjects().head; object; object = object->next()) {
            auto *texture = static_cast<Graphic *>(object);
            if (texture->isRenderTarget())
                texture->restore();
        }
        Graphic::attachWindow(this);
    }

    // What getBackBufferAsImage answers: opaque, different in every pixel.
    static uint32_t backBufferPixel(int x, int y)
    {
        return packPixel(static_cast<uint32_t>(x) & 0xFFu, static_cast<uint32_t>(y) & 0xFFu, 0x80u);
    }

    KD3D9ScreenMapping mapping;
    bool discarding = false;
    bool abandoned = false;
    int abandonAfterRounds = 0;
    int waitRounds = 0;
    std::vector<bool> viewTransformClears;

private:
    using D3DTestWindowLink<Renderer>::m_runtime;

    static typename Renderer::Parameters presentParameters()
    {
        typename Renderer::Parameters parameters = Renderer::windowedParameters(kWidth, kHeight);
        parameters.AutoDepthStencilFormat = D3DFMT_D16;
        return parameters;
    }
};

// What a test reads back of a texture level: its bytes, row by row.
struct ScriptedTextureLevel {
    D3DFORMAT format = D3DFMT_UNKNOWN;
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::vector<uint8_t> bytes;

    // The texel at (x, y) as a little-endian value of its format's size.
    uint32_t texel(int x, int y) const
    {
        const int size = d3dFormatBytes(format);
        uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= static_cast<uint32_t>(bytes[static_cast<size_t>(y) * pitch + x * size + i]) << (8 * i);
        return value;
    }
};

template <class Texture = IDirect3DTexture9> ScriptedTextureLevel readTextureLevel(void *nativeTexture, int level)
{
    ScriptedTextureLevel read;
    auto *texture = static_cast<Texture *>(nativeTexture);
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    if (!texture || texture->GetLevelDesc(static_cast<UINT>(level), &desc) != D3D_OK ||
        texture->LockRect(static_cast<UINT>(level), &locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return read;
    read.format = desc.Format;
    read.width = static_cast<int>(desc.Width);
    read.height = static_cast<int>(desc.Height);
    read.pitch = locked.Pitch;
    const auto *bits = static_cast<const uint8_t *>(locked.pBits);
    read.bytes.assign(bits, bits + static_cast<size_t>(locked.Pitch) * desc.Height);
    texture->UnlockRect(static_cast<UINT>(level));
    return read;
}

// One vertex of a draw the device kept, single-texture (24 bytes) or masked (32 bytes).
struct ScriptedBlitVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
    float maskU = 0.0f, maskV = 0.0f;
};

inline std::vector<ScriptedBlitVertex> drawnVertices(const platform::d3d::ScriptedDraw &draw)
{
    const size_t stride = (draw.fvf & D3DFVF_TEX2) ? 32 : 24;
    std::vector<ScriptedBlitVertex> vertices;
    for (size_t at = 0; at + stride <= draw.vertices.size(); at += stride) {
        ScriptedBlitVertex vertex{};
        std::memcpy(&vertex, draw.vertices.data() + at, stride);
        vertices.push_back(vertex);
    }
    return vertices;
}

// A log line as the code formats it, so that tests name result codes and formats.
template <typename... Args> std::string d3dLogLine(const char *format, Args... args)
{
    char line[512];
    std::snprintf(line, sizeof(line), format, args...);
    return line;
}

using ScriptedD3D9Window = ScriptedD3DWindow<ScriptedD3D9Renderer>;
using ScriptedD3D8Window = ScriptedD3DWindow<ScriptedD3D8Renderer>;
