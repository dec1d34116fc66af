#pragma once
// The gallery program started as a developer starts it, headless, and the
// pictures it writes read back.
#include "engine/image/KImageData.h"

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace gallery_test {

// Starts screengallery into out with the extra arguments on the build's game
// folder; the child's process id, or -1 when it could not be started.
pid_t StartGallery(const std::filesystem::path &out, const std::vector<std::string> &extra = {});

// Waits for a gallery StartGallery started; its exit status (124 when it ran
// too long and was killed, 127 when it did not start).
int GalleryExitStatus(pid_t child);

// Runs screengallery as StartGallery starts it and waits for it.
int RunGallery(const std::filesystem::path &out, const std::vector<std::string> &extra = {});

// Decodes the PNG at path into image; false when it is missing or unreadable.
bool ReadPng(const std::filesystem::path &path, KImageData &image);

} // namespace gallery_test
