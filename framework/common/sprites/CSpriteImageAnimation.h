#pragma once
// An image sprite whose frames are separate image resources: its name is a
// resource id holding "%d", frame n (from 1) is the id with n in its place,
// and the pattern's own manifest entry holds the timing. It presents itself
// as a horizontal strip of its frames. The caller's clock chooses the frame
// (DrawAnimTransformed); frames stay in use until the sprite unloads.
#include "framework/common/sprites/CSpriteImage.h"

namespace QVCommon {

class CSpriteImageAnimation : public CSpriteImage {
public:
    explicit CSpriteImageAnimation(const std::wstring &pattern);
    ~CSpriteImageAnimation() override;

    // Releases every frame, those never loaded included.
    void Unload() override;
    void Load() override;
    int GetMemorySize() override;
    bool IsLoaded() override { return m_frameImage != nullptr; }
    // The current frame's id, not the pattern.
    std::wstring GetName() override { return m_frameId; }

    void ReadImageMetrics() override;
    void DrawAnimTransformed(Graphics *g, QvTransform *transform, int timeMs, float x, float y) override;
    // Cached, else after a load (the manifest is not asked).
    int GetWidth() override;
    int GetHeight() override;
    int GetColumns() override;
    int GetRows() override;
    // The frame rectangle whatever the argument.
    Rect GetAnimCelRect(int timeMs) override;
    Rect GetCelRect(int index) override;
    Rect GetCellRectAt(int column, int row) override;

    // The resource id of the frame shown at timeMs.
    std::wstring FrameIdAt(int timeMs) const;

protected:
    CImageBase *PixelSource() override { return m_frameImage; }

private:
    int LoadedMetric(const int &cached);
    Rect LoadedFrameRect();

    CImageBase *m_frameImage = nullptr;
    std::wstring m_frameId;
    Rect m_frameRect;
};

// The pattern with its first "%d" replaced by the number (the text is data:
// it is never used as a format).
std::wstring FormatFramePattern(const std::wstring &pattern, int number);

} // namespace QVCommon
