#pragma once
// The ini form of an ambient set ("sfx/ambient/ini/<set>.ini"): sections of
// lines, one sound each, separated by an empty line or a line of one blank.
// A line "[rain.ogg]" names the sound (its file when no file line is given);
// lines "volume = 0.3/0.8", "pan", "delay", "pause", "loop", "state", "fade"
// set its value lists and "file = a.ogg,b.ogg/c.ogg" its files. Lines ending
// in a carriage return lose it first, so with such line ends an empty line
// separates sections; with bare line feeds empty lines vanish.
#include "framework/media/sound/CAmbientSound.h"

#include <string>
#include <vector>

namespace QVCommon {

class CAmbientSet;

// A set plays at most this many sounds (real sets have a handful); the rest
// of a larger set is left out with one log line.
constexpr size_t kMaxAmbientSetSounds = 64;

class CAmbientSetFile {
public:
    // Replaces the sounds by those of the file; false, with no sounds, when
    // the file does not exist.
    bool Load(const std::wstring &path, CAmbientSet *owner);
    // The same on the file's text; the name is for the log.
    void LoadFromText(const std::wstring &text, CAmbientSet *owner, const std::wstring &name = L"");

    std::vector<CAmbientSound> sounds;
};

} // namespace QVCommon
