#pragma once
// The part of the drawing context that PushState saves and PopState brings
// back as a whole.
#include "framework/common/graphics/geometry.h"

#include <deque>
#include <memory>

namespace QVCommon {

class CFontBase;
class CImageBase;
class QvImageDidor;
class QvTransform;

struct GraphicsState {
    // Render-target image drawn into; null for the screen.
    CImageBase *target = nullptr;
    // Whose engine texture draws lines and rectangles: the target, or for
    // the screen an empty image of the context's own.
    QvImageDidor *drawImage = nullptr;
    // Added to drawing coordinates (not to triangle and mesh positions).
    float translateX = 0.0f;
    float translateY = 0.0f;
    Rect clip;
    Color color{0, 0, 0, 255};
    CFontBase *font = nullptr; // not owned
    int drawMode = 0;
    bool colorizeImages = false;
    bool colorTagsEnabled = false;
    bool batchSmoothing = true;
    // The last entry is the top. The first entry belongs to whoever pushed it;
    // the entries composed above it belong to the context, and a saved state
    // shares them, so popping in either order frees nothing still in use.
    std::deque<std::shared_ptr<QvTransform>> transforms;
};

} // namespace QVCommon
