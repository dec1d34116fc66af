/*
 * Draws one achievement on the page and runs the sparkle that follows its award. Draw creates the
 * emitter at the first awarded showing, Update then fills it with particles inside the picture,
 * and Draw drops it again after a long pause. Both share the item's award flags, so an award made
 * elsewhere shows at the next draw. The hover text depends on a timer that Update counts down.
 */
#include "game/extras/CAchievementTile.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/game/effects/CSparkleSystem.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/extras_screen.h"
#include "game/play/picture_sprites.h"

namespace Game {

namespace {

constexpr int kLogicalHeight = 800;
constexpr int kStripWidth = 1352;

int Opacity(float alpha)
{
    return static_cast<int>(alpha * 255.0f);
}

} // namespace

// The item must be non-null and outlive the tile. A mark at (0, 0) means none: no picture is
// looked up and DrawMark does nothing.
CAchievementTile::CAchievementTile(CAchievementItem *item)
    : item(item), tile(item->info.tile), hover(item->info.hover), mark(item->info.mark),
      m_tileImage(LoadedPicture(item->info.tileKey)), m_hoverImage(LoadedPicture(item->info.hoverKey)),
      m_mark(mark.x > 0 || mark.y > 0 ? LoadedPicture(L"IMAGE_ACHIEVEMENTS_MARK") : nullptr),
      m_frame(LoadedPicture(L"IMAGE_ACHIEVEMENTS_FRAME")), m_font(QVCommon::GetControlFont(L"FONT_DEFAULT"))
{
    const ScreenMargins margins = CurrentMargins();
    m_leftMargin = margins.left;
    m_rightMargin = margins.right;
    m_bottomMargin = margins.bottom;
    frameY = kLogicalHeight - m_bottomMargin - (m_frame ? m_frame->GetHeight() : 0);
}

// Defined here because the header only forward-declares CSparkleSystem, and unique_ptr needs the
// full type to delete it.
CAchievementTile::~CAchievementTile() = default;

void CAchievementTile::Update(int ms)
{
    if (hoverTimer > 0)
        hoverTimer = hoverTimer > ms ? hoverTimer - ms : 0;
    if (!item->awarded || !m_emitter)
        return;
    m_emitter->Update(static_cast<float>(ms) / 1000.0f);
    QVCommon::CSpriteImage *area = m_tileImage ? m_tileImage : m_hoverImage;
    // A failed pick also uses up an attempt, so the loop ends even when there is no picture to
    // pick from.
    for (int i = 0; i < QVGame::CSparkleSystem::kTileCapacity && m_emitter->count < m_emitter->Capacity(); ++i) {
        int x = 0, y = 0;
        if (!area || !area->GetRandomPoint(&x, &y, 1, false))
            continue;
        x += tile.x;
        y += tile.y;
        if (x != 0 || y != 0)
            m_emitter->Emit(static_cast<float>(x), static_cast<float>(y));
    }
}

void CAchievementTile::Draw(QVCommon::Graphics *g, float alpha)
{
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, Opacity(alpha)));
    if (item->awarded) {
        if (m_tileImage)
            m_tileImage->DrawXY(g, tile.x, tile.y);
        // The flag sits on the item, so another tile for the same item does not start the sparkle
        // again while it is set.
        if (!item->effectShown) {
            if (!m_emitter) {
                m_sparkle = LoadedPicture(L"IMAGE_PARTICLE_SPARKLE");
                m_emitter = std::make_unique<QVGame::CSparkleSystem>(QVGame::CSparkleSystem::kTileCapacity);
                m_emitter->active = true;
            }
            item->effectShown = true;
        }
        if (m_emitter) {
            const int now = ApplicationTime();
            // The gap runs from the previous draw, not from the start: after a draw at 10000, one
            // at 11500 continues the sparkle and one at 11501 ends it.
            if (lastSparkleDraw == -1 || now - lastSparkleDraw <= kSparkleGap) {
                lastSparkleDraw = now;
                if (m_sparkle)
                    QVGame::DrawSparkles(*m_emitter, m_sparkle, g);
            } else {
                m_emitter.reset();
            }
        }
    } else if (hovered && m_hoverImage) {
        m_hoverImage->DrawXY(g, hover.x, hover.y);
    }
    g->SetColorizeImages(false);
}

void CAchievementTile::DrawMark(QVCommon::Graphics *g, float alpha)
{
    if (!m_mark)
        return;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, Opacity(alpha)));
    m_mark->DrawXY(g, mark.x, mark.y);
    g->SetColorizeImages(false);
}

bool CAchievementTile::DrawHoverText(QVCommon::Graphics *g)
{
    // With the timer at 500, nothing shows for 150 ms, then the frame fades in over 350 ms; at 175
    // its opacity is 127. The text does not fade.
    if (hoverTimer > kFrameFade)
        return false;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255,
                                Opacity(1.0f - static_cast<float>(hoverTimer) / static_cast<float>(kFrameFade))));
    if (m_frame)
        m_frame->DrawXY(g, frameX, frameY - 2);
    g->SetColor(QVCommon::Color(255, 255, 255, 255));
    if (m_font) {
        const int width = kStripWidth - m_leftMargin - m_rightMargin;
        m_font->DrawTextInRect(g, QVCommon::Rect(m_leftMargin + 7, 717 - m_bottomMargin, width, 30), item->info.name,
                               -1, 0, QVCommon::CSpriteFont::AlignCentre, 0.8f, false, true);
        m_font->DrawTextInRect(g, QVCommon::Rect(m_leftMargin + 7, 748 - m_bottomMargin, width, 50),
                               item->awarded ? item->info.done : item->info.description, -1, 0,
                               QVCommon::CSpriteFont::AlignTop, 0.6f, false, true);
    }
    g->SetColorizeImages(false);
    return true;
}

bool CAchievementTile::HitTest(int x, int y) const
{
    return m_tileImage && m_tileImage->HitTest(x - tile.x, y - tile.y, 0);
}

} // namespace Game
