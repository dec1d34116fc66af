#pragma once
// The gallery program started as a developer starts it, headless, and the
// pictures it writes read back.
#include "engine/image/KImageData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gallery_test {

// Runs screengallery into out with the extra arguments on the build's game
// folder and waits for it; its exit status (124 when it ran too long and was
// killed, 127 when it did not start).
int RunGallery(const std::filesystem::path &out, const std::vector<std::string> &extra = {});

// Decodes the PNG at path into image; false when it is missing or unreadable.
bool ReadPng(const std::filesystem::path &path, KImageData &image);

} // namespace gallery_test
