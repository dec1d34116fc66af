#pragma once
// Listing one folder, entry by entry, in the order the file system gives.
#include <functional>
#include <string>

namespace platform {

// Calls visit(name, isFolder) for every entry of the folder, "." and ".."
// included, until visit returns false. False when the folder cannot be read.
bool listFolder(const std::string &path, const std::function<bool(const char *name, bool isFolder)> &visit);

} // namespace platform
