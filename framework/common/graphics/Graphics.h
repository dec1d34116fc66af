#pragma once
// The drawing context through which all drawing goes. Its state stack and
// drawing operations are not built yet; the application creates it over the
// render buffer and prepares it once per frame.
namespace QVCommon {

class CImageBase;

class Graphics {
public:
    explicit Graphics(CImageBase *target) : m_target(target) {}
    virtual ~Graphics() = default;

    // Makes the target the current drawing surface for the next frame.
    void PrepareTarget() {}
    CImageBase *GetTarget() const { return m_target; }

private:
    CImageBase *m_target; // not owned
};

// A new drawing context over a render target, or over the screen for null.
Graphics *CreateGraphics(CImageBase *target);

} // namespace QVCommon
