/*
 * Sets up a small working application for control tests. A test writes pictures and declares them,
 * or the fonts, through short manifests parsed by the application's resource manager, whose font
 * loading is replaced so that no font file is read. The application object also fills the global
 * sprite manager and sound controller that controls reach, and empties them when it goes, so two
 * such objects must not be alive together.
 */
#pragma once
// What the UI controls need around them in a test: an application whose
// resource manager serves PNG pictures written into a temporary data folder
// and fonts of fixed metrics, a sprite manager, and a sound controller that
// records what it is asked to play.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CFontBase.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeTexture.h"
#include "framework/common/util/string_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every character is 10 pixels wide, except those from U+2000 on, which the
// font cannot draw (width 0). Lines are 20 pixels high.
class MetricFont : public QVCommon::CFontBase {
public:
    static constexpr int kAdvance = 10;

    bool LoadFromFile(const std::wstring &) override { return true; }
    int GetBaseline() override { return ascent; }
    int GetAscentPadding() override { return 0; }
    int GetDescent() override { return 0; }
    int GetHeight() override { return lineHeight; }
    int GetKerning() override { return 0; }
    void SetKerning(int) override {}
    int GetLineGap() override { return 0; }
    int GetLineSpacing() override { return lineHeight; }
    int StringWidth(const std::wstring &text) override
    {
        int width = 0;
        for (wchar_t c : text)
            width += CharWidth(c);
        return width;
    }
    // Text widths are plain sums of this, with no kerning: "abc" is 30 wide, and stays 30 with a
    // U+2026 added.
    int CharWidth(wchar_t c) override { return c >= 0x2000 ? 0 : kAdvance; }
    int GetKerningPair(wchar_t, wchar_t) override { return 0; }
    std::wstring GetName() override { return L"metric"; }
    std::wstring GetStyle() override { return L""; }
    int GetSize() override { return lineHeight; }
    void SetSize(int) override {}
    void SetPointSize(int) override {}
    // The copy keeps the line height, so a clone of the tall font is still 40 high.
    CFontBase *Clone() override { return new MetricFont(*this); }
    bool IsLoaded() override { return true; }
    bool IsValid() override { return true; }

    int ascent = 20;
    int lineHeight = 20;
};

class MetricFontResources : public QVCommon::ResourceManager {
protected:
    bool LoadFont(FontRes &record) override
    {
        auto *font = new MetricFont;
        // Only the line height changes; the ascent stays 20, so a test can tell the two measures
        // apart.
        if (record.id == L"FONT_TALL")
            font->lineHeight = 40;
        record.handle = QVCommon::FontRef(font, true);
        return true;
    }
};

class RecordingSoundController : public QVCommon::CSoundControllerBase {
public:
    void PlaySound(const std::wstring &eventName, int screenX) override
    {
        // Entries read like "click at 400", in the order of the calls, so a test can compare the
        // whole list.
        played.push_back(QVCommon::WStringToString(eventName) + " at " + std::to_string(screenX));
    }
    std::vector<std::string> played;
};

class ControlApp : public QVCommon::QvAppBaseDidor {
public:
    ControlApp()
    {
        m_imageManager = new QVCommon::ImageManager;
        m_resourceManager = new MetricFontResources;
        QVCommon::g_spriteManager = new QVCommon::SpriteManager;
        // Points at a member, so this controller is never deleted through the global.
        QVCommon::g_soundController = &sounds;
    }
    ~ControlApp() override
    {
        // This body runs before the members and the base class are destroyed, so the sprite
        // manager goes first and no global is left pointing at a dead object.
        delete QVCommon::g_spriteManager;
        QVCommon::g_spriteManager = nullptr;
        QVCommon::g_soundController = nullptr;
    }
    void SetCompatibilityLevel(int level) { m_graphicsCompatibilityLevel = level; }

    RecordingSoundController sounds;
};

class ControlFixture : public ::testing::Test {
protected:
    // A picture of the id in the data folder, opaque unless a column range
    // is transparent.
    void Picture(const std::string &id, int width, int height, int clearFrom = 0, int clearTo = 0)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFF8040C0u);
        // The range is half open: 3 and 6 clear columns 3, 4 and 5 in every row, and the default 0
        // and 0 clear none. It must lie within the width, as the index is not checked.
        for (int y = 0; y < height; ++y)
            for (int x = clearFrom; x < clearTo; ++x)
                pixels[static_cast<size_t>(y) * width + x] = 0;
        folder.writePicture("gfx/" + id + ".png", width, height, pixels);
        Declare("<Image id=\"" + id + "\" path=\"gfx/" + id + ".png\"/>");
    }
    void Fonts() { Declare("<Font id=\"FONT_TEST\" path=\"metric.xml\"/><Font id=\"FONT_TALL\" path=\"tall.xml\"/>"); }

    FakeTextures textures;
    // Members are destroyed in reverse order, so the textures outlive the application and the
    // folder goes first.
    ControlApp app;
    DataFolder folder;

private:
    void Declare(const std::string &body)
    {
        const std::string manifest =
            "<ResourceManifest><Resources id=\"ui\">" + body + "</Resources></ResourceManifest>";
        // A failed assertion here returns from this helper alone; the test is marked as failed but
        // its body carries on.
        ASSERT_TRUE(app.GetResourceManager()->ParseResourcesBytes(
            reinterpret_cast<const unsigned char *>(manifest.data()), manifest.size()));
    }
};
