#pragma once
// The application object over the engine: it owns the engine window, the
// render buffer, the drawing context and every manager, runs start-up, the
// main loop and shut-down. One instance lives at a time (GetAppBase()).
#include "engine/window/KEvent.h"
#include "framework/common/app/CAppBase.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

class KGraphic;
class KWindow;

namespace QVCommon {

class LoopClock;

// The main loop's state between passes; Run makes a fresh one.
struct LoopState {
    int waitCount = 0;
    int lastTime = 0;
    int watchdogTime = 0;
    int watchdogStrikes = 0;
    double lag = 0.0;
    int updatesSinceDraw = 0;
    bool needsDraw = true;
    double stepFraction = 0.0;
    int phase = 0;
};

constexpr int kCursorCount = 13;
// The cursor id that shows no cursor at all.
constexpr int kNoCursor = 12;
// Queued event that asks the sprites to drop what they have not used for a while.
constexpr int kPurgeRequestEvent = 102;

class QvAppBaseDidor : public CAppBase {
public:
    QvAppBaseDidor();
    ~QvAppBaseDidor() override;
    QvAppBaseDidor(const QvAppBaseDidor &) = delete;
    QvAppBaseDidor &operator=(const QvAppBaseDidor &) = delete;

    bool Init() override;
    int Run() override;
    void InitHook() override {}
    void ShutdownHook() override {}
    void ProcessWindowMessages() override;
    void *GetWindowHandle() override;
    void GotFocus() override;
    void LostFocus() override;
    bool HasFocus() override;
    void SetIgnoreFocusLoss(bool ignore) override { m_ignoreFocusLoss = ignore; }
    bool GetIgnoreFocusLoss() override { return m_ignoreFocusLoss; }
    void Update() override;
    void UpdateF(float step) override;
    void Draw(Graphics *graphics) override;
    void SetTitle(const std::wstring &title) override { m_title = title; }
    void SetDataFolderName(const std::wstring &name) override { m_dataFolderName = name; }
    void SetScreenSize(int width, int height) override;
    void SetScreenDepth(int depth) override { m_depth = depth; }
    int GetScreenWidth() override { return m_screenWidth; }
    int GetScreenHeight() override { return m_screenHeight; }
    int GetWindowWidth() override { return m_windowWidth; }
    int GetWindowHeight() override { return m_windowHeight; }
    void GetGameRect(int *x, int *y, int *width, int *height, float *scaleX, float *scaleY) override;
    void GetScreenMargins(int *left, int *top, int *right, int *bottom) override;
    const Rect *GetVisibleRect() override;
    bool GetCustomFlag() override { return m_customFlag; }
    void SetCustomFlag(bool flag) override { m_customFlag = flag; }
    bool IsQuitting() override { return m_quitting; }
    int GetCloseRequestCount() override { return m_closeRequestCount; }
    void Quit(bool now) override;
    bool CanQuit() override { return true; }
    void SetHandleCloseRequests(bool handle) override { m_handleCloseRequests = handle; }
    bool IsRestartRequested() override { return m_restartRequested; }
    void SetRestartRequested(bool restart) override { m_restartRequested = restart; }
    bool IsDisplaySyncActive() override { return m_displaySync && !m_displaySyncBroken; }
    void SetDisplaySync(bool sync) override { m_displaySync = sync; }
    int GetTime() override;
    CSoundManagerBase *GetSoundManager() override { return m_soundManager; }
    ImageManager *GetImageManager() override { return m_imageManager; }
    FontManager *GetFontManager() override { return m_fontManager; }
    WidgetManager *GetWidgetManager() override { return m_widgetManager; }
    ResourceManager *GetResourceManager() override { return m_resourceManager; }
    CTransformManager *GetTransformManager() override { return m_transformManager; }
    int GetPerformanceLevel() override { return m_performanceLevel; }
    int GetGraphicsCompatibilityLevel() override { return m_graphicsCompatibilityLevel; }
    void AddToSafeDeleteList(CSafeDeletable *object) override;
    void SetAudioPaused(bool paused) override;
    bool IsAudioPaused() override { return m_audioPaused; }
    void EnableSound(bool) override {}
    void SetWindowed(bool windowed) override;
    void ToggleFullScreen() override { SetWindowed(!m_windowed); }
    bool IsWindowedModeAvailable() override { return m_windowedModeAvailable; }
    bool IsWideScreen() override { return m_wideScreen; }
    bool IsWindowed() override { return m_windowed; }
    void SaveScreenshot() override;
    void SetSoundVolume(int volume) override;
    void SetMusicVolume(int volume) override;
    int GetSoundVolume() override { return m_soundVolume; }
    int GetMusicVolume() override { return m_musicVolume; }
    void PurgeIdleSprites() override {}
    void SetBrightness(int brightness) override;
    int GetBrightness() override { return m_brightness; }
    void BeforeMessageBox() override;
    void AfterMessageBox() override {}
    void ShowMessageBox(const std::wstring &caption, const std::wstring &text) override;
    void SetCursor(int id) override;
    int GetCursor() override { return m_cursorId; }
    void SetCursorImage(int id, CImageBase *image) override;
    void SetSoftwareCursor(bool on) override;
    bool IsSoftwareCursor() override { return m_softwareCursor; }
    int GetMouseX() override { return m_mouseX; }
    int GetMouseY() override { return m_mouseY; }
    void SetMousePosition(int x, int y) override;
    // Also true for a key that injected input holds down (injected events
    // never reach the system's keyboard state).
    bool IsKeyDown(int keyCode) override;
    void InjectEvent(const InjectedEvent &event) override;
    void SendCopyDataMessage(void *target, int value, const std::wstring &text) override;
    void SetCustomText(const std::wstring &text) override { m_customText = text; }
    const std::wstring &GetCustomText() override { return m_customText; }
    void ValidateScreenMode() override;
    void OnScreenModeChanged() override {}
    void GetDesktopSize(int *width, int *height) override;
    void OnKeyUp(int) override {}
    void OnKeyDown(int) override {}
    void OnMouseUp(int, int, int) override {}
    void OnMouseDown(int, int, int) override {}
    void OnReserved(int, int) override {}
    void OnEngineMessage(intptr_t, intptr_t *, intptr_t *) override {}

    virtual void QueueEvent(const KEvent &event);                             // 88
    virtual int Start(bool singlePass, LoopState &state);                     // 89
    virtual void OpenLog();                                                   // 90
    virtual bool InterceptKey(int) { return false; }                          // 91
    virtual KWindow *GetWindow() { return m_window; }                         // 92
    virtual void SetInputBlocked(bool blocked) { m_inputBlocked = blocked; }  // 93
    virtual bool IsInputBlocked() { return m_inputBlocked; }                  // 94
    virtual bool ProcessEvents(bool);                                         // 95
    virtual void PerformSafeDeleteList();                                     // 96
    virtual void DrawFpsCounters() {}                                         // 97
    virtual void DrawDebugInfo() {}                                           // 98
    virtual int PresentFrame(int &lastTime, double &lag);                     // 99
    virtual void DrawOverlay() {}                                             // 100
    virtual void AutoDetectWindowDimensions(KWindow *window);                 // 101
    virtual void OnMouseMove(int, int) {}                                     // 102

    // Ends the program on an error it cannot run past (no render device, a
    // manifest that cannot be read): the main loop does not start or stops,
    // the reason is the log's last line and the program exits non-zero.
    void QuitWithError(const std::wstring &reason);
    bool HasFatalError() const { return !m_fatalError.empty(); }

    const std::wstring &GetTitle() const { return m_title; }
    const std::wstring &GetDataFolderName() const { return m_dataFolderName; }
    const std::wstring &GetCompanyFolder() const { return m_companyFolder; }
    const std::wstring &GetVersion() const { return m_version; }
    int GetRendererCode() const { return m_rendererCode; }
    // The clock of GetTime and of the loop's waits (the engine's by default).
    void SetLoopClock(LoopClock &clock);

protected:
    // The steps of AppBase::Init.
    bool CreateWindowForFirstRenderer();
    void DetectGraphicsCompatibility();
    bool PrepareRenderBuffer();
    void CreateManagers();
    void CalculatePerformanceLevel();
    // One pass of Start: one phase of the update cycle.
    void RunLoopPass(LoopState &state, bool &renderAllowed);
    // Phase 1: account the time, then one fixed update, a draw or a wait.
    void RunTimingPhase(LoopState &state, int now, double tick, bool frameLocked, bool &renderAllowed);
    void CountWatchdogUpdate(LoopState &state, int now);
    // The steps of PresentFrame.
    void DrawRenderBuffer(KGraphic &buffer, float alpha);
    void ApplyBrightness(KGraphic &buffer);
    void DrawCursorImage();
    // One queued event in game coordinates to the hooks and the widget tree.
    void DispatchEvent(const KEvent &event);
    void DispatchKeyDown(int key);
    void DispatchTouch(const KEvent &event, CTransformManager &transforms);
    // The window, display-mode and game-rectangle choices of AutoDetectWindowDimensions.
    void ChooseWindowSize(int width, int height);
    void ChooseWideWindow(int width, int height);
    void ChooseClassicWindow();
    // Deletes the managers and terminates the window after the main loop.
    void ShutDown();
    // The fatal error's line, logged once as the last line before the log ends.
    void LogFatalError();

    KWindow *m_window = nullptr;
    bool m_windowed = true;
    bool m_windowedModeAvailable = true;
    bool m_ignoreFocusLoss = false;
    bool m_audioPaused = false;
    bool m_inputBlocked = false;
    int m_gameTime = 0;
    int m_lastRawTime = 0;
    unsigned m_meanStep = 0;
    unsigned m_meanStepCount = 0;
    int m_performanceLevel = 2;
    int m_performanceLowCount = 0;
    int m_graphicsCompatibilityLevel = 0;
    std::vector<CSafeDeletable *> m_safeDeleteList;
    int m_updateDepth = 0;
    bool m_displaySyncBroken = false;
    unsigned m_watchdogUpdates = 0;
    bool m_displaySync = true;
    bool m_customFlag = false;
    int m_debugInfoMode = 0;
    int m_rendererCode = -1;
    ResourceManager *m_resourceManager = nullptr;
    CSoundManagerBase *m_soundManager = nullptr;
    ImageManager *m_imageManager = nullptr;
    FontManager *m_fontManager = nullptr;
    WidgetManager *m_widgetManager = nullptr;
    CTransformManager *m_transformManager = nullptr;
    int m_soundVolume = 85;
    int m_musicVolume = 85;
    int m_brightness = 50;
    int m_mouseX = 0;
    int m_mouseY = 0;
    bool m_showFpsCounters = false;
    Rect m_gameRect;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Rect m_visibleRectCache;
    std::set<int> m_injectedKeysDown; // virtual keys
    std::wstring m_companyFolder;
    std::wstring m_title;
    std::wstring m_dataFolderName;
    std::wstring m_version;
    int m_screenWidth = 800;
    int m_screenHeight = 600;
    int m_windowWidth = 800;
    int m_windowHeight = 600;
    int m_modeWidth = 800;
    int m_modeHeight = 600;
    float m_windowScale = 1.0f;
    int m_initialScreenWidth = 0;
    int m_initialScreenHeight = 0;
    int m_depth = 32;
    int m_updateCount = 0;
    bool m_quitting = false;
    int m_closeRequestCount = 0;
    bool m_handleCloseRequests = true;
    bool m_loopRunning = false;
    bool m_restartRequested = false;
    int m_tickCount = 0;
    std::wstring m_customText;
    std::wstring m_fatalError;
    bool m_fatalErrorLogged = false;
    int m_cursorId = 0;
    std::vector<CImageBase *> m_cursorImages;
    bool m_softwareCursor = true;
    bool m_wideScreen = false;
    Graphics *m_graphics = nullptr;
    std::deque<KEvent> m_eventQueue;
    LoopClock *m_clock;
};

// Whether the game may run in a window, and the shrink factor for the window
// size: a window that does not fit a desktop of at least 1024 by 720 on a
// desktop platform is shrunk (0.78125 on exactly 1280 by 720, else 0.875)
// instead of forcing full screen.
struct WindowModeChoice {
    bool windowedModeAvailable = true;
    float windowScale = 1.0f;
};
WindowModeChoice ChooseWindowMode(bool windowFits, int desktopWidth, int desktopHeight, bool desktopPlatform);

// Given to the window: queues the window's events for the main loop.
bool AppBaseEventCallback(KEvent *event);
// Given to the window: sees every native message first; lets all through.
bool AppBaseMessageHook(void *window, uint32_t message, uintptr_t wParam, intptr_t lParam);

} // namespace QVCommon
