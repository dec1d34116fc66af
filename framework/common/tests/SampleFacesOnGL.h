#pragma once
// The GL test window with the text faces set up as start-up sets them and the
// sample game's folder current (its fonts), and the box of the window's ink
// read back.
#include "engine/text/KText.h"
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/GraphicsOnGL.h"

#include <algorithm>
#include <optional>
#include <vector>

// Where a kind of ink lies in the window: the box of the pixels it accepts.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool found() const { return right >= 0; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

using InkTest = bool (*)(uint32_t pixel);

inline bool AnyInk(uint32_t p)
{
    return (p & 0xFF) > 96 || ((p >> 8) & 0xFF) > 96 || ((p >> 16) & 0xFF) > 96;
}

inline std::vector<uint32_t> readWindow()
{
    std::vector<uint32_t> pixels(GraphicsOnGL::kWidth * GraphicsOnGL::kHeight);
    for (int y = 0; y < GraphicsOnGL::kHeight; ++y)
        for (int x = 0; x < GraphicsOnGL::kWidth; ++x)
            pixels[y * GraphicsOnGL::kWidth + x] = pixelAt(x, y);
    return pixels;
}

inline Ink inkIn(const QVCommon::Rect &area, InkTest accepts)
{
    Ink ink;
    const std::vector<uint32_t> pixels = readWindow();
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (accepts(pixels[y * GraphicsOnGL::kWidth + x])) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

inline const QVCommon::Rect kWindow(0, 0, GraphicsOnGL::kWidth, GraphicsOnGL::kHeight);

class SampleFacesOnGL : public GraphicsOnGL {
protected:
    void SetUp() override
    {
        GraphicsOnGL::SetUp();
        KText::s_encoding = K_ENCODING_UTF32;
        KText::s_extendedGlyphs = true;
        setTextCharacterSet(QVCommon::DefaultCharacterSet());
        m_game.emplace(ADVENTURE_GAME_DIR);
    }
    void TearDown() override
    {
        m_game.reset();
        KText::s_extendedGlyphs = false;
        GraphicsOnGL::TearDown();
    }

private:
    std::optional<DataFolder> m_game;
};
