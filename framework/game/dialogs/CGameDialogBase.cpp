/*
 * Gives dialogs their shared life cycle: hidden, appearing, shown, disappearing and hidden again.
 * SetState decides which changes are allowed and starts the fade timer, Update runs the timer down
 * and makes the closing change, and VisibilityOf turns state and timer into the opacity that
 * drawing uses. Reaching kHidden through SetState also pops the dialog from its stage. Mouse input
 * and Escape take effect only while the dialog is fully shown.
 */
#include "framework/game/dialogs/CGameDialogBase.h"

#include "engine/window/KEvent.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/button_list.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"

#include <algorithm>

namespace QVGame {

CGameDialogBase::CGameDialogBase(const std::wstring &name, IGameDialogListener *listener, bool deleteOnRemoveFlag)
    : m_name(name), m_listener(listener)
{
    deleteOnRemove = deleteOnRemoveFlag;
    fullScreen = true;
}

CGameDialogBase::~CGameDialogBase()
{
    // The dialog owns what these three lists point to, so an object must not be in two of them or
    // be deleted elsewhere.
    DeleteButtons(m_buttons);
    for (QVCommon::CFxSprite *sprite : m_sprites)
        delete sprite;
    for (QVCommon::UILabel *label : m_labels)
        delete label;
}

QVCommon::Color CGameDialogBase::GetShadeColor()
{
    // Black at about half strength at most: visibility 1 gives alpha 128, 0.5 gives 64.
    return {0, 0, 0, static_cast<int>(GetVisibility() * 128.0f)};
}

void CGameDialogBase::SetState(int request, int)
{
    // A request that fits no branch is ignored: a disappearing dialog cannot be called back and
    // has to reach kHidden before it can appear again. With a fade time of 0, kDisappearing still
    // lasts until the next Update.
    const int from = m_state;
    if (request == kAppearing && from == kHidden) {
        m_state = kAppearing;
        m_timer = m_fadeTotal = m_fadeTime;
    } else if (request == kShown && (from == kHidden || from == kAppearing)) {
        m_state = kShown;
        m_timer = m_fadeTotal = 0;
    } else if (request == kDisappearing && from == kShown) {
        m_state = kDisappearing;
        m_timer = m_fadeTotal = m_fadeTime;
    } else if (request == kDisappearing && from == kAppearing) {
        // Whoever asked carries on as if the dialog were leaving, so it must
        // leave: the fade turns round where it stands.
        m_state = kDisappearing;
        // Keeps the opacity steady at the turn: with 400 ms in total and 300 left, the dialog
        // stands at 0.25; the timer becomes 100, and 100 / 400 is 0.25 again.
        m_timer = m_fadeTotal - m_timer;
    } else if (request == kHidden && from != kHidden) {
        // Set before the pop, so that another request to hide arriving during the pop finds
        // nothing to do.
        m_state = kHidden;
        m_timer = m_fadeTotal = 0;
        if (QVCommon::Stage *stage = GetStage())
            stage->PopActorByWidget(this, 0, 0);
    }
}

bool CGameDialogBase::IsShown()
{
    return m_state == kShown;
}

bool CGameDialogBase::IsActive()
{
    return IsShown();
}

bool CGameDialogBase::IsHidden()
{
    return m_state == kHidden;
}

void CGameDialogBase::ReleaseAnimations()
{
    for (QVCommon::CFxSprite *sprite : m_sprites) {
        // A null image or one of another kind fails the cast and is skipped. Marking has to come
        // before the purge below, which deals with idle sprites.
        if (auto *image = sprite ? dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage()) : nullptr)
            image->MarkIdle();
    }
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->PurgeIdleSprites();
}

void CGameDialogBase::UpdateSprites(int ms)
{
    for (QVCommon::CFxSprite *sprite : m_sprites) {
        if (sprite)
            sprite->Update(ms);
    }
}

void CGameDialogBase::DrawButtons(QVCommon::Graphics *g)
{
    DrawButtonList(m_buttons, g, GetVisibility());
}

void CGameDialogBase::DrawLabels(QVCommon::Graphics *g)
{
    const float visibility = GetVisibility();
    for (QVCommon::UILabel *label : m_labels) {
        if (label && label->visible)
            label->Draw(g, label->x, label->y, visibility, true);
    }
}

void CGameDialogBase::DrawSprites(QVCommon::Graphics *g)
{
    const float visibility = GetVisibility();
    for (QVCommon::CFxSprite *sprite : m_sprites) {
        if (sprite)
            sprite->DrawWithAlpha(g, true, visibility);
    }
}

void CGameDialogBase::Close(bool immediately)
{
    SetState(immediately ? kHidden : kDisappearing);
}

float CGameDialogBase::VisibilityOf(int total) const
{
    switch (m_state) {
    case kAppearing:
        // With 400 ms in total and 100 left, appearing gives 0.75 and disappearing 0.25. A total
        // of 0 counts as a finished fade, which also avoids a division by zero.
        return total > 0 ? 1.0f - static_cast<float>(m_timer) / static_cast<float>(total) : 1.0f;
    case kShown:
        return 1.0f;
    case kDisappearing:
        return total > 0 ? static_cast<float>(m_timer) / static_cast<float>(total) : 0.0f;
    default:
        return 0.0f;
    }
}

float CGameDialogBase::GetVisibility()
{
    // m_fadeTotal was fixed when the fade started, so a new m_fadeTime does not make this value
    // jump halfway.
    return VisibilityOf(m_fadeTotal);
}

bool CGameDialogBase::OnCloseRequest()
{
    return false;
}

bool CGameDialogBase::HitTestButtons(int px, int py)
{
    for (QVCommon::UIButton *button : m_buttons) {
        if (button && button->HitTest(px, py))
            return true;
    }
    return false;
}

void CGameDialogBase::Update(int ms)
{
    if (m_timer > 0)
        m_timer = std::max(0, m_timer - ms);
    ++m_updateCount;
    // A step longer than the time left is cut to 0 above, so the fade ends within this same call.
    // The visibility is worked out afterwards and thus belongs to the new state.
    if (m_timer == 0) {
        if (m_state == kAppearing)
            SetState(kShown);
        else if (m_state == kDisappearing)
            SetState(kHidden);
    }
    m_visibility = VisibilityOf(m_fadeTime);
    m_alpha = static_cast<int>(m_visibility * 255.0f);
    UpdateSprites(ms);
}

void CGameDialogBase::OnAddedToManager()
{
    SetState(m_fadeTime > 0 ? kAppearing : kShown);
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->SetCursorKind(CursorImplBase::kPointer);
}

void CGameDialogBase::OnRemovedFromManager()
{
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->SetCursorKind(CursorImplBase::kPointer);
    m_timer = m_fadeTotal = 0;
    // Written directly, since SetState would ask the stage to pop the dialog once more. SetState
    // accepts kAppearing only from kHidden, so this reset lets a kept dialog fade in again.
    m_state = kHidden;
}

void CGameDialogBase::Draw(QVCommon::Graphics *g)
{
    g->SetColor(GetShadeColor());
    g->FillRect(0, 0, width, height);
}

void CGameDialogBase::KeyChar(wchar_t) {}
void CGameDialogBase::KeyDown(int key)
{
    if (key == K_VK_ESCAPE && IsShown())
        OnCancelKey();
}

void CGameDialogBase::KeyUp(int) {}
void CGameDialogBase::MouseDrag(int, int) {}

void CGameDialogBase::MouseMove(int px, int py)
{
    if (IsShown())
        MoveOverButtons(m_buttons, px, py);
}

void CGameDialogBase::MouseDown(int px, int py, int, int)
{
    if (IsShown())
        PressButtonsAt(m_buttons, px, py);
}

void CGameDialogBase::MouseUp(int px, int py, int, int)
{
    // A release during a fade does not reach the buttons, so a dialog on its way out cannot be
    // closed twice by mouse.
    if (IsShown())
        ReleaseButtons(m_buttons, px, py);
}

void CGameDialogBase::PressButtonFromKey(int id)
{
    for (QVCommon::UIButton *button : m_buttons) {
        if (!button || button->id != id)
            continue;
        // The first button with the id decides: if it is disabled or hidden the key does nothing,
        // and no later button is tried.
        if (button->state != QVCommon::UIButton::kDisabled && button->state != QVCommon::UIButton::kHidden)
            OnButtonPressed(id);
        return;
    }
}

void CGameDialogBase::ReportResult(int result, const std::wstring &resultText)
{
    if (m_listener)
        m_listener->OnDialogResult(m_name, result, resultText);
}

} // namespace QVGame
