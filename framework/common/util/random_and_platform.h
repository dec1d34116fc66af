#pragma once
// The one random generator of the game and the codes that tell desktop from
// touch builds. This build is the desktop variant: platform code 1001, device
// 101 ("Windows PC"), platform name "win" (it names the desktop data variant).
#include <string>

namespace QVCommon {

// MT19937 with a 31-bit result. Seed 0 stands for 4357, the seed the
// generator has before anything seeds it.
void SeedRandom(unsigned int seed);
int Random();                              // 0 ... 2147483647
float RandomFloat(float max);              // Random() / 2147483647.0 * max
// out = base + Random() mod range (just base for range 0); a null out pointer
// draws no number.
void RandomPoint(int x, int y, int rangeX, int rangeY, int *outX, int *outY);

enum PlatformCode { kPlatformDesktop = 1001, kPlatformDesktop2 = 2001, kPlatformIOS = 3001, kPlatformAndroid = 4001 };

int GetPlatformCode();                     // 0 (unset) reads as 1001 and is stored so
void SetPlatformCode(int code);
const std::wstring &GetPlatformName();     // "win" when not set
const std::string &GetPlatformNameA();
void SetPlatformName(const std::wstring &name);
bool IsDesktopPlatform();
bool IsTouchPlatform();

int GetDeviceCode();                       // 0 (unset) reads as 101 and is stored so
void SetDeviceCode(int code);
bool IsDeviceAtLeast(int code);
bool IsHighEndDevice();
bool IsWideScreenDevice();
bool IsPhoneDevice();
std::wstring GetDeviceName();

// A number for the operating system, from the system probe's description:
// on the desktop 5100, 6000, 6100 or 6200 by the Windows version it names,
// 6100 for everything else (this system included).
int GetOSVersion();
// The rule behind GetOSVersion for one platform code and description.
int OSVersionFromDescription(int platformCode, const std::string &description);

} // namespace QVCommon
