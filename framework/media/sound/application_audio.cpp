/*
 * Passes on the application's audio pause state, counting a missing application as not paused.
 */
#include "framework/media/sound/application_audio.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"

namespace QVCommon {

bool IsApplicationAudioPaused()
{
    QvAppBaseDidor *application = GetAppBase();
    return application && application->IsAudioPaused();
}

} // namespace QVCommon
