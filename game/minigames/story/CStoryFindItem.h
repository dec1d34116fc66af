#pragma once
// One object to find in a story picture. Once found, its picture fades out
// while a burst of 60 sparkles flies from it into the counter; when the
// burst's time is over the object counts as collected and the counter
// lights its next slot.
//
// States: 0 hidden (drawn, not yet findable), 1 findable, 2 found,
// 3 collected. An object hidden at once (a level passed before a load) is
// neither drawn nor clicked.
#include "framework/common/graphics/geometry.h"

#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
}

namespace Game {

class CStorySparkles;
class MinigameStory;

class CStoryFindItem {
public:
    enum State { kHidden = 0, kFindable = 1, kFound = 2, kCollected = 3 };
    static constexpr int kParticles = 60;
    static constexpr int kParticleStepMs = 20;
    // The burst lasts the particles' start steps and two seconds more.
    static constexpr int kBurstMs = kParticleStepMs * kParticles + 2000;
    // The picture's fade leaves this much of a burst, per particle and 50 more.
    static constexpr int kFadeShortfallParticles = 50;

    CStoryFindItem(MinigameStory &owner, const std::wstring &image, int x, int y);
    ~CStoryFindItem();
    CStoryFindItem(const CStoryFindItem &) = delete;
    CStoryFindItem &operator=(const CStoryFindItem &) = delete;

    void SetState(int kind, int time);
    // The sparkles fly to the rectangle (the counter's next slot).
    void OnFound(const QVCommon::Rect &target);
    void HideInstantly();
    void Update(int ms);
    // Findable, shown and under the point (the picture's bounds).
    bool IsClickable(int x, int y) const;

    QVCommon::CFxSprite *Sprite() const { return sprite.get(); }
    CStorySparkles *Sparkles() const { return sparkles.get(); }

    int state = kHidden;
    int timer = 0;
    int duration = 0;
    int x;
    int y;
    bool visible = true;

private:
    // A random opaque point of the picture; its middle when it has none.
    QVCommon::Vector2 SparkleSource() const;
    // The picture fades out over what the burst leaves of time.
    void FadeOut(int time);

    MinigameStory &m_owner;
    std::unique_ptr<QVCommon::CFxSprite> sprite;
    std::unique_ptr<CStorySparkles> sparkles;
};

} // namespace Game
