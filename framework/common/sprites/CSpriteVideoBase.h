#pragma once
// What the sprite manager knows of a video sprite: the video layer above
// this one derives its sprite from this base and makes it through the media
// factory hook. Without the hook no video sprite exists.
#include "framework/common/sprites/ISprite.h"

namespace QVCommon {

class ISpriteVideoListener;

class CSpriteVideoBase : public ISprite {
public:
    int GetType() override { return TypeVideo; }
    // Replaces the listener (null allowed).
    virtual void SetListener(ISpriteVideoListener *listener) = 0;
};

} // namespace QVCommon
