#pragma once
// Whether the display offers a mode of an exact size. The display's list is
// read once per process, the first time anybody asks, and kept (duplicates
// and all): the adapter's modes do not change while the game runs.
namespace QVCommon {

// False when the display lists no mode at all.
bool IsDisplayModeAvailable(int width, int height);
// The next question reads the display's list again (tests that change what
// the display reports).
void ForgetDisplayModes();

} // namespace QVCommon
