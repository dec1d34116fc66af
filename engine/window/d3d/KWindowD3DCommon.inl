// Creation and clean-up of both Direct3D windows, and the slots that only
// answer from their record.
#pragma once
#include "engine/window/d3d/KWindowD3DCommon.h"

#include "engine/core/factory.h"
#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/core/window_input.h"
#include "engine/text/KTextFace.h"
#include "engine/window/aspect_correction.h"
#include "engine/window/window_text.h"
#include "platform/termination_signals.h"
#include "platform/video/display.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace d3d_window_detail {

constexpr D3DFORMAT kRequirementTargetFormat = D3DFMT_A8R8G8B8;
constexpr int kRequirementTargetSide = 256;

// Adapters whose hardware vertex processing draws wrongly.
constexpr const char *kSoftwareVertexAdapters[] = {"Mobile Intel(R) 965"};

inline unsigned megabytesRoundedUp(uint64_t bytes)
{
    return static_cast<unsigned>((bytes + 0xFFFFF) >> 20);
}

} // namespace d3d_window_detail

template <class Traits>
KWindowD3DCommon<Traits>::KWindowD3DCommon()
{
    for (int i = 0; i < 16; i += 5)
        m_baseView[i] = 1.0f;
}

template <class Traits>
KWindowD3DCommon<Traits>::~KWindowD3DCommon()
{
    m_proc.setMessageHook(nullptr);
    m_proc.setEventCallback(nullptr);
    cleanup();
    if (getCurrentKWindow() == this)
        setCurrentKWindow(nullptr);
}

template <class Traits>
void KWindowD3DCommon<Traits>::setRequirements(int minTextureSize, uint32_t minVideoMemory, uint32_t flags)
{
    m_minTextureSize = minTextureSize;
    m_minVideoMemory = minVideoMemory;
    m_requirementFlags = flags;
}

template <class Traits>
int KWindowD3DCommon<Traits>::getDesktopWidth()
{
    return platform::desktopMode().width;
}

template <class Traits>
int KWindowD3DCommon<Traits>::getDesktopHeight()
{
    return platform::desktopMode().height;
}

template <class Traits>
int KWindowD3DCommon<Traits>::getDisplayFrequency()
{
    return m_fullScreen ? m_displayFrequency : platform::desktopMode().refreshRate;
}

template <class Traits>
bool KWindowD3DCommon<Traits>::isWindowSizeAvailable(int clientWidth, int clientHeight)
{
    return platform::captionedWindowFits(clientWidth, clientHeight);
}

template <class Traits>
int32_t KWindowD3DCommon<Traits>::clockMs()
{
    return getMilliseconds();
}

template <class Traits>
void KWindowD3DCommon<Traits>::sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

template <class Traits>
bool KWindowD3DCommon<Traits>::waitsAbandoned()
{
    return isQuit() || platform::terminationRequested();
}

template <class Traits>
bool KWindowD3DCommon<Traits>::failCreation()
{
    cleanup();
    return false;
}

template <class Traits>
bool KWindowD3DCommon<Traits>::failCreation(const char *line)
{
    logMessage("%s: %s", Traits::kLogPrefix, line);
    return failCreation();
}

template <class Traits>
void KWindowD3DCommon<Traits>::applyAspectCorrection(int desktopWidth, int desktopHeight, int &screenWidth,
                                                     int &screenHeight)
{
    const int gameWidth = getWindowWidth(), gameHeight = getWindowHeight();
    const KAspectResult r =
        computeAspectCorrection(gameWidth, gameHeight, screenWidth, screenHeight, desktopWidth, desktopHeight,
                                m_fullScreen, m_aspectCorrectionAllowed, Traits::kAspectLog);
    m_actualWidth = r.actualWidth;
    m_actualHeight = r.actualHeight;
    m_offsetX = r.offsetX;
    m_offsetY = r.offsetY;
    m_aspectCorrected = r.pillarBox;
    m_barsActive = r.bars;
    m_aspectScale = r.scale;
    screenWidth = r.modeWidth;
    screenHeight = r.modeHeight;
    for (const std::string &line : r.log)
        logMessage("%s", line.c_str());
}

template <class Traits>
void KWindowD3DCommon<Traits>::chooseFullScreenFormat()
{
    const auto passes = [this](D3DFORMAT candidate) {
        return m_d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, candidate, Traits::kFullScreenFormatUsage,
                                        D3DRTYPE_SURFACE, candidate) == D3D_OK;
    };
    const bool deep = m_requestedDepth == 24 || m_requestedDepth == 32;
    const D3DFORMAT deepCandidates[] = {D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5};
    const D3DFORMAT shallowCandidates[] = {D3DFMT_R5G6B5};
    presentParameters.BackBufferFormat = D3DFMT_X1R5G5B5;
    const D3DFORMAT *begin = deep ? deepCandidates : shallowCandidates;
    const D3DFORMAT *end = deep ? std::end(deepCandidates) : std::end(shallowCandidates);
    for (const D3DFORMAT *candidate = begin; candidate != end; ++candidate)
        if (passes(*candidate)) {
            presentParameters.BackBufferFormat = *candidate;
            return;
        }
}

template <class Traits>
int KWindowD3DCommon<Traits>::chooseDepthFormat()
{
    if (Traits::kDepthFormatSearchedAnew) {
        presentParameters.EnableAutoDepthStencil = 0;
        presentParameters.AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    } else if (presentParameters.EnableAutoDepthStencil) {
        return 0;
    }
    struct DepthChoice {
        D3DFORMAT format;
        int bits;
    };
    constexpr DepthChoice kChoices[] = {{D3DFMT_D16, 16}, {D3DFMT_D15S1, 15}, {D3DFMT_D24X8, 24},
                                        {D3DFMT_D32, 32}, {D3DFMT_D24S8, 24}, {D3DFMT_D24X4S4, 24}};
    const D3DFORMAT backBuffer = presentParameters.BackBufferFormat;
    for (const DepthChoice &choice : kChoices) {
        if (m_d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backBuffer, D3DUSAGE_DEPTHSTENCIL,
                                     D3DRTYPE_SURFACE, choice.format) != D3D_OK ||
            m_d3d->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backBuffer, backBuffer, choice.format) !=
                D3D_OK)
            continue;
        presentParameters.EnableAutoDepthStencil = 1;
        presentParameters.AutoDepthStencilFormat = choice.format;
        return choice.bits;
    }
    return 0;
}

template <class Traits>
void KWindowD3DCommon<Traits>::setDefaultRenderStates()
{
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device->SetRenderState(D3DRS_DITHERENABLE, 0);
    device->SetRenderState(D3DRS_SPECULARENABLE, 0);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_COLORVERTEX, 1);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    device->SetPixelShader(typename Traits::PixelShader{});
}

template <class Traits>
void KWindowD3DCommon<Traits>::updateActualDepth()
{
    const D3DFORMAT format = presentParameters.BackBufferFormat;
    m_actualDepth = format == D3DFMT_R8G8B8 || format == D3DFMT_X8R8G8B8 ? 32 : 16;
}

template <class Traits>
void KWindowD3DCommon<Traits>::readAdapterIdentifier()
{
    m_adapterDescription.clear();
    auto identifier = std::make_unique<typename Traits::AdapterIdentifier>();
    if (m_d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, identifier.get()) != D3D_OK)
        return;
    identifier->Description[sizeof(identifier->Description) - 1] = '\0';
    identifier->Driver[sizeof(identifier->Driver) - 1] = '\0';
    logMessage("%s: display adapter is '%s': vendor 0x%04X, device 0x%04X, subsystem 0x%08X", Traits::kLogPrefix,
               identifier->Description, identifier->VendorId, identifier->DeviceId, identifier->SubSysId);
    m_adapterDescription = std::string(identifier->Description).substr(0, kWindowTextLimit);
    logMessage("%s: display driver is '%s'", Traits::kLogPrefix, identifier->Driver);
}

template <class Traits>
bool KWindowD3DCommon<Traits>::createDevice(DWORD behaviour)
{
    HRESULT result = m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_native.handle(), behaviour,
                                         &presentParameters, &device);
    if (FAILED(result) && (behaviour & D3DCREATE_HARDWARE_VERTEXPROCESSING)) {
        behaviour = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        result = m_d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_native.handle(), behaviour,
                                     &presentParameters, &device);
    }
    if (FAILED(result) || !device) {
        device = nullptr;
        logDeviceFailure(result);
        return false;
    }
    return true;
}

template <class Traits>
bool KWindowD3DCommon<Traits>::readDeviceCaps()
{
    D3DCAPS9 caps{};
    const HRESULT result = device->GetDeviceCaps(&caps);
    if (result != D3D_OK) {
        logMessage("%s: GetDeviceCaps returned 0x%X, ERROR", Traits::kLogPrefix, result);
        return false;
    }
    nonSquareTextures = (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) == 0;
    maxTextureWidth = static_cast<int>(caps.MaxTextureWidth);
    maxTextureHeight = static_cast<int>(caps.MaxTextureHeight);
    logMessage("%s: non-square textures are %s", Traits::kLogPrefix, nonSquareTextures ? "supported" : "NOT supported");
    logMessage("%s: display adapter supports %dx%d textures", Traits::kLogPrefix, maxTextureWidth, maxTextureHeight);
    return true;
}

template <class Traits>
void KWindowD3DCommon<Traits>::readFormatSupport()
{
    const D3DFORMAT backBuffer = presentParameters.BackBufferFormat;
    const auto supported = [&](DWORD usage, int row) {
        return m_d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backBuffer, usage, D3DRTYPE_TEXTURE,
                                        kD3D9FormatTable[row]) == D3D_OK;
    };
    for (int row = 0; row < kD3D9FormatRows; ++row) {
        textureFormats[row] = supported(0, row);
        logMessage("%s: %s textures are %s", Traits::kLogPrefix, kD3D9FormatNames[row],
                   textureFormats[row] ? "supported" : "NOT supported");
    }
    for (int row = 0; row < kD3D9FormatRows; ++row) {
        renderTargetFormats[row] = supported(D3DUSAGE_RENDERTARGET, row);
        logMessage("%s: %s render targets are %s", Traits::kLogPrefix, kD3D9FormatNames[row],
                   renderTargetFormats[row] ? "supported" : "NOT supported");
    }
}

template <class Traits>
void KWindowD3DCommon<Traits>::clearAndPresentTwice(DWORD colour)
{
    for (int pass = 0; pass < 2; ++pass) {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
        device->EndScene();
        device->Present();
    }
}

template <class Traits>
HRESULT KWindowD3DCommon<Traits>::setViewport(int x, int y, int width, int height)
{
    const D3DVIEWPORT9 viewport{static_cast<DWORD>(x),
                                static_cast<DWORD>(y),
                                static_cast<DWORD>(width),
                                static_cast<DWORD>(height),
                                0.0f,
                                1.0f};
    return device->SetViewport(&viewport);
}

template <class Traits>
void KWindowD3DCommon<Traits>::setGameViewport()
{
    setViewport(m_offsetX, m_offsetY, m_actualWidth, m_actualHeight);
}

template <class Traits>
D3DVIEWPORT9 KWindowD3DCommon<Traits>::gameViewport() const
{
    return D3DVIEWPORT9{static_cast<DWORD>(m_offsetX),
                        static_cast<DWORD>(m_offsetY),
                        static_cast<DWORD>(m_actualWidth),
                        static_cast<DWORD>(m_actualHeight),
                        0.0f,
                        1.0f};
}

template <class Traits>
KD3DScreenMapping KWindowD3DCommon<Traits>::screenMapping() const
{
    if (!m_barsActive || renderingToTarget)
        return {};
    return {true, m_aspectScale, static_cast<float>(m_offsetX), static_cast<float>(m_offsetY)};
}

template <class Traits>
bool KWindowD3DCommon<Traits>::cursorOnActualArea() const
{
    return m_barsActive && !(isSystemCursorHidden() && m_actualHeight >= gameHeight());
}

template <class Traits>
void KWindowD3DCommon<Traits>::rememberMouse(int16_t &x, int16_t &y)
{
    x = static_cast<int16_t>(static_cast<uint16_t>(getWindowMouseX()));
    y = static_cast<int16_t>(static_cast<uint16_t>(getWindowMouseY()));
}

template <class Traits>
void KWindowD3DCommon<Traits>::attachModules()
{
    Graphic::attachWindow(this);
    Batch::setWindow(this);
    currentWindow = this;
    Traits::setCurrentDevice(device);
}

template <class Traits>
bool KWindowD3DCommon<Traits>::checkRequirements(uint32_t videoMemory)
{
    if (maxTextureWidth > 0 && maxTextureHeight > 0 &&
        (maxTextureWidth < m_minTextureSize || maxTextureHeight < m_minTextureSize)) {
        logMessage("%s: minimum requirement of %dx%d textures not met, ERROR", Traits::kLogPrefix, m_minTextureSize,
                   m_minTextureSize);
        return false;
    }
    if (videoMemory != 0 && videoMemory < m_minVideoMemory) {
        logMessage("%s: minimum requirement of %d MB of VRAM not met, ERROR", Traits::kLogPrefix,
                   d3d_window_detail::megabytesRoundedUp(m_minVideoMemory));
        return false;
    }
    if (m_requirementFlags & K_REQUIRE_RENDER_TARGETS) {
        std::unique_ptr<KGraphic> graphic(createKGraphic());
        if (graphic) {
            const bool ok = graphic->makeRenderTarget(d3d_window_detail::kRequirementTargetSide,
                                                      d3d_window_detail::kRequirementTargetSide, true, true, false);
            graphic.reset();
            logMessage("%s: render targets are %s", Traits::kLogPrefix, ok ? "supported" : "NOT supported");
            if (!ok) {
                logMessage("%s: minimum requirement of render targets support not met, ERROR", Traits::kLogPrefix);
                return false;
            }
        }
    }
    return true;
}

template <class Traits>
bool KWindowD3DCommon<Traits>::createGameWindow(int fullScreenWidth, int fullScreenHeight, int windowWidth,
                                                int windowHeight, int depth, bool windowed, const char *title, uint32_t)
{
    const size_t reportedVideoMemory = getVideoMemory();
    cleanup();
    logCreationStart(fullScreenWidth, fullScreenHeight, windowWidth, windowHeight, windowed);

    m_library = platform::d3d::LoadLibraryW(Traits::kLibraryName);
    if (!m_library) {
        logMessage("%s: couldn't open %s, ERROR", Traits::kLogPrefix, Traits::kLibraryFileName);
        return false;
    }
    const auto create = reinterpret_cast<typename Traits::CreateFunction>(
        platform::d3d::GetProcAddress(m_library, Traits::kCreateFunctionName));
    if (!create) {
        logMessage("%s: couldn't map %s, ERROR", Traits::kLogPrefix, Traits::kCreateFunctionName);
        return failCreation();
    }
    m_d3d = create(Traits::kSdkVersion);
    if (!m_d3d) {
        logMessage("%s: failed to initialize %s interface, ERROR", Traits::kLogPrefix, Traits::kInterfaceName);
        return failCreation();
    }

    m_fullScreenWidth = fullScreenWidth;
    m_fullScreenHeight = fullScreenHeight;
    m_windowedWidth = windowWidth;
    m_windowedHeight = windowHeight;
    m_fullScreen = !windowed;
    m_actualWidth = windowed ? windowWidth : fullScreenWidth;
    m_actualHeight = windowed ? windowHeight : fullScreenHeight;
    m_offsetX = m_offsetY = 0;
    m_barsActive = false;
    m_aspectScale = 1.0f;
    m_returnToFullScreen = false;
    m_proc.takeSkipFocusWait();
    m_requestedDepth = m_actualDepth = depth;

    int screenWidth = m_actualWidth, screenHeight = m_actualHeight;
    const platform::DisplayMode desktop = platform::desktopMode();
    applyAspectCorrection(desktop.width, desktop.height, screenWidth, screenHeight);
    m_displayFrequency = desktop.refreshRate;

    m_title = windowTitleText(title);
    const int colourBits = depth == 16 ? 16 : 32;
    if (!m_native.create(screenWidth, screenHeight, colourBits, true, std::string(),
                         platform::d3d::libraryDrawsThroughGL(m_library)))
        return failCreation("CreateWindowEx ERROR");
    m_native.setTitle(m_title);

    D3DDISPLAYMODE mode{};
    m_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    desktopFormat = mode.Format;
    presentParameters = {};
    presentParameters.BackBufferWidth = static_cast<UINT>(screenWidth);
    presentParameters.BackBufferHeight = static_cast<UINT>(screenHeight);
    presentParameters.BackBufferFormat = desktopFormat;
    presentParameters.BackBufferCount = 1;
    presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters.Windowed = !m_fullScreen;
    presentParameters.Flags = Traits::kPresentFlags;
    choosePresentation();

    readAdapterIdentifier();

    if (m_fullScreen)
        chooseFullScreenFormat();
    int depthBits = 0;
    if (depthBufferWanted) {
        depthBits = chooseDepthFormat();
        if (depthBits == 0) {
            logMessage("%s: couldn't find suitable depth buffer format for backbuffer format 0x%X, ERROR",
                       Traits::kLogPrefix, presentParameters.BackBufferFormat);
            return failCreation();
        }
    }
    usesDepthBuffer = presentParameters.EnableAutoDepthStencil != 0;

    D3DCAPS9 adapterCaps{};
    const HRESULT capsResult = m_d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &adapterCaps);
    if (capsResult != D3D_OK) {
        logMessage("%s: GetDeviceCaps returned 0x%X, ERROR", Traits::kLogPrefix, capsResult);
        return failCreation();
    }
    DWORD behaviour = adapterCaps.VertexProcessingCaps != 0 ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                            : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    for (const char *adapter : d3d_window_detail::kSoftwareVertexAdapters)
        if (m_adapterDescription.find(adapter) != std::string::npos)
            behaviour = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    if (!createDevice(behaviour))
        return failCreation();

    logMessage("%s: device created successfully", Traits::kLogPrefix);
    updateActualDepth();
    if (m_fullScreen)
        logMessage("%s: switched to fullscreen mode, %dx%dx%d", Traits::kLogPrefix, screenWidth, screenHeight,
                   m_actualDepth);
    if (depthBits != 0)
        logMessage("%s: created %d bits depth buffer", Traits::kLogPrefix, depthBits);

    D3DDEVICE_CREATION_PARAMETERS creation{};
    if (device->GetCreationParameters(&creation) == D3D_OK) {
        if (creation.BehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING)
            logMessage("%s: display adapter uses hardware vertex processing", Traits::kLogPrefix);
        if (creation.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING)
            logMessage("%s: display adapter uses software vertex processing", Traits::kLogPrefix);
    }
    if (!readDeviceCaps())
        return failCreation();

    m_textureMemory = device->GetAvailableTextureMem();
    const auto videoMemory = static_cast<uint32_t>(reportedVideoMemory != 0 ? reportedVideoMemory : m_textureMemory);
    logMessage("%s: %u bytes (%u MB) of VRAM available", Traits::kLogPrefix, videoMemory,
               d3d_window_detail::megabytesRoundedUp(videoMemory));
    readFormatSupport();

    if (m_fullScreen)
        m_native.enterFullScreen(screenWidth, screenHeight, m_actualDepth);
    m_native.show();
    m_native.raise();

    setDefaultRenderStates();
    drawingWidth = surfaceWidth = getWindowWidth();
    drawingHeight = surfaceHeight = getWindowHeight();
    renderingToTarget = false;

    clearAndPresentTwice(0);

    const HRESULT viewportResult = setViewport(m_offsetX, m_offsetY, m_actualWidth, m_actualHeight);
    if (viewportResult != D3D_OK) {
        logMessage("%s: SetViewport returned 0x%X, ERROR", Traits::kLogPrefix, viewportResult);
        return failCreation();
    }

    setViewTransform(0, 0, 0, 1.0f, false);
    m_native.confineCursor(nullptr);
    bool mapOnActualArea = false;
    if (m_fullScreen) {
        mapOnActualArea = cursorOnActualArea();
        confineFullScreenCursor();
    }

    attachModules();
    initWindowInput(this);
    m_inputOwned = true;
    if (mapOnActualArea)
        setMouseMapping(m_offsetX, m_offsetY,
                        static_cast<float>(getWindowHeight()) / static_cast<float>(m_actualHeight));
    setCurrentKWindow(this);

    if (!checkRequirements(videoMemory))
        return failCreation();

    logMessage("%s: game window successfully created, actual size is %dx%d", Traits::kLogPrefix, m_actualWidth,
               m_actualHeight);
    resetFrameTimer();
    processEvents();
    m_insideScene = true;
    device->BeginScene();
    return true;
}

template <class Traits>
void KWindowD3DCommon<Traits>::cleanup()
{
    m_native.confineCursor(nullptr);
    // The text faces' shared batch holds a vertex buffer of this device.
    if (dynamic_cast<Batch *>(KTextFace::s_batch)) {
        delete KTextFace::s_batch;
        KTextFace::s_batch = nullptr;
    }
    if (m_inputOwned) {
        releaseWindowInput();
        m_inputOwned = false;
    }
    if (device) {
        Shader::releaseAllShaders();
        Batch::releaseAllBuffers();
        Graphic::releaseDeviceObjects(true);
    }
    if (currentWindow == this) {
        Graphic::attachWindow(nullptr);
        Batch::setWindow(nullptr);
        Traits::setCurrentDevice(nullptr);
        currentWindow = nullptr;
    }
    if (device) {
        device->Release();
        device = nullptr;
    }
    if (m_d3d) {
        m_d3d->Release();
        m_d3d = nullptr;
    }
    if (m_library) {
        platform::d3d::FreeLibrary(m_library);
        m_library = nullptr;
    }
    m_insideScene = false;
    deviceLost = false;
    if (m_native.exists()) {
        m_native.destroy();
        logMessage("%s: cleaned up", Traits::kLogPrefix);
    }
}

template <class Traits>
void KWindowD3DCommon<Traits>::setTitle(const char *title)
{
    if (!m_native.exists())
        return;
    m_title = windowTitleText(title);
    m_native.setTitle(m_title);
}

template <class Traits>
int KWindowD3DCommon<Traits>::getVideoMemoryKb()
{
    return static_cast<int>((m_textureMemory + 1023u) / 1024u);
}

template <class Traits>
int KWindowD3DCommon<Traits>::getAvailableTextureMemoryKb()
{
    return device ? static_cast<int>((device->GetAvailableTextureMem() + 1023u) / 1024u) : 0;
}

template <class Traits>
void KWindowD3DCommon<Traits>::getAdapterName(char *buffer, size_t size)
{
    copyAdapterName(m_adapterDescription, buffer, size);
}

template <class Traits>
bool KWindowD3DCommon<Traits>::getMaxTextureSize(int &width, int &height)
{
    width = maxTextureWidth;
    height = maxTextureHeight;
    return true;
}

template <class Traits>
void KWindowD3DCommon<Traits>::setTouchInputEnabled(bool enable)
{
    m_touchInput = enable;
    setTouchMouseMode(enable);
}

template <class Traits>
bool KWindowD3DCommon<Traits>::isDeviceReady()
{
    return device && device->TestCooperativeLevel() == D3D_OK;
}
