#pragma once
// The system cursors of the cursor ids: one ".cur" file each under "cursor/"
// in the data folder, and the system's own shape when the file cannot be
// shown. Id 12 has neither: it stands for no cursor.
#include "platform/cursor/pointer_shape.h"

namespace QVCommon {

struct CursorFileEntry {
    const char *path;
    platform::SystemPointer fallback;
};

// The entry of cursor ids 0..11; null for any other id.
const CursorFileEntry *FindCursorFile(int id);

enum class CursorSource { File, SystemFallback };

// Makes the id's cursor file the pointer's shape. A file that is missing or
// damaged, or that the system cannot show, is logged ("Unable to load cursor
// <path>. Error: <code>.", with 2 for a missing file, 5 for one that cannot
// be read, 13 for damaged data, 8 when the system cannot make the cursor) and the id's system
// shape is taken instead.
CursorSource ShowCursorFile(int id);

} // namespace QVCommon
