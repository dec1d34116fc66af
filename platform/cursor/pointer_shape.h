#pragma once
// The shape of the pointer over the program's windows: a colour picture of
// the program's own, or one of the system's standard shapes.
#include "platform/cursor/cursor_file.h"

namespace platform {

enum class SystemPointer { Arrow, Hand, UpArrow, Help };

// Replaces the current shape (and frees the one the program made before).
// False when the system cannot make the picture into a pointer; a display
// without a pointer (headless runs) takes any picture and shows nothing.
bool setPointerPicture(const CursorPicture &picture);
// Systems without an up-arrow or help shape show the nearest one they have.
void setSystemPointer(SystemPointer shape);

} // namespace platform
