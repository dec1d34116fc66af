#pragma once
// The two screens of the widgets demo. "Panel" holds one of every control:
// a button with a caption, a label, a cached label, a revealing caption bar,
// a slider and a text box; its button switches to "Options" behind the
// fade, whose button (or Escape) switches back.
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/UICaptionBar.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/ui/UISlider.h"
#include "framework/common/ui/UITextbox.h"
#include "framework/common/ui/WidgetWrapper.h"

namespace uidemo {

// The screens' own colours, which the demo's tests look for.
inline const QVCommon::Color kPanelColour(32, 40, 56, 255);
inline const QVCommon::Color kOptionsColour(56, 32, 40, 255);
inline const QVCommon::Color kTextboxColour(240, 240, 240, 255);

// A full-screen wrapper that hands its pointer events to one button.
class ButtonScreen : public QVCommon::WidgetWrapper, public QVCommon::IUIButtonListener {
public:
    using WidgetWrapper::Update;

    explicit ButtonScreen(const QVCommon::Color &fill);
    void MouseMove(int px, int py) override;
    void MouseDrag(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void Draw(QVCommon::Graphics *g) override;

protected:
    QVCommon::Color m_fill;
    QVCommon::UIButton m_button;
};

class PanelScreen : public ButtonScreen, public QVCommon::IUISliderListener, public QVCommon::IUITextboxListener {
public:
    using ButtonScreen::Update;

    // options: the screen its button opens.
    explicit PanelScreen(QVCommon::WidgetWrapper *options);
    void Update(int ms) override;
    void MouseMove(int px, int py) override;
    void MouseDrag(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void KeyChar(wchar_t character) override;
    void Draw(QVCommon::Graphics *g) override;

    void OnButtonPressed(int id) override;
    void OnSliderChanged(int id, double value) override;
    bool AcceptChar(int id, wchar_t character) override;
    bool CanAddChar(int id, const std::wstring &text) override;
    void OnTextEntered(int id, const std::wstring &text) override;

private:
    QVCommon::WidgetWrapper *m_options;
    QVCommon::UILabel m_title;
    QVCommon::UILabel m_cachedLine;
    QVCommon::UICaptionBar m_caption;
    QVCommon::UISlider m_slider;
    QVCommon::UILabel m_sliderValue;
    QVCommon::UITextbox m_textbox;
    QVCommon::UILabel m_entered;
};

class OptionsScreen : public ButtonScreen {
public:
    OptionsScreen();
    void KeyDown(int key) override;
    void Draw(QVCommon::Graphics *g) override;
    void OnButtonPressed(int id) override;

private:
    QVCommon::UILabel m_title;
};

} // namespace uidemo
