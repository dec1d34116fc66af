#pragma once
// A fireball of the skull fight: thrown from the glove into the depth of the
// room, it grows in the hand, then shrinks as it flies, and ends on a skull
// in its path, on the shield's field, out through an opening of the room or
// on the room itself, where it bursts.
#include <array>
#include <memory>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CFloatingSkull;
class Minigame26Skulls;

class CFireball {
public:
    // Behind the windows, between the room and the skulls, before the skulls.
    enum Layer { kBehindWindows = 0, kBehindSkulls = 1, kBeforeSkulls = 2 };
    enum State { kIdle = 0, kFlying = 1, kBursting = 2 };
    enum Kind { kUnknown = -1, kRoom = 0, kField = 1, kSkull = 2, kOpening = 3, kHandShot = 4 };
    static constexpr float kSpeed = 3.0f;
    static constexpr float kNearScale = 3.5f;
    static constexpr int kGrowMs = 150;
    static constexpr int kBurstMs = 250;
    static constexpr int kSkullHitFadeMs = 400;
    static constexpr int kOpeningMs = 500;

    // The drawing scale at a depth: 3.5 at the player, 0.4 at 1100.
    static float ScaleAtDepth(float depth);

    // The owner may be null: nothing counts a hit then.
    explicit CFireball(Minigame26Skulls *owner);
    ~CFireball();
    CFireball(const CFireball &) = delete;
    CFireball &operator=(const CFireball &) = delete;

    void Launch(float x0, float y0, float z0, float x1, float y1, float z1, int passDepth, int delay, bool bounce);
    void Update(int ms);
    // The fireball, then its burst.
    void Draw(QVCommon::Graphics *g, float alpha);

    Minigame26Skulls *owner;
    int layer = kBeforeSkulls;
    int passDepth = 0;
    CFloatingSkull *skullA = nullptr;
    CFloatingSkull *skullB = nullptr;
    float speed = kSpeed;
    std::array<float, 3> direction{};
    std::unique_ptr<QVCommon::CFxSprite> fireball;
    std::unique_ptr<QVCommon::CFxSprite> burst;
    bool bounce = false;
    int state = kIdle;
    bool finished = false;
    int flightTimePlus200 = 0;
    int kind = kUnknown;

private:
    // The skull whose hit box holds the end point, when there is one.
    bool HitSkull(CFloatingSkull *skull, int x, int y);
    // Past the skull it missed, on to the pass depth.
    void DriftOn(int driftMs);
    void FlyOut();
    void Burst();
};

} // namespace Game
