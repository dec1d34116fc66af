#pragma once
// One ring of the battle's board with the ball that circles it. A ring is
// brought in with a fresh green sector, and once faded in its ball turns a
// fixed step per update; a click counts while the ball lies strictly inside
// the sector. Angles are degrees, counter-clockwise on the screen, the same
// for the ball, the sector and its two markers.
//
// Ring states: 0 idle, 1 fading in, 2 running, 3 fading out.
// Ball states: 0 idle, 1 turning, 2 stopped.
#include "framework/common/graphics/TexturedVertex.h"

#include <array>
#include <memory>

namespace QVCommon {
class CFxSprite;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class CFinalBall {
public:
    enum State { kIdle = 0, kTurning = 1, kStopped = 2 };
    CFinalBall(float speed, int radius, int centreX, int centreY);
    ~CFinalBall();

    // A turning ball ignores the start.
    void Start(float newSpeed);
    void Fade(bool show, int ms);
    void Update(int ms);
    // Where the ball's sounds play.
    int ScreenX() const;

    float angle = 0.0f;
    int state = kIdle;
    std::unique_ptr<QVCommon::CFxSprite> sprite;
    int centreX;
    int centreY;
    int radius;
    float speed;
};

class CFinalRing {
public:
    enum State { kIdle = 0, kFadingIn = 1, kRunning = 2, kFadingOut = 3 };
    static constexpr int kCount = 3;

    // The ring's radius and how much faster than the outer ring it turns.
    static int RadiusOf(int index);
    static float SpeedFactorOf(int index);
    // Degrees per update of the ball of ring index for the element's shot.
    static float BallSpeed(int index, int element);
    // The sector's width for the element's shot.
    static int SectorWidth(int element);
    // The sector's start for a value of Random.
    static float SectorStart(int random);

    CFinalRing(int index, int centreX, int centreY);
    ~CFinalRing();

    void SetActive(bool show, int ms, int element);
    void Update(int ms);
    // The green sector between the two angles and its markers; nothing
    // while it is all but transparent.
    void DrawSector(QVCommon::Graphics *g, float alpha, float startAngle, float endAngle);
    // The sector's one triangle on the green picture: where the start ray
    // leaves the picture's square, the centre, where the end ray leaves it.
    using SectorTriangle = std::array<QVCommon::TexturedVertex, 3>;
    SectorTriangle SectorTriangleOf(float alpha, float startAngle, float endAngle) const;
    QVCommon::CSpriteImage *GreenPicture() const;
    bool BallInSector() const { return greenStart < ball.angle && ball.angle < greenEnd; }

    int state = kIdle;
    std::unique_ptr<QVCommon::CFxSprite> ringSprite;
    std::unique_ptr<QVCommon::CFxSprite> greenSprite;
    std::unique_ptr<QVCommon::CFxSprite> shadowSprite;
    std::unique_ptr<QVCommon::CFxSprite> startMarker;
    std::unique_ptr<QVCommon::CFxSprite> endMarker;
    float speedFactor;
    CFinalBall ball;
    int centreX;
    int centreY;
    int index;
    float greenStart = 0.0f;
    float greenEnd = 0.0f;
    int element = 0;
};

} // namespace Game
