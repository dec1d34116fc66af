/*
 * Implements a sprite that can be a node in a tree, with its own position, scale, angle, pivot,
 * alpha and an optional running action. Setters store the value and raise the dirty flag through
 * the whole subtree; the transform and the combined alpha are rebuilt later, when Update, Draw or
 * GetTransform finds the flag up. Update advances the animation clock, then the children, then the
 * action, while drawing goes from parent to children. Hit testing uses no cached transform but
 * walks the parent chain backwards. A sprite owns its children and its action.
 */
#include "framework/common/fx/CFxSprite.h"

#include "framework/common/fx/IFxSpriteActionBase.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/SpriteManager.h"

#include <cmath>
#include <vector>

namespace QVCommon {

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// Half a cell along one side: the picture is drawn centred on the origin.
float HalfCell(int size, int cells)
{
    // With several cells the division is done in whole pixels: 100 pixels in 4 columns give 100 /
    // 8 = 12. A single cell keeps the fraction, so a width of 25 gives 12.5.
    return cells > 1 ? static_cast<float>(size / (cells * 2)) : static_cast<float>(size) * 0.5f;
}

} // namespace

// The result lies in [0, 360): -90 becomes 270 and 725 becomes 5. NaN and infinity become 0, which
// keeps them out of the transforms.
float NormalizeAngle(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    // A tiny negative angle rounds up to 360 when 360 is added.
    return angle >= 360.0f ? 0.0f : angle;
}

CFxSprite::CFxSprite(const std::wstring &imageId, bool additive) : m_additive(additive)
{
    if (!imageId.empty() && GetSpriteManager())
        m_image = GetSpriteManager()->GetImageSprite(imageId, true, true);
    // The same object seen as a CSpriteImage, or null for another kind of sprite. Without it the
    // sprite draws nothing itself but can still place and draw children.
    m_picture = dynamic_cast<CSpriteImage *>(m_image);
}

CFxSprite::CFxSprite(ISprite *image, bool) : m_image(image), m_picture(dynamic_cast<CSpriteImage *>(image)) {}

// Deleting a child deletes its subtree in turn. A child deleted elsewhere must be taken out with
// RemoveChild first, or it would be deleted again here.
CFxSprite::~CFxSprite()
{
    for (CFxSprite *child : children)
        delete child;
    if (m_image && GetSpriteManager()) {
        if (ISprite *registered = GetSpriteManager()->FindSprite(m_image->GetName()))
            registered->Unload();
    }
    delete m_action;
}

// A child's transform and alpha include those of its ancestors, so raising the flag has to reach
// all descendants. Clearing it concerns this sprite alone.
void CFxSprite::SetDirty(bool dirty)
{
    CDirtyTransform::SetDirty(dirty);
    if (!dirty)
        return;
    for (CFxSprite *child : children)
        if (child)
            child->SetDirty(true);
}

// Goes from this sprite up to the root, scaling, rotating and moving at each level. A child at
// (10, 0) under a parent at (100, 0) with scale 2 lands at 10 * 2 + 100 = 120.
void CFxSprite::ApplyChain(QvTransform &transform) const
{
    for (const CFxSprite *s = this; s; s = s->parent) {
        transform.Scale(s->m_scaleX, s->m_scaleY);
        transform.RotateDeg(s->m_angle);
        transform.Translate(s->m_x, s->m_y);
    }
}

void CFxSprite::Recompute(int)
{
    m_transform.Reset();
    // The pivot is moved to the origin before the chain is applied, so scaling and rotation happen
    // around it. The half cell then makes up for the picture being drawn centred.
    m_transform.Translate(-m_pivotX, -m_pivotY);
    if (m_picture) {
        const int rows = m_picture->GetRows(), columns = m_picture->GetColumns();
        m_transform.Translate(HalfCell(m_picture->GetWidth(), columns), HalfCell(m_picture->GetHeight(), rows));
        m_hasCells = rows > 1 || columns > 1;
    }
    ApplyChain(m_transform);
    m_accumulatedColor = m_color;
    // Only alpha is inherited; red, green and blue stay the sprite's own. An alpha of 128 under a
    // parent with 128 gives 128 * 128 / 255, so 64. Reading each ancestor's own colour means the
    // ancestors need not be rebuilt first.
    for (const CFxSprite *s = parent; s; s = s->parent)
        m_accumulatedColor.a = TruncateToInt(static_cast<float>(m_accumulatedColor.a) *
                                             static_cast<float>(s->m_color.a) / 255.0f);
    CDirtyTransform::SetDirty(false);
}

// The unscaled width of the whole picture, with all its columns, or 0 without a picture.
int CFxSprite::GetWidth()
{
    return m_picture ? m_picture->GetWidth() : 0;
}

int CFxSprite::GetHeight()
{
    return m_picture ? m_picture->GetHeight() : 0;
}

void CFxSprite::SetPosition(int x, int y)
{
    SetPositionF(static_cast<float>(x), static_cast<float>(y));
}

void CFxSprite::SetPositionPt(const Point &position)
{
    SetPositionF(static_cast<float>(position.x), static_cast<float>(position.y));
}

// Setting the same position again leaves the flag alone, so it costs no rebuild of the subtree.
// The other setters work the same way.
void CFxSprite::SetPositionF(float x, float y)
{
    if (x != m_x || y != m_y)
        SetDirty(true);
    m_x = x;
    m_y = y;
}

void CFxSprite::SetCenter(int x, int y)
{
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    if (px != m_pivotX || py != m_pivotY)
        SetDirty(true);
    m_pivotX = px;
    m_pivotY = py;
}

void CFxSprite::SetAngle(float degrees)
{
    // Comparing normalized angles makes 370 and 10 count as equal.
    const float angle = NormalizeAngle(degrees);
    if (angle != m_angle)
        SetDirty(true);
    m_angle = angle;
}

void CFxSprite::SetAlpha(float alpha)
{
    if (alpha != m_alpha)
        SetDirty(true);
    m_alpha = alpha;
    m_color.a = TruncateToInt(alpha * 255.0);
}

void CFxSprite::SetScale(float x, float y)
{
    if (x != m_scaleX || y != m_scaleY)
        SetDirty(true);
    m_scaleX = x;
    m_scaleY = y;
}

// Either pointer may be null when the caller wants one coordinate; GetCenter and GetScale allow
// this too.
void CFxSprite::GetPosition(float *x, float *y) const
{
    if (x)
        *x = m_x;
    if (y)
        *y = m_y;
}

void CFxSprite::GetCenter(float *x, float *y) const
{
    if (x)
        *x = m_pivotX;
    if (y)
        *y = m_pivotY;
}

void CFxSprite::GetScale(float *x, float *y) const
{
    if (x)
        *x = m_scaleX;
    if (y)
        *y = m_scaleY;
}

// Refers to a copy that the next call overwrites. Writing through it does not move the sprite.
Vector2 &CFxSprite::GetPositionRef()
{
    m_scratch = Vector2(m_x, m_y);
    return m_scratch;
}

QvTransform &CFxSprite::GetTransform()
{
    if (IsDirty())
        Recompute(10);
    return m_transform;
}

void CFxSprite::GetWorldOrigin(float *x, float *y)
{
    QvTransform world;
    world.Translate(-m_pivotX, -m_pivotY);
    ApplyChain(world);
    float wx = 0.0f, wy = 0.0f;
    world.GetMatrix().Apply(m_scratch.x, m_scratch.y, wx, wy);
    if (x)
        *x = wx;
    if (y)
        *y = wy;
}

// The sprite takes ownership, so a child belongs in one list and only once. Null entries are
// tolerated by the loops.
void CFxSprite::AddChild(CFxSprite *child)
{
    children.push_back(child);
    if (child && child != this)
        child->parent = this;
}

// The search runs from the newest child back. Without deleteIt, ownership returns to the caller; a
// child not in the list is left alone and not deleted.
void CFxSprite::RemoveChild(CFxSprite *child, bool deleteIt)
{
    if (!child)
        return;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it != child)
            continue;
        child->parent = nullptr;
        if (deleteIt)
            delete child;
        // Converts the reverse iterator to the forward one for the same element, as erase
        // requires.
        children.erase(std::next(it).base());
        return;
    }
}

// Takes ownership and deletes the previous action, so the running action must not be passed in
// again. Null just stops it.
void CFxSprite::RunAction(IFxSpriteActionBase *action)
{
    delete m_action;
    actionPaused = false;
    m_action = action;
}

void CFxSprite::StopAction()
{
    delete m_action;
    m_action = nullptr;
}

// Update drops finished actions, so having none counts as done.
bool CFxSprite::IsActionDone() const
{
    return !m_action || m_action->IsDone();
}

void CFxSprite::Update(int ms)
{
    if (animationRunning)
        animationTime = TruncateToInt(static_cast<double>(animationTime) + ms);
    if (IsDirty())
        Recompute(10);
    for (CFxSprite *child : children)
        if (child)
            child->Update(ms);
    // The action runs after the rebuild above; what it changes raises the flag again and is picked
    // up by the next Draw or Update.
    if (m_action && !actionPaused) {
        m_action->Update(this, ms);
        // Time left over when the action ends is not passed on.
        if (m_action->IsDone())
            StopAction();
    }
}

// Uses m_transform and m_hasCells as they stand, so callers must rebuild a dirty sprite first.
// Draw mode and colorizing end up at 0 and off, whatever they were before.
void CFxSprite::DrawPicture(Graphics *g, const Color &colour)
{
    if (!m_picture || !g)
        return;
    g->SetColorizeImages(true);
    g->SetColor(colour);
    if (m_additive)
        g->SetDrawMode(1);
    if (m_hasCells) {
        const Rect cel = m_picture->GetAnimCelRect(animationTime);
        m_picture->DrawTransformedXY(g, &m_transform, cel, 0.0f, 0.0f);
    } else {
        m_picture->DrawTransform(g, &m_transform, 0.0f, 0.0f);
    }
    g->SetDrawMode(0);
    g->SetColorizeImages(false);
}

void CFxSprite::Draw(Graphics *g)
{
    if (IsDirty())
        Recompute(10);
    // Children multiply this alpha into their own, so the whole subtree can be skipped.
    if (m_accumulatedColor.a == 0)
        return;
    DrawPicture(g, m_accumulatedColor);
    for (CFxSprite *child : children)
        if (child)
            child->Draw(g);
}

void CFxSprite::DrawWithAlpha(Graphics *g, bool drawChildren, float m)
{
    if (IsDirty())
        Recompute(10);
    if (m == 0.0f || m_accumulatedColor.a == 0)
        return;
    Color faded = m_accumulatedColor;
    // The factor goes into a copy, and children get the same m rather than a compounded one: alpha
    // 200 with 0.5 is drawn at 100.
    faded.a = TruncateToInt(static_cast<float>(faded.a) * m);
    DrawPicture(g, faded);
    if (!drawChildren)
        return;
    for (CFxSprite *child : children)
        if (child)
            child->DrawWithAlpha(g, true, m);
}

bool CFxSprite::HitTest(int x, int y, int mode)
{
    return HitTestEx(x, y, mode, false);
}

bool CFxSprite::HitTestEx(int x, int y, int mode, bool evenTransparent)
{
    if (!evenTransparent && m_accumulatedColor.a == 0)
        return false;
    if (!m_picture)
        return false;
    // The inverse of the chain, from the root down to this sprite.
    std::vector<const CFxSprite *> chain;
    for (const CFxSprite *s = this; s; s = s->parent) {
        // A sprite scaled to nothing covers no point.
        if (s->m_scaleX == 0.0f || s->m_scaleY == 0.0f)
            return false;
        chain.push_back(s);
    }
    QvTransform inverse;
    // Undoes ApplyChain in the opposite order. With the parent at (100, 0) scaled by 2 and the
    // child at (10, 0), the point (120, 0) becomes 20, then 10, then 0. Adding the pivot back
    // gives a position within the picture or cell.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const CFxSprite *s = *it;
        inverse.Translate(-s->m_x, -s->m_y);
        inverse.RotateRad(-s->m_angle * kDegreesToRadians);
        inverse.Scale(1.0f / s->m_scaleX, 1.0f / s->m_scaleY);
    }
    inverse.Translate(m_pivotX, m_pivotY);
    float fx = 0.0f, fy = 0.0f;
    inverse.GetMatrix().Apply(static_cast<float>(x), static_cast<float>(y), fx, fy);
    // Converting a float that does not fit an int is undefined, so NaN and far-off points are
    // rejected before the casts.
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > 1e9f || std::fabs(fy) > 1e9f)
        return false;
    const int lx = static_cast<int>(fx), ly = static_cast<int>(fy);
    if (!m_hasCells)
        return m_picture->HitTest(lx, ly, mode);
    const Rect cel = m_picture->GetAnimCelRect(animationTime);
    // Without this check, a point beside the current cell would be tested against a neighbouring
    // one: in a cell at x 64 and 32 wide, an offset of 40 would read column 104.
    if (lx < 0 || lx >= cel.width || ly < 0 || ly >= cel.height)
        return false;
    return m_picture->HitTest(cel.x + lx, cel.y + ly, mode);
}

} // namespace QVCommon
