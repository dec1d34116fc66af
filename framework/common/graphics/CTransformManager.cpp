/*
 * Keeps the pan and zoom of the game view and builds the screen transform from them. Timed
 * animations and one or two finger gestures both change the view, and a state with a countdown
 * decides which of them is at work. Touch handlers change pan and zoom at once, while Update
 * advances animations, ends expired states and rebuilds the transform. New views are first tested
 * for whether the game still covers the window.
 */
#include "framework/common/graphics/CTransformManager.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/random_and_platform.h"

#include <algorithm>
#include <cmath>

namespace QVCommon {

namespace {

// Update is given no elapsed time: each call counts as this many milliseconds.
constexpr int kTransformTickMs = 10;
// The state outlasts its animation by one tick because Update runs the timer down before stepping.
// With 760 the 75th step of a 750 ms animation still runs; with 750 the state would turn idle just
// before it. The pan pair below works the same way.
constexpr int kZoomStateMs = 760;
constexpr int kZoomAnimationMs = 750;
constexpr int kPanStateMs = 110;
constexpr int kPanAnimationMs = 100;
constexpr float kPanStepLength = 16.0f;
constexpr int kGestureTimeoutMs = 5000;
constexpr int kGestureSettleMs = 250;
constexpr float kDragThreshold = 20.0f;
constexpr float kFingerReach = 32.0f;
constexpr int kPinchSearchReach = 126;

float distance(const Point &a, const Point &b)
{
    return std::hypot(static_cast<float>(b.x - a.x), static_cast<float>(b.y - a.y));
}

float distance(const Point &a, int x, int y)
{
    return distance(a, Point(x, y));
}

Point midpoint(const Point &a, const Point &b)
{
    return Point(a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2);
}

void applyTo(QvTransform &transform, int *x, int *y)
{
    float outX = 0.0f;
    float outY = 0.0f;
    transform.GetMatrix().Apply(static_cast<float>(*x), static_cast<float>(*y), outX, outY);
    *x = static_cast<int>(outX);
    *y = static_cast<int>(outY);
}

CTransformManager::ViewArea applicationViewArea()
{
    CTransformManager::ViewArea area;
    QvAppBaseDidor *app = GetAppBase();
    if (!app)
        return area;
    area.windowWidth = app->GetWindowWidth();
    area.windowHeight = app->GetWindowHeight();
    const Rect *visible = app->GetVisibleRect();
    area.visibleX = static_cast<float>(visible->x);
    area.visibleY = static_cast<float>(visible->y);
    return area;
}

} // namespace

void CTransformManager::AnimatedValue::Start(float start, float target, int durationMs)
{
    from = current = start;
    to = target;
    active = true;
    duration = remaining = durationMs;
}

void CTransformManager::AnimatedValue::Step()
{
    // Also keeps a duration of 0 from being divided by below, since remaining is then 0 too.
    if (remaining == 0 || !active)
        return;
    remaining = std::max(remaining - kTransformTickMs, 0);
    if (remaining == 0)
        active = false;
    // Worked out from the time left rather than added up, so no error accumulates. From 0 to 16
    // over 100 ms, three ticks leave 70 ms, f = 0.3 and current = 4.8.
    float f = 1.0f - static_cast<float>(remaining) / duration;
    current = (1.0f - f) * from + f * to;
}

CTransformManager::CTransformManager() : CTransformManager(applicationViewArea()) {}

CTransformManager::CTransformManager(const ViewArea &area)
    : m_touchMode(IsTouchPlatform()), m_gestureEnabled(m_touchMode), m_area(area)
{
    // Built here so that the transform matches the view before the first Update.
    BuildTransform(1.0f, m_screenTransform);
}

// An amount of 0 gives the view without zoom and pan, 1 the full view, and values between blend
// the two: zoom 3 at amount 0.5 scales by 2.
void CTransformManager::BuildTransform(float amount, QvTransformDidor &transform) const
{
    float a = std::clamp(amount, 0.0f, 1.0f);
    float z = m_zoom * a + (1.0f - a);
    transform.Reset();
    transform.Translate(-m_area.visibleX, -m_area.visibleY);
    transform.Scale(z, z);
    transform.Translate(m_area.visibleX + m_panX * a, m_area.visibleY + m_panY * a);
}

void CTransformManager::Enter(State state, int durationMs)
{
    m_state = state;
    m_timer = m_duration = durationMs;
}

void CTransformManager::StartAnimation(float panX, float panY, float zoom, int durationMs)
{
    m_panChannelX.Start(m_panX, panX, durationMs);
    m_panChannelY.Start(m_panY, panY, durationMs);
    m_zoomChannel.Start(m_zoom, zoom, durationMs);
}

void CTransformManager::ZoomToRect(const Rect &rect)
{
    // A rectangle without area has no zoom that fits it.
    if (!m_touchMode || rect.width <= 0 || rect.height <= 0)
        return;
    Enter(kAnimating, kZoomStateMs);
    // The zoom at which the whole rectangle just fits the window.
    float zoom = std::min(static_cast<float>(m_area.windowWidth) / rect.width,
                          static_cast<float>(m_area.windowHeight) / rect.height);
    // An 800 x 600 window and a 200 x 100 rectangle give min(4, 6) = 4; the larger factor would
    // cut off the sides. The rectangle's corner becomes the target pan.
    StartAnimation(static_cast<float>(rect.x), static_cast<float>(rect.y), zoom, kZoomAnimationMs);
}

void CTransformManager::ResetZoom()
{
    // The window's own size gives zoom 1 and pan 0.
    ZoomToRect(Rect(0, 0, m_area.windowWidth, m_area.windowHeight));
}

void CTransformManager::PanStep(float dx, float dy)
{
    if (!m_touchMode || m_minZoom >= m_zoom)
        return;
    Enter(kAnimating, kPanStateMs);
    float length = std::sqrt(dx * dx + dy * dy);
    // Only the direction of (dx, dy) counts: (3, 4) becomes a step of (9.6, 12.8), 16 long. A zero
    // vector is left alone to avoid dividing by zero.
    if (length != 0.0f) {
        dx /= length;
        dy /= length;
    }
    StartAnimation(m_panX + dx * kPanStepLength, m_panY + dy * kPanStepLength, m_zoom, kPanAnimationMs);
}

void CTransformManager::Update()
{
    if (m_timer > 0)
        m_timer = std::max(m_timer - kTransformTickMs, 0);
    // A finished animation goes straight to idle. A gesture without movement for 5000 ms is ended
    // too, with a settle time left on the timer.
    if (m_timer == 0) {
        if (m_state == kAnimating)
            Enter(kIdle, 0);
        else if (m_state == kPanning || m_state == kPinching)
            Enter(kIdle, kGestureSettleMs);
    }
    m_pinchCentre = midpoint(m_touch1, m_touch2);
    if (m_state == kAnimating && m_panChannelX.active && m_panChannelY.active && m_zoomChannel.active) {
        // The values before the step are kept so that one axis can stand still if the new position
        // is not valid. The channels advance even when the step is refused, so a later step may
        // still be applied.
        float keptX = m_panChannelX.current;
        float keptY = m_panChannelY.current;
        m_panChannelX.Step();
        m_panChannelY.Step();
        m_zoomChannel.Step();
        ApplyFirstValid(m_panChannelX.current, m_panChannelY.current, m_zoomChannel.current, keptX, keptY);
    }
    BuildTransform(1.0f, m_screenTransform);
    m_hint.Update();
}

void CTransformManager::SetView(float panX, float panY, float zoom)
{
    // kKeep leaves a value as it is; the zoom is limited to the allowed range, the pan is not
    // checked here.
    if (zoom != kKeep)
        m_zoom = std::max(std::min(zoom, m_maxZoom), m_minZoom);
    if (panX != kKeep)
        m_panX = panX;
    if (panY != kKeep)
        m_panY = panY;
}

// True when the game area, mapped to the screen, covers the whole window. Three corners are enough
// because the mapping only moves and scales. At zoom 1 a pan of 1 already fails: the right edge
// lands one pixel inside the window.
bool CTransformManager::IsViewValid(float panX, float panY, float zoom) const
{
    int topLeftX = 0, topLeftY = 0;
    int topRightX = m_area.windowWidth, topRightY = 0;
    int bottomRightX = m_area.windowWidth, bottomRightY = m_area.windowHeight;
    GameToScreen(panX, panY, zoom, &topLeftX, &topLeftY);
    GameToScreen(panX, panY, zoom, &topRightX, &topRightY);
    GameToScreen(panX, panY, zoom, &bottomRightX, &bottomRightY);
    return topLeftX <= 0 && topLeftY <= 0 && topRightX >= m_area.windowWidth && bottomRightY >= m_area.windowHeight;
}

void CTransformManager::GameToScreen(float panX, float panY, float zoom, int *x, int *y)
{
    QvTransform transform;
    transform.Translate(-panX, -panY);
    transform.Scale(zoom, zoom);
    applyTo(transform, x, y);
}

// Takes the visible area's corner off before scaling and puts it back afterwards, so the scaling
// is relative to that corner. The zoom must not be 0.
void CTransformManager::ScreenToGame(float panX, float panY, float zoom, int *x, int *y) const
{
    QvTransform transform;
    transform.Translate(-m_area.visibleX, -m_area.visibleY);
    transform.Scale(1.0f / zoom, 1.0f / zoom);
    transform.Translate(panX + m_area.visibleX, panY + m_area.visibleY);
    applyTo(transform, x, y);
}

// Tries both axes, then only y, then only x, so a drag against a side edge still slides along it.
// If none is valid the view stays unchanged.
void CTransformManager::ApplyFirstValid(float x, float y, float zoom, float currentX, float currentY)
{
    if (IsViewValid(x, y, zoom))
        SetView(x, y, zoom);
    else if (IsViewValid(currentX, y, zoom))
        SetView(currentX, y, zoom);
    else if (IsViewValid(x, currentY, zoom))
        SetView(x, currentY, zoom);
}

// The view at the start of a gesture. Moves are computed from it and the total finger travel, not
// from the previous event.
void CTransformManager::TakeGestureValues()
{
    m_gestureZoom = m_zoom;
    m_gesturePanX = m_panX;
    m_gesturePanY = m_panY;
}

void CTransformManager::OnTouchDown(int kind, int x, int y)
{
    // The first touch is only recorded, as the first finger even when its kind is 2. Later calls
    // with kind 1 measure the travel from there, and more than 20 pixels starts a pan.
    if (!m_touching) {
        if (kind == 1 || kind == 2) {
            m_touching = true;
            m_touch1Start = m_touch1 = Point(x, y);
        }
        return;
    }
    if (kind == 2) {
        if (!m_secondTouch) {
            m_secondTouch = true;
            m_touch2Start = m_touch2 = Point(x, y);
        }
        // A second finger takes over from a pan, but does not interrupt an animation.
        if (m_state == kIdle || m_state == kPanning) {
            m_pinchCentre = midpoint(m_touch1Start, m_touch2Start);
            // The pan is left out on purpose: MovePinch compares this with the same quotient at
            // the new zoom, and only the difference goes into the pan.
            m_pinchCentreGame = Point(static_cast<int>(m_pinchCentre.x / m_zoom),
                                      static_cast<int>(m_pinchCentre.y / m_zoom));
            m_pinchDistance = distance(m_touch1Start, m_touch2Start);
            TakeGestureValues();
            // MovePinch divides by this distance, so two touches on one spot start no pinch.
            if (m_pinchDistance > 0.0f)
                Enter(kPinching, kGestureTimeoutMs);
        }
    } else if (kind == 1 && m_state == kIdle) {
        m_touch1 = Point(x, y);
        if (distance(m_touch1, m_touch1Start) > kDragThreshold) {
            TakeGestureValues();
            Enter(kPanning, kGestureTimeoutMs);
        }
    }
}

void CTransformManager::OnTouchMove(int, bool ignore, int x, int y)
{
    if (m_state == kPanning && !ignore) {
        m_touch1 = Point(x, y);
        // Dividing by the zoom turns screen pixels into game units: 30 pixels to the right at zoom
        // 2 lowers the pan by 15.
        float panX = m_gesturePanX - (m_touch1.x - m_touch1Start.x) / m_zoom;
        float panY = m_gesturePanY - (m_touch1.y - m_touch1Start.y) / m_zoom;
        ApplyFirstValid(panX, panY, m_zoom, m_panX, m_panY);
        // Entering the state again restarts the timeout, so a drag lasts as long as moves keep
        // coming.
        Enter(kPanning, kGestureTimeoutMs);
    } else if (m_state == kPinching) {
        MovePinch(x, y);
    }
}

// Each call brings one point without saying whose it is; it goes to the nearer finger, if that is
// within 32 pixels.
void CTransformManager::MovePinch(int x, int y)
{
    float toFirst = distance(m_touch1, x, y);
    float toSecond = distance(m_touch2, x, y);
    // A point that is near neither finger belongs to neither.
    if (toFirst > kFingerReach && toSecond > kFingerReach)
        return;
    (toFirst < toSecond ? m_touch1 : m_touch2) = Point(x, y);
    if (m_pinchDistance <= 0.0f)
        return;
    m_timer = kGestureTimeoutMs;
    m_previousZoom = m_zoom;
    // Fingers that began 100 apart and are now 150 apart turn a starting zoom of 2 into 3. A
    // result outside the limits is skipped, but the finger positions are kept, so the pinch
    // resumes once it is back in range.
    float zoom = distance(m_touch1, m_touch2) / m_pinchDistance * m_gestureZoom;
    if (zoom < m_minZoom || zoom > m_maxZoom)
        return;
    m_pinchCentre = midpoint(m_touch1, m_touch2);
    // Keeps the game point that was under the fingers' centre under it.
    float panX = m_gesturePanX - (m_pinchCentre.x / zoom - m_pinchCentreGame.x);
    // For example, centre 400 at zoom 2 was stored as 200; at zoom 4 the quotient is 100, so the
    // pan grows by 100.
    float panY = m_gesturePanY - (m_pinchCentre.y / zoom - m_pinchCentreGame.y);
    // In order of preference: both new pans, only the new y, only the new x, and last the zoom
    // alone.
    const float candidates[4][2] = {{panX, panY}, {m_panX, panY}, {panX, m_panY}, {m_panX, m_panY}};
    for (const auto &candidate : candidates) {
        if (IsViewValid(candidate[0], candidate[1], zoom)) {
            SetView(candidate[0], candidate[1], zoom);
            return;
        }
    }
    // Near the edges the zoom can leave no room: look for the nearest pan around
    // the current one that still covers the window.
    for (int reach = 0; reach <= kPinchSearchReach; reach += 2) {
        // Tests only the corners and side midpoints of a growing square, not every point in it. If
        // none fits up to 126, pan and zoom stay as they were.
        for (int dx : {-reach, 0, reach}) {
            for (int dy : {-reach, 0, reach}) {
                if (IsViewValid(m_panX + dx, m_panY + dy, zoom)) {
                    SetView(m_panX + dx, m_panY + dy, zoom);
                    return;
                }
            }
        }
    }
}

int CTransformManager::OnTouchUp()
{
    // Taken before the state changes, so the caller learns which gesture has just ended.
    // ResetGesture leaves m_state alone, which the test after it relies on.
    int previous = m_state;
    ResetGesture();
    if (m_state == kPanning || m_state == kPinching)
        Enter(kIdle, kGestureSettleMs);
    return previous;
}

// Forgets the fingers but keeps the view, so the next touch counts as a first one.
void CTransformManager::ResetGesture()
{
    TakeGestureValues();
    m_previousZoom = m_zoom;
    m_touching = false;
    m_secondTouch = false;
    m_touch1Start = m_touch1 = m_touch2Start = m_touch2 = Point();
    m_pinchCentre = m_pinchCentreGame = Point();
}

} // namespace QVCommon
