/*
 * Shows two story cards side by side, the main story and a bonus one that may be locked, and
 * reports which was clicked. BuildLayout creates the sprites and labels for the current
 * m_unlocked, so that flag has to be set first and a change of it needs ClearLayout and a new
 * build. MouseMove records the hovered card in m_hovered and starts the scaling; Draw picks images
 * and description from that record. Hits are tested against the two normal cards, while the
 * highlighted ones serve only for drawing.
 */
#include "game/menus/ChapterMenu.h"

#include "engine/window/KEvent.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CursorImplBase.h"
#include "game/dialogs/dialog_controls.h"

namespace Game {

namespace {

constexpr int kBackdropAlpha = 235;
constexpr int kWideGap = 20;
// Negative, so without a wide screen the two card sprites overlap by 10 pixels.
constexpr int kNarrowGap = -10;
constexpr int kCardsRaise = 35;
constexpr int kTitleOffsetX = -140;
constexpr int kTitleOffsetY = 190;
constexpr int kDescriptionAboveBottom = 75;
// The chain's clip starts this far inside the bonus card's corner.
constexpr int kChainClipInset = 19;

// One swing of the padlock: the angle to turn to, the direction of the turn and its duration.
struct ShakeStep {
    float angle;
    bool clockwise;
    int ms;
};

// The directions alternate and, after the second swing, the angles shrink, so the lock seems to
// come to rest. The durations add up to 1340 ms.
const ShakeStep kPadlockShake[] = {{10, true, 80},  {-15, false, 300}, {10, true, 260}, {-7, false, 220},
                                   {4, true, 180},  {-3, false, 140},  {2, true, 100},  {-1, false, 60}};

void SetGameCursorKind(int kind)
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(kind);
}

// Returns a new sprite at rest scale, which the caller must hand to an owner. With pivotAtCentre
// the position means the middle of the image, so a card grows evenly to all sides on hover.
QVCommon::CFxSprite *MakeCardSprite(const wchar_t *image, int x, int y, bool pivotAtCentre)
{
    auto *sprite = new QVCommon::CFxSprite(image, false);
    if (pivotAtCentre)
        sprite->SetCenter(sprite->GetWidth() / 2, sprite->GetHeight() / 2);
    sprite->SetPosition(x, y);
    sprite->SetScale(ChapterMenu::kRestScale, ChapterMenu::kRestScale);
    return sprite;
}

} // namespace

ChapterMenu::ChapterMenu(QVGame::IGameDialogListener *listener) : CGameDialogBase(L"ChapterMenu", listener, false)
{
    QVGame::CController *controller = QVGame::GetController();
    // Zero profile extras, or no controller at all, leave the bonus card locked.
    m_unlocked = controller && controller->GetProfileExtras() != 0;
    BuildLayout();
}

// Allocates everything anew and overwrites the old pointers, so a rebuild has to go through
// ClearLayout first.
void ChapterMenu::BuildLayout()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const QVCommon::Point screen = ScreenSize();
    const int gap = application && application->IsWideScreen() ? kWideGap : kNarrowGap;

    m_sprites.assign(5, nullptr);
    // Made at 0, 0 because its width is needed to work out where it belongs; the real position
    // follows below.
    m_sprites[kMainStoryCard] = MakeCardSprite(L"IMAGE_CHAPTER_MENU_SE_N", 0, 0, true);
    const int cardWidth = m_sprites[kMainStoryCard]->GetWidth();
    // Centres the pair, gap included, and moves from the left edge to the card's middle. With a
    // 1366 wide screen, cards 400 wide and a gap of 20: 273 + 200 = 473, and bonusX is 473 + 400 +
    // 20 = 893, which leaves 273 on the right as well.
    const int mainX = (screen.x - 2 * cardWidth - gap) / 2 + cardWidth / 2;
    const int cardY = screen.y / 2 - kCardsRaise;
    const int bonusX = mainX + cardWidth + gap;
    m_sprites[kMainStoryCard]->SetPosition(mainX, cardY);
    m_sprites[kMainStoryActive] = MakeCardSprite(L"IMAGE_CHAPTER_MENU_SE_A", mainX, cardY, true);
    m_sprites[kBonusCard] = MakeCardSprite(
        m_unlocked ? L"IMAGE_CHAPTER_MENU_CE_N" : L"IMAGE_CHAPTER_MENU_CE_LOCKED", bonusX, cardY, true);
    m_sprites[kBonusActive] = MakeCardSprite(L"IMAGE_CHAPTER_MENU_CE_A", bonusX, cardY, true);
    // Chain, padlock and patch are built in the unlocked case too; Draw then leaves them out. The
    // offsets count from the bonus card's middle.
    QVCommon::CFxSprite *chain = MakeCardSprite(L"IMAGE_CHAPTER_MENU_CHAIN", bonusX - 160, cardY - 283, false);
    m_padlock = MakeCardSprite(L"IMAGE_CHAPTER_MENU_LOCK", 93, 51, false);
    // Sets the point the padlock turns about when ShakePadlock rotates it.
    m_padlock->SetCenter(55, 5);
    chain->AddChild(m_padlock);
    chain->AddChild(MakeCardSprite(L"IMAGE_CHAPTER_MENU_PATCH", 83, 39, false));
    m_sprites[kChain] = chain;

    const QVCommon::Rect visible = application ? *application->GetVisibleRect() : QVCommon::Rect();
    const LabelLook title{L"FONT_DEFAULT", QVCommon::Color(255, 255, 255, 255), 0.8f, 0, 0};
    const LabelLook description{L"FONT_DEFAULT", QVCommon::Color(255, 255, 255, 255), 1.0f, 0, -1};
    const int descriptionY = visible.y + visible.height - kDescriptionAboveBottom;
    // Draw and DrawTitle find these by index, so the order must agree with the label constants:
    // both titles, then both descriptions. The descriptions share one place, as at most one is
    // drawn at a time.
    m_labels = {
        MakeLabel(L"chapter_menu_se", title, 278, 72, L"STR_CHAPTER_MENU_SE", mainX + kTitleOffsetX,
                  cardY + kTitleOffsetY),
        MakeLabel(L"chapter_menu_ce", title, 278, 72, L"STR_CHAPTER_MENU_CE", bonusX + kTitleOffsetX,
                  cardY + kTitleOffsetY),
        MakeLabel(L"chapter_menu_se_desc", description, visible.width, 50, L"STR_CHAPTER_MENU_SE_DESC", visible.x,
                  descriptionY),
        MakeLabel(L"chapter_menu_ce_desc", description, visible.width, 50,
                  m_unlocked ? L"STR_CHAPTER_MENU_CE_DESC" : L"STR_CHAPTER_MENU_CE_LOCKED_DESC", visible.x,
                  descriptionY),
    };
}

void ChapterMenu::ClearLayout()
{
    for (QVCommon::CFxSprite *sprite : m_sprites)
        delete sprite;
    m_sprites.clear();
    // The padlock is a child of the chain and has no slot in m_sprites, so the pointer is only
    // cleared here.
    m_padlock = nullptr;
    for (QVCommon::UILabel *label : m_labels)
        delete label;
    m_labels.clear();
}

// The shade fades with the dialog: at visibility 0.5 alpha is 117, cut down from 117.5.
QVCommon::Color ChapterMenu::GetShadeColor()
{
    return {0, 0, 0, static_cast<int>(GetVisibility() * kBackdropAlpha)};
}

void ChapterMenu::Close(bool immediately)
{
    CGameDialogBase::Close(immediately);
    // The zoom cursor of a hovered card would otherwise outlast the menu.
    SetGameCursorKind(QVGame::CursorImplBase::kPointer);
}

// Growing starts only from exactly the rest scale, so further pointer moves over a card do not
// restart a running growth. Shrinking starts from any other scale, which also turns back a card
// that is only partly grown.
void ChapterMenu::ScaleForHover(QVCommon::CFxSprite *sprite, bool grow)
{
    float scale = 0.0f, unused = 0.0f;
    sprite->GetScale(&scale, &unused);
    if (grow && scale == kRestScale)
        sprite->RunAction(new QVCommon::FxSpriteActionScaleTo(kHoverScale, kHoverScale, kHoverMs));
    else if (!grow && scale != kRestScale)
        sprite->RunAction(new QVCommon::FxSpriteActionScaleTo(kRestScale, kRestScale, kHoverMs));
}

void ChapterMenu::ShakePadlock()
{
    auto *shake = new QVCommon::FxSpriteActionSequence;
    for (const ShakeStep &step : kPadlockShake)
        shake->AddAction(new QVCommon::FxSpriteActionRotateTo(step.angle, step.clockwise, step.ms));
    m_padlock->RunAction(shake);
}

void ChapterMenu::MouseMove(int px, int py)
{
    CGameDialogBase::MouseMove(px, py);
    // The normal and the highlighted sprite are scaled together, so the picture keeps its size
    // when Draw swaps one for the other.
    if (m_sprites[kMainStoryCard]->HitTest(px, py, 0)) {
        ScaleForHover(m_sprites[kMainStoryCard], true);
        ScaleForHover(m_sprites[kMainStoryActive], true);
        // Compared before m_hovered is updated, so the sound plays on entering the card and not on
        // each move within it.
        if (m_hovered != kMainStory)
            PlaySoundAt(L"global_button_toggle", px);
        m_hovered = kMainStory;
        SetGameCursorKind(QVGame::CursorImplBase::kZoom);
    } else if (m_sprites[kBonusCard]->HitTest(px, py, 0)) {
        // A locked card does not grow, though it still counts as hovered and gets its sound and
        // description.
        if (m_unlocked) {
            ScaleForHover(m_sprites[kBonusCard], true);
            ScaleForHover(m_sprites[kBonusActive], true);
        }
        if (m_hovered != kBonus) {
            PlaySoundAt(L"global_button_toggle", px);
            ShakePadlock();
        }
        m_hovered = kBonus;
        SetGameCursorKind(m_unlocked ? QVGame::CursorImplBase::kZoom : QVGame::CursorImplBase::kPointer);
    } else {
        // Relies on the four card constants being consecutive; the chain is not touched.
        for (int card = kMainStoryCard; card <= kBonusActive; ++card)
            ScaleForHover(m_sprites[static_cast<size_t>(card)], false);
        m_hovered = kNoCard;
        SetGameCursorKind(QVGame::CursorImplBase::kPointer);
    }
}

// A card click reports its result, 1 for the main story or 2 for the bonus one, and closes at
// once. A click beside the cards closes without a result and not immediately.
void ChapterMenu::MouseUp(int px, int py, int button, int clicks)
{
    CGameDialogBase::MouseUp(px, py, button, clicks);
    if (m_sprites[kMainStoryCard]->HitTest(px, py, 0)) {
        PlaySoundAt(L"global_button_click", px);
        ReportResult(1, std::wstring());
        Close(true);
    } else if (m_sprites[kBonusCard]->HitTest(px, py, 0)) {
        // A click on the locked card is ignored and the menu stays open.
        if (!m_unlocked)
            return;
        PlaySoundAt(L"global_button_click", px);
        ReportResult(2, std::wstring());
        Close(true);
    } else {
        Close(false);
    }
}

// Draws a title in step with its card: it takes the card's current scale and slides down by up to
// kTitleDrop. The drop is 0 at kRestScale, half of kTitleDrop midway and all of it at kHoverScale.
void ChapterMenu::DrawTitle(QVCommon::Graphics *g, int label, int card)
{
    QVCommon::UILabel *title = m_labels[static_cast<size_t>(label)];
    float scale = 0.0f, unused = 0.0f;
    m_sprites[static_cast<size_t>(card)]->GetScale(&scale, &unused);
    const float restScale = title->scale;
    title->SetScale(scale);
    const int drop = QVCommon::TruncateToInt(kTitleDrop * (scale - kRestScale) / (kHoverScale - kRestScale));
    title->Draw(g, title->x, title->y + drop, GetVisibility(), true);
    // The label's own scale is put back, so the borrowed one lasts for this draw only.
    title->SetScale(restScale);
}

void ChapterMenu::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    const float visibility = GetVisibility();
    m_sprites[m_hovered == kMainStory ? kMainStoryActive : kMainStoryCard]->DrawWithAlpha(g, true, visibility);
    if (m_hovered == kBonus) {
        m_sprites[kBonusActive]->DrawWithAlpha(g, true, visibility);
        // The locked card goes over the highlighted one, so both are drawn while it is hovered.
        if (!m_unlocked)
            m_sprites[kBonusCard]->DrawWithAlpha(g, true, visibility);
    } else {
        m_sprites[kBonusCard]->DrawWithAlpha(g, true, visibility);
    }
    DrawTitle(g, kMainStoryTitle, kMainStoryCard);
    DrawTitle(g, kBonusTitle, kBonusCard);
    if (m_hovered == kMainStory || m_hovered == kBonus) {
        QVCommon::UILabel *description = m_labels[m_hovered == kMainStory ? kMainStoryDescription : kBonusDescription];
        description->Draw(g, description->x, description->y, visibility, true);
    }
    if (m_unlocked)
        return;
    // The chain is cut to a rectangle inside the card. GetPosition gives the card's middle, so
    // half the scaled size is taken off to reach its corner before the inset is added.
    QVCommon::CFxSprite *bonus = m_sprites[kBonusCard];
    float x = 0.0f, y = 0.0f;
    bonus->GetPosition(&x, &y);
    const int clipX = QVCommon::TruncateToInt(x - bonus->GetWidth() * kRestScale / 2 + kChainClipInset);
    const int clipY = QVCommon::TruncateToInt(y - bonus->GetHeight() * kRestScale / 2 + kChainClipInset);
    g->SetClipRect(clipX, clipY, kChainClipWidth, kChainClipHeight);
    m_sprites[kChain]->DrawWithAlpha(g, true, visibility);
    // Without this, whatever is drawn next would be cut to the chain's rectangle too.
    g->ClearClipRect();
}

void ChapterMenu::KeyDown(int key)
{
    CGameDialogBase::KeyDown(key);
    if (key != K_VK_INSERT)
        return;
    const int developer = QVGame::CController::kDeveloperMode | QVGame::CController::kDeveloperCommands;
    QVGame::CController *controller = QVGame::GetController();
    // Both developer flags must be set; one alone does not pass the mask test.
    if (!controller || (controller->GetDebugFlags() & developer) != developer)
        return;
    // Set before the rebuild, because the bonus card's image and description are chosen while the
    // layout is built. It changes this menu's flag and leaves the profile alone.
    m_unlocked = true;
    ClearLayout();
    BuildLayout();
}

} // namespace Game
