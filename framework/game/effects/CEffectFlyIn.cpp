#include "framework/game/effects/CEffectFlyIn.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/text_forms.h"
#include "framework/game/scene/CObjectState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVGame {

namespace {

enum Corner { kTopLeft = 0, kTopRight = 1, kBottomRight = 2, kBottomLeft = 3 };
// The quad corner each mesh vertex shows.
constexpr int kMeshCorners[4] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
// The start shape is this much larger than the end.
constexpr float kStartScale = 1.2f;
// Alpha is full from this share of the flight on.
constexpr float kFadeInShare = 0.4f;

float Length(const QVCommon::Vector2 &a, const QVCommon::Vector2 &b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// a moved k towards b (away for negative k); a stays when the two meet.
void MoveTowards(QVCommon::Vector2 &a, const QVCommon::Vector2 &b, float k)
{
    const float length = Length(a, b);
    if (length == 0.0f)
        return;
    a.x += k * (b.x - a.x) / length;
    a.y += k * (b.y - a.y) / length;
}

// The first corner moves k towards (or away from) the second, then the
// second the same way relative to the first's new place; k is measured first.
void MovePair(CEffectFlyIn::Quad &quad, int first, int second, float share, float sign)
{
    const float k = share * Length(quad[first], quad[second]);
    MoveTowards(quad[first], quad[second], sign * k);
    MoveTowards(quad[second], quad[first], sign * k);
}

} // namespace

CEffectFlyIn::CEffectFlyIn(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CEffectLogicBase(name, parent, database)
{
    for (int i = 0; i < 4; ++i) {
        vertices[i].u = static_cast<float>(i % 2);
        vertices[i].v = static_cast<float>(i / 2);
    }
}

CEffectFlyIn::Quad CEffectFlyIn::StartQuad(const Quad &end, const QVCommon::Vector2 &pivot,
                                           const QVCommon::Point &offset, float degrees)
{
    Quad start = end;
    const QVCommon::Vector2 d(pivot.x - start[kTopLeft].x, pivot.y - start[kTopLeft].y);
    for (QVCommon::Vector2 &p : start) {
        p.x = kStartScale * (p.x - d.x) + d.x + static_cast<float>(offset.x);
        p.y = kStartScale * (p.y - d.y) + d.y + static_cast<float>(offset.y);
    }
    // Perspective: the top edge keeps 40 %, the bottom grows to 160 %.
    MovePair(start, kTopLeft, kTopRight, 0.3f, 1.0f);
    MovePair(start, kBottomRight, kBottomLeft, 0.3f, -1.0f);
    MovePair(start, kTopLeft, kBottomLeft, 0.05f, -1.0f);
    MovePair(start, kTopRight, kBottomRight, 0.05f, 1.0f);
    // Turned about the drawing origin after moving by -d, with no move back.
    const float theta = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(theta), s = std::sin(theta);
    for (QVCommon::Vector2 &p : start) {
        const float x = p.x - d.x, y = p.y - d.y;
        p = QVCommon::Vector2(x * c + y * s, -x * s + y * c);
    }
    return start;
}

void CEffectFlyIn::SetUp()
{
    prepared = true;
    if (!ownerState)
        return;
    ownerState->LoadResources();
    image = ownerState->GetImage();
    offset = QVCommon::StringToPoint(ArgumentText(0));
    flightTime = ArgumentInt(1);
    angle = static_cast<float>(ArgumentInt(2));
    QVCommon::Vector2 corners[4];
    ownerState->GetScreenQuad(corners, false);
    for (int i = 0; i < 4; ++i)
        endQuad[i] = corners[i];
    float extentX = 0.0f, extentY = 0.0f;
    ownerState->GetHintBounds(pivot.x, pivot.y, extentX, extentY, false);
    startQuad = StartQuad(endQuad, pivot, offset, angle);
    if (phase == kNotStarted) {
        phase = kFlying;
        countdown = duration = flightTime;
    }
}

void CEffectFlyIn::Update(int ms)
{
    CEffectLogicBase::Update(ms);
    if (!IsOwnerStateCurrent())
        return;
    if (countdown > 0)
        countdown = std::max(countdown - ms, 0);
    // A flight time below 0 counts as none: done at the next update.
    if (countdown <= 0 && phase == kFlying) {
        phase = kDone;
        duration = 0;
    }
    if (!prepared)
        SetUp();
    if (phase != kFlying)
        return;
    const float f = duration > 0 ? 1.0f - static_cast<float>(countdown) / static_cast<float>(duration) : 1.0f;
    for (int i = 0; i < 4; ++i) {
        const QVCommon::Vector2 &from = startQuad[kMeshCorners[i]], &to = endQuad[kMeshCorners[i]];
        vertices[i].x = to.x * f + from.x * (1.0f - f);
        vertices[i].y = to.y * f + from.y * (1.0f - f);
    }
    alpha = f < kFadeInShare ? QVCommon::TruncateToInt(255.0f * 2.5f * f) : 255;
}

void CEffectFlyIn::Restart()
{
    CEffectLogicBase::Restart();
    phase = kNotStarted;
    countdown = duration = 0;
    prepared = false;
}

void CEffectFlyIn::Draw(QVCommon::Graphics *g)
{
    if (phase != kFlying || !image || !g)
        return;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, alpha));
    image->DrawMesh(g, vertices.data(), 2, 2, false);
    g->SetColorizeImages(false);
}

} // namespace QVGame
