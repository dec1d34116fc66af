#pragma once
// Scripts of input events for replaying a session headless. One step a
// line; "#" starts a comment. Positions are in game coordinates, buttons
// "left" (the default), "right" or "middle", keys engine key codes or names
// ("left", "right", "up", "down", "space", "shift", "return", "control",
// "backspace", "tab", "escape", "end", "home", "delete", "a" to "z"):
//
//   move X Y            wait MS             wheel DELTA
//   down X Y [BUTTON]   up X Y [BUTTON]     click X Y [BUTTON]
//   double X Y [BUTTON] (a press, a release, a double click, a release)
//   keydown KEY         keyup KEY           key KEY (down and up)
//   type TEXT           (each character of the rest of the line, ASCII)
//   char CODE           (one character by its code, 3 copy, 22 paste...)
//
// A line that cannot be read is reported with its number and skipped.
#include "framework/common/app/CAppBase.h"

#include <string>
#include <vector>

namespace uidemo {

struct ScriptStep {
    int waitMs = 0; // a pause when above 0, else the event
    QVCommon::InjectedEvent event;
};

struct ScriptError {
    int line;
    std::string message;
};

std::vector<ScriptStep> ParseInputScript(const std::string &text, std::vector<ScriptError> &errors);

} // namespace uidemo
