// The slider: clamping and reporting of the value, jumps on the track,
// dragging the thumb, hover, and the disabled and hidden states.
#include "framework/common/ui/UISlider.h"

#include "framework/common/tests/ControlFixture.h"

#include <functional>

using namespace QVCommon;

namespace {

struct SliderLog : IUISliderListener {
    void OnSliderChanged(int id, double value) override
    {
        // Cuts the text after four characters: 0.25 is printed as "0.250000" and kept as "0.25".
        // This suits values from 0 to 1, with one digit before the point.
        calls.push_back(std::to_string(id) + ": " + std::to_string(value).substr(0, 4));
    }
    std::vector<std::string> calls;
};

class SliderTest : public ControlFixture {
protected:
    SliderTest()
    {
        Picture("TRACK_N", 200, 10);
        Picture("THUMB_N", 20, 30);
        Picture("WIDE_N", 200, 30);
    }
};

} // namespace

// A slider at (50, 50): a 200-pixel track, a 20-pixel thumb, no "_A" images.
TEST_F(SliderTest, ValueFollowsThePointer)
{
    // A press on the track divides by its full width: (100 - 50) / 200 = 0.25. A drag counts the
    // distance from the grab over the room left to the thumb, 200 - 20 = 180, so 55 to 145 gives
    // 90 / 180 = 0.5, and a drag to 600 is clamped to 1. A release reports the value again even if
    // it did not change. States run 0 normal, 1 hover, 2 disabled, 3 hidden.
    const struct {
        const char *name;
        double start;
        int startState;
        std::function<void(UISlider &)> steps;
        double value;
        int state;
        std::vector<std::string> calls;
    } cases[] = {
        {"clamped, reported once", 0.0, 0, [](UISlider &s) { s.SetValue(1.5), s.SetValue(1.5); }, 1.0, 0, {"3: 1.00"}},
        {"a press on the track jumps, the release reports again", 0.0, 0,
         [](UISlider &s) { s.MouseDown(100, 55, 0, 1), s.MouseUp(100, 55, 0, 1); }, 0.25, 1, {"3: 0.25", "3: 0.25"}},
        {"the thumb dragged past the end", 0.0, 0,
         [](UISlider &s) { s.MouseDown(55, 60, 0, 1), s.MouseDrag(600, 60), s.MouseUp(600, 60, 0, 1); }, 1.0, 0,
         {"3: 1.00", "3: 1.00"}},
        {"the thumb dragged to the middle", 0.0, 0,
         [](UISlider &s) { s.MouseDown(55, 60, 0, 1), s.MouseDrag(145, 60); }, 0.5, 1, {"3: 0.50"}},
        {"a release without a press", 0.5, 0, [](UISlider &s) { s.MouseUp(0, 0, 0, 1); }, 0.5, 0, {"3: 0.50"}},
        {"a press outside ends the hover", 0.0, 1, [](UISlider &s) { s.MouseDown(0, 0, 0, 1); }, 0.0, 0, {}},
        {"hover in and out", 0.0, 0, [](UISlider &s) { s.MouseMove(250, 80), s.MouseMove(251, 80); }, 0.0, 0, {}},
        {"disabled takes no input", 0.5, 2,
         [](UISlider &s) { s.MouseMove(100, 55), s.MouseDown(100, 55, 0, 1), s.MouseUp(100, 55, 0, 1); }, 0.5, 2,
         {}},
        {"hidden takes no input", 0.5, 3, [](UISlider &s) { s.MouseDown(100, 55, 0, 1), s.MouseUp(100, 55, 0, 1); },
         0.5, 3, {}},
    };
    for (const auto &c : cases) {
        SliderLog listener;
        UISlider slider(3, &listener);
        slider.SetImages(L"TRACK", L"THUMB", L"", L"");
        slider.x = slider.y = 50;
        // Set directly and not through SetValue, which would report to the listener and add an
        // entry before the steps run.
        slider.value = c.start;
        slider.SetState(c.startState);
        c.steps(slider);
        EXPECT_DOUBLE_EQ(slider.value, c.value) << c.name;
        EXPECT_EQ(slider.state, c.state) << c.name;
        EXPECT_EQ(listener.calls, c.calls) << c.name;
    }
}

TEST_F(SliderTest, ImagesSizeAndFallbacks)
{
    UISlider slider(1, nullptr);
    slider.SetImages(L"TRACK", L"THUMB", L"", L"");
    EXPECT_EQ(slider.width, 200);
    // The height is the larger of the two pictures, the thumb's 30 over the track's 10, while the
    // width is the track's.
    EXPECT_EQ(slider.height, 30);
    EXPECT_EQ(slider.trackHover, slider.track) << "no _A image: the hover look is the normal one";
    EXPECT_EQ(slider.thumbHover, slider.thumb);
    // Cleared by hand, so the flag seen below can come only from SetValue.
    slider.changed = false;
    slider.SetValue(0.0);
    EXPECT_TRUE(slider.changed) << "marked even when the value stays";
}

// Without images the track has no width, and a thumb as wide as the track
// has nowhere to go: the value stays instead of dividing by zero.
TEST_F(SliderTest, NoRoomKeepsTheValue)
{
    SliderLog listener;
    UISlider bare(1, &listener);
    bare.value = 0.3;
    // A slider without size still takes a press exactly on its corner. The jump would then divide
    // 0 by a width of 0.
    bare.MouseDown(0, 0, 0, 1);
    EXPECT_EQ(bare.state, UISlider::kHover) << "the press landed";
    EXPECT_DOUBLE_EQ(bare.value, 0.3);

    UISlider full(2, &listener);
    full.SetImages(L"TRACK", L"WIDE", L"", L"");
    full.value = 0.3;
    // The thumb covers the whole track, so this press grabs it instead of jumping.
    full.MouseDown(10, 5, 0, 1);
    EXPECT_TRUE(full.dragging);
    // The pointer moves 140 pixels, but the room is 200 - 200 = 0, so there is nothing to divide
    // by.
    full.MouseDrag(150, 5);
    EXPECT_DOUBLE_EQ(full.value, 0.3);
    // Both sliders share this listener, so neither the press on the bare one nor the drag may have
    // reported.
    EXPECT_TRUE(listener.calls.empty());
}
