#pragma once
// A Direct3D window of either renderer as the game makes it: through the
// loader, over the renderer's scripted runtime, on a scripted clock and front
// window. The renderer columns say where the two windows differ; every table
// over both picks its renderer's value from them.
#include "engine/core/factory.h"
#include "engine/window/d3d/KBatchD3D.h"
#include "engine/window/d3d/KBatchD3D9.h"
#include "engine/window/d3d/KPixelShaderD3D.h"
#include "engine/window/d3d/KPixelShaderD3D9.h"
#include "engine/window/d3d/KWindowD3D.h"
#include "engine/window/d3d/KWindowD3D9.h"

#include "ScopedRendererCode.h"
#include "testsupport/TempDir.h"
#include "ScriptedD3DWindow.h"
#include "ScriptedSystemWindow.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The Direct3D 8 window on a desktop of a chosen rate, counting how often it
// stepped aside for another front window.
class ScriptedSystemD3D8Window : public ScriptedSystemWindow<KWindowD3D> {
public:
    void minimize() override
    {
        ++minimized;
        KWindowD3D::minimize();
    }

    int desktopRate = 60;
    int minimized = 0;
    int flashingStopped = 0;

protected:
    int systemDesktopRefreshRate() override { return desktopRate; }
    void stopTaskbarFlashing() override
    {
        ++flashingStopped;
        KWindowD3D::stopTaskbarFlashing();
    }
};

struct D3D9WindowRenderer : ScriptedD3D9Renderer {
    using Window = KWindowD3D9;
    using SystemWindow = ScriptedSystemWindow<KWindowD3D9>;
    using Batch = KBatchD3D9;
    using Shader = KPixelShaderD3D9;
    using Device = IDirect3DDevice9;
    using Surface = IDirect3DSurface9;
    using VertexBuffer = IDirect3DVertexBuffer9;
    static constexpr int kCode = K_RENDERER_D3D9;
    static constexpr int kVersion = 9;

    // A table's renderer column: this renderer's value of the pair.
    template <class T> static T pick(T d3d9, T) { return d3d9; }
    static KWindowD3DCommon<KD3D9WindowTraits> *current() { return KWindowD3D9::currentD3D9Window; }
    // The parameters the device was last made or successfully reset with.
    static const Parameters &deviceParameters(const Scripted &d3d) { return d3d.stateConst().presentParameters; }
    static UINT interval(const Parameters &parameters) { return parameters.PresentationInterval; }
    static HRESULT getBackBuffer(Device &device, Surface **backBuffer)
    {
        return device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer);
    }
};

struct D3D8WindowRenderer : ScriptedD3D8Renderer {
    using Window = KWindowD3D;
    using SystemWindow = ScriptedSystemD3D8Window;
    using Batch = KBatchD3D;
    using Shader = KPixelShaderD3D;
    using Device = IDirect3DDevice8;
    using Surface = IDirect3DSurface8;
    using VertexBuffer = IDirect3DVertexBuffer8;
    static constexpr int kCode = K_RENDERER_D3D8;
    static constexpr int kVersion = 8;

    template <class T> static T pick(T, T d3d8) { return d3d8; }
    static KWindowD3DCommon<KD3D8WindowTraits> *current() { return KWindowD3D::currentD3D8Window; }
    static const Parameters &deviceParameters(const Scripted &d3d) { return d3d.presentParameters(); }
    static UINT interval(const Parameters &parameters) { return parameters.FullScreen_PresentationInterval; }
    static HRESULT getBackBuffer(Device &device, Surface **backBuffer)
    {
        return device.GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, backBuffer);
    }
};

template <class Renderer> class D3DWindowFixture : public ::testing::Test {
protected:
    using Window = typename Renderer::Window;
    using Graphic = typename Renderer::Graphic;

    void SetUp() override
    {
        setKRendererCode(Renderer::kCode);
        d3d.offer();
    }
    void TearDown() override
    {
        window.reset();
        EXPECT_EQ(d3d->liveObjects, 0) << "the window left device objects behind";
    }

    bool create(int width = 800, int height = 600, bool windowed = true)
    {
        return window->createGameWindow(width, height, width, height, 32, windowed, "Scripted", 0);
    }
    size_t callCount() const { return d3d.stateConst().calls.size(); }
    std::vector<platform::d3d::RecordedCall> recordedSince(size_t from) const
    {
        const std::vector<platform::d3d::RecordedCall> &all = d3d.stateConst().calls;
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    // The names of the calls from `from` on.
    std::vector<std::string> callsSince(size_t from) const
    {
        std::vector<std::string> names;
        for (const platform::d3d::RecordedCall &call : recordedSince(from))
            names.push_back(call.name);
        return names;
    }
    size_t countOf(const std::string &name, size_t from = 0) const
    {
        const std::vector<std::string> names = callsSince(from);
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    std::vector<platform::d3d::RecordedCall> calls(const std::string &name) const
    {
        return d3d.stateConst().callsNamed(name);
    }
    // The renderer's own log line for that text.
    static std::string prefixed(const std::string &text) { return std::string(Renderer::kLogPrefix) + ": " + text; }
    // The window's one parameter record.
    static const typename Renderer::Parameters &parameters() { return Window::presentParameters; }

    ScopedRendererCode rendererCode;
    typename Renderer::Scripted d3d;
    std::unique_ptr<typename Renderer::SystemWindow> window = std::make_unique<typename Renderer::SystemWindow>();
};

// Shader files in a temporary folder that is the data folder (data names are
// relative to it) while this lives.
class ShaderDataFolder {
public:
    ShaderDataFolder() : m_previous(std::filesystem::current_path()) { std::filesystem::current_path(m_folder.path()); }
    ~ShaderDataFolder() { std::filesystem::current_path(m_previous); }
    ShaderDataFolder(const ShaderDataFolder &) = delete;
    ShaderDataFolder &operator=(const ShaderDataFolder &) = delete;

    // A valid shader of its own size: `extraLines` empty lines longer than the shortest.
    std::string shader(const std::string &name, int extraLines = 0)
    {
        testsupport::writeFile(m_folder / name, text(extraLines));
        return name;
    }
    static std::string text(int extraLines)
    {
        const std::string shortest = "!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n";
        return shortest + std::string(static_cast<size_t>(extraLines), '\n');
    }

private:
    testsupport::TempDir m_folder;
    std::filesystem::path m_previous;
};

using D3DWindowRenderers = ::testing::Types<D3D9WindowRenderer, D3D8WindowRenderer>;
