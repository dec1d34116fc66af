#pragma once
// The heads-up display of the play screen: the layer that owns the HUD
// buttons and the panel that slides between a hidden and a visible place to
// show the inventory or the active task's panel. The base settles the
// panel's show and hide state machine with its timings and pointer areas,
// the mode (which panel is shown), pinning, the HUD's own fade flag, the
// save node "Hud", the panel item it offers to the hint system, and the
// routing of pointer input to the buttons. The game derives its HUD from it
// and fills the buttons, sprites and labels.
//
// Panel states: 0 hidden, 1 hiding, 2 showing, 3 shown. Modes: 0 and 1 the
// inventory (1 while a minigame runs; the container decides), 2 the
// hidden-object list, 3 the quest panel; the task panels never slide.
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
class UILabel;
} // namespace QVCommon

namespace QVGame {

class CGameContainer;
struct HintItem;

class CHudBase : public QVCommon::IUIButtonListener,
                 public QVCommon::CProgressKeeper,
                 public QVCommon::ISendMessageTarget {
public:
    enum PanelState { kHidden = 0, kHiding = 1, kShowing = 2, kShown = 3 };
    // What IsPointOnButtons finds under a point; the container routes input by it.
    enum HitCode { kHitNothing = 0, kHitButton = 1, kHitStrip = 2, kHitOther = 3 };
    static constexpr int kHintCheckPeriod = 1000;

    // Reads the section "Inventory" (the Wide or Narrow keys, chosen once by
    // the screen the application reports now).
    CHudBase();
    virtual ~CHudBase();
    CHudBase(const CHudBase &) = delete;
    CHudBase &operator=(const CHudBase &) = delete;

    void OnButtonPressed(int) override {}
    void OnButtonHover(int) override {}
    // Only the moves of the panel state table; every other request is ignored.
    virtual void SetPanelState(int request);
    virtual void SetContainer(CGameContainer *newContainer) { container = newContainer; }
    // False when no hint rectangle and no hint item are offered.
    virtual bool GetHintRect(int *x, int *y, int *w, int *h, std::wstring *name);
    // 0 unless shown; 1 when a button is under the point.
    virtual int IsPointOnButtons(int x, int y);
    virtual int HitTestPrimaryButton(int, int) { return 0; }
    virtual void ShowPanelFor(int ms);
    // Unforced: kept while forced visible, pinned, or a small close-up that
    // has finished opening is on top.
    virtual void HidePanel(bool force);
    virtual void SetPinned(bool pin);
    virtual bool IsPinned() { return pinned; }
    // 0 to 3 becomes the mode; the game mode id is cached in every case.
    virtual void SetMode(int newMode);
    virtual void Update(int ms);
    virtual void Draw(QVCommon::Graphics *g);
    virtual void DrawOverPanel(QVCommon::Graphics *) {}
    // What the HUD shows over the scenes but under an open minigame and the
    // in-scene dialog, which take the player's attention while they are up.
    virtual void DrawUnderDialogs(QVCommon::Graphics *) {}
    virtual void MouseMove(int x, int y);
    virtual void MouseDown(int x, int y, int button, int clicks);
    virtual void MouseUp(int x, int y, int button, int clicks);
    virtual void OnMapOpened() {}
    virtual void OnMapClosed() {}
    virtual void OnBookOpened() {}
    virtual void OnBookClosed() {}
    virtual void SetDiaryRecordCount(int) {}
    // The HUD's own panel items as hint items; none in the base.
    virtual bool GetHintItems(std::vector<HintItem> &) { return false; }
    virtual std::wstring FindItemNameOfObject(const std::wstring &, bool) { return std::wstring(); }
    virtual int GetItemCount(const std::wstring &) { return 0; }
    virtual bool GetItemRect(const std::wstring &, int *, int *, int *, int *) { return false; }
    virtual bool HasOpenDialog() { return false; }

    void Load(QVCommon::CDataContainer *node) override;
    // Writes only the values that are not 0.
    void Save(QVCommon::CDataContainer *node) override;
    void SendMessage(int, int, int, int, const std::wstring *, QVCommon::ISendMessageResult *) override {}

    // Shown while the appear flag is set or its fade runs.
    bool IsShown() const { return appear || appearTime > 0; }
    // The container's show or hide of the whole HUD: a change of the flag
    // restarts the fade with ms (1000 when negative).
    void Show(bool show, int ms);

    CGameContainer *container = nullptr;
    int panelShowTime = 0;
    int panelHideTime = 0;
    int forceVisibleTime = 0;
    bool pinned = false;
    int panelState = kHidden;
    int panelTime = 0;
    int mode = 0;
    int gameMode = 0;
    int appearTime = 0;
    int appearFullTime = 0;
    bool appear = false;
    QVCommon::Point panelPos;
    QVCommon::Point panelHidden;
    QVCommon::Point panelVisible;
    QVCommon::Rect showArea;
    QVCommon::Rect hideArea;
    std::vector<QVCommon::UIButton *> buttons;  // owned
    std::vector<QVCommon::CFxSprite *> sprites; // owned
    std::vector<QVCommon::UILabel *> labels;    // owned
    float skipCharge = 0.0f;
    float hintCharge = 0.0f;
    int opacity = 255;
    float opacityF = 1.0f;
    bool wide = false;
    QVCommon::Rect hintRect;
    std::wstring hintItem;
    int hintCheckTime = 0;

private:
    void PlacePanel();
    void CheckHints();
};

} // namespace QVGame
