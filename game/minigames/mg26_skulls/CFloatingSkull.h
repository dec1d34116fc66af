#pragma once
// One of the four skulls of the skull fight: it fades in before the windows,
// bobs about where it rests, shies away from the aim cursor over its zone and
// drifts home once the cursor has left it; a fireball's hit fades it out.
#include "framework/common/graphics/geometry.h"

#include <memory>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame26Skulls;

class CFloatingSkull {
public:
    enum State { kHidden = 0, kFadingIn = 1, kShown = 2, kFadingOut = 3 };
    // The cursor is (or was last) inside the zone, has left it with the
    // return pending, or the skull is on its way home.
    enum Away { kInside = 0, kReturnPending = 1, kReturning = 2 };
    static constexpr float kDepth = 750.0f;
    static constexpr float kPhaseStep = 0.05f;
    static constexpr int kZoneWidth = 220;
    static constexpr int kZoneHeight = 240;
    static constexpr int kPushMs = 60;
    static constexpr int kReturnMs = 600;
    static constexpr float kPushReach = 15.0f;

    // The point and pivots of the skull's row (index 0 .. 3); the owner may
    // be null, when nothing hears its pushes.
    CFloatingSkull(int index, QVCommon::Point point, float depth, Minigame26Skulls *owner);
    ~CFloatingSkull();
    CFloatingSkull(const CFloatingSkull &) = delete;
    CFloatingSkull &operator=(const CFloatingSkull &) = delete;

    void Update(int ms);
    void OnMouseMove(int x, int y);
    // Nothing while a fade runs.
    void Show(bool show, int ms);
    void ResetHome();
    // The fog, then the skull.
    void Draw(QVCommon::Graphics *g, float alpha);

    Minigame26Skulls *owner;
    std::unique_ptr<QVCommon::CFxSprite> fog;
    std::unique_ptr<QVCommon::CFxSprite> skull;
    float baseX = 0.0f, baseY = 0.0f;
    float depth;
    float homeX = 0.0f, homeY = 0.0f, homeDepth;
    float phase;
    int state = kHidden;
    QVCommon::Rect hitBox;
    QVCommon::Rect zone;
    int away = kInside;
    bool moving = false;

private:
    void RecentreHitBox();
};

} // namespace Game
