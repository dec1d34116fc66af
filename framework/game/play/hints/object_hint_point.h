#pragma once
// The point of an object that hints and navigation arrows aim at: its
// current state's hint point on screen, or the middle of the state when the
// scene file gave none.

namespace QVGame {

class CObject;

// False without an object or a current state.
bool GetObjectHintPoint(CObject *object, float &x, float &y);

} // namespace QVGame
