/*
 * Draws and hit tests one slot, switching its behaviour on the public state that the window sets.
 * A locked slot shows its lock picture and, under the pointer, a caption bar; a findable one shows
 * a glow and a tooltip that grows while tooltipTimer runs down; a collected one shows its finished
 * picture and ignores the pointer. Update drives the growth, so without it an opened tooltip stays
 * at size 0.
 */
#include "game/extras/OwlDialogItem.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UICaptionBar.h"
#include "framework/game/dialogs/dialog_text.h"
#include "game/play/screen_area.h"

namespace Game {

namespace {

constexpr float kCaptionScale = 0.65f;
const QVCommon::Color kTooltipInk(78, 29, 12, 255);

std::unique_ptr<QVCommon::CFxSprite> SlotSprite(const std::wstring &image, bool additive, OwlSlotPoint at)
{
    auto sprite = std::make_unique<QVCommon::CFxSprite>(image, additive);
    sprite->SetPosition(at.x, at.y);
    return sprite;
}

int Scaled(float p, int value)
{
    return static_cast<int>(static_cast<float>(value) * p);
}

} // namespace

// m_lockWidth and m_lockHeight are read from m_lock, which works because members are initialised
// in declaration order and m_lock is declared earlier. Moving them above it in the class would
// read a null pointer.
OwlDialogItem::OwlDialogItem(const OwlSlotDescription &description)
    : kind(description.kind), id(description.id), m_description(description),
      m_lock(SlotSprite(description.lockImage, false, description.lock)),
      m_complete(SlotSprite(description.completeImage, false, description.complete)),
      m_hover(SlotSprite(description.hoverImage, true, description.hover)),
      m_tooltipSprite(SlotSprite(description.tooltipImage, false, description.tooltip)),
      m_font(QVCommon::GetControlFont(L"FONT_DEFAULT")), m_teleportText(QVGame::GetLocalText(L"STR_HINT_TELEPORT")),
      m_lockWidth(m_lock->GetWidth()), m_lockHeight(m_lock->GetHeight())
{
}

// Defined here because the header only forward declares CFxSprite and UICaptionBar, and unique_ptr
// needs the complete types to delete them.
OwlDialogItem::~OwlDialogItem() = default;

void OwlDialogItem::Update(int ms)
{
    // Stops at 0, so the growth factor cannot pass 1: with 10 ms left, a step of 16 gives 0.
    if (tooltipTimer > 0)
        tooltipTimer = tooltipTimer > ms ? tooltipTimer - ms : 0;
    if (m_caption)
        m_caption->Update(ms);
    for (QVCommon::CFxSprite *sprite : {m_complete.get(), m_lock.get(), m_hover.get(), m_tooltipSprite.get()})
        sprite->Update(ms);
}

void OwlDialogItem::Draw(float alpha, QVCommon::Graphics *g)
{
    switch (state) {
    case kLocked:
        m_lock->DrawWithAlpha(g, true, alpha);
        if (glow)
            m_hover->DrawWithAlpha(g, true, alpha * 0.75f);
        break;
    // The slot has no picture of its own in this state; only the glow under the pointer gives its
    // place away.
    case kFound:
        if (glow)
            m_hover->DrawWithAlpha(g, true, 1.0f);
        break;
    default:
        m_complete->DrawWithAlpha(g, true, alpha);
        break;
    }
}

bool OwlDialogItem::HitTest(int x, int y)
{
    if (state == kLocked)
        return m_lock->HitTestEx(x, y, 0, true);
    // The right and bottom edges lie outside: a lock at x 100 that is 40 wide is hit from 100 to
    // 139.
    if (state == kFound)
        return x >= m_description.lock.x && x < m_description.lock.x + m_lockWidth && y >= m_description.lock.y &&
               y < m_description.lock.y + m_lockHeight;
    return false;
}

void OwlDialogItem::ShowCaption()
{
    if (!tooltip && !m_caption) {
        m_caption = std::make_unique<QVCommon::UICaptionBar>(m_description.captionText, L"IMAGE_UI_TOOLTIP_SMALL");
        m_caption->font = m_font;
        m_caption->textScale = kCaptionScale;
        m_caption->UpdateLayout();
    }
    tooltip = true;
}

void OwlDialogItem::HideCaption()
{
    m_caption.reset();
}

void OwlDialogItem::DrawTooltip(QVCommon::Graphics *g)
{
    if (state == kLocked)
        DrawCaption(g);
    else if (state == kFound)
        DrawFoundTooltip(g);
}

void OwlDialogItem::DrawCaption(QVCommon::Graphics *g)
{
    if (!m_caption)
        return;
    const int textWidth = m_font ? m_font->GetStringWidth(m_description.captionText) : 0;
    // Moves the bar left by a quarter of the amount by which the text is wider than the lock: 200
    // against 100 gives 25. Narrower text moves it right.
    const int x = m_description.lock.x - ((textWidth - m_lockWidth) / 2) / 2;
    m_caption->Draw(g, m_font, x, m_description.lock.y);
}

void OwlDialogItem::TooltipPlace(int &x0, int &y0, int &width, int &height) const
{
    // p goes from 0 to 1 as the timer falls. A 400 by 300 picture at half time has p 0.5: its size
    // is 200 by 150, and before the limits below its corner lies 76 left of and 75 above the
    // tooltip point.
    const float p = tooltipTime > 0 ? 1.0f - static_cast<float>(tooltipTimer) / static_cast<float>(tooltipTime) : 1.0f;
    const int w = m_tooltipSprite->GetWidth(), h = m_tooltipSprite->GetHeight();
    const int halfWidth = static_cast<int>(static_cast<float>(w) * p * 0.5f);
    const int halfHeight = static_cast<int>(static_cast<float>(h) * p * 0.5f);
    x0 = m_description.tooltip.x - static_cast<int>(static_cast<float>(halfWidth) / 1.3f);
    y0 = m_description.tooltip.y - halfHeight;
    if (y0 < 0)
        y0 = 0;
    // Kept inside the visible part of the screen.
    const QVCommon::Rect visible = VisibleArea();
    if (y0 + halfHeight > visible.height)
        y0 = visible.height - halfHeight;
    if (x0 < visible.x)
        x0 = visible.x;
    if (x0 + halfWidth > visible.x + visible.width)
        x0 = visible.x + visible.width - halfWidth;
    width = Scaled(p, w);
    height = Scaled(p, h);
}

void OwlDialogItem::DrawFoundTooltip(QVCommon::Graphics *g)
{
    const float p = tooltipTime > 0 ? 1.0f - static_cast<float>(tooltipTimer) / static_cast<float>(tooltipTime) : 1.0f;
    int x0 = 0, y0 = 0, width = 0, height = 0;
    TooltipPlace(x0, y0, width, height);
    auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(m_tooltipSprite->GetImage());
    const int w = m_tooltipSprite->GetWidth(), h = m_tooltipSprite->GetHeight();
    // The two halves cancel apart from rounding, so the picture's corner is x0, y0. At p 0 the
    // size is 0 and nothing is drawn.
    if (picture && width > 0 && height > 0)
        picture->DrawStretched(g, x0 + Scaled(p * 0.5f, w) - width / 2, y0 + Scaled(p * 0.5f, h) - height / 2, width,
                               height);
    // Without a location text the teleport hint is left out as well.
    if (m_description.locationText.empty() || !m_font)
        return;
    const QVCommon::Color previous = *g->GetColor();
    g->SetColor(kTooltipInk);
    // The text boxes are offsets within the full-size picture and shrink with it: at p 0.5 the
    // offset 156 becomes 78 and the height 47 becomes 23.
    m_font->DrawTextInRect(g, QVCommon::Rect(x0 + Scaled(p, 156), y0 + Scaled(p, 32), Scaled(p, 156), Scaled(p, 47)),
                           m_teleportText, -1, 0, QVCommon::CSpriteFont::AlignCentre, 1.0f, false, true);
    m_font->DrawTextInRect(g,
                           QVCommon::Rect(x0 + Scaled(p, 109), y0 + Scaled(p, 390), Scaled(p, 263), Scaled(p, 41)),
                           m_description.locationText, -1, 0, QVCommon::CSpriteFont::AlignCentre, 1.0f, false, true);
    g->SetColor(previous);
}

} // namespace Game
