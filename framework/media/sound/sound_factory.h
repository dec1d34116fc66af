#pragma once
// The program's top layer installs the real sound manager and controller
// into the core's media factory before start-up.
namespace QVCommon {

struct MediaFactory;

// Sets the factory's sound entries; the others stay as they are.
void AddSoundToMediaFactory(MediaFactory &factory);

} // namespace QVCommon
