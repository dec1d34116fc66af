/*
 * Stands in for real fonts by recording what callers do to them: the path, the last point size and
 * the number of SetPointSize calls. The manager's two overrides hand out new fakes without a
 * deletion counter, so deletions show up only for fonts constructed with one.
 */
#pragma once
// A font without a text face, and a font manager that makes such fonts: the
// caches and the resource manager are tested before the real font exists.
#include "framework/common/media/CFontBase.h"
#include "framework/common/media/FontManager.h"

class FakeFont : public QVCommon::CFontBase {
public:
    // The counter belongs to the caller and must outlive the font, because the destructor writes
    // through it; null leaves the deletion uncounted.
    explicit FakeFont(const std::wstring &file = L"", int *deletions = nullptr) : path(file), m_deletions(deletions) {}
    ~FakeFont() override
    {
        if (m_deletions)
            ++*m_deletions;
    }

    std::wstring path;
    int pointSize = 0;
    int pointSizeCalls = 0;

    void SetPointSize(int points) override
    {
        pointSize = points;
        ++pointSizeCalls;
    }
    bool LoadFromFile(const std::wstring &file) override
    {
        path = file;
        return true;
    }
    int GetBaseline() override { return 0; }
    int GetAscentPadding() override { return 0; }
    int GetDescent() override { return 0; }
    int GetHeight() override { return 0; }
    int GetKerning() override { return 0; }
    void SetKerning(int) override {}
    int GetLineGap() override { return 0; }
    int GetLineSpacing() override { return 0; }
    int StringWidth(const std::wstring &) override { return -1; }
    int CharWidth(wchar_t) override { return -1; }
    int GetKerningPair(wchar_t, wchar_t) override { return 0; }
    std::wstring GetName() override { return L""; }
    std::wstring GetStyle() override { return L""; }
    int GetSize() override { return pointSize; }
    // Sets the same size as SetPointSize but leaves pointSizeCalls alone.
    void SetSize(int points) override { pointSize = points; }
    // The copy takes the path only: its point size starts again at 0 and its deletion is not
    // counted.
    QVCommon::CFontBase *Clone() override { return new FakeFont(path); }
    bool IsLoaded() override { return false; }
    bool IsValid() override { return false; }

private:
    int *m_deletions;
};

class FakeFontManager : public QVCommon::FontManager {
public:
    QVCommon::CFontBase *CreateFontFromFile(const std::wstring &path) override { return new FakeFont(path); }
    QVCommon::CFontBase *CreateEmptyFont() override { return new FakeFont; }
};
