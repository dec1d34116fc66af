#include "platform/video/display.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

namespace platform {

namespace {

struct DesktopOverride {
    std::mutex lock;
    bool active = false;
    int width = 0;
    int height = 0;
    std::vector<DisplayMode> modes;
};

DesktopOverride &desktopOverride()
{
    static DesktopOverride state;
    return state;
}

// The frame that a captioned, non-resizable window adds around its client area.
constexpr int kFrameWidth = 3;
constexpr int kCaptionHeight = 23;

DisplayMode toDisplayMode(const SDL_DisplayMode &mode)
{
    DisplayMode out;
    out.width = mode.w;
    out.height = mode.h;
    out.bitsPerPixel = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    // 24-bit colour is stored in 32-bit pixels: that is the depth a GL context gets.
    if (out.bitsPerPixel == 24)
        out.bitsPerPixel = 32;
    out.refreshRate = mode.refresh_rate;
    return out;
}

} // namespace

bool initVideo()
{
    // The GL library stays loaded for the whole run: a probe window that comes
    // and goes must not unload and reload the driver under the game window.
    static const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    return started;
}

void overrideDesktop(int width, int height, std::vector<DisplayMode> modes)
{
    DesktopOverride &state = desktopOverride();
    std::lock_guard<std::mutex> guard(state.lock);
    state.active = width > 0 && height > 0;
    state.width = width;
    state.height = height;
    state.modes = state.active ? std::move(modes) : std::vector<DisplayMode>();
}

DisplayMode desktopMode()
{
    {
        DesktopOverride &state = desktopOverride();
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.active)
            return DisplayMode{state.width, state.height, 32, 0};
    }
    SDL_DisplayMode mode{};
    if (!initVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return {};
    return toDisplayMode(mode);
}

std::vector<DisplayMode> displayModes()
{
    {
        DesktopOverride &state = desktopOverride();
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.active)
            return state.modes;
    }
    std::vector<DisplayMode> modes;
    if (!initVideo())
        return modes;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0)
            modes.push_back(toDisplayMode(mode));
    }
    return modes;
}

bool captionedWindowFits(int clientWidth, int clientHeight)
{
    SDL_Rect usable{};
    if (!initVideo() || SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return false;
    return clientWidth + 2 * kFrameWidth <= usable.w && clientHeight + kCaptionHeight + 2 * kFrameWidth <= usable.h;
}

bool headlessDisplay()
{
    const char *driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void keepDisplayAwake(bool awake)
{
    if (!initVideo())
        return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace platform
