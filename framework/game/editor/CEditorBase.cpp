/*
 * Runs editor operations with undo and redo, and passes mouse and drawing calls to the editor's
 * buttons. Each recorded operation sits in exactly one of two stacks, which own it, with the
 * latest at the back.
 */
#include "framework/game/editor/CEditorBase.h"

#include "framework/game/editor/CEditorOperationBase.h"

namespace QVGame {

CEditorBase::~CEditorBase()
{
    DeleteButtons(m_buttons);
    DeleteAll(m_undo);
    DeleteAll(m_redo);
}

void CEditorBase::DeleteAll(std::deque<CEditorOperationBase *> &operations)
{
    while (!operations.empty()) {
        delete operations.back();
        operations.pop_back();
    }
}

void CEditorBase::MouseMove(int x, int y)
{
    MoveOverButtons(m_buttons, x, y);
}

void CEditorBase::MouseDown(int x, int y, int, int)
{
    PressButtonsAt(m_buttons, x, y);
}

void CEditorBase::MouseUp(int x, int y, int, int)
{
    ReleaseButtons(m_buttons, x, y);
}

void CEditorBase::Draw(QVCommon::Graphics *g, float alpha)
{
    DrawButtonList(m_buttons, g, alpha);
}

// Takes over the operation, which must not be null. An unrecorded one is deleted after it is
// applied and leaves both stacks untouched.
void CEditorBase::Execute(CEditorOperationBase *operation, bool record)
{
    operation->Apply();
    if (!record) {
        delete operation;
        return;
    }
    m_undo.push_back(operation);
    // A new recorded step makes the undone ones obsolete, so they are deleted.
    DeleteAll(m_redo);
}

void CEditorBase::Undo()
{
    if (m_undo.empty())
        return;
    CEditorOperationBase *operation = m_undo.back();
    m_undo.pop_back();
    m_redo.push_back(operation);
    operation->Revert();
}

void CEditorBase::Redo()
{
    if (m_redo.empty())
        return;
    CEditorOperationBase *operation = m_redo.back();
    m_redo.pop_back();
    m_undo.push_back(operation);
    operation->Apply();
}

} // namespace QVGame
