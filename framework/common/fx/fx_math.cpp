/*
 * Converts to int by forwarding to the engine's saturating truncateToInt.
 */
#include "framework/common/fx/fx_math.h"

#include "engine/core/truncate_to_int.h"

namespace QVCommon {

int TruncateToInt(double value)
{
    return truncateToInt(value);
}

} // namespace QVCommon
