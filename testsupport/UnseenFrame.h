#pragma once
// A frame of a test's run that nobody looks at (no screenshot is taken of
// it): while the guard lives, drawing onto the screen and into the
// application's render buffer goes through every drawing path but writes
// no pixels, which on the software renderer are most of a frame's cost.
// Drawing into other targets (a scene's picture that later frames show)
// keeps its pixels.
#include "framework/common/graphics/Graphics.h"

namespace testsupport {

class UnseenFrame {
public:
    explicit UnseenFrame(bool unseen) : m_unseen(unseen)
    {
        if (m_unseen)
            QVCommon::Graphics::SetScreenPixelsSkipped(true);
    }
    ~UnseenFrame()
    {
        if (m_unseen)
            QVCommon::Graphics::SetScreenPixelsSkipped(false);
    }
    UnseenFrame(const UnseenFrame &) = delete;
    UnseenFrame &operator=(const UnseenFrame &) = delete;

private:
    bool m_unseen;
};

} // namespace testsupport
