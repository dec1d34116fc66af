#pragma once
// The base of the editors the editor dialog hosts: the play screen being
// edited, buttons of its own, and the undo and redo deques of the operations
// it executed. The last element of the undo deque is the latest operation
// executed, that of the redo deque the latest one undone; neither has a
// limit, and the editor owns every operation in them.
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/game/dialogs/button_list.h"

#include <deque>

namespace QVGame {

class CEditorOperationBase;
class CGameContainer;

class CEditorBase : public QVCommon::IMouseTarget,
                    public QVCommon::IKeyTarget,
                    public QVCommon::IUpdateable,
                    public QVCommon::IDrawableAlpha {
public:
    explicit CEditorBase(CGameContainer *container) : m_container(container) {}
    virtual ~CEditorBase();
    CEditorBase(const CEditorBase &) = delete;
    CEditorBase &operator=(const CEditorBase &) = delete;

    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int, int) override {}

    virtual void Start() {}
    virtual void Stop() {}
    virtual void OnSaveButton() = 0;
    virtual void OnCloseButton() {}
    // Applies the operation; a recorded one joins the undo deque and ends
    // every redo, an unrecorded one is deleted at once.
    virtual void Execute(CEditorOperationBase *operation, bool record);
    virtual void Undo();
    virtual void Redo();

    void KeyDown(int) override {}
    void KeyUp(int) override {}
    void KeyChar(wchar_t) override {}
    void Update(int) override {}
    void Draw(QVCommon::Graphics *g, float alpha) override;

    CGameContainer *GetContainer() const { return m_container; }
    const std::deque<CEditorOperationBase *> &GetUndoOperations() const { return m_undo; }
    const std::deque<CEditorOperationBase *> &GetRedoOperations() const { return m_redo; }

protected:
    CGameContainer *m_container;
    ButtonList m_buttons; // owned

private:
    static void DeleteAll(std::deque<CEditorOperationBase *> &operations);

    std::deque<CEditorOperationBase *> m_undo; // owned
    std::deque<CEditorOperationBase *> m_redo; // owned
};

} // namespace QVGame
