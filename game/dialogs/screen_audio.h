#pragma once
// The sound calls of the full-screen extras (credits, teaser, extras): the music
// volume, the ambience and the sound design through the media layer's
// controller when there is one; each call is recorded in the service trace,
// so that a run without audio still shows what the screen asked for.
#include <string>

namespace Game {

// The sound controller reports an output device.
bool HasAudioDevice();
// The music system's volume now (the sound controller keeps it too).
void SetMusicVolumeNow(int volume);
// The game music's volume as the player set it: the selected profile's,
// else the application's. A screen that mutes the music restores this one.
int PlayerMusicVolume();
// The ambient set playing now; empty without the media layer's controller.
std::wstring CurrentAmbient();
// Every playing sound of the sound design stops.
void StopAllDesignSounds();

} // namespace Game
