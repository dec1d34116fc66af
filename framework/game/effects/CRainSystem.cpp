/*
 * Simulates and draws a packed array of drops. Each simulation update first moves the drops, marks
 * those that have entered, removes the finished ones, and only then adds new drops up to count.
 * CRainSystem wraps this for a screen: its Draw loads the file and runs the pre-run on first use,
 * so Update alone reads nothing. Slots below dropCount hold the live drops, and every removal and
 * birth keeps them contiguous.
 */
#include "framework/game/effects/CRainSystem.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/game/effects/draw_by_picture.h"
#include "framework/game/effects/effect_random.h"
#include "framework/game/effects/effect_services.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace QVGame {

namespace {

// Degrees within -180..180 as radians; anything else (NaN included) is 0.
float DropAngleRadians(double degrees)
{
    if (!(degrees >= -180.0 && degrees <= 180.0))
        return 0.0f;
    return static_cast<float>(degrees) * 3.1415927f / 180.0f;
}

// 300 over 400 gives 0.75 and 900 over 400 gives 1, so a drop born far outside never slants more
// than the full drop angle. A centre at 0 gives no slant instead of a division by zero.
float ClampedRatio(float value, float divisor)
{
    return divisor != 0.0f ? std::clamp(value / divisor, -1.0f, 1.0f) : 0.0f;
}

} // namespace

RainSimulation::RainSimulation() = default;

RainSimulation::~RainSimulation() = default;

void RainSimulation::ReadDropElement(const QVCommon::XMLElement &element, int baseHeight)
{
    high = std::max(0, element.GetAttributeInt(L"High", 0));
    cutHigh = std::clamp(element.GetAttributeInt(L"CutHigh", 0), 0, high);
    dropAngle = DropAngleRadians(element.GetAttributeFloat(L"DropAngle", 0.0));
    // The limits keep the narrowing to float from overflowing to infinity, since float ends near
    // 3.4e38.
    const auto number = [&element](const wchar_t *name, double whenMissing) {
        return static_cast<float>(std::clamp(element.GetAttributeFloat(name, whenMissing), -1e30, 1e30));
    };
    scaleMin = number(L"DropScaleMin", 0.0);
    scaleMax = number(L"DropScaleMax", 0.0);
    speedMin = number(L"DropSpeedMin", 0.0);
    speedMax = number(L"DropSpeedMax", 0.0);
    speedTimeMin = number(L"DropSpeedTimeMin", 0.0);
    speedTimeMax = number(L"DropSpeedTimeMax", 0.0);
    count = element.GetAttributeInt(L"Count", 0);
    speedScaleRatio = number(L"DropSpeedScaleRatio", 0.0);
    alpha = number(L"Alpha", 1.0);
    perfBound = element.GetAttributeInt(L"PerfBound", 1);
    yPlaneSpan = static_cast<int>(
        std::clamp(static_cast<long long>(baseHeight) - element.GetAttributeInt(L"YPlane", 0),
                   static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
    // The default centre is half the life rectangle's size, so lifeRect must be set before the
    // file is read.
    const std::wstring centre = element.GetAttribute(L"Center");
    center = centre.empty() ? QVCommon::Point(lifeRect.width / 2, lifeRect.height / 2) : QVCommon::StringToPoint(centre);
}

void RainSimulation::ReadFile(QVCommon::XMLReader &reader, int baseHeight)
{
    reader.SetReportPaths(true);
    QVCommon::XMLElement element;
    while (reader.NextElement(element)) {
        if (element.kind != QVCommon::XMLElement::KindStartElement)
            continue;
        if (element.name == L"Drop") {
            ReadDropElement(element, baseHeight);
        } else if (element.name == L"Particle" && element.path == L"Drop/Images") {
            // Pictures are appended to those already taken. After CRainSystem::Load has put its
            // default picture in slot 0, nine of the file's still fit; further ones are ignored.
            for (const auto &[name, id] : element.attributes) {
                if (dropImageCount < kMaxImages)
                    dropImages[dropImageCount++] = GetEffectImage(id);
            }
        }
    }
}

void RainSimulation::HalveCountWhenSlow()
{
    if (EffectPerformanceLevel() <= 1)
        count /= 2;
}

// The band's lower edge rises as depth falls. With a rectangle from 0 to 600 and a yPlaneSpan of
// 200, a drop at depth 1 may fall to 600 and one at depth 0.25 only to 450. The sums are in 64
// bits so that extreme file values do not overflow.
bool RainSimulation::InsideLandingBand(const CRainDrop &drop, int px, int py) const
{
    const long long left = lifeRect.x, top = lifeRect.y;
    const long long bottom = top + lifeRect.height - QVCommon::TruncateToInt((1.0 - drop.depth) * yPlaneSpan);
    return px >= left && py >= top && px <= left + lifeRect.width && py <= bottom;
}

// Needs a slot below dropCount. If the slot is itself the last, the self-move leaves the pointer
// in place and the reset deletes the drop.
void RainSimulation::RemoveDrop(int slot)
{
    const int last = dropCount - 1;
    drops[slot] = std::move(drops[last]);
    drops[last].reset();
    --dropCount;
}

void RainSimulation::Update(int ms, bool hasArea)
{
    // The counter runs from 1 to perfBound, so a perfBound of 3 makes the band test on every third
    // update and 1 on each. With 0 or less the counter stays at 1, never matches, and drops land
    // by height alone.
    frameCounter = frameCounter >= std::max(perfBound, 1) ? 1 : frameCounter + 1;
    const bool bandTest = frameCounter == perfBound;
    for (int slot = 0; slot < dropCount;) {
        CRainDrop *drop = drops[slot].get();
        if (!drop) {
            ++slot;
            continue;
        }
        drop->Update(ms);
        const int px = QVCommon::TruncateToInt(drop->x), py = QVCommon::TruncateToInt(drop->y);
        const bool inLife = px >= lifeRect.x && py >= lifeRect.y &&
                            static_cast<long long>(px) <= static_cast<long long>(lifeRect.x) + lifeRect.width &&
                            static_cast<long long>(py) <= static_cast<long long>(lifeRect.y) + lifeRect.height;
        if (!drop->entered && !drop->landed && drop->life > 0 && inLife)
            drop->entered = true;
        // This comes after the life rectangle test, so a drop that enters from the side below its
        // own band edge is marked entered and landed in the same step. Removal then brings the
        // last drop into this slot, which is why the slot is not advanced: the moved drop still
        // needs its update.
        if (bandTest) {
            const bool inside = InsideLandingBand(*drop, px, py);
            if (drop->entered && !inside)
                drop->landed = true;
            else if (!drop->entered && inside)
                drop->entered = true;
        }
        if (drop->landed || (!drop->entered && drop->life <= 0))
            RemoveDrop(slot);
        else
            ++slot;
    }
    // Equal heights leave no distance to fall and would make the divisor of the birth rate zero.
    // Existing drops have already moved by now.
    if (high == cutHigh)
        return;
    // The births that keep count drops alive: count over the updates a drop at
    // full speed takes from its start height to its cut height.
    const float updatesToFall = static_cast<float>(high - cutHigh) / (static_cast<float>(ms) * speedMax / 1000.0f);
    // With heights 500 and 0, a speedMax of 1000 and steps of 20 ms, a drop falls 20 per update
    // and needs 25 updates, so a count of 100 gives 4 births. Slower drops live longer, so the
    // loop's test against count is what holds the population down.
    int births = QVCommon::TruncateToInt(static_cast<float>(count) / updatesToFall);
    // A small count would otherwise round down to no births at all: 10 drops over 25 updates is
    // 0.4.
    if (births == 0 && count != 0)
        births = 1;
    // Never more tries than free slots, and none after a try that made
    // nothing (no picture, or no width to be born on).
    births = std::min(births, kMaxDrops - dropCount);
    for (int made = 0; made < births && dropCount < count; ++made) {
        if (!Spawn(hasArea))
            break;
    }
}

bool RainSimulation::Spawn(bool hasArea)
{
    if (dropImageCount == 0 || dropCount >= kMaxDrops)
        return false;
    QVCommon::CSpriteImage *image = dropImages[QVCommon::Random() % dropImageCount];
    const float width = static_cast<float>(lifeRect.width), heightSpan = static_cast<float>(lifeRect.height);
    const float cx = static_cast<float>(center.x), cy = static_cast<float>(center.y);
    float x = 0.0f, y = 0.0f, angle = 0.0f;
    // Without an area none of the branches runs, and the drop starts at (0, 0) heading straight
    // down. A negative drop angle times a positive offset gives a negative birth angle, which
    // drifts towards larger x, away from the centre.
    if (hasArea && dropAngle < 0.0f) {
        // Slanted away from the centre; no birth place without a width.
        if (lifeRect.width <= 0)
            return false;
        x = static_cast<float>(QVCommon::Random() % lifeRect.width);
        y = -50.0f;
        angle = dropAngle * ClampedRatio(x - cx, cx);
    } else if (hasArea && dropAngle < kCircleAngle) {
        // Slanted towards the centre line; born wider by the sideways travel.
        const float travel = dropAngle == 0.0f || high == 0
                                 ? 0.0f
                                 : (1.0f - static_cast<float>(cutHigh) / static_cast<float>(high)) * heightSpan *
                                       std::tan(dropAngle);
        // With width 800, height 600, heights 500 and 100 and a tangent of 0.5, travel is 0.8 *
        // 600 * 0.5 = 240, so x runs from -240 to 1040. The extra width keeps the edges supplied
        // although drops drift inwards.
        x = RandomUnit() * (2.0f * travel + width) - travel;
        y = -50.0f;
        angle = dropAngle * ClampedRatio(x - cx, std::max(width - cx, cx));
    } else if (hasArea) {
        // On a circle of radius high around the centre, flying towards it.
        angle = RandomUnit() * 2.0f * dropAngle - dropAngle;
        // The velocity for this angle points back at the centre, and the path is as long as the
        // start height, so the drop would reach the centre just as its height reaches 0. With
        // centre (400, 300) and high 500, angle 0 is born at (400, -200).
        x = std::sin(angle) * static_cast<float>(high) + cx;
        y = cy - std::cos(angle) * static_cast<float>(high);
    }
    RainDropSettings settings;
    settings.speedMin = speedMin;
    settings.speedMax = speedMax;
    settings.speedTimeMin = QVCommon::TruncateToInt(speedTimeMin);
    settings.speedTimeMax = QVCommon::TruncateToInt(speedTimeMax);
    settings.scaleMin = scaleMin;
    settings.scaleMax = scaleMax;
    settings.speedScaleRatio = speedScaleRatio;
    settings.high = high;
    settings.cutHigh = cutHigh;
    settings.alpha = alpha;
    drops[dropCount++] = std::make_unique<CRainDrop>(x, y, image, angle, settings);
    return true;
}

void RainSimulation::DrawDebugOutline(QVCommon::Graphics *g) const
{
    if (!g || !ShowsEffectOutlines())
        return;
    const int left = lifeRect.x, right = lifeRect.x + lifeRect.width;
    const int bottom = lifeRect.y + lifeRect.height, plane = lifeRect.height - yPlaneSpan;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(0, 255, 0, 255));
    g->DrawLine(left, bottom, left, plane);
    g->DrawLine(left, plane, right, plane);
    g->DrawLine(right, plane, right, bottom);
    g->SetColorizeImages(false);
}

void RainSimulation::DrawDrops(QVCommon::Graphics *g)
{
    if (g)
        DrawByPicture(g, dropImages.data(), dropImageCount, drops, dropCount);
}

void RainSimulation::Clear()
{
    for (auto &drop : drops)
        drop.reset();
    dropCount = 0;
}

CRainSystem::CRainSystem(const std::wstring &path, const QVCommon::Rect &area, float speed,
                         const std::wstring &imageName)
    : path(path), imageName(imageName), area(area)
{
    rain.speedMax = speed;
}

// speedMax is not reset here: it holds the constructor's speed until a "Drop" element overwrites
// it. The life rectangle must be in place before ReadFile uses it.
void CRainSystem::Load(const std::wstring &filePath)
{
    rain.dropImageCount = 0;
    rain.lifeRect = area;
    rain.yPlaneSpan = area.height;
    rain.scaleMin = 0.5f;
    rain.scaleMax = 1.0f;
    rain.speedMin = rain.speedMax * 0.5f;
    rain.speedTimeMin = rain.speedTimeMax = 5000.0f;
    rain.dropImages[0] = GetEffectImage(imageName);
    rain.dropImageCount = 1;
    // Set before the file is opened, so a file that fails is not tried again on every Draw.
    loaded = true;
    QVCommon::XMLReader reader;
    if (filePath.empty() || !reader.OpenFile(filePath))
        return;
    rain.ReadFile(reader, area.height);
    rain.HalveCountWhenSlow();
}

void CRainSystem::Update(int ms)
{
    if (EffectPerformanceLevel() >= 1)
        rain.Update(ms, HasArea());
}

// Covers five seconds of rain in coarse steps, so the first picture already shows drops under way.
// The flag is set even if the performance level skips the steps, but Draw does not come here below
// level 1.
void CRainSystem::PreWarm()
{
    rain.prewarmed = true;
    for (int step = 0; step < kPrewarmSteps; ++step) {
        if (EffectPerformanceLevel() < 1)
            continue;
        if (!loaded)
            Load(path);
        rain.Update(kPrewarmStepMs, HasArea());
    }
}

void CRainSystem::Draw(QVCommon::Graphics *g)
{
    if (EffectPerformanceLevel() < 1)
        return;
    if (!loaded)
        Load(path);
    if (!rain.prewarmed)
        PreWarm();
    rain.DrawDebugOutline(g);
    rain.DrawDrops(g);
}

} // namespace QVGame
