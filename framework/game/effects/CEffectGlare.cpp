/*
 * Draws a band of light that sweeps across a picture, as two textured triangles cut from that
 * picture. CGlareSweep is a single pass: it holds the band's progress and turns it into geometry.
 * GlareCycle does the timing for both effects and receives a function that supplies the picture.
 * CEffectGlare takes its settings from the arguments and its placement from the owner state, while
 * CEffectGlareStandalone uses its own fields and a picture id.
 */
#include "framework/game/effects/CEffectGlare.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/scene/CObjectState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace QVGame {

namespace {

bool AlongY(int quarter)
{
    return quarter == 1 || quarter == 3;
}

} // namespace

// Gives null when there is nothing to sweep, or when the duration would have to come from a speed
// of 0. Callers have to expect a null sweep.
std::unique_ptr<CGlareSweep> CGlareSweep::Start(float angle, QVCommon::CSpriteImage *image, int bandWidth,
                                                int duration, float speed)
{
    if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0 || (duration < 0 && speed == 0.0f))
        return nullptr;
    return std::make_unique<CGlareSweep>(angle, image, bandWidth, duration, speed);
}

// Splits the angle into whole quarter turns, which choose the direction, and a remainder, which
// slants the band: 100 gives quarter 1 and remainder 10, -100 gives quarter 1 and remainder -10.
// The upper bound keeps the conversion to int in range.
CGlareSweep::CGlareSweep(float angle, QVCommon::CSpriteImage *image, int bandWidth, int duration, float speed)
    : remaining(duration), bandWidth(bandWidth), speed(speed), image(image),
      quarter(static_cast<int>(std::min(std::fabs(angle) / 90.0f, 1e6f)))
{
    const float turns = 90.0f * static_cast<float>(quarter);
    angleRemainder = angle > 0.0f ? angle - turns : angle + turns;
    // A negative duration is replaced by the time the band's head needs to cross the picture: 200
    // pixels at a speed of 0.5 take 400 ms.
    if (duration < 0 && image && speed != 0.0f) {
        const int length = AlongY(quarter) ? image->GetHeight() : image->GetWidth();
        remaining = static_cast<int>(std::clamp(static_cast<float>(length) / speed, -2e9f, 2e9f));
    }
}

void CGlareSweep::Advance(int ms)
{
    remaining -= ms;
    // Reaching exactly 0 still moves the band; the sweep is done once the time falls below 0.
    if (remaining < 0)
        done = true;
    else
        progress += static_cast<float>(ms) * speed;
}

void CGlareSweep::Draw(QVCommon::Graphics *g, float x, float y, int centreX, int centreY, float scaleX, float scaleY,
                       float angle, const QVCommon::Color &colour) const
{
    if (!g || !image)
        return;
    const float width = std::trunc(static_cast<float>(image->GetWidth()) * scaleX);
    const float height = std::trunc(static_cast<float>(image->GetHeight()) * scaleY);
    const float cx = static_cast<float>(centreX) * scaleX, cy = static_cast<float>(centreY) * scaleY;
    const float ox = std::trunc(x - cx), oy = std::trunc(y - cy);
    const float along = AlongY(quarter) ? height : width, across = AlongY(quarter) ? width : height;
    // A picture scaled to nothing has no band.
    if (along == 0.0f || quarter > 3)
        return;
    // Head and tail are shares of the sweep length: progress 60 with a band of 20 on a length of
    // 200 gives 0.3 and 0.2. Quarters 2 and 3 mirror them, so the band comes from the far edge.
    // The clamp lets the band grow out of the edge it enters by.
    float head = progress / along, tail = (progress - static_cast<float>(bandWidth)) / along;
    if (quarter >= 2) {
        head = 1.0f - head;
        tail = 1.0f - tail;
    }
    head = std::clamp(head, 0.0f, 1.0f);
    tail = std::clamp(tail, 0.0f, 1.0f);
    // The sideways shift of the band's far side, again as a share of the sweep length: a remainder
    // of 45 degrees, 100 across and 200 along give about 0.5.
    const float slant = angleRemainder != 0.0f ? std::tan(angleRemainder * 3.1415f / 180.0f) * across / along : 0.0f;
    QVCommon::TexturedVertex corners[4];
    // Corners 1 and 3 carry the slant and lie on the opposite side from 0 and 2, so the two
    // triangles below share the edge from corner 1 to corner 2.
    const float edges[4] = {tail, tail + slant, head, head + slant};
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? 1.0f : 0.0f;
        if (quarter % 2 == 0) {
            corners[i].u = edges[i];
            corners[i].v = side;
        } else {
            corners[i].u = 1.0f - side;
            corners[i].v = edges[i];
        }
    }
    // The rotation uses 3.14 for pi, as the pictures were laid out with it.
    const float theta = angle * 3.14f / 180.0f;
    const float cosine = std::cos(theta), sine = std::sin(theta);
    for (QVCommon::TexturedVertex &corner : corners) {
        // Coordinates are taken relative to the centre for the rotation, then the centre and the
        // picture's origin are added back.
        const float px = corner.u * width - cx, py = corner.v * height - cy;
        corner.x = px * cosine + py * sine + cx + ox;
        corner.y = py * cosine - px * sine + cy + oy;
        corner.color = 0xFFFFFFFFu;
    }
    g->SetColor(colour);
    g->SetColorizeImages(true);
    g->SetDrawMode(1);
    image->DrawTriangleTex(g, corners[0], corners[1], corners[2], false);
    image->DrawTriangleTex(g, corners[1], corners[2], corners[3], false);
    g->SetDrawMode(0);
    g->SetColorizeImages(false);
}

void CEffectGlare::Restart()
{
    CEffectLogicBase::Restart();
    timer = 0;
    angle = static_cast<float>(ArgumentInt(0));
    bandWidth = ArgumentInt(1);
    speed = static_cast<float>(ArgumentInt(2)) / 100.0f;
    period = ArgumentInt(3);
    alpha = ArgumentInt(4);
    // A missing duration becomes -1, the negative value for which a sweep works out its own time.
    duration = ArgumentCount() >= 6 ? ArgumentInt(5) : -1;
    initialised = true;
}

void CEffectGlare::Update(int ms)
{
    if (!initialised)
        Restart();
    CEffectLogicBase::Update(ms);
    GlareCycle::Advance(ms, [this]() -> QVCommon::CSpriteImage * {
        if (!ownerState)
            return nullptr;
        ownerState->LoadResources();
        return ownerState->GetImage();
    });
}

void CEffectGlare::Draw(QVCommon::Graphics *g)
{
    // A draw that comes before the first update only reads the arguments and shows nothing.
    if (!initialised) {
        Restart();
        return;
    }
    if (!sweep || !ownerState)
        return;
    float x = 0.0f, y = 0.0f;
    ownerState->GetScenePosition(x, y);
    int r = 0, gr = 0, b = 0, a = 255, centreX = 0, centreY = 0;
    ownerState->GetColor(r, gr, b, a);
    ownerState->GetCenter(centreX, centreY);
    float scaleX = 1.0f, scaleY = 1.0f;
    ownerState->GetScale(scaleX, scaleY);
    // The band fades with its state: alpha 128 on a state with alpha 100 gives 50.
    const int bandAlpha = static_cast<int>(static_cast<float>(alpha) / 255.0f * static_cast<float>(a));
    sweep->Draw(g, x, y, centreX, centreY, scaleX, scaleY, ownerState->GetAngle(), QVCommon::Color(r, gr, b, bandAlpha));
}

void CEffectGlareStandalone::Update(int ms)
{
    // While not running, the cycle stands still rather than catching up later.
    if (running)
        GlareCycle::Advance(ms, [this]() { return GetEffectImage(imageId); });
}

void CEffectGlareStandalone::Draw(QVCommon::Graphics *g)
{
    if (!running || !sweep)
        return;
    QVCommon::Color shown = colour;
    // The alpha setting scales the colour's own alpha, here on a copy so that colour itself is
    // unchanged.
    shown.a = static_cast<int>(static_cast<float>(colour.a) * static_cast<float>(alpha) / 255.0f);
    sweep->Draw(g, positionX, positionY, centreX, centreY, scaleX, scaleY, imageAngle, shown);
}

} // namespace QVGame
