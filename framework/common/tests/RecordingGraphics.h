#pragma once
// A drawing context without a device that records the texts it is asked to
// write and the rectangles it fills, each with the colour of the moment.
// Measuring answers textHeight times the scale.
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"

#include <string>
#include <vector>

class RecordingGraphics : public QVCommon::Graphics {
public:
    struct Write {
        QVCommon::Rect rect;
        std::wstring text;
        float scale;
        QVCommon::Color colour;
    };
    struct Fill {
        QVCommon::Rect rect;
        QVCommon::Color colour;
    };

    RecordingGraphics() : Graphics(nullptr) {}

    int WriteWordWrappedColored(const QVCommon::Rect &rect, const std::wstring &text, int, int, bool draw, float scale,
                                bool) override
    {
        if (draw)
            writes.push_back({rect, text, scale, *GetColor()});
        return QVCommon::TruncateToInt(static_cast<float>(textHeight) * scale);
    }
    void FillRect(int x, int y, int width, int height) override
    {
        fills.push_back({QVCommon::Rect(x, y, width, height), *GetColor()});
    }

    std::vector<Write> writes;
    std::vector<Fill> fills;
    int textHeight = 20;
};
