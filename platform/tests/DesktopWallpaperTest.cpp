// Setting the wallpaper through the desktop's settings, against GSettings'
// in-memory store.
#include "platform/desktop_wallpaper.h"

#include "platform/tests/ScopedEnv.h"

#include <gtest/gtest.h>
#include <gio/gio.h>
#include <string>

using namespace platform;

namespace {

std::string readKey(GSettings *settings, const char *key)
{
    // GSettings hands over a newly allocated string, so it is copied before g_free and the caller
    // has nothing to release.
    gchar *value = g_settings_get_string(settings, key);
    std::string text = value;
    g_free(value);
    return text;
}

} // namespace

// Both the light and the dark picture are set, as a URI, with the placement.
TEST(DesktopWallpaper, GnomeTakesThePictureAndItsPlacement)
{
    // GIO chooses its storage from this variable when it first needs a backend, so it has to be
    // set before g_settings_new.
    ScopedEnv backend("GSETTINGS_BACKEND", "memory");
    // The variable holds a colon-separated list, and here GNOME comes second.
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "Budgie:GNOME");
    GSettings *settings = g_settings_new("org.gnome.desktop.background");

    WallpaperOutcome outcome = setDesktopWallpaper("/home/player/My Pictures/wp 1.bmp", WallpaperStyle::Stretched);
    EXPECT_EQ(outcome.step, WallpaperStep::Done);
    // The two spaces become %20 while the slashes stay as they are.
    EXPECT_EQ(readKey(settings, "picture-uri"), "file:///home/player/My%20Pictures/wp%201.bmp");
    EXPECT_EQ(readKey(settings, "picture-uri-dark"), "file:///home/player/My%20Pictures/wp%201.bmp");
    EXPECT_EQ(readKey(settings, "picture-options"), "stretched");

    outcome = setDesktopWallpaper("/tmp/wp.bmp", WallpaperStyle::Centred);
    EXPECT_EQ(outcome.step, WallpaperStep::Done);
    EXPECT_EQ(readKey(settings, "picture-options"), "centered");

    // A relative path is refused before anything changes.
    outcome = setDesktopWallpaper("wp.bmp", WallpaperStyle::Stretched);
    EXPECT_EQ(outcome.step, WallpaperStep::SetPicture);
    // These are still the values of the call before, so the refused call wrote neither key.
    EXPECT_EQ(readKey(settings, "picture-uri"), "file:///tmp/wp.bmp");
    EXPECT_EQ(readKey(settings, "picture-options"), "centered");
    g_object_unref(settings);
}

// Without the desktop's settings schema nothing is tried.
TEST(DesktopWallpaper, UnknownDesktopOrMissingSchemaIsReported)
{
    ScopedEnv backend("GSETTINGS_BACKEND", "memory");
    ScopedEnv noSchemas("XDG_DATA_DIRS", "/nonexistent");
    // A null value leaves the variable unset. GIO would otherwise search this directory for
    // schemas as well.
    ScopedEnv noExtraSchemas("GSETTINGS_SCHEMA_DIR", nullptr);
    // One recognised name, one other name, an empty value and an unset variable must end alike, at
    // the same step with the same error.
    for (const char *name : std::initializer_list<const char *>{"GNOME", "XFCE", "", nullptr}) {
        SCOPED_TRACE(name ? name : "(unset)");
        ScopedEnv desktop("XDG_CURRENT_DESKTOP", name);
        WallpaperOutcome outcome = setDesktopWallpaper("/tmp/wp.bmp", WallpaperStyle::Centred);
        EXPECT_EQ(outcome.step, WallpaperStep::FindSettings);
        EXPECT_EQ(outcome.error, ENOENT);
    }
}
