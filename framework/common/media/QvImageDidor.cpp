#include "framework/common/media/QvImageDidor.h"

namespace QVCommon {

bool QvImageDidor::MakeRenderTarget(int, int, bool, bool, bool)
{
    return false; // no texture object
}

} // namespace QVCommon
