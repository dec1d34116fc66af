#include "framework/common/sprites/SpriteImageQualityTable.h"

namespace QVCommon {

namespace {

// The desktop's limits, the only platform this build knows.
constexpr int kDesktopTable[] = {30000, 30000, 4000, 5000, 1, 10};

} // namespace

int SpriteImageQualityTable::Get(int entry)
{
    constexpr int size = static_cast<int>(sizeof(kDesktopTable) / sizeof(kDesktopTable[0]));
    return entry >= 0 && entry < size ? kDesktopTable[entry] : 0;
}

} // namespace QVCommon
