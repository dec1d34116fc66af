#pragma once
// The staff's shot at the monster: it swells, flies towards the target
// shrinking with depth, and bursts where its flight ends. Its update tells
// the owner when the burst is over, so that the owner deletes it after the
// call rather than the fireball deleting itself inside it.
//
// States: 0 idle, 1 flying, 2 bursting.
#include <memory>

namespace QVCommon {
class CFxSprite;
}

namespace Game {

class MinigameCE8Final;

class CFinalFireball {
public:
    enum State { kIdle = 0, kFlying = 1, kBursting = 2 };
    static constexpr float kSpeed = 3.0f;
    static constexpr float kSwellScale = 3.5f;
    static constexpr int kSwellMs = 150;
    static constexpr int kBurstMs = 250;

    // Null owner: nobody is told of the hit.
    explicit CFinalFireball(MinigameCE8Final *owner);
    ~CFinalFireball();

    // Flight time in ms over the distance between the points.
    static int FlightTime(float dx, float dy, float dz);
    // The shot's size where its flight ends, z standing for depth.
    static float EndScale(float toZ);

    void Launch(float fromX, float fromY, float fromZ, float toX, float toY, float toZ);
    // True once the burst is over: the owner then deletes the fireball.
    bool Update(int ms);

    MinigameCE8Final *owner;
    float speed = kSpeed;
    float direction[3] = {0.0f, 0.0f, 0.0f};
    std::unique_ptr<QVCommon::CFxSprite> shot;
    std::unique_ptr<QVCommon::CFxSprite> burst;
    int state = kIdle;
};

} // namespace Game
