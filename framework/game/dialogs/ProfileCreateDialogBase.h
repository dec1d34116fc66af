#pragma once
// The base of the dialog in which the player types a new profile's name
// ("CreateProfile"). It routes the keyboard and mouse to its text box, lets
// through only the allowed characters and at most ten of them, and answers
// OK (1) with the typed name or cancel (0) with nothing. The derived dialog
// makes the text box, the buttons (0 OK, 1 cancel), the labels and the
// background, fills in the allowed characters and decides which names are
// acceptable; Enter in the text box acts as OK only for an acceptable name.
#include "framework/common/ui/UITextbox.h"
#include "framework/game/dialogs/CGameDialogBase.h"

#include <memory>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class ProfileCreateDialogBase : public CGameDialogBase, public QVCommon::IUITextboxListener {
public:
    static constexpr int kMaxNameLength = 10;

    ProfileCreateDialogBase(const std::wstring &name, IGameDialogListener *listener);
    // Unloads the background and deletes the text box.
    ~ProfileCreateDialogBase() override;

    // The derived dialog's rule; the base accepts no name.
    virtual bool IsNameAcceptable(const std::wstring &text);

    void OnTextEntered(int textbox, const std::wstring &text) override;
    bool AcceptChar(int textbox, wchar_t character) override;
    // Whether the text (as it would be after the edit) is at most ten characters.
    bool CanAddChar(int textbox, const std::wstring &text) override;

    using CGameDialogBase::Update;
    void Update(int ms) override;
    // No dimmed backdrop: the background picture, the text box, labels, buttons.
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void MouseDrag(int px, int py) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void KeyChar(wchar_t character) override;
    void OnButtonPressed(int id) override;
    // Cancel, where the dialog offers it.
    void OnCancelKey() override { PressButtonFromKey(1); }

    QVCommon::UITextbox *GetTextbox() const { return m_textbox.get(); }
    const std::wstring &GetEnteredName() const { return m_enteredName; }
    void SetAllowedChars(const std::wstring &chars) { m_allowedChars = chars; }

protected:
    std::unique_ptr<QVCommon::UITextbox> m_textbox;
    QVCommon::CSpriteImage *m_background = nullptr;
    int m_backgroundX = 0;
    int m_backgroundY = 0;
    std::wstring m_enteredName;
    std::wstring m_allowedChars;
};

} // namespace QVGame
