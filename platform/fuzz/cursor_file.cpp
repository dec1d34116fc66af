// Any bytes given to the cursor-file reader: it must stay inside them, and a
// picture it accepts must be whole, of a size a pointer can have, with its
// hotspot on it.
#include "platform/cursor/cursor_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::CursorPicture picture;
    if (platform::parseCursorFile(data, size, picture) != platform::CursorFileError::None) {
        if (!picture.pixels.empty())
            std::abort();
        return 0;
    }
    if (picture.width < 1 || picture.width > 256 || picture.height < 1 || picture.height > 256 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) ||
        picture.hotspotX < 0 || picture.hotspotX >= picture.width || picture.hotspotY < 0 ||
        picture.hotspotY >= picture.height)
        std::abort();
    return 0;
}
