#pragma once
// The few services the task panels reach outside the scene model: the
// sound controller, the game's factory of effects and the screen.
#include <string>

namespace QVGame {

class CEffectForStateBase;

// The name alone, or followed by " x<n>" when two or more objects are missing.
std::wstring ComposeCountedName(const std::wstring &name, int missing);
// Plays a sound event at a screen x; an empty name plays nothing.
void PlayTaskSound(const std::wstring &event, int screenX);
// The x of the middle of the logical screen (512 without an application).
int ScreenCentreX();
// The found-object take effect and the wrong-click effect of the running
// game's factory; null when the game makes none.
CEffectForStateBase *CreateTakeEffect();
CEffectForStateBase *CreateWrongClickEffect();

} // namespace QVGame
