#pragma once
// Rain: a population of drops (at most 500, kept packed) that fall towards a
// ground seen in perspective. RainSimulation is the simulation both holders
// share: drops are born above the life rectangle (slanted away from or
// towards its centre, or on a circle around the centre for steep angles),
// enter it, and land on their cut height or when a landing-band test finds
// them outside the band their depth allows; each picture is drawn in a
// batch of its own.
// CRainSystem is the holder a screen owns, with its own area and default
// picture; the scene effect "Rain" (CEffectRain) is the other.
//
// A "Drop" file's root is "Drop"; the attributes of a "Drop" element set
// the parameters (each missing one to its default) and the "Particle"
// elements under "Drop/Images" name the drop pictures, at most 10.
#include "framework/common/graphics/geometry.h"
#include "framework/game/effects/CRainDrop.h"

#include <array>
#include <memory>
#include <string>

namespace QVCommon {
class CSpriteImage;
class Graphics;
class XMLReader;
struct XMLElement;
} // namespace QVCommon

namespace QVGame {

struct RainSimulation {
    static constexpr int kMaxDrops = 500;
    static constexpr int kMaxImages = 10;
    // Steeper rain starts on a circle around the centre (35 degrees).
    static constexpr float kCircleAngle = 0.6108653f;

    RainSimulation();
    ~RainSimulation();
    RainSimulation(const RainSimulation &) = delete;
    RainSimulation &operator=(const RainSimulation &) = delete;

    // The file's elements from the reader's position to its end; baseHeight
    // is what "YPlane" is measured from.
    void ReadFile(QVCommon::XMLReader &reader, int baseHeight);
    // One step: the drops move, enter, land and are removed, then new drops
    // are born at the rate that keeps count drops alive.
    void Update(int ms, bool hasArea);
    // A new drop in the first free slot; nothing (false) without pictures,
    // room or a place to be born.
    bool Spawn(bool hasArea);
    // The landing band as green lines, for developers who ask for it.
    void DrawDebugOutline(QVCommon::Graphics *g) const;
    void DrawDrops(QVCommon::Graphics *g);
    // Deletes every drop.
    void Clear();
    // Halves count at low performance.
    void HalveCountWhenSlow();

    int frameCounter = 0;
    std::array<std::unique_ptr<CRainDrop>, kMaxDrops> drops;
    int dropCount = 0;
    std::array<QVCommon::CSpriteImage *, kMaxImages> dropImages{};
    int dropImageCount = 0;
    int perfBound = 1;
    QVCommon::Rect lifeRect;
    int count = 500;
    float speedScaleRatio = 0.0f;
    float dropAngle = 0.0f;
    float speedMin = 0.0f;
    float speedMax = 0.0f;
    float speedTimeMin = 0.0f;
    float speedTimeMax = 0.0f;
    float scaleMin = 0.0f;
    float scaleMax = 0.0f;
    bool prewarmed = false;
    int yPlaneSpan = 0;
    int high = 500;
    int cutHigh = 500;
    float alpha = 1.0f;
    QVCommon::Point center;

private:
    void ReadDropElement(const QVCommon::XMLElement &element, int baseHeight);
    // Removes the drop in the slot by moving the last live drop into it.
    void RemoveDrop(int slot);
    bool InsideLandingBand(const CRainDrop &drop, int px, int py) const;
};

class CRainSystem {
public:
    // The pre-run before the first picture: 25 steps of 200 ms.
    static constexpr int kPrewarmSteps = 25;
    static constexpr int kPrewarmStepMs = 200;

    // The file, the area drops live in, the speed in pixels per second and
    // the default drop picture; nothing is read yet.
    CRainSystem(const std::wstring &path, const QVCommon::Rect &area, float speed, const std::wstring &imageName);

    // Reads the file once: the defaults first, then the file's values; a file
    // that does not open leaves the defaults (which bear no drops).
    void Load(const std::wstring &filePath);
    // Nothing below performance level 1.
    void Update(int ms);
    void Draw(QVCommon::Graphics *g);
    void PreWarm();
    void Clear() { rain.Clear(); }

    RainSimulation rain;
    bool loaded = false;
    std::wstring path;
    std::wstring imageName;
    QVCommon::Rect area;

private:
    bool HasArea() const { return area.width >= 1 && area.height >= 1; }
};

} // namespace QVGame
