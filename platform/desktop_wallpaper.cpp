#include "platform/desktop_wallpaper.h"

#include <cerrno>
#include <cstdlib>
#include <gio/gio.h>
#include <memory>
#include <sstream>

namespace platform {

namespace {

// Where a desktop keeps its background: the settings schema, the key of the
// picture (a file URI or a plain path) and the key of its placement.
struct BackgroundSettings {
    const char *desktop;
    const char *schema;
    const char *pictureKey;
    bool pictureIsUri;
    const char *darkPictureKey; // the picture in the dark style, null when none
    const char *styleKey;
};

constexpr BackgroundSettings kDesktops[] = {
    {"GNOME", "org.gnome.desktop.background", "picture-uri", true, "picture-uri-dark", "picture-options"},
    {"Unity", "org.gnome.desktop.background", "picture-uri", true, "picture-uri-dark", "picture-options"},
    {"Budgie", "org.gnome.desktop.background", "picture-uri", true, "picture-uri-dark", "picture-options"},
    {"X-Cinnamon", "org.cinnamon.desktop.background", "picture-uri", true, nullptr, "picture-options"},
    {"MATE", "org.mate.background", "picture-filename", false, nullptr, "picture-options"},
};

// The first desktop of the colon-separated list that we know.
const BackgroundSettings *findDesktop()
{
    const char *current = std::getenv("XDG_CURRENT_DESKTOP");
    if (!current)
        return nullptr;
    std::istringstream names(current);
    for (std::string name; std::getline(names, name, ':');)
        for (const BackgroundSettings &desktop : kDesktops)
            if (name == desktop.desktop)
                return &desktop;
    return nullptr;
}

struct GObjectDeleter {
    void operator()(void *object) const { g_object_unref(object); }
};
using SettingsPtr = std::unique_ptr<GSettings, GObjectDeleter>;

struct SchemaDeleter {
    void operator()(GSettingsSchema *schema) const { g_settings_schema_unref(schema); }
};

// Null when the desktop's schema, or a key we need of it, is not installed
// (asking GSettings for an unknown schema or key would end the program).
SettingsPtr openSettings(const BackgroundSettings &desktop, bool &hasDarkKey)
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    std::unique_ptr<GSettingsSchema, SchemaDeleter> schema(
        g_settings_schema_source_lookup(source, desktop.schema, TRUE));
    if (!schema || !g_settings_schema_has_key(schema.get(), desktop.pictureKey) ||
        !g_settings_schema_has_key(schema.get(), desktop.styleKey))
        return nullptr;
    hasDarkKey = desktop.darkPictureKey && g_settings_schema_has_key(schema.get(), desktop.darkPictureKey);
    return SettingsPtr(g_settings_new_full(schema.get(), nullptr, nullptr));
}

std::string pictureValue(const std::string &path, bool asUri)
{
    if (!asUri)
        return path;
    gchar *uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!uri)
        return {};
    std::string text = uri;
    g_free(uri);
    return text;
}

bool setString(GSettings *settings, const char *key, const std::string &value)
{
    return g_settings_is_writable(settings, key) && g_settings_set_string(settings, key, value.c_str());
}

std::string readString(GSettings *settings, const char *key)
{
    gchar *value = g_settings_get_string(settings, key);
    std::string text = value ? value : "";
    g_free(value);
    return text;
}

} // namespace

WallpaperOutcome setDesktopWallpaper(const std::string &path, WallpaperStyle style)
{
    const BackgroundSettings *desktop = findDesktop();
    bool hasDarkKey = false;
    SettingsPtr settings = desktop ? openSettings(*desktop, hasDarkKey) : nullptr;
    if (!settings)
        return {WallpaperStep::FindSettings, ENOENT};
    const std::string picture = g_path_is_absolute(path.c_str()) ? pictureValue(path, desktop->pictureIsUri) : "";
    if (picture.empty())
        return {WallpaperStep::SetPicture, EINVAL};

    // Changes are collected and applied together, so a refusal halfway
    // leaves the desktop as it was.
    g_settings_delay(settings.get());
    if (!setString(settings.get(), desktop->pictureKey, picture) ||
        (hasDarkKey && !setString(settings.get(), desktop->darkPictureKey, picture))) {
        g_settings_revert(settings.get());
        return {WallpaperStep::SetPicture, EACCES};
    }
    const char *placement = style == WallpaperStyle::Stretched ? "stretched" : "centered";
    if (!setString(settings.get(), desktop->styleKey, placement)) {
        g_settings_revert(settings.get());
        return {WallpaperStep::SetStyle, EACCES};
    }
    g_settings_apply(settings.get());
    g_settings_sync();
    // A store that refused the write (no session to save it in) shows the old value again.
    if (readString(settings.get(), desktop->pictureKey) != picture)
        return {WallpaperStep::Apply, EIO};
    return {};
}

} // namespace platform
