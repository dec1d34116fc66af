#pragma once
// The system mouse cursor over the program's windows.
namespace platform {

bool isSystemCursorShown();
void showSystemCursor(bool shown);

} // namespace platform
