/*
 * Composes the folder and file names of a robot run. Stamp and scene pass through SafeNamePart,
 * while the run folder is joined as given because its closing slash must survive.
 */
#include "framework/game/play/robot/robot_run_names.h"

#include "framework/common/util/string_helpers.h"

#include <ctime>

namespace QVGame {

std::wstring SafeNamePart(const std::wstring &text)
{
    std::wstring safe = text;
    for (wchar_t &c : safe)
        if (c == L'/' || c == L'\\' || c == L':' || c < 0x20 || c == 0x7f)
            c = L'_';
    // Single dots stay: "../a:b" first becomes ".._a_b" and then "__a_b".
    QVCommon::ReplaceAll(safe, L"..", L"_");
    return safe;
}

std::wstring RobotRunStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    // On 0 the buffer's content is unspecified, so a fixed text replaces it.
    if (std::strftime(text, sizeof(text), "%Y-%m-%d.%X", &local) == 0)
        return L"0";
    std::wstring stamp = QVCommon::StringToWString(text);
    for (wchar_t &c : stamp)
        if (c == L':' || c == L'.')
            c = L'-';
    return stamp;
}

std::wstring RobotRunFolderName(const std::wstring &stamp, int pid)
{
    std::wstring name = L"_bender_" + SafeNamePart(stamp);
    if (pid > 0)
        name += L"_p" + std::to_wstring(pid);
    return name + L"/";
}

std::wstring RobotSnapshotName(const std::wstring &runFolder, int playSeconds, const std::wstring &scene)
{
    // Zero padding keeps names in order of play time: 75 seconds give "000075".
    return runFolder + QVCommon::FormatString(L"_bender_%06d_pre_", playSeconds) + SafeNamePart(scene) + L".xml";
}

} // namespace QVGame
