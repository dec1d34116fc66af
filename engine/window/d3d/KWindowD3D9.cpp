// Creation and clean-up of the Direct3D 9 window, and the slots that only
// answer from its record.
#include "engine/window/d3d/KWindowD3D9.h"

#include "engine/core/factory.h"
#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/core/window_input.h"
#include "engine/text/KTextFace.h"
#include "engine/texture/d3d/KGraphicD3D9.h"
#include "engine/window/aspect_correction.h"
#include "engine/window/d3d/KBatchD3D9.h"
#include "engine/window/d3d/KPixelShaderD3D9.h"
#include "engine/window/window_text.h"
#include "platform/termination_signals.h"
#include "platform/video/display.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

const D3DFORMAT kD3D9FormatTable[kD3D9FormatRows] = {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5,
                                                     D3DFMT_A4R4G4B4, D3DFMT_R8G8B8,   D3DFMT_X8R8G8B8,
                                                     D3DFMT_A8R8G8B8};
const char *const kD3D9FormatNames[kD3D9FormatRows] = {"X1R5G5B5", "R5G6B5",   "A1R5G5B5", "A4R4G4B4",
                                                       "R8G8B8",   "X8R8G8B8", "A8R8G8B8"};

D3DPRESENT_PARAMETERS KWindowD3D9::presentParameters{};
D3DFORMAT KWindowD3D9::desktopFormat = D3DFMT_UNKNOWN;
KWindowD3D9 *KWindowD3D9::currentD3D9Window = nullptr;

namespace {

constexpr D3DFORMAT kRequirementTargetFormat = D3DFMT_A8R8G8B8;
constexpr int kRequirementTargetSide = 256;

// Adapters whose hardware vertex processing draws wrongly.
constexpr const char *kSoftwareVertexAdapters[] = {"Mobile Intel(R) 965"};

unsigned megabytesRoundedUp(uint64_t bytes)
{
    return static_cast<unsigned>((bytes + 0xFFFFF) >> 20);
}

} // namespace

KWindowD3D9::KWindowD3D9()
{
    for (int i = 0; i < 16; i += 5)
        m_baseView[i] = 1.0f;
}

KWindowD3D9::~KWindowD3D9()
{
    m_proc.setMessageHook(nullptr);
    m_proc.setEventCallback(nullptr);
    cleanup();
    if (getCurrentKWindow() == this)
        setCurrentKWindow(nullptr);
}

void KWindowD3D9::setRequirements(int minTextureSize, uint32_t minVideoMemory, uint32_t flags)
{
    m_minTextureSize = minTextureSize;
    m_minVideoMemory = minVideoMemory;
    m_requirementFlags = flags;
}

int KWindowD3D9::getDesktopWidth()
{
    return platform::desktopMode().width;
}

int KWindowD3D9::getDesktopHeight()
{
    return platform::desktopMode().height;
}

int KWindowD3D9::getDisplayFrequency()
{
    return m_fullScreen ? m_displayFrequency : platform::desktopMode().refreshRate;
}

bool KWindowD3D9::isWindowSizeAvailable(int clientWidth, int clientHeight)
{
    return platform::captionedWindowFits(clientWidth, clientHeight);
}

int32_t KWindowD3D9::clockMs()
{
    return getMilliseconds();
}

void KWindowD3D9::sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool KWindowD3D9::waitsAbandoned()
{
    return isQuit() || platform::terminationRequested();
}

bool KWindowD3D9::failCreation()
{
    cleanup();
    return false;
}

bool KWindowD3D9::failCreation(const char *line)
{
    logMessage("%s", line);
    return failCreation();
}

void KWindowD3D9::applyAspectCorrection(int desktopWidth, int desktopHeight, int &screenWidth, int &screenHeight)
{
    const int gameWidth = getWindowWidth(), gameHeight = getWindowHeight();
    const KAspectResult r =
        computeAspectCorrection(gameWidth, gameHeight, screenWidth, screenHeight, desktopWidth, desktopHeight,
                                m_fullScreen, m_aspectCorrectionAllowed, kDirect3D9AspectLog);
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

void KWindowD3D9::setPresentationInterval()
{
    presentParameters.PresentationInterval =
        m_maxFrameRate < 0 ? D3DPRESENT_INTERVAL_IMMEDIATE : D3DPRESENT_INTERVAL_ONE;
}

void KWindowD3D9::chooseFullScreenFormat()
{
    const auto passes = [this](D3DFORMAT candidate) {
        return m_d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, candidate, 0, D3DRTYPE_SURFACE,
                                        candidate) == D3D_OK;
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

int KWindowD3D9::chooseDepthFormat()
{
    if (presentParameters.EnableAutoDepthStencil)
        return 0;
    struct DepthChoice {
        D3DFORMAT format;
        int bits;
    };
    constexpr DepthChoice kChoices[] = {{D3DFMT_D16, 16},  {D3DFMT_D15S1, 15}, {D3DFMT_D24X8, 24},
                                        {D3DFMT_D32, 32},  {D3DFMT_D24S8, 24}, {D3DFMT_D24X4S4, 24}};
    const D3DFORMAT backBuffer = presentParameters.BackBufferFormat;
    for (const DepthChoice &choice : kChoices) {
        if (m_d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backBuffer, D3DUSAGE_DEPTHSTENCIL,
                                     D3DRTYPE_SURFACE, choice.format) != D3D_OK ||
            m_d3d->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backBuffer, backBuffer,
                                          choice.format) != D3D_OK)
            continue;
        presentParameters.EnableAutoDepthStencil = 1;
        presentParameters.AutoDepthStencilFormat = choice.format;
        return choice.bits;
    }
    return 0;
}

void KWindowD3D9::setDefaultRenderStates()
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
    device->SetPixelShader(nullptr);
}

void KWindowD3D9::updateActualDepth()
{
    const D3DFORMAT format = presentParameters.BackBufferFormat;
    m_actualDepth = format == D3DFMT_R8G8B8 || format == D3DFMT_X8R8G8B8 ? 32 : 16;
}

void KWindowD3D9::readAdapterIdentifier()
{
    m_adapterDescription.clear();
    auto identifier = std::make_unique<D3DADAPTER_IDENTIFIER9>();
    if (m_d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, identifier.get()) != D3D_OK)
        return;
    identifier->Description[sizeof(identifier->Description) - 1] = '\0';
    identifier->Driver[sizeof(identifier->Driver) - 1] = '\0';
    logMessage("D3D9: display adapter is '%s': vendor 0x%04X, device 0x%04X, subsystem 0x%08X",
               identifier->Description, identifier->VendorId, identifier->DeviceId, identifier->SubSysId);
    m_adapterDescription = std::string(identifier->Description).substr(0, kWindowTextLimit);
    logMessage("D3D9: display driver is '%s'", identifier->Driver);
}

bool KWindowD3D9::createDevice(DWORD behaviour)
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
        logMessage("D3D9: CreateDevice returned 0x%08X, ERROR", result);
        return false;
    }
    return true;
}

bool KWindowD3D9::readDeviceCaps()
{
    D3DCAPS9 caps{};
    const HRESULT result = device->GetDeviceCaps(&caps);
    if (result != D3D_OK) {
        logMessage("D3D9: GetDeviceCaps returned 0x%X, ERROR", result);
        return false;
    }
    nonSquareTextures = (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) == 0;
    maxTextureWidth = static_cast<int>(caps.MaxTextureWidth);
    maxTextureHeight = static_cast<int>(caps.MaxTextureHeight);
    logMessage("D3D9: non-square textures are %s", nonSquareTextures ? "supported" : "NOT supported");
    logMessage("D3D9: display adapter supports %dx%d textures", maxTextureWidth, maxTextureHeight);
    return true;
}

void KWindowD3D9::readFormatSupport()
{
    const D3DFORMAT backBuffer = presentParameters.BackBufferFormat;
    const auto supported = [&](DWORD usage, int row) {
        return m_d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backBuffer, usage, D3DRTYPE_TEXTURE,
                                        kD3D9FormatTable[row]) == D3D_OK;
    };
    for (int row = 0; row < kD3D9FormatRows; ++row) {
        textureFormats[row] = supported(0, row);
        logMessage("D3D9: %s textures are %s", kD3D9FormatNames[row],
                   textureFormats[row] ? "supported" : "NOT supported");
    }
    for (int row = 0; row < kD3D9FormatRows; ++row) {
        renderTargetFormats[row] = supported(D3DUSAGE_RENDERTARGET, row);
        logMessage("D3D9: %s render targets are %s", kD3D9FormatNames[row],
                   renderTargetFormats[row] ? "supported" : "NOT supported");
    }
}

void KWindowD3D9::clearAndPresentTwice(DWORD colour)
{
    for (int pass = 0; pass < 2; ++pass) {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
        device->EndScene();
        device->Present();
    }
}

HRESULT KWindowD3D9::setViewport(int x, int y, int width, int height)
{
    const D3DVIEWPORT9 viewport{static_cast<DWORD>(x), static_cast<DWORD>(y), static_cast<DWORD>(width),
                                static_cast<DWORD>(height), 0.0f, 1.0f};
    return device->SetViewport(&viewport);
}

void KWindowD3D9::setGameViewport()
{
    setViewport(m_offsetX, m_offsetY, m_actualWidth, m_actualHeight);
}

D3DVIEWPORT9 KWindowD3D9::gameViewport() const
{
    return D3DVIEWPORT9{static_cast<DWORD>(m_offsetX), static_cast<DWORD>(m_offsetY),
                        static_cast<DWORD>(m_actualWidth), static_cast<DWORD>(m_actualHeight), 0.0f, 1.0f};
}

KD3D9ScreenMapping KWindowD3D9::screenMapping() const
{
    if (!m_barsActive || renderingToTarget)
        return {};
    return {true, m_aspectScale, static_cast<float>(m_offsetX), static_cast<float>(m_offsetY)};
}

bool KWindowD3D9::cursorOnActualArea() const
{
    return m_barsActive && !(isSystemCursorHidden() && m_actualHeight >= gameHeight());
}

void KWindowD3D9::rememberMouse(int16_t &x, int16_t &y)
{
    x = static_cast<int16_t>(static_cast<uint16_t>(getWindowMouseX()));
    y = static_cast<int16_t>(static_cast<uint16_t>(getWindowMouseY()));
}

void KWindowD3D9::attachModules()
{
    KGraphicD3D9::attachWindow(this);
    KBatchD3D9::setWindow(this);
    currentD3D9Window = this;
    KD3D9Traits::setCurrentDevice(device);
}

bool KWindowD3D9::checkRequirements(uint32_t videoMemory)
{
    if (maxTextureWidth > 0 && maxTextureHeight > 0 &&
        (maxTextureWidth < m_minTextureSize || maxTextureHeight < m_minTextureSize)) {
        logMessage("D3D9: minimum requirement of %dx%d textures not met, ERROR", m_minTextureSize, m_minTextureSize);
        return false;
    }
    if (videoMemory != 0 && videoMemory < m_minVideoMemory) {
        logMessage("D3D9: minimum requirement of %d MB of VRAM not met, ERROR", megabytesRoundedUp(m_minVideoMemory));
        return false;
    }
    if (m_requirementFlags & K_REQUIRE_RENDER_TARGETS) {
        std::unique_ptr<KGraphic> graphic(createKGraphic());
        if (graphic) {
            const bool ok =
                graphic->makeRenderTarget(kRequirementTargetSide, kRequirementTargetSide, true, true, false);
            graphic.reset();
            logMessage("D3D9: render targets are %s", ok ? "supported" : "NOT supported");
            if (!ok) {
                logMessage("D3D9: minimum requirement of render targets support not met, ERROR");
                return false;
            }
        }
    }
    return true;
}

bool KWindowD3D9::createGameWindow(int fullScreenWidth, int fullScreenHeight, int windowWidth, int windowHeight,
                                   int depth, bool windowed, const char *title, uint32_t)
{
    const size_t reportedVideoMemory = getVideoMemory();
    cleanup();
    logMessage("D3D9: creating (%dx%d / %dx%d) game window (%s mode)", fullScreenWidth, fullScreenHeight,
               windowWidth, windowHeight, windowed ? "windowed" : "fullscreen");

    m_library = platform::d3d::LoadLibraryW(L"d3d9.dll");
    if (!m_library) {
        logMessage("D3D9: couldn't open d3d9.dll, ERROR");
        return false;
    }
    const auto create = reinterpret_cast<platform::d3d::Direct3DCreate9Function>(
        platform::d3d::GetProcAddress(m_library, "Direct3DCreate9"));
    if (!create)
        return failCreation("D3D9: couldn't map Direct3DCreate9, ERROR");
    m_d3d = create(D3D_SDK_VERSION);
    if (!m_d3d)
        return failCreation("D3D9: failed to initialize Direct3D9 interface, ERROR");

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
        return failCreation("D3D9: CreateWindowEx ERROR");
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
    setPresentationInterval();

    readAdapterIdentifier();

    if (m_fullScreen)
        chooseFullScreenFormat();
    int depthBits = 0;
    if (depthBufferWanted) {
        depthBits = chooseDepthFormat();
        if (depthBits == 0) {
            logMessage("D3D9: couldn't find suitable depth buffer format for backbuffer format 0x%X, ERROR",
                       presentParameters.BackBufferFormat);
            return failCreation();
        }
    }
    usesDepthBuffer = presentParameters.EnableAutoDepthStencil != 0;

    D3DCAPS9 adapterCaps{};
    const HRESULT capsResult = m_d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &adapterCaps);
    if (capsResult != D3D_OK) {
        logMessage("D3D9: GetDeviceCaps returned 0x%X, ERROR", capsResult);
        return failCreation();
    }
    DWORD behaviour = adapterCaps.VertexProcessingCaps != 0 ? D3DCREATE_HARDWARE_VERTEXPROCESSING
                                                             : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    for (const char *adapter : kSoftwareVertexAdapters)
        if (m_adapterDescription.find(adapter) != std::string::npos)
            behaviour = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    if (!createDevice(behaviour))
        return failCreation();

    logMessage("D3D9: device created successfully");
    updateActualDepth();
    if (m_fullScreen)
        logMessage("D3D9: switched to fullscreen mode, %dx%dx%d", screenWidth, screenHeight, m_actualDepth);
    if (depthBits != 0)
        logMessage("D3D9: created %d bits depth buffer", depthBits);

    D3DDEVICE_CREATION_PARAMETERS creation{};
    if (device->GetCreationParameters(&creation) == D3D_OK) {
        if (creation.BehaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING)
            logMessage("D3D9: display adapter uses hardware vertex processing");
        if (creation.BehaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING)
            logMessage("D3D9: display adapter uses software vertex processing");
    }
    if (!readDeviceCaps())
        return failCreation();

    m_textureMemory = device->GetAvailableTextureMem();
    const auto videoMemory = static_cast<uint32_t>(reportedVideoMemory != 0 ? reportedVideoMemory : m_textureMemory);
    logMessage("D3D9: %u bytes (%u MB) of VRAM available", videoMemory, megabytesRoundedUp(videoMemory));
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
        logMessage("D3D9: SetViewport returned 0x%X, ERROR", viewportResult);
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

    logMessage("D3D9: game window successfully created, actual size is %dx%d", m_actualWidth, m_actualHeight);
    resetFrameTimer();
    processEvents();
    m_insideScene = true;
    device->BeginScene();
    return true;
}

void KWindowD3D9::cleanup()
{
    m_native.confineCursor(nullptr);
    // The text faces' shared batch holds a vertex buffer of this device.
    if (dynamic_cast<KBatchD3D9 *>(KTextFace::s_batch)) {
        delete KTextFace::s_batch;
        KTextFace::s_batch = nullptr;
    }
    if (m_inputOwned) {
        releaseWindowInput();
        m_inputOwned = false;
    }
    if (device) {
        KPixelShaderD3D9::releaseAllShaders();
        KBatchD3D9::releaseAllBuffers();
        KGraphicD3D9::releaseDeviceObjects(true);
    }
    if (currentD3D9Window == this) {
        KGraphicD3D9::attachWindow(nullptr);
        KBatchD3D9::setWindow(nullptr);
        KD3D9Traits::setCurrentDevice(nullptr);
        currentD3D9Window = nullptr;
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
        logMessage("D3D9: cleaned up");
    }
}

void KWindowD3D9::setTitle(const char *title)
{
    if (!m_native.exists())
        return;
    m_title = windowTitleText(title);
    m_native.setTitle(m_title);
}

int KWindowD3D9::getVideoMemoryKb()
{
    return static_cast<int>((m_textureMemory + 1023u) / 1024u);
}

int KWindowD3D9::getAvailableTextureMemoryKb()
{
    return device ? static_cast<int>((device->GetAvailableTextureMem() + 1023u) / 1024u) : 0;
}

void KWindowD3D9::getAdapterName(char *buffer, size_t size)
{
    copyAdapterName(m_adapterDescription, buffer, size);
}

bool KWindowD3D9::getMaxTextureSize(int &width, int &height)
{
    width = maxTextureWidth;
    height = maxTextureHeight;
    return true;
}

void KWindowD3D9::setTouchInputEnabled(bool enable)
{
    m_touchInput = enable;
    setTouchMouseMode(enable);
}

bool KWindowD3D9::isDeviceReady()
{
    return device && device->TestCooperativeLevel() == D3D_OK;
}
