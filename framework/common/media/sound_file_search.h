#pragma once
// Finds the file of a sound or music instance: a name from the data may come
// without its extension, and a copy in the platform override folder wins over
// the plain file.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace QVCommon {

// Hands a candidate's bytes (a new[] array) to the engine; true when the
// engine accepted and kept them.
using SoundBytesLoader = std::function<bool(const std::string &candidate, unsigned char *bytes, size_t size)>;

// Tries every base in turn with every extension in order ("" for the name as
// written). Each candidate that exists is read whole through the resource
// layer and offered to load; refused bytes are freed, and a file on disk
// whose bytes were refused once is not offered again. Nothing is read while
// the engine's sound system is unavailable. Returns the accepted candidate,
// or an empty string.
std::string LoadFirstSoundCandidate(const std::vector<std::string> &bases, const std::vector<const char *> &extensions,
                                    const SoundBytesLoader &load);

} // namespace QVCommon
