#pragma once
// Falling leaves: small pictures (at most 500, kept packed) born above or
// upwind of an area, drifting with a wind that wanders between two
// strengths, landing on a band seen in perspective (far leaves land higher)
// and turning there into a short end picture, a splash, where a mask or end
// rectangles allow it. The scene effect "Leafs" runs one over its state's
// rectangle; the boat minigame rains with one.
//
// A "Leaf" file's root is "Leaf"; the attributes of its "Leaf" element set
// the parameters (each missing one to its default, a later element wins),
// the elements under "Leaf/Images" name the pictures ("Particle": every
// attribute a leaf picture, at most 10; "EndEffectMask" and "EndEffect" by
// their "Name"), and "EndRects" elements anywhere give up to 20 rectangles
// "rect1".."rect20" where splashes may show.
#include "framework/common/graphics/geometry.h"
#include "framework/game/effects/CLeafParticle.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
class XMLReader;
struct XMLElement;
} // namespace QVCommon

namespace QVGame {

// A file's parameters; angles in degrees, times in ms.
struct LeafParameters {
    int count = 0;
    float speedScaleRatio = 0.0f;
    int perfBound = 1;
    int yPlane = 0;
    float windTimeMin = 0.0f;
    float windTimeMax = 0.0f;
    float windStrengthMin = 0.0f;
    float windStrengthMax = 0.0f;
    float speedMin = 0.0f;
    float speedMax = 0.0f;
    float speedTimeMin = 0.0f;
    float speedTimeMax = 0.0f;
    float angleMin = 0.0f;
    float angleMax = 0.0f;
    float angleTimeMin = 0.0f;
    float angleTimeMax = 0.0f;
    int maskX = 0;
    int maskY = 0;
    float scaleMin = 0.0f;
    float scaleMax = 0.0f;
};

class CLeafsSystem {
public:
    static constexpr int kMaxLeaves = 500;
    static constexpr int kMaxImages = 10;
    static constexpr int kMaxEndRects = 20;
    // The pre-run before the first picture: 25 steps of 200 ms.
    static constexpr int kPrewarmSteps = 25;
    static constexpr int kPrewarmStepMs = 200;

    CLeafsSystem();
    ~CLeafsSystem();
    CLeafsSystem(const CLeafsSystem &) = delete;
    CLeafsSystem &operator=(const CLeafsSystem &) = delete;

    // Reads the file over the area (whose height "YPlane" is measured from);
    // an empty path or a file that does not open changes nothing. False then.
    bool Load(const std::wstring &path, const QVCommon::Rect &area);
    // The same from a reader already open on the file.
    void Read(QVCommon::XMLReader &reader, const QVCommon::Rect &area);
    // The parameters of a file (or a caller's own) over the area, which also
    // becomes the life rectangle. yPlaneSpan is the landing band's depth.
    void SetParameters(const LeafParameters &parameters, int yPlaneSpan, QVCommon::CSpriteImage *endEffect,
                       QVCommon::CSpriteImage *mask, const QVCommon::Rect &area);
    // The drift of landed leaves: everywhere (x0, y0) when the two points are
    // equal, else (x0, y0) on the left half and (x1, y1) on the right.
    void SetEmitterLine(float x0, float y0, float x1, float y1);

    void Update(int ms);
    void UpdateWind(int ms);
    // Runs the pre-run the first time; nothing below performance level 1.
    void Draw(QVCommon::Graphics *g);
    // Deletes every leaf; parameters, pictures and the pre-run flag stay.
    void Clear();
    // A new leaf in the first free slot; nothing (false) without pictures or room.
    bool Spawn();

    int frameCounter = 0;
    std::array<std::unique_ptr<CLeafParticle>, kMaxLeaves> leaves;
    int leafCount = 0;
    std::array<QVCommon::CSpriteImage *, kMaxImages> leafImages{};
    QVCommon::CSpriteImage *endEffectMask = nullptr;
    QVCommon::CSpriteImage *endEffectImage = nullptr;
    QVCommon::Vector2 driftLeft;
    QVCommon::Vector2 driftRight;
    int driftMode = 0;
    int endEffectMaskX = 0;
    int endEffectMaskY = 0;
    int leafImageCount = 0;
    int perfBound = 0;
    std::array<QVCommon::Rect, kMaxEndRects> endRects{};
    int endRectCount = 0;
    CRandomTween wind;
    QVCommon::Rect area;
    QVCommon::Rect lifeRect;
    int count = 0;
    float angleMin = 0.0f;
    float speedScaleRatio = 0.0f;
    float angleMax = 0.0f;
    float angleTimeMin = 0.0f;
    float angleTimeMax = 0.0f;
    float speedMin = 0.0f;
    float speedMax = 0.0f;
    float speedTimeMin = 5000.0f;
    float speedTimeMax = 5000.0f;
    float scaleMin = 0.5f;
    float scaleMax = 1.0f;
    float windStrength = 0.0f;
    bool prewarmed = false;
    int yPlaneSpan = 0;

private:
    void ReadLeafElement(const QVCommon::XMLElement &element, LeafParameters &parameters, QVCommon::Rect &life,
                         bool &hasLife) const;
    // The leaf lands where its band ends: a splash where the mask or the end
    // rectangles allow one, else it just fades (with the drift, if any).
    void LandLeaf(CLeafParticle &leaf, int px, int py);
    bool InsideLandingBand(const CLeafParticle &leaf, int px, int py) const;
    void RemoveLeaf(int slot);
    void DrawOutline(QVCommon::Graphics *g) const;
    // A batch for each picture: the flying leaves' pictures, then the end picture.
    void DrawLeaves(QVCommon::Graphics *g);
    void Release();

    // The ids of the pictures taken, released with the system.
    std::vector<std::wstring> m_imageIds;
};

} // namespace QVGame
