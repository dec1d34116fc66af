#pragma once
// Screenshots are numbered on from the highest "image<n>.png" in their folder.
#include <string>

namespace QVCommon {

// One more than the highest n of the files named "image<n>.png" in the folder
// (sub-folders and other names do not count); 0 for an empty or missing folder.
int NextScreenshotNumber(const std::string &folder);

} // namespace QVCommon
