#pragma once
// The framework's image interface; QvImageDidor implements it over an engine
// texture. Only what the application object uses of it is here so far.
namespace QVCommon {

class CImageBase {
public:
    virtual ~CImageBase() = default;

    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // Turns the image's texture into a render target; false without a texture.
    virtual bool MakeRenderTarget(int width, int height, bool quality, bool alpha, bool depth) = 0;
    // The next rendering into the target clears it first.
    virtual void MarkForClear() = 0;
};

} // namespace QVCommon
