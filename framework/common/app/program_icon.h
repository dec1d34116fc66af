#pragma once
// The program's icon, compiled into it as the resource the window takes for
// its icon at start-up.
#include "engine/image/KImageData.h"

namespace QVCommon {

// The icon's picture; false only if the compiled-in data were damaged.
bool DecodeProgramIcon(KImageData &icon);

} // namespace QVCommon
