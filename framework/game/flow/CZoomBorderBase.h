#pragma once
// The frame of a close-up scene with its close button, in the form the scene
// model needs: it keeps its style, placement and close request and answers
// whether a point is on the close button. Its pictures and button come with
// the dialog framework; until then it draws nothing and its close button
// covers no point.
#include <string>

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class CZoomBorderBase {
public:
    CZoomBorderBase(int width, int height) : m_width(width), m_height(height) {}
    virtual ~CZoomBorderBase() = default;

    // "normal" or empty 0, "button" 1, "none" 2, anything else 0.
    static int ParseBorderStyle(const std::wstring &text);

    // 2 hides the close button, 0 and 1 show it; only a change counts.
    virtual void SetMode(int mode);
    // Position and zoom of the frame.
    virtual void SetTransform(float x, float y, float scaleX, float scaleY);
    virtual void Draw(QVCommon::Graphics *graphics, float alpha);
    // True once after the close button was pressed.
    virtual bool WasClosePressed();
    virtual bool IsPointOnClose(int x, int y);
    virtual void Update(int ms) { (void)ms; }
    virtual void MouseMove(int x, int y);
    virtual void MouseDown(int x, int y, int button, int clicks);
    virtual void MouseUp(int x, int y, int button, int clicks);

    // A press of the close button, as its click would report it.
    void PressClose() { m_closePressed = true; }

    int GetMode() const { return m_mode; }
    bool IsCloseButtonShown() const { return m_mode != 2; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

protected:
    // The close button takes input only while the frame is at full size.
    bool IsFullSize() const { return m_scaleX > 0.99f && m_scaleY > 0.99f; }

    int m_width;
    int m_height;
    int m_mode = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    bool m_closePressed = false;
};

} // namespace QVGame
