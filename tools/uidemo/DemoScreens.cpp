/*
 * Builds the two screens of the demo and connects their controls to what they do. Pointer events
 * reach a screen, which passes them to its controls; the controls report back through the listener
 * methods, since each is given the screen itself as its listener. PanelScreen extends the handling
 * and drawing of ButtonScreen by calling the base version first, then serving its own controls.
 * The two screens meet only on the stage: one pushes the other under a shared name, and the other
 * pops that name.
 */
#include "tools/uidemo/DemoScreens.h"

#include "engine/window/KEvent.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CGameAppBase.h"

namespace uidemo {

using namespace QVCommon;

namespace {

constexpr int kFade = 1;
constexpr int kMaxTextLength = 24;
// Serves both as the caption of the panel's button and as the name the second screen has on the
// stage. PushActor and PopActor must be given the same name, so both take it from here.
const wchar_t *const kOptions = L"Options";

// Used for the fixed texts and also for the labels that the listener methods rewrite, so it may
// run many times on one label, each call replacing text and colour.
void writeOnce(UILabel &label, const std::wstring &text, const Color &colour)
{
    label.multiLine = false;
    label.SetText(text);
    label.SetColor(colour);
}

} // namespace

// The button gets this screen as its listener, but OnButtonPressed is left to the derived screens,
// which decide what a press does.
ButtonScreen::ButtonScreen(const Color &fill) : m_fill(fill), m_button(1, this)
{
    m_button.SetImages(L"IMAGE_UI_WINDOW_BTN");
    m_button.SetPosition(40, 190);
    m_button.font = GetControlFont(L"FONT_BTNS");
    m_button.SetSounds(L"global_button_click", L"");
    m_button.SetColor(Color(255, 255, 255, 255), true, 6);
}

void ButtonScreen::MouseMove(int px, int py)
{
    m_button.MouseMove(px, py);
}

// A drag is handed on as a plain move, so the button keeps receiving the pointer position while a
// mouse button is down.
void ButtonScreen::MouseDrag(int px, int py)
{
    m_button.MouseMove(px, py);
}

void ButtonScreen::MouseDown(int px, int py, int, int)
{
    // A held, disabled or hidden button must not change to pressed, so those states are ruled out
    // before the hit test. Neither the mouse button nor the click count is looked at: a right
    // press counts like a left one.
    const int state = m_button.state;
    if (state != UIButton::kHeld && state != UIButton::kDisabled && state != UIButton::kHidden &&
        m_button.HitTest(px, py))
        m_button.SetState(UIButton::kPressed);
}

void ButtonScreen::MouseUp(int px, int py, int, int)
{
    m_button.MouseUp(px, py);
}

// The fill covers the whole screen, so it has to come first. Derived screens call this before
// drawing their own controls, which would otherwise be painted over.
void ButtonScreen::Draw(Graphics *g)
{
    g->SetColor(m_fill);
    g->FillRect(0, 0, width, height);
    m_button.Draw(g, 1.0f);
}

// The options screen is kept as a plain pointer and not owned here, so it must outlive this
// screen.
PanelScreen::PanelScreen(WidgetWrapper *options)
    : ButtonScreen(kPanelColour), m_options(options), m_title(L"", L"FONT_DEFAULT", 700, 30, false),
      m_cachedLine(L"DEMO_CACHED_LINE", L"FONT_TEXT", 700, 30, true),
      m_caption(L"A caption revealed letter by letter", L"IMAGE_UI_TOOLTIP_SMALL"), m_slider(1, this),
      m_sliderValue(L"", L"FONT_DEFAULT", 200, 36, false), m_textbox(1, this),
      m_entered(L"", L"FONT_DEFAULT", 700, 30, false)
{
    writeOnce(m_title, L"Widgets: a button, labels, a caption bar, a slider and a text box", Color(255, 255, 255, 255));
    writeOnce(m_cachedLine, L"This line is rendered through an off-screen picture.", Color(200, 220, 255, 255));
    m_caption.font = GetControlFont(L"FONT_DEFAULT");
    m_caption.UpdateLayout();
    m_button.caption = kOptions;
    m_slider.SetImages(L"IMAGE_UI_OPTIONS_TRACK", L"IMAGE_UI_OPTIONS_THUMB", L"IMAGE_UI_OPTIONS_TRACK_EMPTY", L"");
    m_slider.x = 40;
    m_slider.y = 290;
    // Set in the body, when every member exists, so that OnSliderChanged would find m_sliderValue
    // ready if it were called from here.
    m_slider.SetValue(0.5);
    m_textbox.SetFont(L"FONT_DEFAULT", 1.0f);
    m_textbox.Resize(40, 370, 400, 40);
    m_textbox.SetColor(UITextbox::kBackground, kTextboxColour);
    m_textbox.SetColor(UITextbox::kSelection, Color(80, 120, 200, 255));
    m_textbox.SetMaxLength(kMaxTextLength);
    // The box starts activated; from then on each press in MouseDown decides again.
    m_textbox.Activate();
    writeOnce(m_entered, L"Type a name and press Return.", Color(255, 255, 255, 255));
}

// Only the caption bar and the text box are given the elapsed time.
void PanelScreen::Update(int ms)
{
    m_caption.Update(ms);
    m_textbox.Update(ms);
}

void PanelScreen::MouseMove(int px, int py)
{
    ButtonScreen::MouseMove(px, py);
    m_slider.MouseMove(px, py);
    m_textbox.MouseMove(px, py);
}

void PanelScreen::MouseDrag(int px, int py)
{
    ButtonScreen::MouseDrag(px, py);
    m_slider.MouseDrag(px, py);
    m_textbox.MouseDrag(px, py);
}

void PanelScreen::MouseDown(int px, int py, int button, int clicks)
{
    ButtonScreen::MouseDown(px, py, button, clicks);
    m_slider.MouseDown(px, py, button, clicks);
    m_textbox.MouseDown(px, py, button, clicks);
    // Decided after all the controls have seen the press. A press anywhere outside the box, on the
    // button or the slider too, deactivates it.
    if (m_textbox.Contains(px, py))
        m_textbox.Activate();
    else
        m_textbox.Deactivate();
}

void PanelScreen::MouseUp(int px, int py, int button, int clicks)
{
    ButtonScreen::MouseUp(px, py, button, clicks);
    m_slider.MouseUp(px, py, button, clicks);
    m_textbox.MouseUp(px, py, button, clicks);
}

void PanelScreen::KeyDown(int key)
{
    m_textbox.KeyDown(key);
}

void PanelScreen::KeyUp(int key)
{
    m_textbox.KeyUp(key);
}

void PanelScreen::KeyChar(wchar_t character)
{
    m_textbox.KeyChar(character);
}

void PanelScreen::Draw(Graphics *g)
{
    ButtonScreen::Draw(g);
    m_title.Draw(g, 40, 24, 1.0f, true);
    m_cachedLine.Draw(g, 40, 66, 1.0f, true);
    m_caption.Draw(g, m_caption.font, 52, 116);
    m_slider.Draw(g, 1.0f);
    m_sliderValue.Draw(g, 360, 290, 1.0f, true);
    m_textbox.Draw(g, 1.0f);
    m_entered.Draw(g, 40, 424, 1.0f, true);
}

// Without a stage the press has no effect.
void PanelScreen::OnButtonPressed(int)
{
    if (Stage *stage = QVGame::GetStage())
        stage->PushActor(kOptions, m_options, nullptr, true, kFade);
}

// Adding 0.5 before the cast, which cuts off the fraction, rounds to the nearest whole percent:
// 0.456 gives 46.1 and shows 46%.
void PanelScreen::OnSliderChanged(int, double value)
{
    writeOnce(m_sliderValue, L"Volume: " + std::to_wstring(static_cast<int>(value * 100.0 + 0.5)) + L"%",
              Color(255, 255, 255, 255));
}

// Refuses the control characters below the space, such as 13 or 22, while the space itself (32)
// passes.
bool PanelScreen::AcceptChar(int, wchar_t character)
{
    return character >= 32;
}

// Texts of up to and including 24 characters pass, the same constant that the constructor gives to
// SetMaxLength.
bool PanelScreen::CanAddChar(int, const std::wstring &text)
{
    return text.size() <= static_cast<size_t>(kMaxTextLength);
}

// Replaces the prompt that the constructor put in this label, or the previous entry, and changes
// its colour from white to a light yellow.
void PanelScreen::OnTextEntered(int, const std::wstring &text)
{
    writeOnce(m_entered, L"Entered: " + text, Color(255, 255, 160, 255));
}

OptionsScreen::OptionsScreen() : ButtonScreen(kOptionsColour), m_title(L"", L"FONT_DEFAULT", 700, 30, false)
{
    writeOnce(m_title, L"Options: the second screen, reached behind the fade", Color(255, 255, 255, 255));
    m_button.caption = L"Back";
}

void OptionsScreen::KeyDown(int key)
{
    // Escape takes the same path as the button. The id of 0 is arbitrary, since OnButtonPressed
    // ignores it.
    if (key == K_VK_ESCAPE)
        OnButtonPressed(0);
}

void OptionsScreen::Draw(Graphics *g)
{
    ButtonScreen::Draw(g);
    m_title.Draw(g, 40, 24, 1.0f, true);
}

void OptionsScreen::OnButtonPressed(int)
{
    // Pops by the name PanelScreen pushed, not by this button's caption.
    if (Stage *stage = QVGame::GetStage())
        stage->PopActor(kOptions, 0, kFade);
}

} // namespace uidemo
