/*
 * Runs one ring of the battle's board: its fades, its ball and its green sector. SetActive starts
 * the fades and picks a new sector; Update takes the end of the ring picture's fade as the signal
 * to start the ball or to go idle, and then moves the ball. Ball and sector share one scale of
 * angles, so the hit test is a plain comparison. The sector is not drawn as a sprite: a triangle
 * is cut from the green picture, with its corners worked out from the two angles.
 */
#include "game/minigames/ce8_final/CFinalRing.h"

#include "framework/common/util/random_and_platform.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"

#include <cmath>

namespace Game {

namespace {

const wchar_t *const kFinalBallImage = L"IMAGE_CE_8_PENTHOUSE_MG_BALL";
const wchar_t *const kFinalRingStem = L"IMAGE_CE_8_PENTHOUSE_MG_R";
const wchar_t *const kFinalMarkerImage = L"IMAGE_CE_8_PENTHOUSE_MG_LINE_1_ADD";
const wchar_t *const kFinalShadowImages[CFinalRing::kCount] = {nullptr, L"IMAGE_CE_8_PENTHOUSE_MG_SH1",
                                                                L"IMAGE_CE_8_PENTHOUSE_MG_SH2"};
const int kFinalShadowDrop[CFinalRing::kCount] = {0, 7, 5};
const int kFinalRadii[CFinalRing::kCount] = {113, 64, 17};
const float kFinalSpeedFactors[CFinalRing::kCount] = {1.0f, 1.4125f, 1.9941177f};
const int kFinalSectorWidths[] = {40, 25, 30};
constexpr float kFinalBallFirstSpeed = 1.5f;
constexpr int kFinalMarkerInset = 5;
constexpr int kFinalMarkerPivotY = 8;
constexpr int kFinalRandomMax = 2147483647;
// For random values from 0 to kFinalRandomMax the starts run from 1 to 319, and the widest sector
// adds 40, so the end is 359 at most. No sector then crosses 360, where the ball's angle jumps
// back, and BallInSector relies on that. A wider sector needs a smaller span.
constexpr double kFinalSectorSpan = 318.0;
// The sector's vertices are found with this rounded constant, not pi.
constexpr float kFinalPi = 3.1415f;
const wchar_t *const kFinalStartSound = L"ce_8_mg_start";
const wchar_t *const kFinalGreenSound = L"ce_8_mg_green";

void FadeInSequence(QVCommon::CFxSprite &sprite, bool show, int ms)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence;
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(show ? 1.0f : 0.0f, ms));
    sprite.RunAction(sequence);
}

// Where the ray at the angle leaves the green picture's square.
QVCommon::TexturedVertex SectorVertex(float angle, float cx, float cy, float hw, float hh, uint32_t colour)
{
    // Angles grow upwards from the right while v grows downwards, hence the signs below. At 60
    // degrees t is about 1.73 and the ray leaves through the top edge at u = 0.5 / 1.73 + 0.5,
    // about 0.79. At 150 it leaves through the left edge at v = 0.5 - 0.29, about 0.21.
    float t = std::tan(angle * kFinalPi / 180.0f);
    if (angle > 225.0f)
        t = -t;
    const float k = t == 0.0f ? 0.5f : 0.5f / t + 0.5f;
    QVCommon::TexturedVertex vertex;
    vertex.color = colour;
    if (angle > 45.0f && angle <= 135.0f) {
        vertex.u = k;
        vertex.v = 0.0f;
    } else if (angle > 135.0f && angle <= 225.0f) {
        vertex.u = 0.0f;
        vertex.v = 0.5f + 0.5f * t;
    } else if (angle > 225.0f && angle <= 315.0f) {
        vertex.u = k;
        vertex.v = 1.0f;
    } else {
        vertex.u = 1.0f;
        vertex.v = angle > 315.0f ? 0.5f + 0.5f * t : 0.5f - 0.5f * t;
    }
    vertex.x = cx - hw + 2.0f * vertex.u * hw;
    vertex.y = cy - hh + 2.0f * vertex.v * hh;
    return vertex;
}

} // namespace

CFinalBall::CFinalBall(float speed, int radius, int centreX, int centreY)
    : sprite(std::make_unique<QVCommon::CFxSprite>(kFinalBallImage, false)), centreX(centreX), centreY(centreY),
      radius(radius), speed(speed)
{
    // The pivot lies a radius to the left of the picture, so turning the sprite carries the ball
    // round the ring's centre, with angle 0 on the right.
    sprite->SetCenter(-radius, sprite->GetHeight() / 2);
    sprite->SetPosition(centreX, centreY);
    sprite->SetAlpha(0.0f);
}

CFinalBall::~CFinalBall() = default;

// The angle is not reset, so a ball that is brought back goes on from where it last stopped.
void CFinalBall::Start(float newSpeed)
{
    if (state == kTurning)
        return;
    state = kTurning;
    speed = newSpeed;
    QVGame::PlaySceneSound(kFinalStartSound, ScreenX());
}

void CFinalBall::Fade(bool show, int ms)
{
    FadeInSequence(*sprite, show, ms);
}

void CFinalBall::Update(int ms)
{
    sprite->Update(ms);
    if (state == kIdle)
        return;
    // The step is taken per call, whatever ms is, so the ball's pace follows the update rate.
    // BallSpeed stays below 8 degrees either way, so adding or taking off one turn is enough to
    // wrap.
    if (state == kTurning)
        angle += speed;
    if (angle > 360.0f)
        angle -= 360.0f;
    if (angle < 0.0f)
        angle += 360.0f;
    sprite->SetAngle(angle);
}

int CFinalBall::ScreenX() const
{
    float x = 0.0f, y = 0.0f;
    sprite->GetWorldOrigin(&x, &y);
    return QVCommon::TruncateToInt(x);
}

int CFinalRing::RadiusOf(int index)
{
    return kFinalRadii[index];
}

float CFinalRing::SpeedFactorOf(int index)
{
    return kFinalSpeedFactors[index];
}

// Element 2 is faster, and the middle ring turns the other way for any element but 0: ring 1 gives
// 4.2375 for element 0, -4.2375 for element 1 and -5.65 for element 2.
float CFinalRing::BallSpeed(int index, int element)
{
    const float base = element == 2 ? 4.0f : 3.0f;
    const float speed = SpeedFactorOf(index) * base;
    return index == 1 && element != 0 ? -speed : speed;
}

int CFinalRing::SectorWidth(int element)
{
    return element >= 0 && element <= 2 ? kFinalSectorWidths[element] : kFinalSectorWidths[0];
}

float CFinalRing::SectorStart(int random)
{
    // 318 times the value overflows an int: the product is taken in floating point.
    return static_cast<float>(1.0 + kFinalSectorSpan * random / kFinalRandomMax);
}

// The image names count from 1, so index 0 loads the pictures ending in R1 and R1_G. The index
// must be 0 to 2, as the tables are read unchecked.
CFinalRing::CFinalRing(int index, int centreX, int centreY)
    : ringSprite(std::make_unique<QVCommon::CFxSprite>(kFinalRingStem + std::to_wstring(index + 1), false)),
      greenSprite(std::make_unique<QVCommon::CFxSprite>(kFinalRingStem + std::to_wstring(index + 1) + L"_G", false)),
      startMarker(std::make_unique<QVCommon::CFxSprite>(kFinalMarkerImage, true)),
      endMarker(std::make_unique<QVCommon::CFxSprite>(kFinalMarkerImage, true)), speedFactor(SpeedFactorOf(index)),
      ball(kFinalBallFirstSpeed, RadiusOf(index), centreX, centreY), centreX(centreX), centreY(centreY), index(index)
{
    for (QVCommon::CFxSprite *sprite : {ringSprite.get(), greenSprite.get()}) {
        sprite->SetCenter(sprite->GetWidth() / 2, sprite->GetHeight() / 2);
        sprite->SetPosition(centreX, centreY);
        sprite->SetAlpha(0.0f);
    }
    for (QVCommon::CFxSprite *marker : {startMarker.get(), endMarker.get()}) {
        // For the outer ring the pivot is 5 - 113 = -108, so the marker begins 5 pixels inside the
        // ball's radius and turns about the same centre.
        marker->SetCenter(kFinalMarkerInset - RadiusOf(index), kFinalMarkerPivotY);
        marker->SetPosition(centreX, centreY);
    }
    if (const wchar_t *shadow = kFinalShadowImages[index]) {
        shadowSprite = std::make_unique<QVCommon::CFxSprite>(shadow, false);
        shadowSprite->SetCenter(shadowSprite->GetWidth() / 2, shadowSprite->GetHeight() / 2);
        shadowSprite->SetPosition(centreX, centreY + kFinalShadowDrop[index]);
    }
}

CFinalRing::~CFinalRing() = default;

// The element counts only when showing: it sets the sector's width now and the ball's speed once
// the fade is over. Hiding stops the ball at once, before the fade ends, which also silences the
// green sound.
void CFinalRing::SetActive(bool show, int ms, int newElement)
{
    FadeInSequence(*ringSprite, show, ms);
    FadeInSequence(*greenSprite, show, ms);
    ball.Fade(show, ms);
    if (show) {
        state = kFadingIn;
        element = newElement;
        greenStart = SectorStart(QVCommon::Random());
        greenEnd = greenStart + static_cast<float>(SectorWidth(element));
    } else {
        state = kFadingOut;
        ball.state = CFinalBall::kStopped;
    }
}

void CFinalRing::Update(int ms)
{
    startMarker->Update(ms);
    ringSprite->Update(ms);
    // The ball is started before its update below, so it takes its first step in this same call.
    if (state == kFadingIn && SpriteActionOver(*ringSprite)) {
        state = kRunning;
        ball.Start(BallSpeed(index, element));
    }
    if (state == kFadingOut && SpriteActionOver(*ringSprite))
        state = kIdle;
    greenSprite->Update(ms);
    if (shadowSprite)
        shadowSprite->Update(ms);
    ball.Update(ms);
    // The sound is asked for in each update the ball spends inside the sector, not just when it
    // enters.
    if (state == kRunning && ball.state == CFinalBall::kTurning && BallInSector())
        QVGame::PlaySceneSound(kFinalGreenSound, ball.ScreenX());
}

QVCommon::CSpriteImage *CFinalRing::GreenPicture() const
{
    return dynamic_cast<QVCommon::CSpriteImage *>(greenSprite->GetImage());
}

CFinalRing::SectorTriangle CFinalRing::SectorTriangleOf(float alpha, float startAngle, float endAngle) const
{
    QVCommon::CSpriteImage *green = GreenPicture();
    const float cx = static_cast<float>(centreX), cy = static_cast<float>(centreY);
    const float hw = green ? static_cast<float>(green->GetWidth()) / 2.0f : 0.0f;
    const float hh = green ? static_cast<float>(green->GetHeight()) / 2.0f : 0.0f;
    // Alpha is cut, not rounded, into the top byte: 0.5 gives 127 and the colour 0x7FFFFFFF. It
    // has to lie within 0 to 1.
    const uint32_t colour = (static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) << 24) | 0x00FFFFFFu;
    QVCommon::TexturedVertex centre;
    centre.x = cx;
    centre.y = cy;
    centre.u = centre.v = 0.5f;
    centre.color = colour;
    // One triangle will do for these narrow sectors. On a square picture a sector from 25 to 65
    // degrees spans a corner, yet its outer edge still passes about 0.52 of the width from the
    // centre, beyond the circle that fits the square.
    return {SectorVertex(startAngle, cx, cy, hw, hh, colour), centre, SectorVertex(endAngle, cx, cy, hw, hh, colour)};
}

void CFinalRing::DrawSector(QVCommon::Graphics *g, float alpha, float startAngle, float endAngle)
{
    if (!g || alpha < 0.01f)
        return;
    if (QVCommon::CSpriteImage *green = GreenPicture()) {
        const SectorTriangle triangle = SectorTriangleOf(alpha, startAngle, endAngle);
        const bool colourised = g->GetColorizeImages();
        g->SetColorizeImages(true);
        green->DrawTriangleTex(g, triangle[0], triangle[1], triangle[2], false);
        g->SetColorizeImages(colourised);
    }
    startMarker->SetAngle(startAngle);
    startMarker->DrawWithAlpha(g, true, alpha);
    endMarker->SetAngle(endAngle);
    endMarker->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
