#pragma once
// The system mouse cursor over the program's windows.
namespace platform {

void showSystemCursor(bool shown);

} // namespace platform
