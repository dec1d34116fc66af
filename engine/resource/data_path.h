#pragma once
// The one place where names of data files become real paths. Names come from
// the data Windows-style (backslashes, any letter case); refused names (a drive
// letter, an absolute path outside the program's folders, ".." climbing out of
// the data folder, an over-long path) are logged and not opened.
#include <string>

// The real path of an existing file or folder; false when there is none or
// the name is refused (then *refused, when given, is set).
bool resolveDataPath(const std::string &name, std::string &realPath, bool *refused = nullptr);
// A path to write name to: existing folders and files are matched as above,
// the rest is kept as given. False when the name is refused.
bool resolveDataPathForWrite(const std::string &name, std::string &realPath);
