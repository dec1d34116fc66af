#pragma once
// Names of the robot's run folder and snapshots. Their parts come from
// outside the program (the locale's time text, scene names from the data),
// so each part is made safe before it is joined into a path: nothing the
// robot writes can land outside its run folder.
#include <string>

namespace QVGame {

// "/", "\", ":" and control characters become "_", then every ".." becomes "_".
std::wstring SafeNamePart(const std::wstring &text);
// The local date and time ("%Y-%m-%d.%X") with ":" and "." turned into "-".
std::wstring RobotRunStamp();
// "_bender_<stamp>_p<pid>/", without the pid part when pid is not above 0.
std::wstring RobotRunFolderName(const std::wstring &stamp, int pid);
// "<run folder>_bender_<seconds, six digits>_pre_<scene>.xml".
std::wstring RobotSnapshotName(const std::wstring &runFolder, int playSeconds, const std::wstring &scene);

} // namespace QVGame
