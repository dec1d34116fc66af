#pragma once
// The sound calls of the scene model: sound events at a screen x, ambience
// states and music, through the sound controller when there is one (it checks
// for an audio device itself); every call is recorded in the service trace.
#include <string>

namespace QVGame {

void PlaySceneSound(const std::wstring &name, int x);
void StopSceneSound(const std::wstring &name);
// The ambient set a scene starts when it is entered.
void PlaySceneAmbient(const std::wstring &set);
void SetSceneAmbientState(const std::wstring &set, int state);
void PlaySceneMusic(const std::wstring &name);
// Pauses the current music, or resumes it.
void SuspendSceneMusic(bool pause);

} // namespace QVGame
