/*
 * Keeps a pool of falling leaves alive over an area, with wind, landing and an optional end
 * picture. Load and Read collect the file's settings and pictures, and SetParameters installs
 * them. Update then moves, lands and removes the leaves and makes new ones through Spawn, while
 * UpdateWind changes the wind strength that both leaves and births use. The live leaves fill the
 * first leafCount slots of the pool without gaps, an order that Spawn and RemoveLeaf maintain and
 * the loops depend on. The first Draw at a sufficient performance level also warms the system up.
 */
#include "framework/game/effects/CLeafsSystem.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/effects/draw_by_picture.h"
#include "framework/game/effects/effect_random.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/effects/effect_warm_up.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace QVGame {

namespace {

float LeafFileNumber(const QVCommon::XMLElement &element, const wchar_t *name)
{
    // The clamp keeps the value well inside the float range before the narrowing cast.
    return static_cast<float>(std::clamp(element.GetAttributeFloat(name, 0.0), -1e30, 1e30));
}

float DegreesToRadians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

} // namespace

CLeafsSystem::CLeafsSystem() = default;

CLeafsSystem::~CLeafsSystem()
{
    // The leaves go first because they hold unowned pointers to the pictures that Release gives
    // back.
    Clear();
    Release();
}

void CLeafsSystem::Release()
{
    // The list has one entry for each fetch, repeats included, so each GetEffectImage is matched
    // by one release.
    for (const std::wstring &id : m_imageIds)
        ReleaseEffectImage(id);
}

// False means only that the file could not be opened; one that opens without useful content still
// returns true and resets the parameters.
bool CLeafsSystem::Load(const std::wstring &path, const QVCommon::Rect &where)
{
    QVCommon::XMLReader reader;
    if (path.empty() || !reader.OpenFile(path))
        return false;
    Read(reader, where);
    return true;
}

void CLeafsSystem::ReadLeafElement(const QVCommon::XMLElement &element, LeafParameters &parameters,
                                   QVCommon::Rect &life, bool &hasLife) const
{
    parameters.windStrengthMin = LeafFileNumber(element, L"WindStrengthMin");
    parameters.windStrengthMax = LeafFileNumber(element, L"WindStrengthMax");
    parameters.windTimeMin = LeafFileNumber(element, L"WindTimeMin");
    parameters.windTimeMax = LeafFileNumber(element, L"WindTimeMax");
    parameters.scaleMin = LeafFileNumber(element, L"LeafScaleMin");
    parameters.scaleMax = LeafFileNumber(element, L"LeafScaleMax");
    parameters.speedMin = LeafFileNumber(element, L"LeafSpeedMin");
    parameters.speedMax = LeafFileNumber(element, L"LeafSpeedMax");
    parameters.speedTimeMin = LeafFileNumber(element, L"LeafSpeedTimeMin");
    parameters.speedTimeMax = LeafFileNumber(element, L"LeafSpeedTimeMax");
    parameters.angleMin = LeafFileNumber(element, L"LeafAngleMin");
    parameters.angleMax = LeafFileNumber(element, L"LeafAngleMax");
    parameters.angleTimeMin = LeafFileNumber(element, L"LeafAngleTimeMin");
    parameters.angleTimeMax = LeafFileNumber(element, L"LeafAngleTimeMax");
    parameters.count = element.GetAttributeInt(L"Count", 0);
    parameters.speedScaleRatio = LeafFileNumber(element, L"LeafSpeedScaleRatio");
    parameters.maskX = element.GetAttributeInt(L"EndEffectMaskX", 0);
    parameters.maskY = element.GetAttributeInt(L"EndEffectMaskY", 0);
    parameters.perfBound = element.GetAttributeInt(L"PerfBound", 1);
    parameters.yPlane = element.GetAttributeInt(L"YPlane", 0);
    const std::wstring lifeText = element.GetAttribute(L"LifeRect");
    if (!lifeText.empty()) {
        life = QVCommon::StringToRect(lifeText);
        // A rectangle without width or height is ignored, and the life area then stays equal to
        // the whole area.
        hasLife = life.width != 0 && life.height != 0;
    }
}

void CLeafsSystem::Read(QVCommon::XMLReader &reader, const QVCommon::Rect &where)
{
    // The picture elements below are recognised by their path, so the reader must report paths
    // before the first element is read.
    reader.SetReportPaths(true);
    LeafParameters parameters;
    QVCommon::Rect life;
    bool hasLife = false;
    std::array<QVCommon::CSpriteImage *, kMaxImages> images{};
    int imageCount = 0;
    std::array<QVCommon::Rect, kMaxEndRects> rects{};
    int rectCount = 0;
    QVCommon::CSpriteImage *mask = nullptr, *endEffect = nullptr;
    const auto take = [this](const std::wstring &id) {
        // The id is recorded even if no picture comes back, so fetches and releases stay paired.
        m_imageIds.push_back(id);
        return GetEffectImage(id);
    };
    QVCommon::XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind != QVCommon::XMLElement::KindStartElement)
            continue;
        if (element.name == L"Leaf") {
            ReadLeafElement(element, parameters, life, hasLife);
        } else if (element.name == L"EndRects") {
            // Empty or absent attributes are skipped and the rest are packed together: rect1 and
            // rect3 alone fill entries 0 and 1. The total is capped across several EndRects
            // elements too.
            for (int n = 1; n <= kMaxEndRects && rectCount < kMaxEndRects; ++n) {
                const std::wstring text = element.GetAttribute(L"rect" + std::to_wstring(n));
                if (!text.empty())
                    rects[rectCount++] = QVCommon::StringToRect(text);
            }
        } else if (element.path == L"Leaf/Images") {
            if (element.name == L"Particle") {
                // Each attribute's value is a picture id, whatever the attribute is called. Ids
                // beyond kMaxImages are not fetched, so they need no release.
                for (const auto &[name, id] : element.attributes) {
                    if (imageCount < kMaxImages)
                        images[imageCount++] = take(id);
                }
            } else if (element.name == L"EndEffectMask") {
                mask = take(element.GetAttribute(L"Name"));
            } else if (element.name == L"EndEffect") {
                QVCommon::CSpriteImage *image = take(element.GetAttribute(L"Name"));
                // An end picture that is not ready counts as none, and leaves then simply fade
                // where they land.
                endEffect = image && image->IsReady() ? image : nullptr;
            }
        }
    }
    // The span is how far the landing line of the deepest leaves lies above the bottom: a height
    // of 600 with YPlane 450 gives 150. A YPlane of 0 switches the band off, so all leaves share
    // one line.
    const long long span = parameters.yPlane == 0 ? 0 : static_cast<long long>(where.height) - parameters.yPlane;
    SetParameters(parameters, static_cast<int>(std::clamp(span, static_cast<long long>(INT_MIN),
                                                          static_cast<long long>(INT_MAX))),
                  endEffect, mask, where);
    // Pictures and end rectangles replace the earlier ones only when the file names some.
    if (imageCount > 0) {
        leafImages = images;
        leafImageCount = imageCount;
    }
    if (rectCount > 0) {
        endRects = rects;
        endRectCount = rectCount;
    }
    // This has to follow SetParameters, which sets lifeRect to the whole area and would overwrite
    // the file's rectangle.
    if (hasLife)
        lifeRect = life;
}

void CLeafsSystem::SetParameters(const LeafParameters &parameters, int bandSpan, QVCommon::CSpriteImage *endEffect,
                                 QVCommon::CSpriteImage *mask, const QVCommon::Rect &where)
{
    count = parameters.count;
    speedScaleRatio = parameters.speedScaleRatio;
    perfBound = parameters.perfBound;
    yPlaneSpan = bandSpan;
    endEffectImage = endEffect;
    endEffectMask = mask;
    area = lifeRect = where;
    // A fresh tween drops the state of the previous wind, so it starts again from the new limits.
    wind = CRandomTween();
    wind.minValue = parameters.windStrengthMin;
    wind.maxValue = parameters.windStrengthMax;
    wind.minDuration = QVCommon::TruncateToInt(parameters.windTimeMin);
    wind.maxDuration = QVCommon::TruncateToInt(parameters.windTimeMax);
    speedMin = parameters.speedMin;
    speedMax = parameters.speedMax;
    speedTimeMin = parameters.speedTimeMin;
    speedTimeMax = parameters.speedTimeMax;
    angleMin = DegreesToRadians(parameters.angleMin);
    angleMax = DegreesToRadians(parameters.angleMax);
    angleTimeMin = parameters.angleTimeMin;
    angleTimeMax = parameters.angleTimeMax;
    endEffectMaskX = parameters.maskX;
    endEffectMaskY = parameters.maskY;
    scaleMin = parameters.scaleMin;
    scaleMax = parameters.scaleMax;
    // Low performance levels get half the leaves, rounded down: 25 becomes 12.
    if (EffectPerformanceLevel() <= 1)
        count /= 2;
}

void CLeafsSystem::SetEmitterLine(float x0, float y0, float x1, float y1)
{
    // Despite the parameter names, the two points are used as drift velocities for landed leaves,
    // in units per second before the depth factor. Two equal points give mode 1, one drift for
    // all; different points give mode 2, one for each half of the life area.
    driftLeft = QVCommon::Vector2(x0, y0);
    driftRight = QVCommon::Vector2(x1, y1);
    driftMode = driftLeft == driftRight ? 1 : 2;
}

bool CLeafsSystem::InsideLandingBand(const CLeafParticle &leaf, int px, int py) const
{
    // The band reaches 30 beyond the left edge and 70 beyond the right: for x 0 and width 800 it
    // runs from -30 to 870. Its bottom depends on depth. With height 600 and span 150, a leaf of
    // depth 1 lands at 600, one of 0.5 at 525 and one of 0 at 450. Sums are 64-bit because the
    // rectangle comes from a file.
    const long long left = static_cast<long long>(lifeRect.x) - 30, top = lifeRect.y;
    const long long right = left + lifeRect.width + 100;
    const long long bottom =
        top + lifeRect.height - QVCommon::TruncateToInt((1.0 - static_cast<double>(leaf.depth)) * yPlaneSpan);
    return px >= left && py >= top && px <= right && py <= bottom;
}

void CLeafsSystem::LandLeaf(CLeafParticle &leaf, int px, int py)
{
    // The mask takes precedence over the end rectangles, and a leaf lands plainly only when
    // neither is set. Update calls this only when there is an end picture, so the image assigned
    // here is not null.
    if (endEffectMask) {
        // The mask has its own origin, so its offset is subtracted first. A difference that does
        // not fit an int counts as a miss instead of being cut down to a wrong pixel.
        const long long mx = static_cast<long long>(px) - endEffectMaskX, my = static_cast<long long>(py) - endEffectMaskY;
        const bool hit = mx >= INT_MIN && mx <= INT_MAX && my >= INT_MIN && my <= INT_MAX &&
                         endEffectMask->HitTest(static_cast<int>(mx), static_cast<int>(my), 0);
        if (hit)
            leaf.image = endEffectImage;
        else
            leaf.alpha = 0.0f;
        return;
    }
    if (endRectCount > 0) {
        // Touching a single rectangle is enough. On a miss the alpha of 0 makes Update remove the
        // leaf in the same pass, as Land has already set fading.
        const bool hit = std::any_of(endRects.begin(), endRects.begin() + endRectCount,
                                     [px, py](const QVCommon::Rect &rect) { return rect.Contains(px, py); });
        if (hit)
            leaf.image = endEffectImage;
        else
            leaf.alpha = 0.0f;
        return;
    }
    leaf.image = endEffectImage;
    // Only plain landings drift; leaves that hit the mask or a rectangle stay where they came
    // down.
    if (driftMode > 0) {
        const bool right =
            driftMode > 1 && leaf.x > static_cast<float>(static_cast<long long>(lifeRect.x) + lifeRect.width / 2);
        const QVCommon::Vector2 &drift = right ? driftRight : driftLeft;
        leaf.driftX = drift.x;
        leaf.driftY = drift.y;
    }
}

void CLeafsSystem::RemoveLeaf(int slot)
{
    // The last leaf fills the gap, so removal costs the same for any slot but changes the order.
    // When the slot is itself the last, the self-move leaves the pointer as it was and the reset
    // then frees the leaf.
    const int last = leafCount - 1;
    leaves[slot] = std::move(leaves[last]);
    leaves[last].reset();
    --leafCount;
}

void CLeafsSystem::Update(int ms)
{
    // Wraps after perfBound; the landing test runs when the two meet.
    frameCounter = frameCounter >= std::max(perfBound, 1) ? 1 : frameCounter + 1;
    // With perfBound 3 the counter runs 1, 2, 3, 1 and every third update tests for landing; with
    // 1 each update does. With 0 or less the two do not meet and no leaf lands.
    const bool landingTest = frameCounter == perfBound;
    for (int slot = 0; slot < leafCount;) {
        CLeafParticle &leaf = *leaves[slot];
        leaf.Update(windStrength, ms);
        const int px = QVCommon::TruncateToInt(leaf.x), py = QVCommon::TruncateToInt(leaf.y);
        // Entering is checked in each update, not just in those with a landing test, so a short
        // visit to the life area is not missed.
        if (!leaf.entered && !(leaf.fading && leaf.alpha <= 0.01f) && leaf.life > 0)
            leaf.Land(lifeRect.Contains(px, py));
        // Land comes before the check for an end picture because it also starts the fade, which a
        // leaf needs even when there is no picture to change into.
        if (landingTest && leaf.Land(InsideLandingBand(leaf, px, py)) && endEffectImage)
            LandLeaf(leaf, px, py);
        // After a removal the slot holds another leaf that has not been updated yet, so the index
        // moves on only when the leaf stays.
        if ((leaf.fading && leaf.alpha <= 0.01f) || (!leaf.entered && leaf.life <= 0))
            RemoveLeaf(slot);
        else
            ++slot;
    }
    // The births that keep count leaves alive: count over the updates a leaf
    // at full speed takes to cross the area. Worked in double and kept within
    // 0..count, so an area of no height or no speed gives a finite number.
    const double crossing = static_cast<double>(area.height) / (static_cast<double>(ms) * speedMax / 1000.0);
    // For a height of 600, 20 ms updates and a top speed of 100, a leaf moves 2 per update and
    // crosses in 300 updates, so a count of 600 asks for 2 births each time.
    double births = static_cast<double>(count) / crossing;
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(births >= 0.0))
        births = 0.0;
    births = std::min(births, static_cast<double>(std::max(count, 0)));
    int made = static_cast<int>(births);
    // Small counts would round down to no births at all, so at least one is tried; the loop's own
    // test still stops at count.
    if (made == 0 && count != 0)
        made = 1;
    // Never more tries than free slots, and none after a try that made
    // nothing: a file without pictures must not spin through its count.
    made = std::min(made, kMaxLeaves - leafCount);
    for (int n = 0; n < made && leafCount < count; ++n) {
        if (!Spawn())
            break;
    }
}

void CLeafsSystem::UpdateWind(int ms)
{
    // Leaves see the new strength from the next Update on, as this runs separately from it.
    wind.Advance(ms);
    windStrength = wind.value;
}

bool CLeafsSystem::Spawn()
{
    // The picture check also protects the modulo below from a division by zero.
    if (leafImageCount == 0 || leafCount >= kMaxLeaves)
        return false;
    QVCommon::CSpriteImage *image = leafImages[QVCommon::Random() % leafImageCount];
    const float width = static_cast<float>(area.width) + 50.0f, height = static_cast<float>(area.height);
    const float windShare = std::fabs(windStrength / 1000.0f);
    // One draw chooses the edge in proportion to its length: s up to 0 means the top, above 0 a
    // side. For an area of 800 by 600 and wind 500, the top weighs 850 and the side 290 + 150 =
    // 440, so about two leaves in three start above. Without wind the side weighs nothing.
    const float s = RandomUnit() * ((height - 20.0f) * windShare + width + 0.5f * height * windShare) - width;
    float x = 0.0f, y = 0.0f;
    if (s <= 0.0f) {
        // As width already includes 50 extra, x runs from 50 left of the area to its right edge.
        x = RandomUnit() * width - 50.0f + static_cast<float>(area.x);
        y = static_cast<float>(area.y) - static_cast<float>(QVCommon::Random() % 40);
    } else {
        y = RandomUnit() * height - 20.0f + static_cast<float>(area.y);
        // Wind towards smaller x brings leaves in from the right side, the opposite wind from the
        // left, so they are blown into the area.
        if (windStrength < 0.0f)
            x = static_cast<float>(area.x) + width + static_cast<float>(QVCommon::Random() % 10);
        else if (windStrength > 0.0f)
            x = static_cast<float>(area.x) - static_cast<float>(QVCommon::Random() % 10);
    }
    // The settings are handed over at birth, so later parameter changes reach only new leaves.
    LeafSettings settings;
    settings.angleMin = angleMin;
    settings.angleMax = angleMax;
    settings.angleTimeMin = QVCommon::TruncateToInt(angleTimeMin);
    settings.angleTimeMax = QVCommon::TruncateToInt(angleTimeMax);
    settings.speedMin = speedMin;
    settings.speedMax = speedMax;
    settings.speedTimeMin = QVCommon::TruncateToInt(speedTimeMin);
    settings.speedTimeMax = QVCommon::TruncateToInt(speedTimeMax);
    settings.scaleMin = scaleMin;
    settings.scaleMax = scaleMax;
    settings.speedScaleRatio = speedScaleRatio;
    leaves[leafCount++] = std::make_unique<CLeafParticle>(x, y, image, settings);
    return true;
}

void CLeafsSystem::DrawOutline(QVCommon::Graphics *g) const
{
    if (!ShowsEffectOutlines())
        return;
    // Edges are summed in 64 bits and clamped, since a position plus a size can exceed an int.
    const auto edge = [](long long value) {
        return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
    };
    const int left = area.x, right = edge(static_cast<long long>(area.x) + area.width);
    const int bottom = edge(static_cast<long long>(area.y) + area.height);
    const int band = edge(static_cast<long long>(area.height) - yPlaneSpan);
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(0, 255, 0, 255));
    const int inner = edge(static_cast<long long>(left) + 20), outer = edge(static_cast<long long>(right) - 40);
    g->DrawLine(left, bottom, inner, band);
    g->DrawLine(inner, band, outer, band);
    g->DrawLine(outer, band, right, bottom);
    g->SetColorizeImages(false);
}

void CLeafsSystem::DrawLeaves(QVCommon::Graphics *g)
{
    // The flying leaves first, then those that turned into the end picture.
    std::array<QVCommon::CSpriteImage *, kMaxImages> flying{};
    int flyingCount = 0;
    // A leaf picture that is also the end picture is left out here, otherwise the second pass
    // would draw its leaves again.
    for (int i = 0; i < leafImageCount; ++i) {
        if (leafImages[i] != endEffectImage)
            flying[flyingCount++] = leafImages[i];
    }
    DrawByPicture(g, flying.data(), flyingCount, leaves, leafCount);
    DrawByPicture(g, &endEffectImage, endEffectImage ? 1 : 0, leaves, leafCount);
}

void CLeafsSystem::Draw(QVCommon::Graphics *g)
{
    // Below level 1 neither drawing nor the warm-up takes place.
    if (EffectPerformanceLevel() < 1)
        return;
    // Runs the simulation ahead so that the first picture already shows leaves on their way. It
    // stands before the check of g, so it does not depend on having something to draw on.
    WarmUpOnce(prewarmed, kPrewarmSteps, kPrewarmStepMs, [this](int ms) {
        Update(ms);
        UpdateWind(ms);
    });
    if (!g)
        return;
    DrawOutline(g);
    DrawLeaves(g);
}

void CLeafsSystem::Clear()
{
    // Frees the leaves but keeps pictures, parameters and the prewarmed flag, so the next Update
    // starts filling an empty pool.
    for (auto &leaf : leaves)
        leaf.reset();
    leafCount = 0;
}

} // namespace QVGame
