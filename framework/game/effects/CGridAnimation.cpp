/*
 * Loads keyed vertex grids from XML and plays them by moving the vertices of a textured mesh. Read
 * passes each grid element to ReadGrid, which sizes the mesh and hands every keyed vertex a
 * CGridPointTrack pointing into it; once all keys are in, Read builds the tracks' splines. Update
 * turns elapsed time into a fractional frame position, and each track's Apply writes its vertex
 * from that, so Draw shows whatever the last Update left in the mesh. Scale, angle and pivot are
 * baked into the keys while reading and must therefore be set before Load or Read.
 */
#include "framework/game/effects/CGridAnimation.h"

#include "engine/core/log.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CMacroTable.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>

namespace QVGame {

using QVCommon::XmlNode;

namespace {

// Present: true only for "1"; absent: the given value.
bool ReadGridFlag(const XmlNode *node, const wchar_t *name, bool whenAbsent)
{
    const auto *attribute = node->first_attribute(name);
    if (!attribute)
        return whenAbsent;
    return std::wstring(attribute->value(), attribute->value_size()) == L"1";
}

const XmlNode *FirstChildNamed(const XmlNode *node, const wchar_t *name)
{
    // Siblings include text and comment nodes as well as elements, so the type is checked before
    // the name.
    for (const XmlNode *child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element && std::wstring(child->name(), child->name_size()) == name)
            return child;
    }
    return nullptr;
}

// Numbers beyond the float range (a hostile file) saturate.
float ToGridFloat(double value)
{
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

template <typename Visit> void ForEachChildElement(const XmlNode *node, Visit visit)
{
    // A null node visits nothing, so a grid without a "frames" element reads as a mesh with no
    // keys.
    for (const XmlNode *child = node ? node->first_node() : nullptr; child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            visit(child);
    }
}

} // namespace

double ReadXmlDouble(const XmlNode *node, const wchar_t *name, double defaultValue)
{
    const auto *attribute = !node ? nullptr : name ? node->first_attribute(name) : node->first_attribute();
    if (!attribute)
        return defaultValue;
    const std::wstring text(attribute->value(), attribute->value_size());
    double value = defaultValue;
    if (const QVCommon::CMacroTable *macros = QVCommon::GetLayoutMacroTable())
        macros->EvaluateFloat(text, value);
    else
        QVCommon::StringToDouble(text, value);
    return value;
}

CGridPointTrack::CGridPointTrack(int pointIndex, bool interpolate, QVCommon::TexturedVertex *vertex)
    : pointIndex(pointIndex), interpolate(interpolate), vertex(vertex)
{
}

void CGridPointTrack::Build()
{
    keyCount = static_cast<int>(keys.size());
    // With fewer than two keys there is no curve to fit, and Apply falls back to the linear branch
    // under the same condition.
    if (!interpolate || keyCount < 2)
        return;
    for (int k = 0; k < keyCount; ++k) {
        curves[0].AddKey(k, keys[k].x);
        curves[1].AddKey(k, keys[k].y);
    }
    curves[0].Build();
    curves[1].Build();
}

// Splits the position into a key index and a fraction. Position 2.25 gives f = 2 and t = 0.25, so
// u becomes 0.75 of key 2's u plus 0.25 of key 3's.
void CGridPointTrack::Apply(float position)
{
    if (keyCount < 1)
        return;
    int f = static_cast<int>(position);
    float t = position - static_cast<float>(f);
    // A vertex keyed in fewer frames than the file has holds its last key.
    if (f >= keyCount) {
        f = keyCount - 1;
        t = 0.0f;
    }
    // The key after the last is key 0, which closes the cycle: with 5 keys, position 4.5 lies
    // halfway from key 4 to key 0. Only a track with a single key has n equal to f, and its values
    // are then taken unblended.
    const int n = f + 1 < keyCount ? f + 1 : 0;
    const GridKey &from = keys[f];
    const GridKey &to = keys[n];
    const auto blend = [t, same = n == f](float a, float b) { return same ? a : (1.0f - t) * a + t * b; };
    vertex->u = blend(from.u, to.u);
    vertex->v = blend(from.v, to.v);
    if (interpolate && keyCount >= 2) {
        vertex->x = static_cast<float>(curves[0].Evaluate(position));
        vertex->y = static_cast<float>(curves[1].Evaluate(position));
    } else {
        vertex->x = blend(from.x, to.x);
        vertex->y = blend(from.y, to.y);
    }
    // Added after x and y were computed afresh from the keys, so the offset does not pile up from
    // one update to the next. SetPosition therefore shows only after the next Update.
    vertex->x += offsetX;
    vertex->y += offsetY;
}

CGridAnimation::CGridAnimation(QVCommon::CSpriteImage *image, const QVCommon::Rect &rect) : image(image), rect(rect)
{
}

CGridAnimation::~CGridAnimation() = default;

void CGridAnimation::Load(const std::wstring &path)
{
    QVCommon::XMLDocument document;
    if (const QVCommon::XmlDocumentTree *tree = document.LoadFile(path, -1))
        Read(*tree, path);
}

void CGridAnimation::Read(const QVCommon::XmlDocumentTree &document, const std::wstring &label)
{
    if (!document.first_node())
        return;
    // Moves the pivot to the origin, scales, rotates and moves back, so the pivot itself stays in
    // place. Changing the order would make the picture shift as it is scaled or turned.
    QVCommon::QvTransform keyTransform;
    keyTransform.Translate(-pivotX, -pivotY);
    keyTransform.Scale(scaleX, scaleY);
    keyTransform.RotateRad(angle * std::numbers::pi_v<float> / 180.0f);
    keyTransform.Translate(pivotX, pivotY);
    // A refused grid ends the whole read before the splines are built and before loaded is set.
    for (const XmlNode *grid = document.first_node(); grid; grid = grid->next_sibling()) {
        if (grid->type() == rapidxml::node_element && std::wstring(grid->name(), grid->name_size()) == L"grid" &&
            !ReadGrid(grid, keyTransform, label))
            return;
    }
    // The step from the last frame back to the first counts only with last2first: 10 frames of 40
    // ms give a cycle of 400 ms, otherwise 360 ms. The product is formed in 64 bits and then
    // clamped, as it may exceed an int.
    const long long cycleFrames = last2first ? frameCount : frameCount - 1;
    totalTime = static_cast<int>(std::clamp(cycleFrames * frameDelay, static_cast<long long>(INT_MIN),
                                            static_cast<long long>(INT_MAX)));
    for (auto &track : tracks) {
        if (track)
            track->Build();
    }
    loaded = true;
}

bool CGridAnimation::ReadGrid(const XmlNode *grid, QVCommon::QvTransform &keyTransform, const std::wstring &label)
{
    const int columns = QVCommon::GetXmlAttributeInt(grid, L"width", 0);
    const int rows = QVCommon::GetXmlAttributeInt(grid, L"height", 0);
    // Dividing the limit instead of multiplying the sides avoids integer overflow. With 300
    // columns the limit is 65536 / 300 = 218 rows. A side of 0 is accepted and gives an empty
    // mesh.
    if (columns < 0 || rows < 0 || (columns > 0 && rows > kMaxPoints / columns)) {
        logMessage("[CGridAnimation::Load] %ls: a grid of %d by %d vertices is refused (at most %d vertices).",
                   label.c_str(), columns, rows, kMaxPoints);
        return false;
    }
    width = columns;
    height = rows;
    loop = ReadGridFlag(grid, L"loop", false);
    interpolate = ReadGridFlag(grid, L"interpolate", false);
    last2first = ReadGridFlag(grid, L"last2first", true);
    frameDelay = QVCommon::GetXmlAttributeInt(grid, L"framedelay", 0);
    pointCount = width * height;
    // Tracks keep raw pointers into this array, so it must have its final size before any track is
    // made and must not be reallocated while they are in use.
    mesh = std::make_unique<QVCommon::TexturedVertex[]>(static_cast<size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i)
        mesh[i] = QVCommon::TexturedVertex{0.0f, 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu};
    tracks.clear();
    // One slot per vertex, null until a frame keys it; an unkeyed vertex keeps the zeros set
    // above, and the loops over tracks skip it.
    tracks.resize(static_cast<size_t>(pointCount));
    const QVCommon::Matrix3 &m = keyTransform.GetMatrix();
    ForEachChildElement(FirstChildNamed(grid, L"frames"), [&](const XmlNode *frame) {
        int n = 0;
        ForEachChildElement(frame, [&](const XmlNode *point) {
            // Extra points of a frame go to vertex 0; an empty mesh keys nothing.
            const int index = n < pointCount ? n : 0;
            ++n;
            if (pointCount == 0)
                return;
            std::unique_ptr<CGridPointTrack> &track = tracks[index];
            if (!track)
                track = std::make_unique<CGridPointTrack>(index, interpolate, &mesh[index]);
            GridKey key;
            // Only the position goes through the transform; the texture coordinates are stored as
            // read.
            m.Apply(ToGridFloat(ReadXmlDouble(point, L"x", 0.0)), ToGridFloat(ReadXmlDouble(point, L"y", 0.0)), key.x,
                    key.y);
            key.u = ToGridFloat(ReadXmlDouble(point, L"u", 0.0));
            key.v = ToGridFloat(ReadXmlDouble(point, L"v", 0.0));
            track->keys.push_back(key);
        });
        // A frame counts even if it keys no point, which is how a track can end up with fewer keys
        // than frameCount.
        ++frameCount;
    });
    return true;
}

void CGridAnimation::SetPosition(float x, float y)
{
    for (auto &track : tracks) {
        if (track) {
            track->offsetX = x;
            track->offsetY = y;
        }
    }
}

void CGridAnimation::Update(int ms)
{
    // Sticks at INT_MAX instead of overflowing when the animation runs for very long.
    elapsed = ms > 0 && elapsed > INT_MAX - ms ? INT_MAX : elapsed + ms;
    position = 0.0f;
    if (totalTime > 0) {
        // Past its end, an animation that does not loop stays on the last frame. Otherwise the
        // double remainder also brings a negative elapsed time into the cycle: with 400 ms in
        // total, -50 becomes 350, which at 40 ms a frame is position 8.75.
        if (elapsed > totalTime && !loop)
            position = static_cast<float>(frameCount - 1);
        else if (frameDelay > 0)
            position = static_cast<float>(((elapsed % totalTime) + totalTime) % totalTime) /
                       static_cast<float>(frameDelay);
    }
    for (auto &track : tracks) {
        if (track)
            track->Apply(position);
    }
}

void CGridAnimation::Draw(QVCommon::Graphics *g)
{
    if (!g || !image || !mesh || pointCount == 0)
        return;
    // The draw mode is touched only when one is set, and goes back to 0 afterwards rather than to
    // whatever was active before.
    if (drawMode != 0)
        g->SetDrawMode(drawMode);
    g->SetColorizeImages(true);
    g->SetColor(colour);
    image->DrawMesh(g, mesh.get(), width, height, false);
    g->SetColorizeImages(false);
    if (drawMode != 0)
        g->SetDrawMode(0);
}

} // namespace QVGame
