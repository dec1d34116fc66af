#pragma once
// The root of the widget tree. Not built yet: it holds no widgets, so
// updates change nothing and drawing draws nothing.
#include "framework/common/graphics/geometry.h"

namespace QVCommon {

class CAppBase;
class Graphics;

class WidgetManager {
public:
    explicit WidgetManager(CAppBase *application) : m_application(application) {}
    virtual ~WidgetManager() = default;

    void SetScreenRect(const Rect &screen, const Rect &mouse)
    {
        m_screenRect = screen;
        m_mouseRect = mouse;
    }
    const Rect &GetScreenRect() const { return m_screenRect; }
    const Rect &GetMouseRect() const { return m_mouseRect; }
    CAppBase *GetApplication() const { return m_application; }
    // One fixed 10 ms update; whether anything became dirty.
    bool UpdateFrame() { return false; }
    // The variable step of the whole tree.
    void UpdateFAll(float step) { (void)step; }
    // True when something was drawn.
    bool DrawScreen(Graphics *graphics)
    {
        (void)graphics;
        return false;
    }

private:
    CAppBase *m_application;
    Rect m_screenRect;
    Rect m_mouseRect;
};

} // namespace QVCommon
