#include "game/extras/OwlDialog.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/app/CGameApp.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CGameAppBase.h"

namespace Game {

OwlDialog::OwlDialog(QVGame::IGameDialogListener *listener) : CGameDialogBase(kStageName, listener, false)
{
    auto *back = new QVCommon::CFxSprite(L"IMAGE_UI_OWL_WINDOW_BACK", false);
    back->SetPosition((CGameApp::kLogicalWidth - back->GetWidth()) / 2, (CGameApp::kLogicalHeight - back->GetHeight()) / 2);
    m_sprites.push_back(back);
}

void OwlDialog::Show()
{
    QVCommon::Stage *stage = QVGame::GetStage();
    if (stage && !stage->HasActor(kStageName))
        stage->PushActor(kStageName, this, nullptr, false, 0);
}

void OwlDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    DrawSprites(g);
}

void OwlDialog::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    if (IsShown())
        Close(false);
}

} // namespace Game
