/*
 * Brings the engine up and down around the main loop. Init refuses a second copy that is starting,
 * opens the log, tries the renderers until one gives a window, prepares the optional render
 * buffer, creates the managers and only then calls InitHook. Run enters the loop through Start,
 * and ShutDown calls ShutdownHook and takes the managers down again. Errors on the way are
 * gathered by QuitWithError, which keeps the first reason and asks the loop to end; Init and
 * ShutDown look at that reason afterwards.
 */
#include "framework/common/app/QvAppBaseDidor.h"

#include "engine/core/factory.h"
#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/text/KText.h"
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/CSafeDeletable.h"
#include "framework/common/app/LoopClock.h"
#include "framework/common/app/crash_filter.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/app/program_icon.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "platform/instance_lock.h"
#include "platform/video/gl_window.h"

#include <cstring>
#include <filesystem>

namespace QVCommon {

namespace {

// Appended to the title to name the single-instance lock.
const wchar_t *const kInstanceLockSuffix = L"-{FE645382-40CC-492c-BE5E-6A6F9604F7E4}";
// Renderers in the order they are tried: Direct3D 9, Direct3D 8, OpenGL.
constexpr int kRendererTrialOrder[] = {K_RENDERER_D3D9, K_RENDERER_D3D8, K_RENDERER_OPENGL};
constexpr float kSmallDesktopWindowScale = 0.875f;
constexpr float kHdReadyWindowScale = 0.78125f;

void enterDataFolder()
{
    // With the error code a failed change does not throw; the process then stays in its present
    // folder.
    std::error_code error;
    std::filesystem::current_path(getDataFolder(), error);
}

// Another copy holds the lock right now. A title that is not a valid file
// name still names one lock: its separators are replaced.
bool anotherCopyIsStarting(const std::wstring &title)
{
    // The suffix holds no slash, so only the title can change: "A/B" is looked up as "A_B" plus
    // the suffix. Left in, the slash would point into a subfolder of the user data path.
    std::wstring name = title + kInstanceLockSuffix;
    for (wchar_t &c : name)
        if (c == L'/')
            c = L'_';
    return !platform::probeInstanceLock(WStringToString(GetUserDataPath() + name));
}

} // namespace

// Decides between a normal window, a shrunken one and full screen only. If the window fits, the
// defaults stand. Otherwise a desktop platform with at least 1024 x 720 gets a scale: 1280 x 720
// exactly takes 0.78125, while 1024 x 768 or 1366 x 768 takes 0.875. An 800 x 600 desktop, or
// another platform, loses windowed mode.
WindowModeChoice ChooseWindowMode(bool windowFits, int desktopWidth, int desktopHeight, bool desktopPlatform)
{
    WindowModeChoice choice;
    if (windowFits)
        return choice;
    if (desktopPlatform && desktopWidth >= 1024 && desktopHeight >= 720) {
        bool hdReady = desktopWidth == 1280 && desktopHeight == 720;
        choice.windowScale = hdReady ? kHdReadyWindowScale : kSmallDesktopWindowScale;
        return choice;
    }
    choice.windowedModeAvailable = false;
    return choice;
}

QvAppBaseDidor::QvAppBaseDidor()
    : m_companyFolder(kDefaultCompanyFolder), m_title(kDefaultApplicationName), m_version(kDefaultVersion),
      m_cursorImages(kCursorCount, nullptr), m_clock(&EngineClock())
{
    m_performanceLevel = IsHighEndDevice() ? 2 : 0;
    m_brightness = IsTouchPlatform() ? 70 : 50;
    // Registered before the derived constructors run, so code they call can already find the
    // application through GetAppBase.
    SetAppBase(this);
    // Entered this early because the CQvAppBase constructor reads its properties files by relative
    // path. Init enters the folder again in case the current one has changed since.
    enterDataFolder();
}

QvAppBaseDidor::~QvAppBaseDidor()
{
    // ShutDown deletes the resource, font, image and sound managers and sets them to null, but
    // leaves the window object, the graphics and the widget and transform managers to this
    // destructor. Each is thus deleted once, whether or not ShutDown ran.
    delete m_window;
    delete m_graphics;
    // Drawing must not be left pointing into the render buffer that goes now.
    Graphics::EndCurrentTarget();
    delete g_renderBufferImage;
    g_renderBufferImage = nullptr;
    delete g_debugGraphics;
    g_debugGraphics = nullptr;
    // The debug font has no owner class yet; nothing installs it.
    g_debugFont = nullptr;
    delete m_resourceManager;
    delete m_fontManager;
    delete m_imageManager;
    delete m_soundManager;
    delete m_widgetManager;
    delete m_transformManager;
    // Clears the registration only if it is still this object's, so an application registered
    // later keeps its own.
    if (GetAppBase() == this)
        SetAppBase(nullptr);
}

void QvAppBaseDidor::OpenLog()
{
    std::string path = WStringToString(GetUserDataPath() + L"log.txt");
    openLogFile(path.c_str(), WStringToString(m_title).c_str(), WStringToString(m_version).c_str());
}

bool QvAppBaseDidor::Init()
{
    // Only a copy started while another holds the lock at this instant is refused.
    if (anotherCopyIsStarting(m_title))
        return false;
    enterDataFolder();
    OpenLog();

    // The debug prints of these lines would only repeat them in the log.
    logMessage("OS Version: %s\r\n", getSystemDescription());
    logMessage("Device Type: %s\r\n", WStringToString(GetDeviceName()).c_str());

    // A window that is already set is kept, and no renderer is tried.
    if (!m_window && !CreateWindowForFirstRenderer()) {
        logMessage("[AppBase::Init] !!! Unable to create render device.");
        QuitWithError(L"Unable to create render device.");
        return false;
    }

    logMessage("[AppBase::Init] Platform: x86");
    // Needs the window for the adapter name, and must precede the frame rate setting below, which
    // depends on the level.
    DetectGraphicsCompatibility();
    ValidateScreenMode();
    KImageData icon;
    if (DecodeProgramIcon(icon))
        platform::setWindowIcon(GetWindowHandle(), icon.pixels, icon.width, icon.height);
    SetCursor(0);
    // Level 2 passes -1 and level 0 passes 0.
    m_window->setMaxFrameRate(m_graphicsCompatibilityLevel > 1 ? -1 : 0);
    m_displaySync = false;
    m_window->setEventCallback(AppBaseEventCallback);
    m_window->setMessageHook(AppBaseMessageHook);
    m_window->setTitle(WStringToString(m_title).c_str());

    // Must precede CreateManagers, which hands the render buffer image to the graphics object.
    if (!PrepareRenderBuffer())
        return false;
    SetMousePosition(m_windowWidth / 2, m_windowHeight / 2);
    CreateManagers();

    // The stored settings go through their setters only now, when the sound manager exists.
    SetSoundVolume(m_soundVolume);
    SetMusicVolume(m_musicVolume);
    SetBrightness(m_brightness);
    Rect screen{0, 0, m_screenWidth, m_screenHeight};
    m_widgetManager->SetScreenRect(screen, screen);
    // Wide text reaches both faces as 32-bit code points: wchar_t is 32 bits
    // here, so the 16-bit form would cut every character in half.
    KText::s_encoding = K_ENCODING_UTF32;
    KText::s_extendedGlyphs = true;
    setTextCharacterSet(DefaultCharacterSet());
    m_window->getMaxTextureSize(g_maxTextureWidth, g_maxTextureHeight);

    logMessage("[AppBase::Init] Start InitHook.");
    // Called last, so the hook finds the window, the managers and the text settings ready. It
    // returns nothing, hence the test for a fatal error.
    InitHook();
    if (HasFatalError()) {
        logMessage("[AppBase::Init] !!! InitHook failed.");
        return false;
    }
    logMessage("[AppBase::Init] End InitHook.");
    InstallCrashFilter();
    return true;
}

// Tries each renderer in turn and keeps the first whose game window can be created. The dimensions
// are detected for that window, tested against the desktop and, if a scale was chosen, detected
// again. False means that no renderer worked and m_window is null.
bool QvAppBaseDidor::CreateWindowForFirstRenderer()
{
    logMessage("[AppBase::Init] Trying to create window.");
    for (int code : kRendererTrialOrder) {
        logMessage("[AppBase::Init] Trying %i render.", code);
        m_window = createKWindow(code);
        m_rendererCode = code;
        if (!m_window)
            continue;
        logMessage("[AppBase::Init] Window for %i render was creaded.", code);
        AutoDetectWindowDimensions(m_window);

        bool fits = m_window->isWindowSizeAvailable(m_windowWidth, m_windowHeight);
        WindowModeChoice choice = ChooseWindowMode(fits, m_window->getDesktopWidth(), m_window->getDesktopHeight(),
                                                   IsDesktopPlatform());
        m_windowedModeAvailable = choice.windowedModeAvailable;
        // An exact comparison is enough, because ChooseWindowMode either leaves the default or
        // assigns one of two constants.
        if (choice.windowScale != 1.0f) {
            m_windowScale = choice.windowScale;
            AutoDetectWindowDimensions(m_window); // the window size takes the scale
        }
        if (!m_windowedModeAvailable) {
            m_windowed = false;
            logMessage("[AppBase::Init] !!! Window mode is not available.");
        } else {
            logMessage("[AppBase::Init] Window mode is available.");
        }
        m_window->enableAspectCorrection(true);

        // In full screen this is the size the window takes when the player
        // switches to windowed mode later.
        int width = m_windowed ? m_windowWidth : static_cast<int>(m_windowWidth * m_windowScale);
        // A windowed size already contains the scale from AutoDetectWindowDimensions, so it is
        // applied here only for full screen: a height of 768 at 0.875 becomes 672.
        int height = m_windowed ? m_windowHeight : static_cast<int>(m_windowHeight * m_windowScale);
        if (!m_window->createGameWindow(m_modeWidth, m_modeHeight, width, height, m_depth, m_windowed,
                                        WStringToString(m_title).c_str(), 3)) {
            delete m_window;
            // Cleared so that neither Init nor the destructor meets the deleted window after the
            // last trial has failed.
            m_window = nullptr;
            logMessage("[AppBase::Init] !!! Unable to create game window for %i render.", code);
            continue;
        }
        logMessage("[AppBase::Init] Game window for %i render was created.", code);
        m_window->toggleFullScreen(!m_windowed);
        return true;
    }
    return false;
}

void QvAppBaseDidor::DetectGraphicsCompatibility()
{
    m_graphicsCompatibilityLevel = 0;
    // Holds the 255 bytes of kWindowTextLimit and the terminator.
    char adapter[256] = {};
    m_window->getAdapterName(adapter, sizeof adapter);
    // Matches anywhere in the name but is case-sensitive. Either this test or the next is enough
    // for level 2; level 1 is not assigned here.
    if (std::strstr(adapter, "Intel"))
        m_graphicsCompatibilityLevel = 2;
    if (GetOSVersion() <= 5100)
        m_graphicsCompatibilityLevel = 2;
}

bool QvAppBaseDidor::PrepareRenderBuffer()
{
    logMessage("[AppBase::Init] Prepare render buffer.");
    if (!g_useRenderBuffer)
        return true;
    CImageBase *image = ImageManager::CreateEmptyImage();
    // Stored in the global before the outcome is known, so the destructor deletes the image even
    // if the render target fails.
    g_renderBufferImage = image;
    // The outcome replaces the request: after a failure the flag reads false.
    g_useRenderBuffer = image->MakeRenderTarget(m_screenWidth, m_screenHeight, true, false, true);
    if (!g_useRenderBuffer) {
        logMessage("Your video adapter is not supported.");
        ShowMessageBox(m_title, L"Your video adapter is not supported.");
        QuitWithError(L"Your video adapter is not supported.");
        return false;
    }
    logMessage("[AppBase::Init] Render buffer was creaded.");
    image->MarkForClear();
    return true;
}

void QvAppBaseDidor::CreateManagers()
{
    logMessage("[AppBase::Init] Creating resource manager.");
    m_resourceManager = new ResourceManager;
    logMessage("[AppBase::Init] Creating image manager.");
    m_imageManager = new ImageManager;
    logMessage("[AppBase::Init] Creating font manager.");
    m_fontManager = new FontManager;
    logMessage("[AppBase::Init] Creating sound manager.");
    m_soundManager = CreateSoundManager();
    logMessage("[AppBase::Init] Creating graphics.");
    m_graphics = CreateGraphics(g_renderBufferImage);
    logMessage("[AppBase::Init] Creating widget manager.");
    // The widget manager receives the application before the transform manager exists, so its
    // constructor must not ask for that one.
    m_widgetManager = new WidgetManager(this);
    logMessage("[AppBase::Init] Creating transform manager.");
    m_transformManager = new CTransformManager;
}

int QvAppBaseDidor::Run()
{
    // Each run starts with a fresh loop state.
    LoopState state;
    return Start(false, state);
}

void QvAppBaseDidor::ShutDown()
{
    logMessage("[AppBase::Start] Start ShutdownHook.");
    // Runs before any deletion, as the hook's own objects may still refer to the managers.
    ShutdownHook();
    logMessage("[AppBase::Start] End ShutdownHook.");
    logMessage("[AppBase::Start] Delete resource manager.");
    delete m_resourceManager;
    m_resourceManager = nullptr;
    logMessage("[AppBase::Start] Delete font manager.");
    // The null tests let ShutDown follow an Init that stopped before CreateManagers; delete itself
    // accepts null.
    if (m_fontManager)
        m_fontManager->PurgeUnused(true);
    delete m_fontManager;
    m_fontManager = nullptr;
    logMessage("[AppBase::Start] Delete image manager.");
    if (m_imageManager)
        m_imageManager->PurgeUnused(true);
    delete m_imageManager;
    m_imageManager = nullptr;
    logMessage("[AppBase::Start] Delete sound manager.");
    delete m_soundManager;
    m_soundManager = nullptr;
    logMessage("[AppBase::Start] Terminate window.");
    if (m_window)
        m_window->terminate();
    logMessage("[AppBase::Start] Completed.");
    LogFatalError();
}

void QvAppBaseDidor::QuitWithError(const std::wstring &reason)
{
    // Later reasons are dropped, since they often follow from the first. An empty one is replaced,
    // because an empty m_fatalError stands for no error.
    if (m_fatalError.empty())
        m_fatalError = reason.empty() ? L"unknown error" : reason;
    Quit(true);
}

void QvAppBaseDidor::LogFatalError()
{
    if (!HasFatalError() || m_fatalErrorLogged)
        return;
    // Set so that a repeated call writes the reason only once.
    m_fatalErrorLogged = true;
    logMessage("[AppBase::Start] !!! The program ends on an error: %s", WStringToString(m_fatalError).c_str());
}

void QvAppBaseDidor::Quit(bool now)
{
    // A polite quit is passed to the window as a request; without a window nobody could take it,
    // so the flag is set at once.
    if (now || !m_window)
        m_quitting = true;
    else
        m_window->setQuit(true);
}

void QvAppBaseDidor::ProcessWindowMessages()
{
    if (m_window)
        m_window->processEvents();
}

void *QvAppBaseDidor::GetWindowHandle()
{
    return m_window ? m_window->getWindowHandle() : nullptr;
}

void QvAppBaseDidor::GotFocus()
{
    SetAudioPaused(false);
}

void QvAppBaseDidor::LostFocus()
{
    // Asked at the moment of loss; setting the option afterwards does not resume audio that is
    // already paused.
    if (!GetIgnoreFocusLoss())
        SetAudioPaused(true);
}

bool QvAppBaseDidor::HasFocus()
{
    // Without a window the application counts as focused, so it is not taken for one in the
    // background.
    return m_window ? m_window->hasFocus() : true;
}

} // namespace QVCommon
