/*
 * Owns one SDL window and, unless told otherwise, an OpenGL context on it. create builds the pair
 * and destroy takes it down; the other methods test the shared pointers first, so without a window
 * they do nothing or answer false or zero. Full screen either covers the desktop at its own size
 * or switches the display mode. The free functions at the end serve icon, pointer and GL lookups,
 * some of them through the bare window handle.
 */
#include "platform/video/gl_window.h"

#include "platform/input/messages.h"
#include "platform/video/display.h"

#include <SDL.h>

#include <vector>

namespace platform {

namespace {

// 16 bits means 5-6-5, with the extra bit in green; any other depth asks for 8 bits a channel. SDL
// reads these attributes when it creates the window and context, so they must be set before that.
void setColourBits(int colourBits)
{
    int channel = colourBits == 16 ? 5 : 8;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, colourBits == 16 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

// Takes each wchar_t as a whole code point. Values from 0x110000 up are left out of the title,
// with no replacement character.
std::string toUtf8(const std::wstring &text)
{
    std::string out;
    for (wchar_t wc : text) {
        auto c = static_cast<uint32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

GLWindow::~GLWindow()
{
    destroy();
}

bool GLWindow::create(int clientWidth, int clientHeight, int colourBits, bool hidden, const std::string &utf8Title,
                      bool withContext)
{
    // Calling create again replaces the old window and context, even if the new attempt then
    // fails.
    destroy();
    // m_failure names the step about to be tried, so an early return already carries the right
    // reason.
    m_failure = Failure::Window;
    if (!initVideo())
        return false;
    setColourBits(colourBits);
    Uint32 flags = (withContext ? SDL_WINDOW_OPENGL : 0) | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m_window = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                                clientHeight, flags);
    if (!m_window)
        return false;
    if (!withContext) {
        m_failure = Failure::None;
        return true;
    }
    m_failure = Failure::Context;
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        // A window without its context is of no use here, so it goes too, and exists is false
        // after any failed create.
        destroy();
        m_failure = Failure::Context;
        return false;
    }
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0) {
        destroy();
        m_failure = Failure::MakeCurrent;
        return false;
    }
    m_failure = Failure::None;
    return true;
}

void GLWindow::destroy()
{
    // The context is released and deleted while its window still exists, since releasing it needs
    // the window. Both pointers are cleared, so a second destroy, such as the one from the
    // destructor, does nothing.
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    if (m_window) {
        // The id has to be read before the window is destroyed; afterwards there is nothing left
        // to ask, and discardMessages needs it.
        const uint32_t windowId = SDL_GetWindowID(m_window);
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        discardMessages(windowId);
    }
}

uint32_t GLWindow::id() const
{
    return m_window ? SDL_GetWindowID(m_window) : 0;
}

void GLWindow::makeCurrent()
{
    if (m_window && m_context)
        SDL_GL_MakeCurrent(m_window, m_context);
}

void GLWindow::swap()
{
    if (m_window)
        SDL_GL_SwapWindow(m_window);
}

bool GLWindow::setSwapInterval(int interval)
{
    // SDL applies the interval to the context that is current on this thread, which need not be
    // this window's if another was made current since.
    return m_context && SDL_GL_SetSwapInterval(interval) == 0;
}

void GLWindow::setTitle(const std::wstring &title)
{
    if (m_window)
        SDL_SetWindowTitle(m_window, toUtf8(title).c_str());
}

// Tries the desktop's own size first, as that needs no mode switch; bitsPerPixel is not looked at
// on that path. Any other size must match a mode that SDL lists for the first display.
bool GLWindow::enterFullScreen(int width, int height, int bitsPerPixel)
{
    if (!m_window)
        return false;
    DisplayMode desktop = desktopMode();
    if (width == desktop.width && height == desktop.height) {
        // Without a window manager nobody answers the request for full
        // screen: the window covers the display by itself.
        SDL_SetWindowPosition(m_window, 0, 0);
        SDL_SetWindowSize(m_window, width, height);
        return SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w != width || mode.h != height)
            continue;
        int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        // A mode of 24 colour bits also serves a request for 32, in step with display.cpp, which
        // reports such modes as 32. A request for 16 takes only a 16-bit mode.
        if (bits != bitsPerPixel && !(bits == 24 && bitsPerPixel == 32))
            continue;
        // When a matching mode is refused the search goes on, as the list can hold the same size
        // again, for instance with another refresh rate.
        if (SDL_SetWindowDisplayMode(m_window, &mode) == 0 &&
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) == 0)
            return true;
    }
    return false;
}

void GLWindow::leaveFullScreen(int clientWidth, int clientHeight)
{
    if (!m_window)
        return;
    // Asked while still full screen, the size is the one the window returns
    // to: a window manager applies its own remembered size after the switch,
    // later than any request made now.
    SDL_SetWindowSize(m_window, clientWidth, clientHeight);
    SDL_SetWindowFullscreen(m_window, 0);
    SDL_SetWindowSize(m_window, clientWidth, clientHeight);
    // Centring comes last because SDL works the position out from the window's size at that
    // moment.
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void GLWindow::clientSize(int &width, int &height) const
{
    width = 0;
    height = 0;
    if (m_window)
        SDL_GetWindowSize(m_window, &width, &height);
}

void GLWindow::show()
{
    if (m_window)
        SDL_ShowWindow(m_window);
}

void GLWindow::minimize()
{
    if (m_window)
        SDL_MinimizeWindow(m_window);
}

void GLWindow::stopFlashing()
{
    if (m_window)
        SDL_FlashWindow(m_window, SDL_FLASH_CANCEL);
}

void GLWindow::restore()
{
    if (m_window)
        SDL_RestoreWindow(m_window);
}

void GLWindow::raise()
{
    if (m_window)
        SDL_RaiseWindow(m_window);
}

bool GLWindow::hasFocus() const
{
    if (!m_window)
        return false;
    // A headless display never sets the focus flag, so without this exception its windows would
    // always seem to be in the background.
    return headlessDisplay() || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void GLWindow::confineCursor(const ClientRect *rect)
{
    if (!m_window)
        return;
    if (!rect) {
        SDL_SetWindowMouseRect(m_window, nullptr);
        return;
    }
    // SDL keeps its own copy of the rectangle, so a local one will do.
    SDL_Rect area{rect->x, rect->y, rect->width, rect->height};
    SDL_SetWindowMouseRect(m_window, &area);
}

bool setWindowIcon(void *windowHandle, const uint32_t *pixels, int width, int height)
{
    auto *window = static_cast<SDL_Window *>(windowHandle);
    if (!window || !pixels || width <= 0 || height <= 0)
        return false;
    // The surface borrows the caller's pixels, with rows of width * 4 bytes and no padding. The
    // cast is needed only because SDL takes a non-const pointer.
    SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t *>(pixels), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        return false;
    SDL_SetWindowIcon(window, icon);
    // SDL has made its own copy of the icon by now. Freeing the surface leaves the pixels with the
    // caller.
    SDL_FreeSurface(icon);
    return true;
}

bool cursorPositionIn(void *windowHandle, int &x, int &y)
{
    x = 0;
    y = 0;
    auto *window = static_cast<SDL_Window *>(windowHandle);
    if (!window)
        return false;
    // A headless display's pointer is only where the program put it, in the
    // terms of the window it was put in, and never gives a window the focus.
    if (SDL_GetMouseFocus() == window || headlessDisplay()) {
        SDL_GetMouseState(&x, &y);
        return true;
    }
    // With the pointer elsewhere, its place is worked out from desktop coordinates. A pointer at x
    // 500 and a window at x 620 give -120, so callers must expect values outside the client area
    // even when the result is true.
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(window, &windowX, &windowY);
    x = globalX - windowX;
    y = globalY - windowY;
    return true;
}

void moveCursorIn(void *windowHandle, int x, int y)
{
    if (windowHandle)
        SDL_WarpMouseInWindow(static_cast<SDL_Window *>(windowHandle), x, y);
}

void *glProcAddress(const char *name)
{
    return SDL_GL_GetProcAddress(name);
}

void showSystemCursor(bool show)
{
    // Before video has started the call is dropped and not remembered; it does not start SDL by
    // itself.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace platform
