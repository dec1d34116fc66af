// Object states: the transform chain, positions, sizes, bounds, points and
// hit tests.
#include "framework/common/fx/fx_math.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/object_state_media.h"

#include <algorithm>

namespace QVGame {

using QVCommon::QvTransform;

namespace {

// A point is scaled first, then turned about the origin, then moved. With scale 2, angle 0 and
// place (100, 50), the point (10, 0) becomes (20, 0) and then (120, 50). InverseTransform undoes
// exactly this order, so the two must change together.
void ApplyRecord(QvTransform &transform, const CTransformParams &record)
{
    transform.Scale(record.scaleX, record.scaleY);
    transform.RotateDeg(record.angle);
    transform.Translate(record.x, record.y);
}

void MapPoint(QvTransform &transform, float x, float y, float &outX, float &outY)
{
    transform.GetMatrix().Apply(x, y, outX, outY);
}

// A mapped point in whole pixels. Places and scales from a scene file can
// map a point beyond what an int holds: it saturates.
void MapPointToInts(QvTransform &transform, float x, float y, int &outX, int &outY)
{
    float mappedX = 0, mappedY = 0;
    MapPoint(transform, x, y, mappedX, mappedY);
    outX = QVCommon::TruncateToInt(mappedX);
    outY = QVCommon::TruncateToInt(mappedY);
}

} // namespace

void CObjectState::ComposeChain(QvTransform &transform, const std::vector<CTransformParams> &chain)
{
    for (const CTransformParams &record : chain)
        ApplyRecord(transform, record);
}

// Fills the chain from the inside out: this state's own record, then the current state's record of
// each enclosing object, and last the scene's record if asked. The climb starts at the parent of
// the owning object and ends at the first ancestor that is not an object or has no current state;
// the scene's record is still added after such a stop.
void CObjectState::CollectTransforms(std::vector<CTransformParams> &chain, bool withScene)
{
    chain.clear();
    chain.push_back(m_transform);
    const CEntryBase *own = GetParent();
    for (const CEntryBase *up = own ? own->GetParent() : nullptr; up; up = up->GetParent()) {
        const auto *object = dynamic_cast<const CObject *>(up);
        if (!object)
            break;
        CObjectState *current = object->GetCurrentState();
        if (!current)
            break;
        chain.push_back(current->m_transform);
    }
    if (withScene) {
        if (CScene *scene = GetScene())
            chain.push_back(scene->GetTransform());
    }
}

// Leaves the result in the caller's transform and also returns a copy. The reset lets one
// transform be reused without piling up earlier chains. The centre is not part of the chain, so
// (0, 0) maps to the state's pivot and not to its picture's top left corner.
QvTransform CObjectState::GetWorldTransform(QvTransform &transform, bool withScene)
{
    std::vector<CTransformParams> chain;
    CollectTransforms(chain, withScene);
    transform.Reset();
    ComposeChain(transform, chain);
    return transform;
}

void CObjectState::GetScenePosition(float &x, float &y)
{
    QvTransform transform;
    GetWorldTransform(transform, false);
    MapPoint(transform, 0, 0, x, y);
}

void CObjectState::GetScreenPosition(float &x, float &y)
{
    QvTransform transform;
    GetWorldTransform(transform, true);
    MapPoint(transform, 0, 0, x, y);
}

// Only the state's own scale counts here; the scales of enclosing objects and of the scene are not
// applied, unlike in GetScreenQuad.
void CObjectState::GetScreenSize(float &width, float &height)
{
    ResolveSize();
    width = static_cast<float>(m_width);
    height = static_cast<float>(m_height);
    const float scaleX = m_transform.scaleX, scaleY = m_transform.scaleY;
    // A mirrored record other than a plain horizontal mirror keeps no separate scale.
    if (scaleY < 0.0f || (scaleX < 0.0f && scaleX != -1.0f))
        return;
    width *= scaleX;
    height *= scaleY;
}

// Corners come in the order top left, top right, bottom right, bottom left of the unturned frame.
// A 100 by 50 frame with centre (50, 25), placed at (200, 100) with no scale or angle, gives (150,
// 75), (250, 75), (250, 125) and (150, 125).
void CObjectState::GetScreenQuad(QVCommon::Vector2 corners[4], bool withScene)
{
    LoadResources();
    int width = 0, height = 0;
    GetFrameSize(width, height);
    std::vector<CTransformParams> chain;
    CollectTransforms(chain, withScene);
    QvTransform transform;
    // Moves the pivot to the origin before the chain runs, so that scaling and turning happen
    // about the pivot.
    transform.Translate(-m_transform.centerX, -m_transform.centerY);
    ComposeChain(transform, chain);
    const float xs[4] = {0, static_cast<float>(width), static_cast<float>(width), 0};
    const float ys[4] = {0, 0, static_cast<float>(height), static_cast<float>(height)};
    for (int i = 0; i < 4; ++i)
        MapPoint(transform, xs[i], ys[i], corners[i].x, corners[i].y);
}

// The centre is the mean of the four corners and the extents are full widths, not halves. The quad
// from (150, 75) to (250, 125) gives centre (200, 100) and extents 100 and 50. For a turned state
// the extents are those of the upright box around it.
void CObjectState::GetScreenBounds(float &centerX, float &centerY, float &extentX, float &extentY, bool withScene)
{
    QVCommon::Vector2 corners[4];
    GetScreenQuad(corners, withScene);
    float minX = 9999, minY = 9999, maxX = -9999, maxY = -9999;
    centerX = centerY = 0;
    for (const QVCommon::Vector2 &corner : corners) {
        centerX += corner.x / 4;
        centerY += corner.y / 4;
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    extentX = maxX - minX;
    extentY = maxY - minY;
}

// A hint point is an offset from the top left of the bounds and replaces the centre, while the
// extents stay. With centre 200, extent 100 and m_hintX 30, the left edge is 150 and the new
// centre 180. The offset is added as it is, without the state's scale.
void CObjectState::GetHintBounds(float &centerX, float &centerY, float &extentX, float &extentY, bool withScene)
{
    GetScreenBounds(centerX, centerY, extentX, extentY, withScene);
    if (m_hintX == kUnsetValue && m_hintY == kUnsetValue)
        return;
    const float left = centerX - extentX / 2;
    const float top = centerY - extentY / 2;
    centerX = m_hintX + left;
    centerY = m_hintY + top;
}

void CObjectState::GetCursorOffset(int &x, int &y)
{
    LoadResources();
    // An offset of (0, 0) counts as not set and becomes the middle of the frame. The result is
    // stored, so later calls return it without measuring again.
    if (m_cursorX == 0 && m_cursorY == 0 && m_image) {
        int width = 0, height = 0;
        GetFrameSize(width, height);
        m_cursorX = width / 2;
        m_cursorY = height / 2;
    }
    x = m_cursorX;
    y = m_cursorY;
}

void CObjectState::LocalToScreen(int &x, int &y)
{
    std::vector<CTransformParams> chain;
    CollectTransforms(chain, false);
    if (CScene *scene = GetScene())
        chain.insert(chain.begin(), scene->GetTransform());
    QvTransform transform;
    ComposeChain(transform, chain);
    transform.Translate(m_transform.centerX, m_transform.centerY);
    // The input is converted to floats passed by value before the outputs are written, so x and y
    // can serve as both.
    MapPointToInts(transform, static_cast<float>(x), static_cast<float>(y), x, y);
}

bool CObjectState::GetRandomLocalPoint(int &x, int &y, int mode)
{
    LoadResources();
    if (m_image)
        return StateImageRandomPoint(m_image, x, y, mode);
    // The size check keeps the modulo from dividing by zero; a state without a size yields the
    // point (0, 0) and still reports success.
    x = m_width > 0 ? QVCommon::Random() % m_width : 0;
    y = m_height > 0 ? QVCommon::Random() % m_height : 0;
    return true;
}

bool CObjectState::GetRandomScreenPoint(int &x, int &y)
{
    int localX = 0, localY = 0;
    // The picture may have no point to offer; x and y are then left as they were.
    if (!GetRandomLocalPoint(localX, localY, 0))
        return false;
    QvTransform transform;
    GetWorldTransform(transform, false);
    MapPointToInts(transform, static_cast<float>(localX), static_cast<float>(localY), x, y);
    return true;
}

// Shifts a point by the place of a close-up smaller than the screen; for other scenes it stays
// unchanged. Only the place is taken off, not scale or angle: x 500 with the scene at 120.5 gives
// 379.
void CObjectState::ToMoviePoint(int &x, int &y)
{
    CScene *scene = GetScene();
    if (!scene || !scene->IsSubScene() || scene->IsFullScreen())
        return;
    const CTransformParams &record = scene->GetTransform();
    x = QVCommon::TruncateToInt(static_cast<double>(x) - record.x);
    y = QVCommon::TruncateToInt(static_cast<double>(y) - record.y);
}

QvTransform &CObjectState::InverseTransform()
{
    // The inverse is reused until it is marked invalid or its age passes kHitCacheLifetime. A
    // moved ancestor or scene therefore shows up in hit tests only after one of these happens.
    if (m_inverseValid && m_inverseAge <= kHitCacheLifetime)
        return m_inverse;
    m_inverseAge = 0;
    std::vector<CTransformParams> chain;
    CollectTransforms(chain, true);
    m_inverse.Reset();
    // Walks from the outermost record inwards and undoes each one back to front: place, angle,
    // scale. With one record at x 200, scale 2 and centre 50, the screen x 240 goes to 40, then
    // 20, and the centre added below makes it 70 in the picture.
    for (auto record = chain.rbegin(); record != chain.rend(); ++record) {
        m_inverse.Translate(-record->x, -record->y);
        m_inverse.RotateDeg(-record->angle);
        m_inverse.Scale(1.0f / record->scaleX, 1.0f / record->scaleY);
    }
    m_inverse.Translate(m_transform.centerX, m_transform.centerY);
    m_inverseValid = true;
    return m_inverse;
}

bool CObjectState::HitTest(int x, int y, bool onlyWhenEnabled)
{
    if (onlyWhenEnabled && !IsEnabled())
        return false;
    // Loading comes before the test because HitTestLocal chooses its branch by the picture, the
    // movie and the empty flag.
    LoadResources();
    int localX = 0, localY = 0;
    MapPointToInts(InverseTransform(), static_cast<float>(x), static_cast<float>(y), localX, localY);
    return HitTestLocal(localX, localY);
}

bool CObjectState::HitTestLocal(int localX, int localY)
{
    const auto inGivenRect = [&] { return m_hitTest.rect.Contains(localX, localY); };
    // Both edges count as inside: a width of 100 accepts x from 0 to 100.
    const auto inSize = [&] { return localX >= 0 && localX <= m_width && localY >= 0 && localY <= m_height; };
    // An empty state has nothing to test by pixels, so every mode but the given rectangle falls
    // back to the plain size.
    if (m_empty)
        return m_hitTest.mode == kHitGivenRect ? inGivenRect() : inSize();
    switch (m_hitTest.mode) {
    case kHitGivenRect:
        return inGivenRect();
    case kHitRect:
        if (m_movie)
            return StateVideoHitTest(m_movie.get(), localX, localY, kHitRect);
        return inSize();
    case kHitAlpha:
    case kHitVisible:
        // The picture takes precedence over the movie; with neither, nothing is hit.
        if (m_image)
            return StateImageHitTest(m_image, localX, localY, m_hitTest.mode, m_time);
        return m_movie && StateVideoHitTest(m_movie.get(), localX, localY, m_hitTest.mode);
    default:
        return false;
    }
}

} // namespace QVGame
