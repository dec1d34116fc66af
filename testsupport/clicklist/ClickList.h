#pragma once
// The click lists that the scene runner and the minigame solves replay, one
// command a line ("#" starts a comment):
//
//   click X Y     a left press and release at the point
//   rclick X Y    a right press and release
//   move X Y      the pointer moves to the point
//   down X Y      a left press at the point
//   up X Y        a left release at the point
//   drag X Y      the pointer moves to the point with the left button down
//   key CODE      a key press (engine key code)
//   keydown CODE  the key goes down and stays held (Control for a shortcut)
//   keyup CODE    the held key is let go
//   hold ITEM     the player holds ITEM on the cursor ("empty" holds nothing)
//   wait MS       time passes (whole 10 ms ticks, at least one)
//   close         every open dialog, book and item window reports itself closed
//   run PATH      the action at PATH starts with no argument, as when a
//                 minigame or another scene starts it by name
//   fire KIND ARG the top scene fires the event kind with the argument on its
//                 objects, as the play screen does for minigames and tasks
//   skip          a left click on the HUD's skip button where it stands now
//
// Each command other than wait is followed by one tick. A line that cannot be
// read is reported with its number and skipped.
#include <string>
#include <vector>

namespace clicklist {

struct Command {
    enum Kind { kClick, kRightClick, kMove, kDown, kUp, kDrag, kKey, kKeyDown, kKeyUp, kHold, kWait, kClose, kRun, kFire, kSkip };
    Kind kind = kWait;
    int x = 0;
    int y = 0;
    int value = 0; // key code or milliseconds
    std::wstring item; // held item, action path or event argument
    std::wstring event; // the event kind's name
};

struct ClickListError {
    int line;
    std::string message;
};

std::vector<Command> ParseClickList(const std::string &text, std::vector<ClickListError> &errors);
// The command is played at its point, where the pointer goes.
bool HasPoint(Command::Kind kind);

} // namespace clicklist
