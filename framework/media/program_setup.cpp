#include "framework/media/program_setup.h"

#include "engine/core/system.h"
#include "framework/media/sound/sound_factory.h"
#include "framework/media/video/video_factory.h"
#include "platform/heap_release.h"
#include "platform/termination_signals.h"

#include <clocale>

namespace QVCommon {

void PrepareProgram(MediaFactory &media)
{
    // Wide text crosses narrow formats ("%ls") and back; the C locale cannot
    // convert anything outside ASCII, so run with UTF-8 character handling.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    initSystem();
    platform::returnLargeBuffersToTheSystem();
    platform::installTerminationSignals();
    AddSoundToMediaFactory(media);
    AddVideoToMediaFactory(media);
    SetMediaFactory(media);
}

} // namespace QVCommon
