#pragma once
// The bonus chapter's scroll: the story scroll with its own layout, and one
// more state in which the whole scroll slides 500 px up with the closing
// picture and stays there, its text and lower tile gone.
#include "game/minigames/story/CStoryScrollText.h"

namespace Game {

class CStoryScrollTextCE7 : public CStoryScrollText {
public:
    static constexpr int kSlidingAway = 4;
    static constexpr float kSlideDistance = 500.0f;
    static constexpr StoryScrollLayout kLayout{
        .labelWidth = 610, .labelScale = 0.95f, .firstOffsetX = 375, .firstOffsetY = 775, .tileInset = 15,
        .restBelow = 10, .labelX = 375};

    CStoryScrollTextCE7(const MinigameStory &owner, const std::wstring &tileImage, const QVCommon::Rect &textWindow);

    // From wherever it stands; the scroll's update never ends this state.
    void SlideAway(int ms);
    // The window (and the clip with it) travels while sliding away.
    void Draw(QVCommon::Graphics *g, float alpha);

private:
    float m_startX = 0.0f;
    float m_startY = 0.0f;
    float m_targetX = 0.0f;
    float m_targetY = 0.0f;
};

} // namespace Game
