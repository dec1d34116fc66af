#pragma once
// Makes a picture file the desktop wallpaper through the desktop's own
// settings (GSettings), for the desktops whose background settings are
// known. No program is started for it. Elsewhere nothing is changed and the
// failure is reported; the current wallpaper is never reset.
#include <string>

namespace platform {

enum class WallpaperStyle { Centred, Stretched };

// The step at which setting the wallpaper stopped; Done when it was set.
enum class WallpaperStep { Done, FindSettings, SetPicture, SetStyle, Apply };

struct WallpaperOutcome {
    WallpaperStep step = WallpaperStep::Done;
    int error = 0; // an errno value when the step failed
};

// path must be absolute. The picture and its style are applied together or
// not at all. The desktop is named by $XDG_CURRENT_DESKTOP.
WallpaperOutcome setDesktopWallpaper(const std::string &path, WallpaperStyle style);

} // namespace platform
