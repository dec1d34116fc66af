#pragma once
// A light dialog inside the play screen rather than on the stage: the game
// container holds at most one, updates and draws it with the scenes and
// gives it input first. It fades in and out by itself (500 ms each) and,
// once faded out, reports its end to the container, which deletes it during
// that report: the report is the last thing the dialog does.
//
// States: 0 hidden, 1 appearing, 2 disappearing, 3 shown.
#include "framework/common/ui/IDrawable.h"
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/WidgetInterfaces.h"

#include <string>
#include <vector>

namespace QVGame {

class CGameContainer;
class CObject;

class CInSceneDialogBase : public QVCommon::IUIButtonListener,
                           public QVCommon::IMouseTarget,
                           public QVCommon::IKeyTarget,
                           public QVCommon::IUpdateable,
                           public QVCommon::IDrawable {
public:
    enum State { kHidden = 0, kAppearing = 1, kDisappearing = 2, kShown = 3 };
    static constexpr int kFadeTime = 500;
    // The source of the container's progress event that ends the dialog.
    static constexpr int kEndedSource = 2;

    CInSceneDialogBase(const std::wstring &name, CGameContainer *container);
    virtual ~CInSceneDialogBase();
    CInSceneDialogBase(const CInSceneDialogBase &) = delete;
    CInSceneDialogBase &operator=(const CInSceneDialogBase &) = delete;

    void OnButtonPressed(int) override {}
    void OnButtonHover(int) override {}
    virtual void SetItem(CObject *, const std::wstring &) {}
    // Only while shown.
    virtual void Hide();
    // Only while hidden.
    virtual void Show();

    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int, int) override {}
    void KeyDown(int) override {}
    void KeyUp(int) override {}
    void KeyChar(wchar_t) override {}
    // May delete the dialog (through the container's report): callers touch
    // it no more after an update that ended it.
    void Update(int ms) override;
    // The dimmed backdrop.
    void Draw(QVCommon::Graphics *g) override;

    const std::wstring &GetName() const { return name; }

    int width = 0;
    int height = 0;
    int state = kHidden;
    int timer = 0;
    int alpha = 0;
    int fadeInTime = kFadeTime;
    int fadeOutTime = kFadeTime;
    int updateCount = 0;

protected:
    CGameContainer *container;
    std::wstring name;
    std::vector<QVCommon::UIButton *> buttons; // owned; may hold nulls
};

} // namespace QVGame
