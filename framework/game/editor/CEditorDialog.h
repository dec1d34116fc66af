#pragma once
// The level editor's dialog in least form: a dialog named "Editor" that is
// given the play screen and closes on any click. The editor issue gives it
// its tools.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace QVGame {

class CGameContainer;
class CLevelEditor;

class CEditorDialog : public CGameDialogBase {
public:
    CEditorDialog(const std::wstring &name, IGameDialogListener *listener) : CGameDialogBase(name, listener, true) {}

    // editor may be null (the framework has no editor).
    void SetEditor(CLevelEditor *editor, CGameContainer *container)
    {
        m_editor = editor;
        m_container = container;
    }
    CGameContainer *GetContainer() const { return m_container; }

    void MouseDown(int px, int py, int button, int clicks) override
    {
        CGameDialogBase::MouseDown(px, py, button, clicks);
        if (IsShown())
            Close(true);
    }

private:
    CLevelEditor *m_editor = nullptr; // not owned
    CGameContainer *m_container = nullptr; // not owned
};

} // namespace QVGame
