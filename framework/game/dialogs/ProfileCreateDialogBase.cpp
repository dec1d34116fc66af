/*
 * Wraps a text box in a dialog that asks for a profile name. Input goes to the box, which is
 * optional and tested before each use, and AcceptChar, CanAddChar and OnTextEntered answer
 * questions about the typed text. Enter and button 0 end in the same place, OnButtonPressed, which
 * reports the name and closes the dialog.
 */
#include "framework/game/dialogs/ProfileCreateDialogBase.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"

namespace QVGame {

ProfileCreateDialogBase::ProfileCreateDialogBase(const std::wstring &name, IGameDialogListener *listener)
    : CGameDialogBase(name, listener, true)
{
}

ProfileCreateDialogBase::~ProfileCreateDialogBase()
{
    QVCommon::UnloadControlSprite(m_background);
}

bool ProfileCreateDialogBase::IsNameAcceptable(const std::wstring &)
{
    // Refuses every name. As long as this answer stands, OnTextEntered returns early and Enter
    // does not close the dialog.
    return false;
}

bool ProfileCreateDialogBase::AcceptChar(int, wchar_t character)
{
    // Only listed characters pass, so an empty list blocks all typing.
    return m_allowedChars.find(character) != std::wstring::npos;
}

bool ProfileCreateDialogBase::CanAddChar(int, const std::wstring &text)
{
    // The limit itself still passes: a text of exactly kMaxNameLength characters gives true.
    return static_cast<int>(text.size()) <= kMaxNameLength;
}

void ProfileCreateDialogBase::OnTextEntered(int, const std::wstring &text)
{
    if (!IsNameAcceptable(text))
        return;
    m_enteredName = text;
    // Button 0 reads the name again from the text box, so what gets reported is the box's text at
    // that moment.
    OnButtonPressed(0);
}

void ProfileCreateDialogBase::OnButtonPressed(int id)
{
    if (id == 0) {
        // Result 1 carries the name, or "[none]" when there is no text box; result 0 below carries
        // an empty string. Any other id closes without a report.
        m_enteredName = m_textbox ? m_textbox->text : std::wstring(L"[none]");
        ReportResult(1, m_enteredName);
    } else if (id == 1) {
        ReportResult(0, std::wstring());
    }
    Close(false);
}

void ProfileCreateDialogBase::Update(int ms)
{
    CGameDialogBase::Update(ms);
    if (m_textbox) {
        m_textbox->Update(ms);
        IsNameAcceptable(m_textbox->text);
    }
}

void ProfileCreateDialogBase::Draw(QVCommon::Graphics *g)
{
    // The background fades by the dialog's alpha, the text box by its visibility. The base's Draw
    // is not called, so labels and buttons are drawn here, last and on top.
    const float visibility = GetVisibility();
    g->SetColorizeImages(true);
    g->SetColor({255, 255, 255, m_alpha});
    if (m_background)
        m_background->DrawXY(g, m_backgroundX, m_backgroundY);
    g->SetColorizeImages(false);
    if (m_textbox)
        m_textbox->Draw(g, visibility);
    DrawLabels(g);
    DrawButtons(g);
}

void ProfileCreateDialogBase::MouseMove(int px, int py)
{
    CGameDialogBase::MouseMove(px, py);
    if (m_textbox)
        m_textbox->MouseMove(px, py);
}

void ProfileCreateDialogBase::MouseDown(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseDown(px, py, button, clicks);
    if (m_textbox)
        m_textbox->MouseDown(px, py, button, clicks);
}

void ProfileCreateDialogBase::MouseUp(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseUp(px, py, button, clicks);
    if (m_textbox)
        m_textbox->MouseUp(px, py, button, clicks);
}

void ProfileCreateDialogBase::MouseDrag(int px, int py)
{
    // Dragging, like KeyUp and KeyChar below, goes to the text box alone, without a call to the
    // base.
    if (m_textbox)
        m_textbox->MouseDrag(px, py);
}

void ProfileCreateDialogBase::KeyDown(int key)
{
    CGameDialogBase::KeyDown(key);
    if (m_textbox)
        m_textbox->KeyDown(key);
}

void ProfileCreateDialogBase::KeyUp(int key)
{
    if (m_textbox)
        m_textbox->KeyUp(key);
}

void ProfileCreateDialogBase::KeyChar(wchar_t character)
{
    if (m_textbox)
        m_textbox->KeyChar(character);
}

} // namespace QVGame
