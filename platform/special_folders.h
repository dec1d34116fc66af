#pragma once
// The folders the program is given by the desktop: where it was installed,
// where user files go and the user's documents folder. Paths use "/" and
// carry no trailing separator.
#include <string>

namespace platform {

// The user's home folder ($HOME, else the password database entry).
std::string homeFolder();
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string userDataHome();
// The documents folder as `xdg-user-dir DOCUMENTS` finds it, without running
// it: XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (default
// ~/.config), else the same variable from the environment, else ~/Documents.
std::string documentsFolder();
// The running executable's full path (/proc/self/exe), empty when unknown.
std::string executablePath();
// The folder the program was started in, its working folder. The program
// itself moves into its data folder, so this is taken before main runs;
// tests and tools may name another.
std::string workingFolder();
void setWorkingFolder(const std::string &folder);

// Parses the text of a user-dirs.dirs file for one key ("XDG_DOCUMENTS_DIR").
// "$HOME" at the start of the value is replaced by home; relative values are
// not valid there and give an empty result, as does a missing key.
std::string userDirFromConfig(const std::string &configText, const std::string &key, const std::string &home);

} // namespace platform
