/*
 * Lets code hold an application pointer without knowing the window, renderer or managers behind
 * it. Apart from the destructor every operation is pure, so a concrete class must supply each one.
 * Two layers share the work: QvAppBaseDidor brings up the window and the managers in Init and
 * calls InitHook at the end, and CQvAppBase fills the hooks with texts, resources, sprites and
 * sound. Managers are handed out as plain pointers that the application keeps and deletes itself.
 */
#pragma once
// The application interface: the virtual operations through which every part
// of the game reaches the application object. Their order is the slot order
// the layers above override; QvAppBaseDidor implements them over the engine.
#include "framework/common/graphics/geometry.h"

#include <cstdint>
#include <string>

namespace QVCommon {

class CImageBase;
class CSafeDeletable;
class CSoundManagerBase;
class CTransformManager;
class FontManager;
class Graphics;
class ImageManager;
class ResourceManager;
class WidgetManager;

// A synthetic input event (the play-through robot's clicks and moves).
struct InjectedEvent {
    int type = 0;
    int x = 0;
    int y = 0;
    int button = 0;
    int wheelDelta = 0;
    int scanCode = 0;
    int virtualKey = 0;
    uint32_t message = 0;
    int keyCode = 100;
    int character = 0;
};

class CAppBase {
public:
    // The trailing numbers count from the destructor at 0 to OnEngineMessage at 87. An operation
    // inserted in the middle shifts each later number, and derived classes continue the count, as
    // InitMacros in CQvAppBase does with 103. The destructor is virtual so that deleting through
    // this type reaches the derived layers.
    virtual ~CAppBase() = default;                                            // 0
    // False means the application must not go on: QvAppBaseDidor returns it when another copy is
    // starting, when no window or render buffer can be made, or when InitHook leaves a fatal
    // error.
    virtual bool Init() = 0;                                                  // 1
    virtual int Run() = 0;                                                    // 2
    // Returns nothing, so an override reports failure by leaving a fatal error, which Init looks
    // for right after the call.
    virtual void InitHook() = 0;                                              // 3
    // An override may still use the managers and the window, because ShutDown calls this before it
    // deletes or terminates them.
    virtual void ShutdownHook() = 0;                                          // 4
    // Also called while LoadResources waits for its worker, so window events can arrive before
    // InitHook has finished.
    virtual void ProcessWindowMessages() = 0;                                 // 5
    virtual void *GetWindowHandle() = 0;                                      // 6
    virtual void GotFocus() = 0;                                              // 7
    virtual void LostFocus() = 0;                                             // 8
    virtual bool HasFocus() = 0;                                              // 9
    // While this is set, losing the focus does not pause the audio.
    virtual void SetIgnoreFocusLoss(bool ignore) = 0;                         // 10
    virtual bool GetIgnoreFocusLoss() = 0;                                    // 11
    virtual void Update() = 0;                                                // 12
    virtual void UpdateF(float step) = 0;                                     // 13
    virtual void Draw(Graphics *graphics) = 0;                                // 14
    virtual void SetTitle(const std::wstring &title) = 0;                     // 15
    virtual void SetDataFolderName(const std::wstring &name) = 0;             // 16
    virtual void SetScreenSize(int width, int height) = 0;                    // 17
    virtual void SetScreenDepth(int depth) = 0;                               // 18
    virtual int GetScreenWidth() = 0;                                         // 19
    virtual int GetScreenHeight() = 0;                                        // 20
    virtual int GetWindowWidth() = 0;                                         // 21
    virtual int GetWindowHeight() = 0;                                        // 22
    virtual void GetGameRect(int *x, int *y, int *width, int *height, float *scaleX, float *scaleY) = 0; // 23
    // InitMacros turns the four values into the layout macros LMARGIN, TMARGIN, RMARGIN and
    // BMARGIN.
    virtual void GetScreenMargins(int *left, int *top, int *right, int *bottom) = 0;                   // 24
    // Must not return null: InitMacros reads the width and height without a test.
    virtual const Rect *GetVisibleRect() = 0;                                 // 25
    virtual bool GetCustomFlag() = 0;                                         // 26
    virtual void SetCustomFlag(bool flag) = 0;                                // 27
    virtual bool IsQuitting() = 0;                                            // 28
    virtual int GetCloseRequestCount() = 0;                                   // 29
    virtual void Quit(bool now) = 0;                                          // 30
    virtual bool CanQuit() = 0;                                               // 31
    virtual void SetHandleCloseRequests(bool handle) = 0;                     // 32
    virtual bool IsRestartRequested() = 0;                                    // 33
    virtual void SetRestartRequested(bool restart) = 0;                       // 34
    virtual bool IsDisplaySyncActive() = 0;                                   // 35
    virtual void SetDisplaySync(bool sync) = 0;                               // 36
    // FpsCounter takes this as milliseconds and divides its tick counts by the difference of two
    // readings.
    virtual int GetTime() = 0;                                                // 37
    virtual CSoundManagerBase *GetSoundManager() = 0;                         // 38
    virtual ImageManager *GetImageManager() = 0;                              // 39
    virtual FontManager *GetFontManager() = 0;                                // 40
    virtual WidgetManager *GetWidgetManager() = 0;                            // 41
    // Can be null; LoadResources tests for that and reports failure.
    virtual ResourceManager *GetResourceManager() = 0;                        // 42
    virtual CTransformManager *GetTransformManager() = 0;                     // 43
    virtual int GetPerformanceLevel() = 0;                                    // 44
    virtual int GetGraphicsCompatibilityLevel() = 0;                          // 45
    // Deletion waits until the loop pass is over, so an object can be handed in from its own
    // handler and still finish that call. The list deletes it, so the caller must not.
    virtual void AddToSafeDeleteList(CSafeDeletable *object) = 0;             // 46
    // Pausing reaches further than the sound: CQvAppBase also stops updating its sprite manager
    // and the sprite videos while IsAudioPaused is true.
    virtual void SetAudioPaused(bool paused) = 0;                             // 47
    virtual bool IsAudioPaused() = 0;                                         // 48
    // The argument means suspended, not enabled: CQvAppBase hands it unchanged to SetSuspended of
    // the sound controller, so true silences.
    virtual void EnableSound(bool paused) = 0;                                // 49
    virtual void SetWindowed(bool windowed) = 0;                              // 50
    virtual void ToggleFullScreen() = 0;                                      // 51
    virtual bool IsWindowedModeAvailable() = 0;                               // 52
    virtual bool IsWideScreen() = 0;                                          // 53
    virtual bool IsWindowed() = 0;                                            // 54
    virtual void SaveScreenshot() = 0;                                        // 55
    virtual void SetSoundVolume(int volume) = 0;                              // 56
    virtual void SetMusicVolume(int volume) = 0;                              // 57
    virtual int GetSoundVolume() = 0;                                         // 58
    virtual int GetMusicVolume() = 0;                                         // 59
    virtual void PurgeIdleSprites() = 0;                                      // 60
    virtual void SetBrightness(int brightness) = 0;                           // 61
    virtual int GetBrightness() = 0;                                          // 62
    virtual void BeforeMessageBox() = 0;                                      // 63
    virtual void AfterMessageBox() = 0;                                       // 64
    // May be called before the managers exist: PrepareRenderBuffer uses it to report an
    // unsupported video adapter, and CreateManagers runs only later.
    virtual void ShowMessageBox(const std::wstring &caption, const std::wstring &text) = 0; // 65
    virtual void SetCursor(int id) = 0;                                       // 66
    virtual int GetCursor() = 0;                                              // 67
    virtual void SetCursorImage(int id, CImageBase *image) = 0;               // 68
    virtual void SetSoftwareCursor(bool on) = 0;                              // 69
    virtual bool IsSoftwareCursor() = 0;                                      // 70
    virtual int GetMouseX() = 0;                                              // 71
    virtual int GetMouseY() = 0;                                              // 72
    virtual void SetMousePosition(int x, int y) = 0;                          // 73
    virtual bool IsKeyDown(int keyCode) = 0;                                  // 74
    virtual void InjectEvent(const InjectedEvent &event) = 0;                 // 75
    virtual void SendCopyDataMessage(void *target, int value, const std::wstring &text) = 0; // 76
    virtual void SetCustomText(const std::wstring &text) = 0;                 // 77
    virtual const std::wstring &GetCustomText() = 0;                          // 78
    // Init calls this once the window exists and before the render buffer is made with the screen
    // size.
    virtual void ValidateScreenMode() = 0;                                    // 79
    virtual void OnScreenModeChanged() = 0;                                   // 80
    virtual void GetDesktopSize(int *width, int *height) = 0;                 // 81
    virtual void OnKeyUp(int keyCode) = 0;                                    // 82
    virtual void OnKeyDown(int keyCode) = 0;                                  // 83
    virtual void OnMouseUp(int x, int y, int code) = 0;                       // 84
    virtual void OnMouseDown(int x, int y, int code) = 0;                     // 85
    virtual void OnReserved(int first, int second) = 0;                       // 86
    virtual void OnEngineMessage(intptr_t value, intptr_t *second, intptr_t *third) = 0; // 87
};

} // namespace QVCommon
