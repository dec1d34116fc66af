#pragma once
// The picture a window last drew, read back whichever renderer drew it.
#include <cstdint>
#include <memory>

class KWindow;

// The picture rectangle as width x height pixels 0xAABBGGRR, top row first,
// opaque; null when the window's renderer cannot read its picture back.
std::unique_ptr<uint32_t[]> readWindowPicture(KWindow *window, int &width, int &height);
