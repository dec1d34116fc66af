// The high-quality sprite list over arbitrary bytes.
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/XMLReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVCommon::XMLReader reader;
    if (!reader.OpenBytes(data, size))
        return 0;
    QVCommon::SpriteManager sprites;
    sprites.ReadSpriteList(reader);
    // Runs whatever the list held, so the lookup also meets a manager that got no sprites from the
    // input.
    sprites.FindSpriteHq(L"IMAGE_A");
    return 0;
}
