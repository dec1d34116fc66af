#pragma once
// Undoes a drawing-state push on every way out of a scope: the caller pushes
// the state, and the guard's end pops it.
#include "framework/common/graphics/CGraphicsBase.h"

namespace QVCommon {

class ScopedGraphicsState {
public:
    explicit ScopedGraphicsState(CGraphicsBase *graphics) : m_graphics(graphics) {}
    ~ScopedGraphicsState()
    {
        if (m_graphics)
            m_graphics->PopState();
    }
    ScopedGraphicsState(const ScopedGraphicsState &) = delete;
    ScopedGraphicsState &operator=(const ScopedGraphicsState &) = delete;

private:
    CGraphicsBase *m_graphics;
};

} // namespace QVCommon
