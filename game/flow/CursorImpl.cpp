/*
 * Adds to the framework's cursor a check before drawing that can force the pointer shape, and an
 * optional glare that Update moves and Draw paints over the cursor.
 */
#include "game/flow/CursorImpl.h"

#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CGameMode.h"

namespace Game {

CursorImpl::CursorImpl(int drivesApplicationCursor) : CursorImplBase(drivesApplicationCursor != 0) {}

void CursorImpl::Update(int ms)
{
    CursorImplBase::Update(ms);
    if (GetKind() != kAsk || !m_askGlare)
        return;
    m_askGlare->SetPosition(static_cast<float>(mouseX), static_cast<float>(mouseY));
    m_askGlare->Update(ms);
}

bool CursorImpl::FormChangeForbidden() const
{
    if (GetModifiers() == kFormChangeOff)
        return true;
    QVGame::CController *controller = QVGame::GetController();
    QVGame::CGameContainer *game = controller ? controller->GetGameContainer() : nullptr;
    // Without a controller or a running game the change is allowed; with a game, any value but 1
    // forbids it.
    return game && game->GetGameModeParam(QVGame::CGameMode::kCursorFormChange) != kFormChangeAllowed;
}

void CursorImpl::Draw(QVCommon::Graphics *g, float alpha)
{
    // Comes before the base drawing, so that this frame already shows the pointer and the glare is
    // left out below.
    if (FormChangeForbidden())
        SetCursorKind(kPointer);
    CursorImplBase::Draw(g, alpha);
    if (GetKind() != kAsk || !m_askGlare)
        return;
    QVCommon::Stage *stage = QVGame::GetStage();
    if (stage && stage->GetTopName() == L"Game" && (GetModifiers() & kBusy))
        return;
    // The cast drops the fraction: an alpha of 0.5 gives 127.
    m_askGlare->Draw(g, QVCommon::Color{255, 255, 255, static_cast<int>(alpha * 255.0f)});
}

} // namespace Game
