/*
 * Passes the screens' sound requests to the one global sound controller. Volume and device queries
 * use its base interface, while ambience and sound design need the media layer's class, reached
 * through MediaController. The two functions that change something write to the service trace
 * before they look for a controller.
 */
#include "game/dialogs/screen_audio.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/media/sound/CSoundController.h"
#include "framework/media/sound/CSoundDesign.h"

namespace Game {

namespace {

QVCommon::CSoundController *MediaController()
{
    // The cast gives null both when no controller is set and when it is of another class, so
    // callers need a single check.
    return dynamic_cast<QVCommon::CSoundController *>(QVCommon::g_soundController);
}

} // namespace

bool HasAudioDevice()
{
    return QVCommon::g_soundController && QVCommon::g_soundController->IsAudioAvailable();
}

void SetMusicVolumeNow(int volume)
{
    QVGame::GetServiceTrace().Record(L"Sound", L"SetMusicVolume", {QVGame::TraceArg(volume)});
    if (QVCommon::g_soundController)
        QVCommon::g_soundController->SetMusicVolume(volume);
}

int PlayerMusicVolume()
{
    const QVGame::CController *controller = QVGame::GetController();
    const QVGame::ProfilesManager *profiles = controller ? controller->GetProfiles() : nullptr;
    // The test is on the profile, not on its volume: a stored 0 is returned as it is and does not
    // fall through to the application's volume.
    if (const QVGame::ProfileInfo *profile = profiles ? profiles->GetSelectedProfile() : nullptr)
        return profile->Music;
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    return application ? application->GetMusicVolume() : 0;
}

std::wstring CurrentAmbient()
{
    QVCommon::CSoundController *controller = MediaController();
    return controller ? controller->GetCurrentAmbient() : std::wstring();
}

void StopAllDesignSounds()
{
    QVGame::GetServiceTrace().Record(L"Sound", L"StopAll", {});
    if (QVCommon::CSoundController *controller = MediaController())
        if (QVCommon::CSoundDesign *design = controller->GetSoundDesign())
            design->StopAll();
}

} // namespace Game
