#pragma once
// The options a caller hands a video player in one step (ApplySettings takes
// the record over).
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVGame {

struct CVideoPlayerSettings {
    bool skipEnabled = false;
    QVCommon::Point skipPosition;
    std::wstring skipText;
    int skipDelay = 0;
    bool clickToSkip = false;
    int clickDelay = 0;
    bool defaultBackdrop = true;
};

} // namespace QVGame
