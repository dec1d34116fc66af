#pragma once
// Small file-system services: the current folder and folder creation.
#include <string>

namespace platform::fs {

// The current folder, empty when the system cannot give it.
std::string currentDirectory();
// Creates one folder; true when the folder exists afterwards.
bool createDirectory(const std::string &path);

} // namespace platform::fs
