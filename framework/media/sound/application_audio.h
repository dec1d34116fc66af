#pragma once
// What the sound systems ask of the application object, with the answers
// they get when there is none (tools and tests run them on their own).
namespace QVCommon {

// The application has paused its audio (its window is inactive, or the pause
// menu is open); false without an application.
bool IsApplicationAudioPaused();

} // namespace QVCommon
