#pragma once
// One native window with an OpenGL compatibility context, its display mode,
// and the pointer over it.
#include <cstdint>
#include <string>

struct SDL_Window;

namespace platform {

struct ClientRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class GLWindow {
public:
    GLWindow() = default;
    ~GLWindow();
    GLWindow(const GLWindow &) = delete;
    GLWindow &operator=(const GLWindow &) = delete;

    // Why the last create failed, in the system's terms.
    enum class Failure { None, Window, Context, MakeCurrent };

    // A window of that client size centred on the desktop (hidden: not shown
    // until show), with a double-buffered RGBA context of colourBits made
    // current, or without any context for a device that draws no pixels.
    bool create(int clientWidth, int clientHeight, int colourBits, bool hidden, const std::string &utf8Title,
                bool withContext = true);
    Failure lastFailure() const { return m_failure; }
    void destroy();
    bool exists() const { return m_window != nullptr; }
    uint32_t id() const;
    SDL_Window *handle() const { return m_window; }

    void makeCurrent();
    void swap();
    // false when the driver does not let the program choose the interval.
    bool setSwapInterval(int interval);

    void setTitle(const std::wstring &title);

    // Full screen in display mode width x height (the desktop mode or one the
    // display lists at that depth), the window at the display's origin;
    // false, and nothing changed, when there is none.
    bool enterFullScreen(int width, int height, int bitsPerPixel);
    // Back to a window of that client size centred on the desktop, desktop mode restored.
    // A window manager may apply the size later: the size-changed message tells.
    void leaveFullScreen(int clientWidth, int clientHeight);
    // The client area's size as the system last reported it.
    void clientSize(int &width, int &height) const;

    void show();
    void minimize();
    // The taskbar button stops asking for attention.
    void stopFlashing();
    void restore();
    void raise();
    // Offscreen displays have no input focus: their windows count as focused.
    bool hasFocus() const;

    // Keeps the pointer inside that client rectangle; null releases it.
    void confineCursor(const ClientRect *rect);

private:
    SDL_Window *m_window = nullptr;
    void *m_context = nullptr;
    Failure m_failure = Failure::None;
};

// The icon of a window made by GLWindow (its handle), shown by the desktop for
// it. Pixels are 32-bit values with bytes R, G, B, A in memory, top row first.
// False when there is no such window or picture.
bool setWindowIcon(void *windowHandle, const uint32_t *pixels, int width, int height);
// Pointer position in the client area of a window made by GLWindow (its handle);
// false when there is no such window.
bool cursorPositionIn(void *windowHandle, int &x, int &y);
// Moves the pointer to that client-area position of the window.
void moveCursorIn(void *windowHandle, int x, int y);
// Shows or hides the system pointer over the program's windows.
void showSystemCursor(bool show);
// Address of a GL entry point of the current context's driver, null when absent.
void *glProcAddress(const char *name);

} // namespace platform
