#pragma once
// Opening web addresses and documents with the desktop's default handler
// (xdg-open, started directly: no shell ever sees the text). Only http and
// https addresses are opened, and only documents inside folders the program
// made for itself: the documents folder and the folders registered here.
#include <functional>
#include <string>

namespace platform {

// Starts the handler for one target; returns 0 or an errno value.
using Launcher = std::function<int(const std::string &target)>;

// Replaces the launcher (tests); an empty function restores xdg-open.
void setLauncher(Launcher launcher);
// posix_spawnp("xdg-open", target); the child is reaped in the background.
int launchWithXdgOpen(const std::string &target);

// "http://..." or "https://..." (scheme in any letter case) with something after it.
bool isWebAddress(const std::string &url);
// Adds a folder whose contents may be opened (the user data folder).
void registerOwnFolder(const std::string &folder);
// The path, with links and ".." resolved, lies inside the documents folder or
// a registered folder (or is one of them).
bool isInsideOwnFolders(const std::string &path);

// 0 when the launcher started; EINVAL for an address that is not http(s);
// otherwise the launcher's error.
int openWebAddress(const std::string &url);
// 0 when the launcher started; EACCES for a path outside the program's folders.
int openOwnDocument(const std::string &path);

} // namespace platform
