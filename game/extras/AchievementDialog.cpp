/*
 * Runs the achievements page: a background, the tiles, one large picture and a close button. Items
 * and tiles belong to the manager, which the page borrows, steps while the application has focus,
 * and tells about hovering and clicks. The large picture is a placeholder with a counter until its
 * item is awarded. A click on it opens the puzzle through the manager, and certain tiles open an
 * owl dialog that the page itself makes and releases.
 */
#include "game/extras/AchievementDialog.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/dialogs/dialog_controls.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CAchievementTile.h"
#include "game/extras/OwlDialog.h"
#include "game/extras/extras_screen.h"

#include <string>

namespace Game {

namespace {

constexpr int kCloseButtonId = 0;
constexpr float kCounterScale = 1.3f;
const QVCommon::Color kCounterColour(221, 141, 97, 255);

void SetPageCursor(int kind)
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(kind);
}

QVCommon::CFxSprite *PageSprite(const wchar_t *image, int x, int y)
{
    auto *sprite = new QVCommon::CFxSprite(image, false);
    sprite->SetPosition(x, y);
    return sprite;
}

} // namespace

AchievementDialog::AchievementDialog(QVGame::IGameDialogListener *listener, CAchievementManager *manager)
    : CGameDialogBase(CAchievementManager::kPageName, listener, false), m_manager(manager),
      m_font(QVCommon::GetControlFont(L"FONT_DEFAULT"))
{
    // This button must stay at index 0, because MouseUp uses its id as the index into m_buttons.
    m_buttons.push_back(MakeButton(kCloseButtonId, this,
                                   ButtonLook(L"IMAGE_ACHIEVEMENTS_CLOSE_BTN", std::wstring(), kDialogGold,
                                              kHitAreaOrBounds, L"global_menu_click", L"global_menu_toggle"),
                                   CloseButtonX(), 0));
    // The pause menu opens the page over a game that stands still: the page
    // keeps stepping, or it would never fade in and would take every key.
    runWhilePaused = true;
    // Draw and OnPicture pick these sprites by the constants kBack, kPlaceholder and kFullPicture,
    // so their order must match.
    m_sprites.push_back(PageSprite(L"IMAGE_ACHIEVEMENTS_BACK", 0, 0));
    m_sprites.push_back(PageSprite(L"IMAGE_ACHIEVEMENTS_PUZZLE", 542, 80));
    m_sprites.push_back(PageSprite(L"IMAGE_ACHIEVEMENTS_PICTURE_FULL", 466, 11));
}

AchievementDialog::~AchievementDialog()
{
    ReleaseOwnedDialog(m_owlDialog);
}

void AchievementDialog::OnAddedToManager()
{
    CGameDialogBase::OnAddedToManager();
    SetPageCursor(QVGame::CursorImplBase::kPointer);
    m_manager->CheckCollection();
}

void AchievementDialog::Update(int ms)
{
    CGameDialogBase::Update(ms);
    // The base step has already run, so the page's own stepping goes on without focus while the
    // tiles and the manager stand still.
    if (!ApplicationHasFocus())
        return;
    for (CAchievementTile *tile : m_manager->GetTiles())
        tile->Update(ms);
    m_manager->Update(ms);
}

void AchievementDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    const float visibility = GetVisibility();
    m_sprites[kBack]->DrawWithAlpha(g, true, visibility);
    const CAchievementItem *picture = m_manager->FindItem(CAchievementManager::kPictureId);
    // An item that cannot be found counts as not awarded: the placeholder appears, and
    // DrawPictureCounter returns without drawing.
    if (picture && picture->awarded) {
        m_sprites[kFullPicture]->DrawWithAlpha(g, true, visibility);
    } else {
        m_sprites[kPlaceholder]->DrawWithAlpha(g, true, visibility);
        DrawPictureCounter(g);
    }
    // Multiplying by the background's alpha keeps the tiles from showing more strongly than the
    // page behind them.
    m_manager->DrawTiles(g, visibility * m_sprites[kBack]->GetAlpha());

    QVCommon::Stage *stage = QVGame::GetStage();
    // Hover text waits until the background is all but opaque and this page is on top of the
    // stage, so it does not appear while another dialog is in front. The loop ends at the first
    // hovered tile that really draws a text.
    if (m_sprites[kBack]->GetAlpha() > 0.99f && stage && stage->GetTopName() == CAchievementManager::kPageName) {
        for (CAchievementTile *tile : m_manager->GetTiles())
            if (tile->hovered && tile->DrawHoverText(g))
                break;
    }
    DrawButtons(g);
    // The manager draws last, so whatever it shows lies above the tiles and the buttons.
    m_manager->Draw(g);
}

void AchievementDialog::DrawPictureCounter(QVCommon::Graphics *g)
{
    const CAchievementItem *picture = m_manager->FindItem(CAchievementManager::kPictureId);
    if (!m_font || !picture)
        return;
    const std::wstring counter = std::to_wstring(picture->value) + L"/" + std::to_wstring(picture->target);
    // The underscore adds some slack to the width: a counter 40 wide and an underscore 11 wide
    // give 51 * 1.3 = 66.3, cut to 66.
    const int width = static_cast<int>(static_cast<float>(m_font->GetStringWidth(counter) + m_font->GetStringWidth(L"_")) *
                                       kCounterScale);
    const int height = static_cast<int>(static_cast<float>(m_font->GetLineHeight()) * kCounterScale + 0.5f) + 1;
    QVCommon::Color colour = kCounterColour;
    colour.a = static_cast<int>(GetVisibility() * 255.0f);
    g->SetColor(colour);
    m_font->DrawTextInRect(g, QVCommon::Rect(647, 90, width, height), counter, -1, -1,
                           QVCommon::CSpriteFont::AlignTop, kCounterScale, true, true);
}

bool AchievementDialog::OnPicture(int x, int y)
{
    // The full picture's sprite is tested even while the placeholder is shown, so the area that
    // reacts is the same before and after the award.
    return m_sprites[kFullPicture]->HitTestEx(x, y, 1, true);
}

void AchievementDialog::MouseMove(int x, int y)
{
    CGameDialogBase::MouseMove(x, y);
    SetPageCursor(QVGame::CursorImplBase::kPointer);
    // HoverTiles has to stay on the left of the ||. With OnPicture first, it would be skipped
    // whenever the pointer is over the picture, and the tiles would not learn that the pointer had
    // moved.
    if (m_manager->HoverTiles(x, y) || OnPicture(x, y))
        SetPageCursor(QVGame::CursorImplBase::kZoom);
}

void AchievementDialog::OpenPuzzle()
{
    const CAchievementItem *picture = m_manager->FindItem(CAchievementManager::kPictureId);
    if (picture)
        m_manager->ShowPuzzleDialog(picture->awarded, picture->value, picture->tag);
}

void AchievementDialog::MouseUp(int x, int y, int button, int clicks)
{
    CGameDialogBase::MouseUp(x, y, button, clicks);
    const bool clicked = m_manager->ClickTile(x, y);
    const CAchievementTile *tile = m_manager->TileAt(x, y);
    const int id = tile ? tile->item->info.id : 0;
    // Ids 3000 to 3999 belong to the owl: 3012 / 1000 is 3. Without a tile the id is 0, which does
    // not match.
    if (id / 1000 == 3)
        ShowOwlDialog();
    // A release on the close button ends here, so it cannot also open the puzzle where the two
    // overlap.
    if (!m_buttons.empty() && m_buttons[kCloseButtonId]->HitTest(x, y))
        return;
    // If the picture's own tile has already taken the click, OpenPuzzle is not called on top of
    // it.
    if (OnPicture(x, y) && !(clicked && id == CAchievementManager::kPictureId))
        OpenPuzzle();
}

void AchievementDialog::OnButtonPressed(int id)
{
    if (id == kCloseButtonId)
        Close(false);
}

void AchievementDialog::ShowOwlDialog()
{
    QVGame::CGameContainer *container = m_manager->GetGameContainer();
    if (!container)
        return;
    // Made on first use and then kept, so later calls only show it again. The container is checked
    // beforehand because the new dialog is built with it.
    if (!m_owlDialog) {
        m_owlDialog = new OwlDialog(container);
        m_owlDialog->container = container;
        m_owlDialog->achievementPage = this;
    }
    m_owlDialog->Show();
}

} // namespace Game
