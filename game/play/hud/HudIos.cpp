/*
 * Adapts the base HUD to touch: the constructor adds its buttons to the inherited button list, and
 * presses come back through OnButtonPressed, which acts on the container, the live minigame or the
 * top scene. UpdateTouchButtons compares the current minigame, scene and zoom with what earlier
 * calls remembered in minigameActive, topSceneName and zoomReset, and shows or hides the buttons
 * to match. Mode changes and loading run the base's code first and pin the panel afterwards,
 * because the base's code can unpin it or bring a padlock back.
 */
#include "game/play/hud/HudIos.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/navigation/CSceneNavigation.h"
#include "framework/game/scene/CEntryPath.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/scene_vocabulary.h"

namespace Game {

namespace {

using QVCommon::UIButton;

constexpr int kReturnX = 437;
constexpr int kReturnY = 651;
constexpr int kWalkY = 480;
constexpr int kNarrowRight = 1024;
constexpr int kSceneWidth = 1366;
constexpr int kPixelHits = 1;

UIButton *MakeTouchButton(int id, const wchar_t *images, QVCommon::IUIButtonListener *listener)
{
    auto *button = new UIButton(id, listener);
    button->SetImages(images);
    button->SetSounds(L"global_button_click", L"global_button_toggle");
    button->SetHitTestMode(kPixelHits);
    return button;
}

// Showing changes only a hidden button, so a held or disabled one keeps its state; hiding
// overrides whatever state it had.
void SetShown(UIButton *button, bool shown)
{
    if (!button)
        return;
    if (!shown)
        button->SetState(UIButton::kHidden);
    else if (button->state == UIButton::kHidden)
        button->SetState(UIButton::kNormal);
}

} // namespace

HudIos::HudIos()
{
    // The return button takes over this slot below. Until then the slot holds a deleted pointer,
    // so nothing in between may read it.
    delete buttons[kOwl];
    buttons.resize(kTouchButtonCount, nullptr);
    returnPos = {leftMargin + kReturnX, kReturnY - bottomMargin};
    buttons[kReturn] = MakeTouchButton(kReturn, L"IMAGE_UI_BTN_RETURN", this);
    buttons[kReturn]->SetPosition(returnPos.x, returnPos.y);
    buttons[kWalk] = MakeTouchButton(kWalk, L"IMAGE_UI_BTN_WALK", this);
    buttons[kZoomOut] = MakeTouchButton(kZoomOut, L"IMAGE_UI_BTN_ZOOM_OUT", this);
    // Both buttons get the same right edge and the same y. A button 100 wide stands at x 1266 in
    // the wide layout and at leftMargin + 924 otherwise. Sharing one place is why the walk button
    // is hidden while zoom-out shows.
    for (int id : {kWalk, kZoomOut}) {
        UIButton *button = buttons[static_cast<size_t>(id)];
        const int width = button->GetWidth();
        button->SetPosition(wide ? kSceneWidth - width : leftMargin - width + kNarrowRight, kWalkY - bottomMargin);
    }
    PinPanelOpen();
}

void HudIos::PinPanelOpen()
{
    for (int id : {kPadlockOpen, kPadlockClosed})
        if (UIButton *padlock = Button(id))
            padlock->SetState(UIButton::kHidden);
    SetPinned(true);
    ShowPanelFor(kPadlockShowMs);
}

void HudIos::OnButtonPressed(int id)
{
    switch (id) {
    case kReturn:
        OnReturn();
        return;
    case kWalk: {
        UIButton *walk = Button(kWalk);
        if (!container || !walk)
            return;
        // The walk button works as a toggle, with kHeld meaning that the arrows were asked for and
        // granted. A result below 1 leaves the button as it was, and a press in a state other than
        // these three does nothing.
        if (walk->state == UIButton::kNormal || walk->state == UIButton::kHover) {
            if (container->ShowSceneNavigation(true) >= 1)
                walk->SetState(UIButton::kHeld);
        } else if (walk->state == UIButton::kHeld) {
            container->ShowSceneNavigation(false);
            walk->SetState(UIButton::kNormal);
        }
        return;
    }
    case kGuide:
        if (container)
            container->ShowGuide();
        return;
    case kZoomOut:
        if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
            if (QVCommon::CTransformManager *transforms = application->GetTransformManager())
                transforms->ResetZoom();
        SetShown(Button(kZoomOut), false);
        // Keeps UpdateTouchButtons from showing the button again while the scale is still above
        // kZoomedAbove; the flag is cleared once the scale has come down.
        zoomReset = true;
        // With the name forgotten, a named top scene counts as new at the next scene check, so the
        // walk button hidden during the zoom is worked out again.
        topSceneName.clear();
        break;
    default:
        break;
    }
    Hud::OnButtonPressed(id);
}

void HudIos::SetMode(int newMode)
{
    Hud::SetMode(newMode);
    PinPanelOpen();
    UpdateTouchButtons();
}

void HudIos::Load(QVCommon::CDataContainer *node)
{
    Hud::Load(node);
    PinPanelOpen();
}

QVGame::CObject *HudIos::FindReturnObject()
{
    QVGame::CScene *top = container ? container->GetActiveScenes().GetFromTop(0) : nullptr;
    if (!top)
        return nullptr;
    // A top scene can only have come from the container, so the container needs no second null
    // check here.
    return container->FindObject(QVGame::ResolveEntryName(top, L"mask_return", 1));
}

void HudIos::OnReturn()
{
    QVGame::MinigameManagerBase *minigames = container ? container->GetMinigameManager() : nullptr;
    // A live minigame takes the press for itself, even when the scene below has a return object.
    if (minigames && minigames->HasActiveMinigame()) {
        minigames->GetActive()->Close();
        return;
    }
    if (QVGame::CObject *mask = FindReturnObject())
        mask->FireEvent(QVGame::kEventLeftMouse, std::wstring());
}

float HudIos::ViewZoom() const
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const QVCommon::CTransformManager *transforms = application ? application->GetTransformManager() : nullptr;
    // Without a transform manager the scale counts as 1, which is under kZoomedAbove, so zoom-out
    // stays hidden.
    return transforms ? transforms->GetZoom() : 1.0f;
}

void HudIos::HideShownNavigation()
{
    QVGame::CScene *main = container ? container->GetActiveScenes().GetMain() : nullptr;
    const QVGame::CSceneNavigation *navigation = main ? main->GetNavigation() : nullptr;
    // UpdateTouchButtons comes here on every pass while zoom-out is visible; the state test avoids
    // asking again once the arrows have left kShown.
    if (navigation && navigation->GetState() == QVGame::CSceneNavigation::kShown)
        container->ShowSceneNavigation(false);
}

void HudIos::UpdateTouchButtons()
{
    if (!container)
        return;
    QVGame::MinigameManagerBase *minigames = container->GetMinigameManager();
    const bool active = minigames && minigames->HasActiveMinigame();
    // A minigame starting or ending uses up the whole scene step of this call; the scene name is
    // compared only when this state is unchanged.
    if (active != minigameActive) {
        minigameActive = active;
        SetShown(Button(kReturn), !(active && minigames->GetActive()->windowed));
        if (active)
            SetShown(Button(kWalk), false);
    } else {
        QVGame::CScene *top = container->GetActiveScenes().GetFromTop(0);
        const std::wstring name = top ? top->GetName() : std::wstring();
        // Acting only on a new name lets a walk button that the player switched to held stay so
        // between scene changes. With no top scene the name is empty and both buttons are hidden.
        if (name != topSceneName) {
            topSceneName = name;
            SetShown(Button(kReturn), FindReturnObject() != nullptr);
            SetShown(Button(kWalk), top && !top->IsSubScene() && !top->GetActiveTask());
            HideShownNavigation();
        }
    }
    if (ViewZoom() <= kZoomedAbove) {
        SetShown(Button(kZoomOut), false);
        zoomReset = false;
    } else if (!zoomReset) {
        SetShown(Button(kZoomOut), true);
    }
    // Runs last so that it overrules a walk button shown by the scene step above.
    const UIButton *zoomOut = Button(kZoomOut);
    if (zoomOut && zoomOut->state != UIButton::kHidden) {
        SetShown(Button(kWalk), false);
        HideShownNavigation();
    }
}

void HudIos::DrawOverPanel(QVCommon::Graphics *g)
{
    // The return button stands in the owl's place, which the game's HUD draws.
    Hud::DrawOverPanel(g);
    for (int id : {kZoomOut, kWalk})
        if (UIButton *button = Button(id))
            button->Draw(g, opacityF);
}

} // namespace Game
