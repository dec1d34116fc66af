#pragma once
// One achievement's painted tile on the achievement page: its picture once
// awarded (sparkling at the first showing after the award), the group's
// hover picture, its mark, and the name and description strip at the bottom.
#include "game/extras/achievement_table.h"

#include <memory>

namespace QVCommon {
class CSpriteFont;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {
class CSparkleSystem;
}

namespace Game {

class CAchievementItem;

class CAchievementTile {
public:
    static constexpr int kHoverDelay = 500;
    static constexpr int kFrameFade = 350;
    // A page closed for longer than this ends the sparkle.
    static constexpr int kSparkleGap = 1500;

    explicit CAchievementTile(CAchievementItem *item);
    ~CAchievementTile();
    CAchievementTile(const CAchievementTile &) = delete;
    CAchievementTile &operator=(const CAchievementTile &) = delete;

    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha);
    void DrawMark(QVCommon::Graphics *g, float alpha);
    // False while the text is not due yet.
    bool DrawHoverText(QVCommon::Graphics *g);
    // Whether the tile picture has an opaque pixel at the screen point.
    bool HitTest(int x, int y) const;

    CAchievementItem *item; // not owned
    AchievementPoint tile, hover, mark;
    int frameX = 0, frameY = 0;
    int lastSparkleDraw = -1;
    bool hovered = false;
    int hoverTimer = 0;
    bool HasMark() const { return m_mark != nullptr; }
    bool IsSparkling() const { return m_emitter != nullptr; }

private:
    QVCommon::CSpriteImage *m_tileImage, *m_hoverImage, *m_mark, *m_frame;
    QVCommon::CSpriteFont *m_font;
    std::unique_ptr<QVGame::CSparkleSystem> m_emitter;
    QVCommon::CSpriteImage *m_sparkle = nullptr;
    int m_leftMargin, m_rightMargin, m_bottomMargin;
};

} // namespace Game
