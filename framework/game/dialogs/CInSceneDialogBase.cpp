/*
 * Runs a timed fade and ties the dialog's input to it. Show and Hide only set the state and load
 * the timer; Update counts the timer down, moves the state on and derives alpha, which Draw turns
 * into the strength of the backdrop. Mouse events reach the buttons only in the shown state.
 */
#include "framework/game/dialogs/CInSceneDialogBase.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/game/dialogs/button_list.h"
#include "framework/game/play/CGameContainer.h"

namespace QVGame {

CInSceneDialogBase::CInSceneDialogBase(const std::wstring &dialogName, CGameContainer *owner)
    : container(owner), name(dialogName)
{
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase()) {
        width = application->GetScreenWidth();
        height = application->GetScreenHeight();
    }
}

CInSceneDialogBase::~CInSceneDialogBase()
{
    DeleteButtons(buttons);
}

void CInSceneDialogBase::Show()
{
    if (state != kHidden)
        return;
    state = kAppearing;
    timer = fadeInTime;
}

void CInSceneDialogBase::Hide()
{
    if (state != kShown)
        return;
    state = kDisappearing;
    timer = fadeOutTime;
}

void CInSceneDialogBase::Update(int ms)
{
    ++updateCount;
    if (timer > 0)
        timer -= ms;
    if (timer < 0)
        timer = 0;
    // A timer at 0 ends the fade before alpha is computed, so a fade time of 0 at Show or Hide
    // never reaches the divisions below.
    if (timer == 0) {
        if (state == kAppearing) {
            state = kShown;
        } else if (state == kDisappearing) {
            state = kHidden;
            alpha = 0;
            // The container deletes the dialog here: nothing may follow.
            if (container)
                container->PostProgressEvent(kEndedSource, nullptr, name, 0);
            return;
        }
    }
    switch (state) {
    case kAppearing:
        // With 125 of 500 ms left this gives 0.75 x 255, cut to 191; the fade-out with the same
        // timer gives 63.
        alpha = static_cast<int>((1.0f - static_cast<float>(timer) / static_cast<float>(fadeInTime)) * 255.0f);
        break;
    case kDisappearing:
        alpha = static_cast<int>(static_cast<float>(timer) / static_cast<float>(fadeOutTime) * 255.0f);
        break;
    case kShown:
        alpha = 255;
        break;
    default:
        alpha = 0;
        break;
    }
}

void CInSceneDialogBase::Draw(QVCommon::Graphics *g)
{
    // Alpha 255 gives 128, so the backdrop at its strongest is about half opaque.
    g->SetColor({0, 0, 0, static_cast<int>(static_cast<float>(alpha) / 255.0f * 128.0f)});
    g->FillRect(0, 0, width, height);
}

void CInSceneDialogBase::MouseMove(int x, int y)
{
    if (state == kShown)
        MoveOverButtons(buttons, x, y);
}

void CInSceneDialogBase::MouseDown(int x, int y, int, int)
{
    if (state == kShown)
        PressButtonsAt(buttons, x, y);
}

void CInSceneDialogBase::MouseUp(int x, int y, int, int)
{
    if (state == kShown)
        ReleaseButtons(buttons, x, y);
}

} // namespace QVGame
