#pragma once
// The solved shelf's flash of a light or a book's glow: on in 200 ms, held
// for the delay, off in 300 ms.
namespace QVCommon {
class FxSpriteActionSequence;
}

namespace Game {

QVCommon::FxSpriteActionSequence *ShelfFlash(int delay);

} // namespace Game
