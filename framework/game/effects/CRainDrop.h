#pragma once
// One rain drop falling towards a ground seen in perspective. Its depth
// (drawn so that near drops are rarer) sets its size and speed; its speed and
// direction are fixed in its first update; it shrinks as its height above the
// ground falls and lands when the height drops below its cut height once it
// has been inside its rain's life rectangle. A drop that never gets there
// dies after five seconds.
#include "framework/game/effects/CRandomTween.h"

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {

struct RainDropSettings {
    float speedMin = 0.0f;
    float speedMax = 0.0f;
    int speedTimeMin = 0;
    int speedTimeMax = 0;
    float scaleMin = 0.0f;
    float scaleMax = 0.0f;
    float speedScaleRatio = 0.0f;
    int high = 0;
    int cutHigh = 0;
    float alpha = 1.0f;
};

class CRainDrop {
public:
    static constexpr int kLifeMs = 5000;

    // At (x, y) in screen coordinates, flying at the birth angle (radians;
    // 0 straight down, positive drifting towards smaller x).
    CRainDrop(float x, float y, QVCommon::CSpriteImage *image, float birthAngle, const RainDropSettings &settings);

    void Update(int ms);
    // Adds the drop's quad to the batch the caller opened; nothing before the
    // first update or without a picture.
    void Draw(QVCommon::Graphics *g);

    QVCommon::CSpriteImage *image;
    float x;
    float y;
    float vx = 0.0f;
    float vy = 0.0f;
    float drawnScale = 0.0f;
    float scale = 0.0f;
    float rotation;
    float depth = 0.0f;
    bool landed = false;
    float alpha;
    float speed = 0.0f;
    float height;
    float startHeight;
    float cutHeight;
    bool entered = false;
    int life = kLifeMs;
    bool started = false;
    CRandomTween speedTween;
};

} // namespace QVGame
