/*
 * Draws one inventory item in its frame and keeps the two answers behind its extra marks. Update
 * asks the play screen on staggered updates and stores the answers in hasUse and closeUpOpen;
 * drawing only reads them, so a mark may lag the game by some updates. The name strip is made at
 * the first hovered draw and dropped when the hover ends.
 */
#include "game/play/inventory/CInventoryItemEwk3.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/ui/UICaptionBar.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryCell.h"
#include "framework/game/scene/CScene.h"

#include <algorithm>

namespace Game {

namespace {

// The counter's first value after the first update: 1 to 100.
constexpr int kCounterSpread = 100;

// Null when the cell, its inventory or the container is missing, so a non-null result also means
// that the cell pointer is not null.
QVGame::CGameContainer *ContainerOf(const QVGame::CInventoryCell *cell)
{
    return cell && cell->GetInventory() ? cell->GetInventory()->GetContainer() : nullptr;
}

} // namespace

CInventoryItemEwk3::CInventoryItemEwk3(QVGame::CInventoryCell *ownerCell, const std::wstring &name)
    : CInventoryItem(ownerCell, name)
{
    plusBadge = new QVCommon::CFxSprite(L"IMAGE_UI_PLUS", false);
    frame = new QVCommon::CFxSprite(L"IMAGE_UI_BORDER_ITEM", false);
    frame->SetCenter(frame->GetWidth() / 2, frame->GetHeight() / 2);
}

// Defined here, where UICaptionBar is a complete type: the header only declares it, and the
// tooltip's unique_ptr needs the full type to delete it.
CInventoryItemEwk3::~CInventoryItemEwk3()
{
    delete plusBadge;
    delete frame;
}

void CInventoryItemEwk3::Update(int ms)
{
    CInventoryItem::Update(ms);
    // The strip lives only while the item is hovered, so the next hover starts a new one.
    if (state != kHovered)
        tooltip.reset();
    else if (tooltip)
        tooltip->Update(ms);
    // From -1 the first update gives 0, which divides by both periods, so an item resting in its
    // cell runs both checks at once. The random value set below shifts the later ones: after 37
    // the next badge check comes three updates later, at 40.
    ++updateCounter;
    if (RestsInCell()) {
        plusBadge->Update(ms);
        frame->Update(ms);
        if (updateCounter % kHasUsePeriod == 0)
            UpdatePlusBadge();
        if (updateCounter % kCloseUpPeriod == 0)
            UpdateCloseUpOpen();
    }
    if (updateCounter == 0)
        updateCounter = QVCommon::Random() % kCounterSpread + 1;
}

void CInventoryItemEwk3::UpdatePlusBadge()
{
    QVGame::CGameContainer *container = ContainerOf(cell);
    hasUse = container && !container->CollectHintTargets(cell->GetName(), true, kHintFlags).empty();
}

void CInventoryItemEwk3::UpdateCloseUpOpen()
{
    closeUpOpen = false;
    QVGame::CGameContainer *container = ContainerOf(cell);
    if (!container)
        return;
    for (const QVGame::CScene *scene : container->GetActiveScenes().GetScenes())
        if (scene && scene->GetPath().GetSceneName() == cell->GetName())
            closeUpOpen = true;
}

float CInventoryItemEwk3::FitScale(int frameWidth, int frameHeight) const
{
    int width = 0, height = 0;
    PictureSize(width, height);
    if (width <= 0 || height <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return 1.0f;
    // A 100 by 100 frame and a 192 by 96 picture give 96/192 and 96/96, so the scale is 0.5.
    return std::min({1.0f, static_cast<float>(frameWidth - kFrameInset) / static_cast<float>(width),
                     static_cast<float>(frameHeight - kFrameInset) / static_cast<float>(height)});
}

void CInventoryItemEwk3::Draw(QVCommon::Graphics *g, float alpha)
{
    DrawInCell(g, alpha, true);
}

void CInventoryItemEwk3::DrawInCell(QVCommon::Graphics *g, float alpha, bool withFrame)
{
    if (!RestsInCell()) {
        CInventoryItem::Draw(g, alpha);
        return;
    }
    const int frameWidth = frame->GetWidth();
    const int frameHeight = frame->GetHeight();
    if (withFrame) {
        cellScale = FitScale(frameWidth, frameHeight);
        frame->SetPosition(x, y);
        frame->DrawWithAlpha(g, true, alpha);
        if (frameWidth > 0)
            cellW = frameWidth;
    }
    CInventoryItem::Draw(g, closeUpOpen ? alpha * kDimmed : alpha);
    if (withFrame && hasUse) {
        // The frame is centred on x and y, so half its size leads back to its corner: a 100 wide
        // frame at x 200 puts the badge at 200 - 50 + 77 = 227.
        plusBadge->SetPosition(x - frameWidth / 2 + kBadgeX, y - frameHeight / 2 + kBadgeY);
        plusBadge->DrawWithAlpha(g, true, alpha);
    }
}

void CInventoryItemEwk3::DrawTooltip(QVCommon::Graphics *g)
{
    if (state != kHovered) {
        tooltip.reset();
        return;
    }
    if (!g || !font)
        return;
    // The opacity falls as stateTime grows: half of kHoverTime gives 255 - 127 = 128. The clamp
    // covers times past kHoverTime, which would go below zero.
    const int opacity = stateTime < 1 ? 255 : 255 - static_cast<int>(static_cast<float>(stateTime) / kHoverTime * 255.0f);
    g->SetColor({tooltipColor.r, tooltipColor.g, tooltipColor.b, std::clamp(opacity, 0, 255)});
    const int width = font->GetStringWidth(displayText);
    if (!tooltip) {
        tooltip = std::make_unique<QVCommon::UICaptionBar>(displayText, L"IMAGE_UI_TOOLTIP_SMALL");
        tooltip->textScale = kTooltipScale;
        tooltip->font = font;
        tooltip->UpdateLayout();
    }
    // The width is measured at full text size, so it is scaled before it is halved: a 200 wide
    // text starts 65 left of x.
    tooltip->Draw(g, font, x - static_cast<int>(static_cast<float>(width) * kTooltipScale * 0.5f), y - 6);
}

} // namespace Game
