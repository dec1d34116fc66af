/*
 * Wraps the picture puzzle in a stage dialog and carries its result to the achievement manager.
 * Clicks and moves go to the base class first, then to the puzzle if IsPuzzlePoint lets them
 * through; drags skip the base class. Update polls the solved state and reports the award once.
 * Pressing the close button stores the placed pieces as a string in the picture item's tag, which
 * the manager hands to the next dialog it builds.
 */
#include "game/extras/AchievementPuzzleDialog.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/game/flow/CursorImplBase.h"
#include "game/dialogs/dialog_controls.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/extras_screen.h"

namespace Game {

namespace {

// Also the index into m_buttons, so the close button has to stay the first one pushed.
constexpr int kPuzzleCloseId = 0;
// The award is looked at on every fifth update only.
constexpr int kAwardCheckEvery = 5;

} // namespace

AchievementPuzzleDialog::AchievementPuzzleDialog(void *, CAchievementManager *manager)
    : CGameDialogBase(CAchievementManager::kPuzzleName, nullptr, false), m_manager(manager),
      m_puzzle(std::make_unique<MinigameAchievementPuzzle>())
{
    m_buttons.push_back(MakeButton(kPuzzleCloseId, this,
                                   ButtonLook(L"IMAGE_ACHIEVEMENTS_CLOSE_BTN", std::wstring(), kDialogGold,
                                              kHitOpaquePixels, L"global_menu_click", L"global_menu_toggle"),
                                   CloseButtonX(), 0));
    // Opened from the achievement page, which the pause menu may have opened.
    runWhilePaused = true;
    m_sprites.push_back(new QVCommon::CFxSprite(L"IMAGE_ACHIEVEMENTS_PUZZLE_BACK", false));
    m_puzzle->Reset();
}

void AchievementPuzzleDialog::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
}

void AchievementPuzzleDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    m_puzzle->Update(ms);
    // The flag goes up before the call, so the award is requested once per dialog; it also shuts
    // off the puzzle's input in IsPuzzlePoint.
    if (GetUpdateCount() % kAwardCheckEvery == 0 && m_puzzle->IsSolved() && !m_awardReported) {
        m_awardReported = true;
        m_manager->AwardById(CAchievementManager::kPictureId);
    }
}

void AchievementPuzzleDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    m_sprites[0]->DrawWithAlpha(g, true, GetVisibility());
    m_puzzle->Draw(g, GetAlpha());
    DrawButtons(g);
}

bool AchievementPuzzleDialog::IsPuzzlePoint(int x, int y)
{
    // Board edges count as inside: with x 100 and width 50, the points 100 to 150 pass. The close
    // button wins where it overlaps the board.
    const QVCommon::Rect &board = m_puzzle->board;
    return !m_buttons[kPuzzleCloseId]->HitTest(x, y) && !m_puzzle->IsSolved() && !m_awardReported &&
           x >= board.x && x <= board.x + board.width && y >= board.y && y <= board.y + board.height;
}

void AchievementPuzzleDialog::MouseMove(int x, int y)
{
    CGameDialogBase::MouseMove(x, y);
    if (IsPuzzlePoint(x, y))
        m_puzzle->MouseMove(x, y);
}

void AchievementPuzzleDialog::MouseDown(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseDown(x, y, button, clicks);
    if (IsPuzzlePoint(x, y))
        m_puzzle->MouseDown(x, y, button, clicks);
}

void AchievementPuzzleDialog::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    if (IsPuzzlePoint(x, y))
        m_puzzle->MouseUp(x, y, button, clicks);
}

void AchievementPuzzleDialog::MouseDrag(int x, int y)
{
    if (IsPuzzlePoint(x, y))
        m_puzzle->MouseDrag(x, y);
}

void AchievementPuzzleDialog::OnButtonPressed(int id)
{
    if (id != kPuzzleCloseId)
        return;
    // An awarded picture keeps its old tag, as ShowPuzzleDialog then places all pieces and does
    // not pass the state on.
    if (CAchievementItem *picture = m_manager->FindItem(CAchievementManager::kPictureId); picture && !picture->awarded)
        picture->tag = m_puzzle->GetStateString();
    Close(false);
}

} // namespace Game
