#pragma once
// Screen zoom and pan. Not built yet: the application creates it, updates it
// every tick and deletes it with itself. Zoom and pan only work on touch
// platforms, so on this desktop it is never in touch mode.
namespace QVCommon {

class CTransformManager {
public:
    virtual ~CTransformManager() = default;
    void Update() {}

    bool IsTouchMode() const { return false; }
    // Follows one-finger drags and pinches (set at construction in touch mode).
    bool IsGestureEnabled() const { return false; }
    float GetPanX() const { return 0.0f; }
    float GetPanY() const { return 0.0f; }
    void OnTouchDown(int kind, int x, int y) { (void)kind, (void)x, (void)y; }
    void OnTouchMove(int kind, int ignored, int x, int y) { (void)kind, (void)ignored, (void)x, (void)y; }
    int OnTouchUp() { return 0; }
};

} // namespace QVCommon
