#pragma once
// One pop-up at the left edge of the screen: an award, or an owl or figure
// counter. It waits, slides in, stays, slides out and collapses its row.
#include "game/extras/achievement_table.h"

#include <string>

namespace QVCommon {
class CSpriteFont;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class CAchievementItemWindow {
public:
    enum State { kNew = 0, kWaiting = 1, kSlidingIn = 2, kShown = 3, kSlidingOut = 4, kCollapsing = 5 };
    static constexpr int kSlideTime = 1000;
    static constexpr int kShowTime = 5000;

    explicit CAchievementItemWindow(const sAchievementInfo &info);
    virtual ~CAchievementItemWindow() = default;
    CAchievementItemWindow(const CAchievementItemWindow &) = delete;
    CAchievementItemWindow &operator=(const CAchievementItemWindow &) = delete;

    virtual void Update(int ms);
    // Row: how many rows lie above (a collapsing window counts as a part).
    virtual void Draw(QVCommon::Graphics *g, float row);

    void SetState(int newState, int ms);
    // How much of a row this window takes in the stack.
    float RowShare() const;

    int state = kNew;
    int timer = 0;
    int duration = 0;
    int hiddenX, hiddenY, shownX, shownY;
    int currentX = 0, currentY = 0;
    int rowHeight;
    std::wstring overrideText;
    sAchievementInfo info;
    bool slideOutNext = false;

private:
    QVCommon::CSpriteImage *m_back, *m_add, *m_separator, *m_icon, *m_addIcon;
    QVCommon::CSpriteFont *m_font;
};

} // namespace Game
