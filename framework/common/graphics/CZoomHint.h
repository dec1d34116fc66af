#pragma once
// The small sliding offset that shows the zoom hint on touch screens: it
// slides in over 250 ms, stays 1000 ms after the last SetVisible(true) and
// slides out again. On the desktop its shown offset is (0, 0).
#include "framework/common/graphics/geometry.h"

namespace QVCommon {

class CZoomHint {
public:
    enum State { kHidden = 0, kAppearing = 1, kShown = 2, kHiding = 3 };

    // The shown offset follows the platform and device codes.
    CZoomHint();

    void SetVisible(bool visible);
    // One 10 ms tick.
    void Update();

    int GetState() const { return m_state; }
    const Point &GetOffset() const { return m_offset; }
    const Point &GetShownOffset() const { return m_shownOffset; }

private:
    void Enter(State state, int durationMs);

    int m_state = kHidden;
    int m_timer = 0;
    int m_duration = 0;
    Point m_shownOffset;
    Point m_offset;
};

} // namespace QVCommon
