#pragma once
// The checksum that guards the profile list and the save files, and the text
// of the two CRC files. The checksum runs the reflected CRC-32 table
// (polynomial 0xEDB88320) on a signed register that starts at -1 and shifts
// right arithmetically, without a final inversion, so it is not the usual
// CRC-32 value ("abc" gives 891568445). Stored files rely on this exact form.
#include <cstddef>
#include <string>
#include <vector>

namespace QVGame {

int ProfileCrc(const unsigned char *bytes, size_t size, int crc = -1);
// The checksum of a file; false when it cannot be read or is empty.
bool ProfileFileCrc(const std::wstring &path, int &crc);

// "crc1.dat" holds one number, "crc2.dat" a list: decimal, "-" when negative,
// joined by "," without spaces (IntListToString). Only an optional "-" and decimal digits that fit 32 bits read as a number.
bool ParseCrcNumber(const std::string &text, int &value);
// The pieces between commas that read as numbers; the rest are dropped.
std::vector<int> ParseCrcList(const std::string &text);

} // namespace QVGame
