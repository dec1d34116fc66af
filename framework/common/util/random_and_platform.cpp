/*
 * Holds the process-wide random generator and the platform, device and system codes by which the
 * program tells kinds of machine apart. Codes and names that are unset take desktop values on
 * first read, so the getters change state too. The platform code, platform name and device code
 * are set separately, and changing one leaves the others alone. No lock guards these variables, so
 * use from several threads needs one outside.
 */
#include "framework/common/util/random_and_platform.h"

#include "engine/core/system.h"
#include "framework/common/util/string_helpers.h"

#include <cstdlib>
#include <random>

namespace QVCommon {

namespace {

constexpr unsigned int kDefaultSeed = 4357;

std::mt19937 g_generator(kDefaultSeed);
int g_platformCode = 0;
int g_deviceCode = 0;
std::wstring g_platformName;
std::string g_platformNameA;
// -1 stands both for "not worked out yet" and for "unknown", so an unknown version is worked out
// again on each call.
int g_osVersion = -1;

struct DeviceName {
    int code;
    const wchar_t *name;
};

constexpr DeviceName kDeviceNames[] = {
    {101, L"Windows PC"},
    {201, L"MacOS PC"},
    {301, L"iPhone"},
    {302, L"iPhone 3G"},
    {303, L"iPhone 3GS"},
    {304, L"iPhone 4"},
    {305, L"iPhone 4S"},
    {306, L"iPhone 5"},
    {307, L"iPhone 5S"},
    {401, L"iPad"},
    {402, L"iPad 2"},
    {403, L"iPad 3"},
    {404, L"iPad 4"},
    {501, L"Android Low-Level Tablet"},
    {502, L"Android High-Level Tablet"},
    {601, L"Android Low-Level Phone"},
    {602, L"Android High-Level Phone"},
};

} // namespace

void SeedRandom(unsigned int seed)
{
    g_generator.seed(seed == 0 ? kDefaultSeed : seed);
}

int Random()
{
    // Masking off the top bit of the 32-bit number keeps the int from being negative.
    return static_cast<int>(g_generator() & 0x7FFFFFFFu);
}

float RandomFloat(float max)
{
    return static_cast<float>(Random() / 2147483647.0 * max);
}

void RandomPoint(int x, int y, int rangeX, int rangeY, int *outX, int *outY)
{
    // The zero test avoids a remainder by zero and also leaves the generator where it was, so it
    // affects which numbers later calls get. x = 5 with range 10 gives 5 to 14, and x is drawn
    // before y.
    if (outX)
        *outX = rangeX == 0 ? x : x + Random() % rangeX;
    if (outY)
        *outY = rangeY == 0 ? y : y + Random() % rangeY;
}

int GetPlatformCode()
{
    if (g_platformCode == 0)
        g_platformCode = kPlatformDesktop;
    return g_platformCode;
}

void SetPlatformCode(int code)
{
    g_platformCode = code;
    // The version depends on the platform code, so the remembered one is dropped.
    g_osVersion = -1;
}

const std::wstring &GetPlatformName()
{
    if (g_platformName.empty())
        SetPlatformName(L"win");
    return g_platformName;
}

const std::string &GetPlatformNameA()
{
    // Called for its side effect: it sets the default in both the wide and the narrow name when
    // there is none.
    GetPlatformName();
    return g_platformNameA;
}

void SetPlatformName(const std::wstring &name)
{
    g_platformName = name;
    g_platformNameA = WStringToString(name);
}

bool IsDesktopPlatform()
{
    int code = GetPlatformCode();
    return code == kPlatformDesktop || code == kPlatformDesktop2;
}

bool IsTouchPlatform()
{
    int code = GetPlatformCode();
    return code == kPlatformIOS || code == kPlatformAndroid;
}

int GetDeviceCode()
{
    if (g_deviceCode == 0)
        g_deviceCode = 101;
    return g_deviceCode;
}

void SetDeviceCode(int code)
{
    g_deviceCode = code;
}

bool IsDeviceAtLeast(int code)
{
    // Only the touch families have graded models.
    int familyEnd = 0;
    if (code >= 301 && code <= 398)
        familyEnd = 399;
    else if (code >= 401 && code <= 498)
        familyEnd = 499;
    else if (code >= 501 && code <= 598)
        familyEnd = 599;
    else if (code >= 601 && code <= 698)
        familyEnd = 699;
    else
        return false;
    int device = GetDeviceCode();
    // Families are not ranked against each other: for code 306, device 307 passes, 305 is too low,
    // and 401 is stopped by the family end of 399.
    return code <= device && device < familyEnd;
}

bool IsHighEndDevice()
{
    // A device can pass the tests of its own family alone, so the order does not matter. The codes
    // are the lowest model of each family that counts as high-end.
    return IsDesktopPlatform() || IsDeviceAtLeast(403) || IsDeviceAtLeast(306) || IsDeviceAtLeast(502) ||
           IsDeviceAtLeast(602);
}

bool IsWideScreenDevice()
{
    return IsDeviceAtLeast(306) || IsDeviceAtLeast(502) || IsDeviceAtLeast(602);
}

bool IsPhoneDevice()
{
    return IsDeviceAtLeast(301) || IsDeviceAtLeast(601);
}

std::wstring GetDeviceName()
{
    int code = GetDeviceCode();
    for (const DeviceName &entry : kDeviceNames)
        if (entry.code == code)
            return entry.name;
    return std::wstring();
}

int OSVersionFromDescription(int platformCode, const std::string &description)
{
    if (platformCode == kPlatformDesktop) {
        if (description.find("Windows 5") != std::string::npos)
            return 5100;
        if (description.find("Windows 6.0") != std::string::npos)
            return 6000;
        if (description.find("Windows 6.1") != std::string::npos)
            return 6100;
        if (description.find("Windows 6.2") != std::string::npos)
            return 6200;
        return 6100;
    }
    if (platformCode == kPlatformAndroid && !description.empty()) {
        // "Android 4.4.2" loses its 8-character prefix, is cut at the first dot and gives 4. Text
        // that does not begin with a number gives 0, as atoi does.
        std::string version = description.rfind("Android ", 0) == 0 ? description.substr(8) : description;
        size_t dot = version.find('.');
        if (dot != std::string::npos && dot > 0)
            version.resize(dot);
        return std::atoi(version.c_str());
    }
    return -1;
}

int GetOSVersion()
{
    if (g_osVersion == -1)
        g_osVersion = OSVersionFromDescription(GetPlatformCode(), getSystemDescription());
    return g_osVersion;
}

} // namespace QVCommon
