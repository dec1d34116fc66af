#pragma once
// What every program of the game does before its application object exists:
// UTF-8 character handling, the system probe, large buffers returned to the
// system when freed, the termination signals, and
// the media layers (sound and video) installed in the media factory, which
// must outlive every application the program makes.
#include "framework/common/media/media_factory.h"

namespace QVCommon {

void PrepareProgram(MediaFactory &media);

} // namespace QVCommon
