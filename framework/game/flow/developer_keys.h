#pragma once
// The developer keys of the application: key releases (and presses of F1 to
// F12, which load the numbered checkpoints) that act in developer mode (flag
// bits 0x1 and 0x8 both set), and Tab, which switches the developer view at
// any time. Nothing acts while "Console" is the top stage.
namespace QVCommon {
class Stage;
}

namespace QVGame {

class CController;

enum class DeveloperKeyEffect {
    None,
    CompleteTask,     // Space: every item of the main scene's active task
    StartRobot,       // Enter: the play-through robot
    ToggleView,       // Tab: developer view bit 0x2
    RobotCommand,     // A: debug command 6
    UseHint,          // H, R, S: a hint at once
    SetExtras,        // U: the selected profile's extras flag
    ShowConsole,      // grave accent, Home
    LoadCheckpoint,   // F1..F12 pressed: "checkpoint_<n>.xml"
};

DeveloperKeyEffect RunDeveloperKey(CController &controller, QVCommon::Stage *stage, int keyCode, bool pressed);

} // namespace QVGame
