#pragma once
// The names by which the game's data and logs know the Windows versions. The
// system probe describes other systems in their own words; this table stays
// for version numbers that come from a Windows system description.
#include <string>

// major.minor and product type as the version information gives them; the
// service-pack text, when not empty, follows after one blank.
std::string windowsVersionName(int major, int minor, bool server, const std::string &servicePack = std::string());
