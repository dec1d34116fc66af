#include "framework/common/graphics/Graphics.h"

namespace QVCommon {

Graphics *CreateGraphics(CImageBase *target)
{
    return new Graphics(target);
}

} // namespace QVCommon
