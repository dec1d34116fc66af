#pragma once
// The base of every dialog and menu screen: a full-screen widget on the
// stage that dims what lies below, fades in when it joins the tree and out
// before it leaves, owns its buttons, labels and animated sprites and draws
// them with its own visibility, and takes input only while fully shown (a
// shown dialog takes every key and drag, so nothing below it reacts).
//
// States: 0 hidden, 1 appearing, 2 disappearing, 3 shown. A fade runs for
// the fade time (250 ms unless a subclass changes it; 0 or less shows and
// hides at once) in the wrapper's 20 ms steps. Hiding pops the dialog's
// entry from the stage; one made for a single use is then deleted by the
// application. Escape, each time it is pressed while the dialog is shown,
// goes to OnCancelKey.
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/ui/WidgetWrapper.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/dialogs/IGameDialogListener.h"

#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class UILabel;
} // namespace QVCommon

namespace QVGame {

class CGameDialogBase : public QVCommon::WidgetWrapper,
                        public QVCommon::IUIButtonListener,
                        public QVCommon::CProgressKeeper,
                        public QVCommon::ISendMessageTarget {
public:
    enum State { kHidden = 0, kAppearing = 1, kDisappearing = 2, kShown = 3 };
    static constexpr int kDefaultFadeTime = 250;

    CGameDialogBase(const std::wstring &name, IGameDialogListener *listener, bool deleteOnRemove);
    // Deletes the owned buttons, sprites and labels.
    ~CGameDialogBase() override;
    CGameDialogBase(const CGameDialogBase &) = delete;
    CGameDialogBase &operator=(const CGameDialogBase &) = delete;

    // Black with alpha visibility x 128.
    virtual QVCommon::Color GetShadeColor();
    // Moves the state machine; requests that the current state has no move
    // for change nothing. A close asked while the dialog still fades in is
    // carried out: at once, or by fading out from the visibility reached.
    virtual void SetState(int request, int unused = 0);
    virtual bool IsShown();
    // Marks every owned sprite's image idle and has the idle images unloaded.
    virtual void ReleaseAnimations();
    virtual void UpdateSprites(int ms);
    virtual void DrawButtons(QVCommon::Graphics *g);
    virtual void DrawLabels(QVCommon::Graphics *g);
    virtual void DrawSprites(QVCommon::Graphics *g);
    // At once (hidden and popped) or with a fade-out.
    virtual void Close(bool immediately);
    virtual bool IsActive();
    virtual bool IsHidden();
    // 0..1 from the running fade.
    virtual float GetVisibility();
    // True when the dialog handles a close request itself.
    virtual bool OnCloseRequest();
    // Escape while the dialog is shown: what its way back does (its cancel,
    // close or resume button). Nothing in the base.
    virtual void OnCancelKey() {}

    void SetResultText(const std::wstring &text) { m_resultText = text; }
    // Whether any owned button is hit by the point.
    bool HitTestButtons(int px, int py);

    using WidgetWrapper::Update;
    void Update(int ms) override;
    void OnAddedToManager() override;
    void OnRemovedFromManager() override;
    // The dimmed backdrop; subclasses draw their content after it.
    void Draw(QVCommon::Graphics *g) override;
    void KeyChar(wchar_t character) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    void MouseUp(int px, int py, int button, int clicks) override;
    void MouseDrag(int px, int py) override;

    void OnButtonPressed(int) override {}
    void Load(QVCommon::CDataContainer *) override {}
    void Save(QVCommon::CDataContainer *) override {}
    void SendMessage(int, int, int, int, const std::wstring *, QVCommon::ISendMessageResult *) override {}

    const std::wstring &GetName() const { return m_name; }
    const std::wstring &GetResultText() const { return m_resultText; }
    IGameDialogListener *GetListener() const { return m_listener; }
    int GetState() const { return m_state; }
    int GetAlpha() const { return m_alpha; }
    int GetUpdateCount() const { return m_updateCount; }
    const std::vector<QVCommon::UIButton *> &GetButtons() const { return m_buttons; }
    const std::vector<QVCommon::UILabel *> &GetLabels() const { return m_labels; }

protected:
    // Reports the result to the listener, when there is one.
    void ReportResult(int result, const std::wstring &resultText);
    // Acts as a click on the owned button with that id, unless it is
    // missing, disabled or hidden (the dialog offers no such way now).
    void PressButtonFromKey(int id);

    std::wstring m_name;
    IGameDialogListener *m_listener;
    std::wstring m_resultText;
    std::vector<QVCommon::UIButton *> m_buttons; // owned; null places are skipped
    std::vector<QVCommon::UILabel *> m_labels;   // owned
    std::vector<QVCommon::CFxSprite *> m_sprites; // owned
    int m_state = kHidden;
    int m_timer = 0;
    int m_fadeTotal = 0;
    int m_fadeTime = kDefaultFadeTime;
    int m_updateCount = 0;
    int m_alpha = 0;
    float m_visibility = 0.0f;

private:
    // The visibility of the current state with timer left of total.
    float VisibilityOf(int total) const;
};

} // namespace QVGame
