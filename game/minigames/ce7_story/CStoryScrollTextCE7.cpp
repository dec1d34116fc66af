/*
 * Moves the whole story scroll up out of the picture. SlideAway notes the start and the target and
 * sets the timer; Draw then works out the position from the time left and writes it into the
 * window before the base draws.
 */
#include "game/minigames/ce7_story/CStoryScrollTextCE7.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/UILabel.h"

namespace Game {

CStoryScrollTextCE7::CStoryScrollTextCE7(const MinigameStory &owner, const std::wstring &tileImage,
                                         const QVCommon::Rect &textWindow)
    : CStoryScrollText(owner, tileImage, textWindow, kLayout)
{
}

void CStoryScrollTextCE7::SlideAway(int ms)
{
    timer = duration = ms;
    m_startX = static_cast<float>(window.x);
    m_startY = static_cast<float>(window.y);
    m_targetX = m_startX;
    m_targetY = m_startY - kSlideDistance;
    state = kSlidingAway;
    TileB()->SetAlpha(0.0f);
    Label().visible = false;
}

void CStoryScrollTextCE7::Draw(QVCommon::Graphics *g, float alpha)
{
    if (state == kSlidingAway) {
        // The share of the way done: with 600 ms in all and 150 left it is 0.75, or 375 px up. A
        // zero duration counts as arrived.
        const float p = duration > 0 ? 1.0f - static_cast<float>(timer) / static_cast<float>(duration) : 1.0f;
        const float x = m_startX * (1.0f - p) + m_targetX * p;
        const float y = m_startY * (1.0f - p) + m_targetY * p;
        TileA()->SetPositionF(x + static_cast<float>(kLayout.tileInset), y);
        window.x = static_cast<int>(x);
        window.y = static_cast<int>(y);
    }
    CStoryScrollText::Draw(g, alpha);
}

} // namespace Game
