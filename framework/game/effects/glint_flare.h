#pragma once
// One flare of a glint: the star "IMAGE_PARTICLE_GLINT", drawn additively
// and turning about its middle, waits a random 2.5 to 4 s unseen, grows and
// turns in over 1.5 s and shrinks, turns back and fades away over 1.5 s.
// The scene's glint effect and the minigames' glints play it; the caller
// places the sprite and drops it once its action is done.
#include <memory>

namespace QVCommon {
class CFxSprite;
}

namespace QVGame {

std::unique_ptr<QVCommon::CFxSprite> MakeGlintFlare();

} // namespace QVGame
