/*
 * Passes a profile's settings on to the sound controller, the application and the game cursor,
 * skipping whichever of them is absent. ApplyProfileSettings ends in ApplyCursorChoice, which can
 * also be called alone.
 */
#include "framework/game/flow/ApplyProfileSettings.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/game/flow/ProfilesManager.h"

namespace QVGame {

namespace {

// A static inside a function is built on first use, so a hook can be installed even during static
// initialisation.
std::function<void(bool)> &GameCursorHook()
{
    static std::function<void(bool)> hook;
    return hook;
}

} // namespace

void ApplyProfileSettings(const ProfilesManager &profiles)
{
    const ProfileInfo *profile = profiles.GetSelectedProfile();
    // With no profile selected the current settings stay as they are.
    if (!profile)
        return;
    if (QVCommon::CSoundControllerBase *sound = QVCommon::g_soundController) {
        sound->SetMusicVolume(profile->Music);
        sound->SetSoundVolume(profile->Sound);
        sound->SetAmbientVolume(profile->Ambient);
    }
    if (QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase())
        app->SetBrightness(profile->Gamma);
    ApplyCursorChoice(profile->CustomCursors);
}

void ApplyCursorChoice(bool customCursors)
{
    if (QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase())
        app->SetSoftwareCursor(customCursors);
    // Calling an empty std::function would throw, hence the test.
    if (GameCursorHook())
        GameCursorHook()(customCursors);
}

void SetGameCursorProfileHook(std::function<void(bool customCursors)> hook)
{
    GameCursorHook() = std::move(hook);
}

} // namespace QVGame
