#pragma once
// The view's zoom and pan: animations to a rectangle or by a step, one-finger
// drags and two-finger pinches, and the transform the play screen pushes to
// draw the game zoomed. Zooming and panning work only on touch platforms; on
// the desktop the view stays at zoom 1 and pan (0, 0) and the transform is the
// identity. Pan is the top-left of the visible part of the game, in game
// units; touch positions are window pixels.
#include "framework/common/graphics/CZoomHint.h"
#include "framework/common/graphics/QvTransformDidor.h"
#include "framework/common/graphics/geometry.h"

namespace QVCommon {

class CTransformManager {
public:
    enum State { kIdle = 0, kAnimating = 1, kPanning = 2, kPinching = 3 };
    // Passed to SetView for a value that stays as it is.
    static constexpr float kKeep = -9999.0f;

    // What the manager takes from the application when it is made.
    struct ViewArea {
        int windowWidth = 0;
        int windowHeight = 0;
        float visibleX = 0.0f; // origin of the application's visible rectangle
        float visibleY = 0.0f;
    };

    // Reads the window size and visible rectangle of the application.
    CTransformManager();
    explicit CTransformManager(const ViewArea &area);
    virtual ~CTransformManager() = default;
    CTransformManager(const CTransformManager &) = delete;
    CTransformManager &operator=(const CTransformManager &) = delete;

    // The view weakened to amount (clamped to 0..1): 0 is the identity.
    void BuildTransform(float amount, QvTransformDidor &transform) const;
    // Touch mode only: animate so that the rectangle fills the window.
    void ZoomToRect(const Rect &rect);
    void ResetZoom();
    // Touch mode only, when zoomed: move the view 16 units that way.
    void PanStep(float dx, float dy);
    // One 10 ms tick; rebuilds the screen transform.
    void Update();

    void SetView(float panX, float panY, float zoom);
    // That view still covers the whole window.
    bool IsViewValid(float panX, float panY, float zoom) const;
    static void GameToScreen(float panX, float panY, float zoom, int *x, int *y);
    void ScreenToGame(float panX, float panY, float zoom, int *x, int *y) const;

    // kind 1 or 2 is the first or a further finger.
    void OnTouchDown(int kind, int x, int y);
    void OnTouchMove(int kind, bool ignore, int x, int y);
    // Returns the state the gesture ended in.
    int OnTouchUp();
    void ResetGesture();

    bool IsTouchMode() const { return m_touchMode; }
    // Drags and pinches are followed (on from the start in touch mode).
    bool IsGestureEnabled() const { return m_gestureEnabled; }
    int GetState() const { return m_state; }
    float GetZoom() const { return m_zoom; }
    float GetPanX() const { return m_panX; }
    float GetPanY() const { return m_panY; }
    // The zoom before the last pinch step.
    float GetPreviousZoom() const { return m_previousZoom; }
    QvTransformDidor *GetScreenTransform() { return &m_screenTransform; }
    CZoomHint &GetHint() { return m_hint; }

private:
    // A value moving from `from` to `to` in 10 ms steps.
    struct AnimatedValue {
        float from = 0.0f;
        float current = 0.0f;
        float to = 0.0f;
        bool active = false;
        int duration = 0;
        int remaining = 0;

        void Start(float start, float target, int durationMs);
        void Step();
    };

    void Enter(State state, int durationMs);
    void StartAnimation(float panX, float panY, float zoom, int durationMs);
    void TakeGestureValues();
    // Applies the first valid of (x, y), (current x, y), (x, current y).
    void ApplyFirstValid(float x, float y, float zoom, float currentX, float currentY);
    void MovePinch(int x, int y);

    int m_state = kIdle;
    int m_timer = 0;
    int m_duration = 0;
    bool m_touchMode = false;
    bool m_gestureEnabled = false;
    float m_zoom = 1.0f;
    float m_panX = 0.0f;
    float m_panY = 0.0f;
    QvTransformDidor m_screenTransform;
    float m_gestureZoom = 1.0f;
    float m_gesturePanX = 0.0f;
    float m_gesturePanY = 0.0f;
    float m_previousZoom = 1.0f;
    AnimatedValue m_panChannelX;
    AnimatedValue m_panChannelY;
    AnimatedValue m_zoomChannel{1.0f, 1.0f, 1.0f};
    bool m_touching = false;
    bool m_secondTouch = false;
    Point m_touch1Start;
    Point m_touch1;
    Point m_touch2Start;
    Point m_touch2;
    Point m_pinchCentre;
    Point m_pinchCentreGame;
    float m_pinchDistance = 0.0f;
    float m_minZoom = 1.0f;
    float m_maxZoom = 2.0f;
    ViewArea m_area;
    CZoomHint m_hint;
};

} // namespace QVCommon
