#pragma once
// The small tables the demo brings for a data folder that has none yet: a
// sound design of a few events, the menu music and the menu ambience, over
// sounds the generator makes for the game folder.
#include <map>
#include <string>

namespace sounddemo {

// The data file the demo checks for: a folder without it gets the tables.
inline const char kMusicTable[] = "sfx/music.xml";

// Files by their path in the data folder.
const std::map<std::string, std::string> &DemoTables();

} // namespace sounddemo
