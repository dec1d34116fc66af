#pragma once
// The level editor's dialog: a full-screen dialog over the play screen that
// does not dim it, with "Save" and "Close" at the top, hosting at most one
// editor and handing it input, time and drawing. Control+Z and Control+Y
// undo and redo the editor's operations; Escape closes at once and leaves
// the live changes unsaved.
#include "framework/game/dialogs/CGameDialogBase.h"

#include <string>

namespace QVGame {

class CEditorBase;
class CGameContainer;

class CEditorDialog : public CGameDialogBase {
public:
    enum ButtonId { kSaveButton = 0, kCloseButton = 1 };

    CEditorDialog(const std::wstring &name, IGameDialogListener *listener);
    // Deletes the editor without stopping it (the close has).
    ~CEditorDialog() override;

    // Replaces the hosted editor by a new one of the kind (CreateEditor),
    // started at once; a kind that names none leaves the dialog without one.
    void SetEditor(int kind, CGameContainer *container);
    CEditorBase *GetEditor() const { return m_editor; }

    void Close(bool immediately) override;
    using CGameDialogBase::Update;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void KeyChar(wchar_t character) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void MouseDrag(int px, int py) override;
    void OnButtonPressed(int id) override;

protected:
    CEditorBase *m_editor = nullptr; // owned

private:
    void AddButton(int id, const wchar_t *caption, int x);
};

} // namespace QVGame
