#pragma once
// The drawing context through which all drawing goes. Its state stack and
// drawing operations are not built yet; the application creates it over the
// render buffer and prepares it once per frame, which switches the drawing
// into the render buffer.
class KGraphic;

namespace QVCommon {

class CImageBase;

class Graphics {
public:
    explicit Graphics(CImageBase *target) : m_target(target) {}
    virtual ~Graphics() = default;

    // Makes this context's target the one drawing goes into: a context
    // without a target ends the rendering into the current target image, one
    // with a target begins rendering into it unless it is already current.
    void PrepareTarget();
    CImageBase *GetTarget() const { return m_target; }

    // Ends the rendering into the current target image, if any, and forgets
    // it: drawing goes to the screen (the frame presentation does this).
    static void EndCurrentTarget();

private:
    CImageBase *m_target; // not owned
};

// The engine texture of an image, uploaded when needed; null for none.
KGraphic *EngineTextureOf(CImageBase *image);

// A new drawing context over a render target, or over the screen for null.
Graphics *CreateGraphics(CImageBase *target);

} // namespace QVCommon
