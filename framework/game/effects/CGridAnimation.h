#pragma once
// A picture deformed through a grid of vertices whose positions and texture
// coordinates are keyed frame by frame in a grid file (top-level "grid"
// elements: width and height in vertices, "loop", "interpolate",
// "last2first", "framedelay", and under "frames" one element per frame whose
// n-th child keys vertex n with "x", "y", "u", "v"). Positions pass through
// the animation's scale and angle about its pivot when loading and are
// interpolated over time, linearly or along splines over the key index.
// Waving water, curtains, hair and fog are made with it; the scene effects
// "Grid" and "GridScene" and the menus own one each.
#include "framework/common/fx/CKeyCurve.h"
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/xml/XMLDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
class QvTransform;
} // namespace QVCommon

namespace QVGame {

// The attribute named (the first one for a null name) as a number through the
// layout macros when their table exists, else as a plain decimal (0 when it
// is none); the default when the attribute is missing.
double ReadXmlDouble(const QVCommon::XmlNode *node, const wchar_t *name, double defaultValue);

struct GridKey {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

// The keys of one mesh vertex, one per frame.
class CGridPointTrack {
public:
    CGridPointTrack(int pointIndex, bool interpolate, QVCommon::TexturedVertex *vertex);

    // Counts the keys and, when interpolating with two keys or more, builds
    // the x and y splines over the key index.
    void Build();
    // Places the vertex at a frame position (key f towards key f + 1, the
    // first key after the last); a position past the track's own keys holds
    // its last key.
    void Apply(float position);

    int pointIndex;
    bool interpolate;
    int keyCount = 0;
    // x then y; built only when interpolating.
    QVCommon::CKeyCurve curves[2];
    std::vector<GridKey> keys;
    QVCommon::TexturedVertex *vertex;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

class CGridAnimation {
public:
    // A grid larger than this many vertices (a hostile file) is refused.
    static constexpr int kMaxPoints = 256 * 256;

    // The picture drawn through the mesh (not owned) and a rectangle the
    // users keep for themselves.
    CGridAnimation(QVCommon::CSpriteImage *image, const QVCommon::Rect &rect);
    ~CGridAnimation();
    CGridAnimation(const CGridAnimation &) = delete;
    CGridAnimation &operator=(const CGridAnimation &) = delete;

    // A file that cannot be read changes nothing.
    void Load(const std::wstring &path);
    // The same over a parsed document; the label names it in log lines.
    void Read(const QVCommon::XmlDocumentTree &document, const std::wstring &label);
    // Moves every vertex by the offset from now on (only tracks that exist).
    void SetPosition(float x, float y);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g);

    const QVCommon::TexturedVertex *GetMesh() const { return mesh.get(); }

    std::vector<std::unique_ptr<CGridPointTrack>> tracks;
    std::unique_ptr<QVCommon::TexturedVertex[]> mesh;
    int pointCount = 0;
    int frameCount = 0;
    int width = 0;
    int height = 0;
    bool loop = false;
    bool interpolate = false;
    bool last2first = true;
    bool loaded = false;
    int frameDelay = 40;
    float position = 0.0f;
    int totalTime = 0;
    int elapsed = 0;
    QVCommon::CSpriteImage *image;
    QVCommon::Rect rect;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float angle = 0.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    int drawMode = 0;
    QVCommon::Color colour{255, 255, 255, 255};

private:
    // One "grid" element; false (logged) when its size is refused.
    bool ReadGrid(const QVCommon::XmlNode *grid, QVCommon::QvTransform &keyTransform, const std::wstring &label);
};

} // namespace QVGame
