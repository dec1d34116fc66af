/*
 * Picks a name by major version, then minor, and appends any service-pack text: 6, 1, server and
 * "Service Pack 1" give "Windows Server 2008 R2 Service Pack 1".
 */
#include "engine/core/windows_version_name.h"

namespace {

const char *baseName(int major, int minor, bool server)
{
    // The server flag counts only for 6.0 to 6.2. Later 6.x minors fall back to Windows Vista and
    // unlisted majors, such as 10, to plain "Windows".
    switch (major) {
    case 4:
        return minor == 0 ? "Windows 95" : minor == 90 ? "Windows ME" : "Windows 98";
    case 5:
        return minor == 0 ? "Windows 2000" : minor == 2 ? "Windows Server 2003" : "Windows XP";
    case 6:
        switch (minor) {
        case 0:
            return server ? "Windows Server 2008" : "Windows Vista";
        case 1:
            return server ? "Windows Server 2008 R2" : "Windows 7";
        case 2:
            return server ? "Windows Server 2012" : "Windows 8";
        default:
            return "Windows Vista";
        }
    default:
        return "Windows";
    }
}

} // namespace

std::string windowsVersionName(int major, int minor, bool server, const std::string &servicePack)
{
    std::string name = baseName(major, minor, server);
    if (!servicePack.empty())
        name += " " + servicePack;
    return name;
}
