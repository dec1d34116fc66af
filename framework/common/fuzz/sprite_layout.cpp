// A sprite layout over arbitrary bytes, then updated and its actions built.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/CFxSpriteActionDescription.h"
#include "framework/common/fx/CSpriteLayout.h"
#include "framework/common/xml/XMLReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVCommon::XMLReader reader;
    if (!reader.OpenBytes(data, size))
        return 0;
    QVCommon::CSpriteLayout layout;
    layout.Read(reader);
    for (auto &[name, sprite] : layout.spritesByName) {
        auto description = layout.descriptions.find(name);
        // Descriptions are matched to sprites by name; a sprite without one gets no action here.
        // Actions start before the updates below, so that those updates drive them.
        if (description != layout.descriptions.end())
            sprite->RunAction(description->second->CreateAction());
    }
    layout.Update(16);
    layout.Update(1000);
    // Comes after the updates, so the hit tests meet the sprites in the state the actions left
    // them in.
    for (QVCommon::CFxSprite *sprite : layout.sprites)
        sprite->HitTest(1, 1, 1);
    return 0;
}
