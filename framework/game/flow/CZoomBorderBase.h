#pragma once
// The frame around a close-up: a picture that follows the close-up as it
// zooms, and a close button at the bottom centre that is drawn and takes
// input only once the close-up has reached full size (both scales above
// 0.99). A press of the button is kept as a flag its owner polls. The game's
// frame supplies the pictures (only the first is moved and drawn here) and
// the close button.
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/WidgetInterfaces.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace QVGame {

class CZoomBorderBase : public QVCommon::IUIButtonListener,
                        public QVCommon::IUpdateable,
                        public QVCommon::IDrawable,
                        public QVCommon::IMouseTarget {
public:
    // Button place relative to the frame's origin: (width / 2 - 58, height - 19).
    static constexpr int kButtonLeftOfCentre = 58;
    static constexpr int kButtonAboveBottom = 19;

    CZoomBorderBase(int width, int height);
    virtual ~CZoomBorderBase();
    CZoomBorderBase(const CZoomBorderBase &) = delete;
    CZoomBorderBase &operator=(const CZoomBorderBase &) = delete;

    // "normal" or empty 0, "button" 1, "none" 2, anything else 0 (exact, case-sensitive).
    static int ParseBorderStyle(const std::wstring &text);

    // Button 0 marks the close request.
    void OnButtonPressed(int id) override;
    void OnButtonHover(int) override {}
    // The frame's position and the close-up's zoom.
    virtual void SetTransform(float x, float y, float scaleX, float scaleY);
    virtual void Draw(QVCommon::Graphics *g, float alpha);
    // True once after a press of the close button.
    virtual bool WasClosePressed();
    // Only a change counts: 2 hides the close button, 0 and 1 show a hidden one.
    virtual void SetMode(int mode);
    virtual bool IsPointOnClose(int x, int y);

    // Moves the first frame picture with the close-up.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override { Draw(g, 1.0f); }
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int, int) override {}

    int GetMode() const { return m_mode; }
    int GetButtonX() const { return m_buttonX; }
    int GetButtonY() const { return m_buttonY; }
    QVCommon::UIButton *GetCloseButton() const { return m_closeButton.get(); }

protected:
    bool IsFullSize() const { return m_scaleX > 0.99f && m_scaleY > 0.99f; }
    // The button that reacts now: it exists and the close-up is at full size.
    QVCommon::UIButton *ActiveButton() const { return IsFullSize() ? m_closeButton.get() : nullptr; }

    std::unique_ptr<QVCommon::UIButton> m_closeButton;
    int m_buttonX;
    int m_buttonY;
    std::vector<std::unique_ptr<QVCommon::CFxSprite>> m_frameSprites;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_scaleX = 0.0f;
    float m_scaleY = 0.0f;
    int m_width;
    int m_height;
    bool m_closePressed = false;
    int m_mode = 0;
};

} // namespace QVGame
