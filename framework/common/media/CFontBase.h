#pragma once
// The framework's font: what the drawing context draws text with, what the
// resource manager hands out for a FONT_ id and what the font manager caches.
// It answers the metric questions of the drawing code; drawing itself goes
// through the engine text face of the implementation.
#include <string>

namespace QVCommon {

class CFontBase {
public:
    virtual ~CFontBase() = default;
    virtual bool LoadFromFile(const std::wstring &path) = 0;
    virtual int GetBaseline() = 0;
    virtual int GetAscentPadding() = 0;
    virtual int GetDescent() = 0;
    virtual int GetHeight() = 0;
    virtual int GetKerning() = 0;
    virtual void SetKerning(int kerning) = 0;
    virtual int GetLineGap() = 0;
    virtual int GetLineSpacing() = 0;
    // -1 when the font has no face.
    virtual int StringWidth(const std::wstring &text) = 0;
    virtual int CharWidth(wchar_t character) = 0;
    virtual int GetKerningPair(wchar_t first, wchar_t second) = 0;
    virtual std::wstring GetName() = 0;
    virtual std::wstring GetStyle() = 0;
    virtual int GetSize() = 0;
    // Stores the size only.
    virtual void SetSize(int points) = 0;
    // Renders a TrueType face at that size; other fonts ignore it.
    virtual void SetPointSize(int points) = 0;
    virtual CFontBase *Clone() = 0;
    virtual bool IsLoaded() = 0;
    virtual bool IsValid() = 0;
};

} // namespace QVCommon
