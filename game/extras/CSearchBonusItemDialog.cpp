/*
 * Lends the play container to a close-up of one object and forwards pointer input only where
 * HitTestBonusItem allows it. SetBonusItem has to come before the dialog is added, because
 * OnAddedToManager switches to the scene it names, and SetReturn before it closes. A click on the
 * item starts a countdown that Update finishes, while the strip and the close button leave at
 * once; all three call Close and then ReturnToOwlDialog. RestorePlay can run there and again on
 * removal, so it is written to be repeatable.
 */
#include "game/extras/CSearchBonusItemDialog.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/CTransformManager.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/effects/CEffectHover.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "game/dialogs/dialog_controls.h"
#include "game/extras/OwlDialog.h"
#include "game/play/screen_area.h"

namespace Game {

namespace {

constexpr int kCloseUpButtonId = 0;
constexpr int kGoAwayDown = 180;

void ResetZoom()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    if (QVCommon::CTransformManager *transforms = application ? application->GetTransformManager() : nullptr)
        transforms->ResetZoom();
}

void BringToTop(QVCommon::Stage *stage, const wchar_t *name)
{
    stage->MoveToTop(name, true);
}

// The extras screens back over the play screen the close-up borrowed.
void RestoreExtrasStages(QVCommon::Stage *stage)
{
    // Without an extras screen on the stage there is nothing to put back. Extras is raised last so
    // that it ends up above the main menu.
    if (!stage->HasActor(L"Extras"))
        return;
    stage->PopActor(L"Game", 0, 0);
    BringToTop(stage, L"MainMenu");
    BringToTop(stage, L"Extras");
}

} // namespace

CSearchBonusItemDialog::CSearchBonusItemDialog(QVGame::CGameContainer *container)
    : CGameDialogBase(L"SearchBonusItem", nullptr, true), m_container(container)
{
    QVCommon::UIButton *close =
        MakeButton(kCloseUpButtonId, this, ButtonLook(L"IMAGE_UI_ZOOM_BORDER_BTN_CLOSE_NO_BORDER"), 0, 0);
    const QVCommon::Rect visible = VisibleArea();
    close->SetPosition(visible.x + visible.width - close->GetWidth(), 0);
    close->SetState(QVCommon::UIButton::kHidden);
    m_buttons.push_back(close);
    runWhilePaused = true;
}

CSearchBonusItemDialog::~CSearchBonusItemDialog() = default;

void CSearchBonusItemDialog::SetBonusItem(const std::wstring &name, int kind)
{
    m_bonusKind = kind;
    // An owl in S_8_BOAT gives the path "S_8_BOAT.owl_for_achiev". Any other kind keeps the
    // earlier name and path, and the lookup below uses that path again.
    if (kind == kOwl || kind == kFigure) {
        m_bonusName = name;
        m_objectPath = name + (kind == kOwl ? L".owl_for_achiev" : L".collectible");
    }
    m_bonusObject = m_container ? m_container->FindObject(m_objectPath) : nullptr;
}

void CSearchBonusItemDialog::SetReturn(const std::wstring &scene, OwlDialog *owlDialog)
{
    m_returnScene = scene;
    m_owlDialog = owlDialog;
}

bool CSearchBonusItemDialog::IsInBottomStrip(int y) const
{
    const QVCommon::Rect visible = VisibleArea();
    // With a visible area starting at 0 and 800 high, the strip begins at y 643. There is no lower
    // limit and x does not matter.
    return y > visible.y + visible.height - kStripHeight;
}

bool CSearchBonusItemDialog::IsMaskClick(int, int y) const
{
    if (m_bonusKind != kOwl || m_bonusName != L"S_8_BOAT" || !m_container)
        return false;
    const QVGame::CObject *mask = m_container->FindObject(L"S_8_BOAT.mask_first_click");
    return mask && mask->GetCurrentState() && mask->GetCurrentState()->GetName() == L"general" && !IsInBottomStrip(y);
}

bool CSearchBonusItemDialog::HitTestBonusItem(int x, int y)
{
    // Tested before the shown state and the object, so a mask click passes even when the owl
    // itself is missing or disabled.
    if (IsMaskClick(x, y))
        return true;
    if (GetState() != kShown || !m_bonusObject)
        return false;
    QVGame::CObjectState *state = m_bonusObject->GetCurrentState();
    if (!state || !state->IsEnabled())
        return false;
    state->LoadResources();
    return state->HitTest(x, y, true);
}

void CSearchBonusItemDialog::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
    if (m_container) {
        QVGame::CController *controller = QVGame::GetController();
        // A figure's scene is entered by way of its parent scene when the game description names
        // one; an owl's scene is entered directly.
        if (m_bonusKind == kFigure && controller && controller->GetGameDescription()) {
            const std::wstring parent = controller->GetGameDescription()->GetSceneParent(m_bonusName);
            if (!parent.empty())
                m_container->ChangeScene(parent, nullptr, nullptr, nullptr);
        }
        m_container->ChangeScene(m_bonusName, nullptr, nullptr, nullptr);
        // Only a HUD that is showing is faded out, so one already hidden does not restart its
        // fade.
        if (QVGame::CHudBase *hud = m_container->GetHud(); hud && hud->appear) {
            hud->appear = false;
            hud->appearTime = hud->appearFullTime = kHudFade;
        }
    }
    ResetZoom();
}

void CSearchBonusItemDialog::FadeHudIn()
{
    QVGame::CHudBase *hud = m_container ? m_container->GetHud() : nullptr;
    if (hud && !hud->appear) {
        hud->appear = true;
        hud->appearTime = hud->appearFullTime = kHudFade;
    }
}

void CSearchBonusItemDialog::RestorePlay()
{
    FadeHudIn();
    ResetZoom();
    if (!m_returnScene.empty() && m_container)
        m_container->ChangeScene(m_returnScene, nullptr, nullptr, nullptr);
    // Cleared so that a second call, from OnRemovedFromManager after ReturnToOwlDialog, does not
    // switch the scene again.
    m_returnScene.clear();
}

void CSearchBonusItemDialog::OnRemovedFromManager()
{
    // Read before anything is restored. The save below comes after RestorePlay, so the switch back
    // to the return scene has already been requested by then.
    const bool stillShown = GetState() == kShown;
    RestorePlay();
    // Taken off without closing (a return to the main menu): what was found here is kept.
    if (stillShown)
        if (QVGame::CController *controller = QVGame::GetController())
            controller->SaveGame(0, true);
    CGameDialogBase::OnRemovedFromManager();
}

void CSearchBonusItemDialog::ReturnToOwlDialog()
{
    // With no owl window to reopen, restoring play is left to OnRemovedFromManager.
    if (!m_owlDialog)
        return;
    RestorePlay();
    OwlDialog *owl = m_owlDialog;
    QVCommon::Stage *stage = QVGame::GetStage();
    // An owl window with a HUD belongs to the play screen, so no stages need reordering. Otherwise
    // the extras screens are raised from the bottom up, with Collections on top only if the window
    // did not come from the achievement page.
    if (owl->hud) {
        owl->Show();
        return;
    }
    if (!stage || (!owl->achievementPage && !owl->collections))
        return;
    RestoreExtrasStages(stage);
    BringToTop(stage, L"Achievement");
    if (!owl->achievementPage)
        BringToTop(stage, L"Collections");
    owl->Show();
}

void CSearchBonusItemDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    // -1 means no countdown. From 2000, updates of 16 ms close the dialog on the 125th; the timer
    // is reset first, and the return skips the glow once the dialog has closed.
    if (m_closingTimer >= 0) {
        m_closingTimer -= ms;
        if (m_closingTimer <= 0) {
            m_closingTimer = -1;
            Close(true);
            ReturnToOwlDialog();
            return;
        }
    }
    if (!m_glowEnabled)
        return;
    // Created at the first update, which is why Draw and MouseMove check it for null.
    if (!m_glow)
        m_glow = std::make_unique<QVGame::CEffectHoverStandalone>(L"IMAGE_PARTICLE_BOTTOM_LIGHT", 0, 509);
    m_glow->Update(ms);
}

void CSearchBonusItemDialog::Draw(QVCommon::Graphics *g)
{
    DrawButtons(g);
    if (m_glowEnabled && m_glow && m_glow->sprite && m_glow->level >= QVGame::CEffectHoverStandalone::kVisibleLevel)
        m_glow->sprite->DrawWithAlpha(g, true, GetVisibility() * m_glow->level);
}

void CSearchBonusItemDialog::MouseMove(int x, int y)
{
    CGameDialogBase::MouseMove(x, y);
    const bool inStrip = IsInBottomStrip(y);
    if (m_glow)
        m_glow->active = inStrip;
    if (HitTestBonusItem(x, y) && m_container)
        m_container->MouseMove(x, y);
    // Set after the scene has had the move, so the dialog's choice replaces any cursor picked
    // there.
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor()) {
        if (inStrip) {
            cursor->SetAngle(kGoAwayDown);
            cursor->SetCursorKind(QVGame::CursorImplBase::kGoAway);
        } else {
            cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
        }
    }
}

void CSearchBonusItemDialog::MouseDown(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseDown(x, y, button, clicks);
    if (HitTestBonusItem(x, y) && m_container)
        m_container->MouseDown(x, y, button, clicks);
}

void CSearchBonusItemDialog::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    if (HitTestBonusItem(x, y) && m_container) {
        // Read before the click is forwarded, because the scene may react by moving the mask out
        // of "general". A mask click stops any countdown and keeps the close-up open; another hit
        // on the item starts the full 2000 ms.
        const bool maskClick = IsMaskClick(x, y);
        m_container->MouseUp(x, y, button, clicks);
        m_closingTimer = maskClick ? -1 : kCloseDelay;
    }
    // A release in the strip leaves immediately, without the delay.
    if (IsInBottomStrip(y)) {
        Close(true);
        ReturnToOwlDialog();
    }
}

void CSearchBonusItemDialog::MouseDrag(int x, int y)
{
    if (HitTestBonusItem(x, y) && m_container)
        m_container->MouseDrag(x, y);
}

void CSearchBonusItemDialog::OnButtonPressed(int id)
{
    // Other ids are ignored; the close button takes the same way out as the strip.
    if (id != kCloseUpButtonId)
        return;
    Close(true);
    ReturnToOwlDialog();
}

} // namespace Game
