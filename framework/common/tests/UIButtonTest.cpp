// The push button: state images and their fallbacks, hover and click with
// their sounds, hit tests, the fitted caption and the caption left unwritten
// where it cannot show.
#include "framework/common/ui/UIButton.h"

#include "framework/common/graphics/QvTransform.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/tests/ControlFixture.h"
#include "framework/common/tests/RecordingGraphics.h"
#include "framework/common/ui/ControlSprites.h"

#include <cstring>
#include <functional>

using namespace QVCommon;

namespace {

// Writes both kinds of call into one list, so a comparison checks their order and number as well
// as the id.
struct ButtonLog : IUIButtonListener {
    void OnButtonPressed(int id) override { calls.push_back("pressed " + std::to_string(id)); }
    void OnButtonHover(int id) override { calls.push_back("hover " + std::to_string(id)); }
    std::vector<std::string> calls;
};

// Gives "none" for a state without an image, so that case compares as text instead of
// dereferencing a null pointer.
std::string imageName(const UIButton &button)
{
    CSpriteImage *image = button.GetStateImage();
    return image ? WStringToString(image->GetName()) : "none";
}

using ButtonTest = ControlFixture;

} // namespace

// Missing state images fall back: hover to normal, pressed to hover,
// disabled to normal; the size comes from the first image.
TEST_F(ButtonTest, StateImagesFallBack)
{
    Picture("ONLY_N", 40, 20);
    Picture("TWO_N", 40, 20);
    Picture("TWO_A", 40, 20);
    Picture("ALL_N", 40, 20);
    Picture("ALL_A", 40, 20);
    Picture("ALL_P", 40, 20);
    Picture("ALL_D", 40, 20);
    const struct {
        const char *base;
        // Indexed by the state number, 0 to 4. States 2 and 3 share the pressed picture, and state
        // 4 is the disabled one.
        const char *byState[5];
    } cases[] = {
        {"ONLY", {"ONLY_N", "ONLY_N", "ONLY_N", "ONLY_N", "ONLY_N"}},
        {"TWO", {"TWO_N", "TWO_A", "TWO_A", "TWO_A", "TWO_N"}},
        {"ALL", {"ALL_N", "ALL_A", "ALL_P", "ALL_P", "ALL_D"}},
    };
    for (const auto &c : cases) {
        UIButton button(1, nullptr);
        // Widens the name character by character, which is enough for these plain ASCII names.
        button.SetImages(std::wstring(c.base, c.base + std::strlen(c.base)));
        EXPECT_EQ(button.GetWidth(), 40) << c.base;
        EXPECT_EQ(button.GetHeight(), 20) << c.base;
        for (int state = 0; state < 5; ++state) {
            button.SetState(state);
            EXPECT_EQ(imageName(button), c.byState[state]) << c.base << " state " << state;
        }
        // A hidden button gives no image even when pictures for the other states exist.
        button.SetState(UIButton::kHidden);
        EXPECT_EQ(imageName(button), "none");
    }
}

// What the pointer does to a 100 x 40 button at (10, 10) without images.
TEST_F(ButtonTest, HoverAndClick)
{
    // The button covers x 10 to 110, so the pointer at 20 or 30 is on it and at 300 is off it. In
    // the dragged row, leaving drops the pressed state, coming back counts as a fresh hover, and
    // the release then finds no press to complete. In the held row the two releases inside report
    // a click and the one outside does not, and the state stays held throughout.
    const struct {
        const char *name;
        int startState;
        std::function<void(UIButton &)> steps;
        int endState;
        std::vector<std::string> calls;
        std::vector<std::string> sounds;
    } cases[] = {
        {"hover is told once", UIButton::kNormal, [](UIButton &b) { b.MouseMove(20, 20), b.MouseMove(30, 20); },
         UIButton::kHover, {"hover 7"}, {"hover_snd at 60"}},
        {"a release inside a pressed button clicks", UIButton::kPressed, [](UIButton &b) { b.MouseUp(20, 20); },
         UIButton::kHover, {"pressed 7"}, {"click_snd at 60"}},
        {"dragged off and back, no click", UIButton::kPressed,
         [](UIButton &b) { b.MouseMove(300, 20), b.MouseMove(20, 20), b.MouseUp(20, 20); }, UIButton::kHover,
         {"hover 7"}, {"hover_snd at 60"}},
        {"released outside", UIButton::kPressed, [](UIButton &b) { b.MouseUp(300, 20); }, UIButton::kNormal, {}, {}},
        {"held: clicks on every release, silent", UIButton::kHeld,
         [](UIButton &b) { b.MouseMove(20, 20), b.MouseUp(20, 20), b.MouseUp(20, 20), b.MouseUp(300, 20); },
         UIButton::kHeld, {"pressed 7", "pressed 7"}, {}},
        {"disabled", UIButton::kDisabled, [](UIButton &b) { b.MouseMove(20, 20), b.MouseUp(20, 20); },
         UIButton::kDisabled, {}, {}},
        {"hidden", UIButton::kHidden, [](UIButton &b) { b.MouseMove(20, 20), b.MouseUp(20, 20); }, UIButton::kHidden,
         {}, {}},
    };
    for (const auto &c : cases) {
        ButtonLog listener;
        UIButton button(7, &listener);
        button.SetPosition(10, 10);
        // There are no images to give a size, so it is set by hand.
        button.width = 100;
        button.height = 40;
        button.SetSounds(L"click_snd", L"hover_snd");
        button.SetState(c.startState);
        // The sound log belongs to the fixture and outlives a row, unlike the listener. It is
        // cleared after SetState, so what is compared comes from the steps alone.
        app.sounds.played.clear();
        c.steps(button);
        EXPECT_EQ(button.state, c.endState) << c.name;
        EXPECT_EQ(listener.calls, c.calls) << c.name;
        EXPECT_EQ(app.sounds.played, c.sounds) << c.name;
    }

    // With a null listener and no sound names, the button must still handle the pointer and return
    // true.
    UIButton silent(1, nullptr);
    silent.width = silent.height = 10;
    EXPECT_TRUE(silent.MouseMove(5, 5)) << "no listener, no sounds";
    silent.SetState(UIButton::kPressed);
    EXPECT_TRUE(silent.MouseUp(5, 5));
}

TEST_F(ButtonTest, HitTests)
{
    Picture("HALF_N", 40, 20, 0, 20); // the left half is transparent
    UIButton plain(1, nullptr);
    plain.SetPosition(10, 10);
    plain.width = 100;
    plain.height = 40;
    UIButton imaged(2, nullptr);
    imaged.SetImages(L"HALF");
    imaged.SetPosition(100, 100);

    // The image covers 40 x 20 pixels from (100, 100), so (105, 105) is its pixel (5, 5) in the
    // transparent half and (125, 105) lies in the opaque one. Edges differ by kind: the plain
    // button still hits at 10 + 100 = 110, while the image ends before 100 + 40 = 140. The hit
    // area is relative to the button, so its end 5 is x 105. At double size the image reaches to
    // (180, 140), which takes in (170, 130).
    const struct {
        const char *name;
        // A reference, so rows share the two buttons and a setup would carry over to later rows
        // without the reset in the loop.
        UIButton &button;
        std::function<void(UIButton &)> setup;
        int px, py;
        bool hit;
    } cases[] = {
        {"no image: right and bottom edges inside", plain, [](UIButton &) {}, 110, 50, true},
        {"no image: past the edge", plain, [](UIButton &) {}, 111, 50, false},
        {"bounds: a transparent pixel", imaged, [](UIButton &b) { b.SetHitTestMode(2); }, 105, 105, true},
        {"bounds: outside the image", imaged, [](UIButton &b) { b.SetHitTestMode(2); }, 140, 105, false},
        {"alpha: a transparent pixel", imaged, [](UIButton &b) { b.SetHitTestMode(1); }, 105, 105, false},
        {"alpha: an opaque pixel", imaged, [](UIButton &b) { b.SetHitTestMode(1); }, 125, 105, true},
        {"hit area, ends included", imaged, [](UIButton &b) { b.SetHitArea({0, 0, 5, 5}); }, 105, 105, true},
        {"hit area, outside it", imaged, [](UIButton &b) { b.SetHitArea({0, 0, 5, 5}); }, 106, 105, false},
        {"scaled twice: the drawn size counts", imaged, [](UIButton &b) { b.scaleX = b.scaleY = 2.0f; }, 170, 130,
         true},
        {"hidden", imaged, [](UIButton &b) { b.SetState(UIButton::kHidden); }, 125, 105, false},
    };
    for (const auto &c : cases) {
        c.button.SetHitTestMode(0);
        // An empty rectangle means no hit area, and the hit test goes back to the image or the
        // size.
        c.button.SetHitArea({});
        c.button.SetState(UIButton::kNormal);
        c.button.scaleX = c.button.scaleY = 1.0f;
        c.setup(c.button);
        EXPECT_EQ(c.button.HitTest(c.px, c.py), c.hit) << c.name;
    }
}

// A 200 x 50 button with a caption 280 pixels wide in a font of ascent 20
// draws it at min(140 / 280, 22.5 / 20 capped at 1) = 0.5.
TEST_F(ButtonTest, CaptionScaleFitsTheButton)
{
    Fonts();
    UIButton button(1, nullptr);
    button.width = 200;
    button.height = 50;
    button.font = GetControlFont(L"FONT_TEST");
    // The test font is 10 pixels wide per letter, so 28 letters make the 280 pixels.
    button.caption = std::wstring(28, L'W');
    EXPECT_FLOAT_EQ(button.GetCaptionScale(), 0.5f);
    // Two letters are 20 pixels wide and would fit 140 / 20 = 7 times over, but the cap holds the
    // scale at 1.
    button.caption = L"OK";
    EXPECT_FLOAT_EQ(button.GetCaptionScale(), 1.0f) << "never enlarged";
    // The height allows 45 percent of 10, which is 4.5 pixels, and 4.5 / 20 = 0.225. The width
    // would allow more, so the smaller of the two limits decides.
    button.height = 10;
    EXPECT_FLOAT_EQ(button.GetCaptionScale(), 0.225f) << "fitted to the height by the ascent";
    // The button is still 10 high, so the fit to the button would give 0.225 here. With a caption
    // rectangle set, that fit is left out and captionScale decides.
    button.captionWidth = button.captionHeight = 30;
    EXPECT_FLOAT_EQ(button.GetCaptionScale(), 1.0f) << "a caption rectangle of its own";
    button.captionScale = 0.8f;
    EXPECT_FLOAT_EQ(button.GetCaptionScale(), 0.8f);
}

TEST_F(ButtonTest, CaptionColours)
{
    UIButton button(1, nullptr);
    const Color red(255, 0, 0, 255);
    // The last argument picks the state to colour. With 7, neither the red nor the outline is
    // taken: the colours are white and the outline is off.
    button.SetColor(red, true, 7);
    EXPECT_FALSE(button.outline);
    for (const Color &colour : button.captionColors)
        EXPECT_EQ(colour, Color(255, 255, 255, 255));
    button.SetColor(red, true, 2);
    EXPECT_TRUE(button.outline);
    EXPECT_EQ(button.captionColors[2], red);
    // Index 2 touches its own entry and leaves its neighbour white.
    EXPECT_EQ(button.captionColors[3], Color(255, 255, 255, 255));
    // Index 6 writes the colour to the whole array. It also turns the outline off, which the
    // single write expected further down relies on.
    button.SetColor(Color(1, 2, 3, 4), false, 6);
    EXPECT_FALSE(button.outline);
    for (const Color &colour : button.captionColors)
        EXPECT_EQ(colour, Color(1, 2, 3, 4));

    // Owners set the state directly: one outside 0 to 5 writes the caption
    // in the normal state's colour.
    Fonts();
    button.font = GetControlFont(L"FONT_TEST");
    button.caption = L"OK";
    button.wrapCaption = true;
    button.width = 100;
    button.height = 40;
    button.captionColors[0] = Color(9, 8, 7, 255);
    // One value past each end of the range. Used directly as an index, either would read outside
    // captionColors.
    for (int state : {9, -1}) {
        RecordingGraphics g;
        button.state = state;
        button.Draw(&g, 1.0f);
        // Stops the test here if nothing was written, since the next line reads the first entry.
        ASSERT_EQ(g.writes.size(), 1u) << state;
        EXPECT_EQ(g.writes[0].colour, Color(9, 8, 7, 255)) << state;
    }
}

// A caption whose glyphs all fall outside the drawing area is not laid out
// (a side tab slid past the screen's edge); one that reaches in, or lies
// under a transform that may carry it anywhere, is written with its outline.
TEST_F(ButtonTest, OnlyACaptionThatCanShowIsWritten)
{
    Fonts();
    UIButton button(1, nullptr);
    button.font = GetControlFont(L"FONT_TEST");
    button.caption = L"OK";
    button.wrapCaption = true;
    button.outline = true;
    button.width = 100;
    button.height = 40;
    RecordingGraphics screen;
    screen.ClearClipRect();
    // The right edge is read from the graphics, so the cases hold for whatever screen size it
    // reports.
    const int right = screen.GetClipRect().x + screen.GetClipRect().width;
    // The shifted button lands at -300 + 400 = 100 and ends at 200, so a screen wider than that
    // shows it whole.
    ASSERT_GT(right, 200);
    struct Case {
        int x;
        bool transformed;
        size_t writes;
    };
    // The button is 100 wide: at -300 it ends at -200, out of view, while at -90 it ends at 10 and
    // reaches in. On the right, one starts 10 pixels inside the edge and the other 200 beyond it.
    // Five writes are the caption plus four for its outline.
    const Case cases[] = {{-300, false, 0}, {-90, false, 5}, {right - 10, false, 5}, {right + 200, false, 0},
                          {-300, true, 5}};
    for (const Case &c : cases) {
        RecordingGraphics g;
        g.ClearClipRect();
        // Declared outside the condition because its address is pushed, so it has to live until
        // the matching pop.
        QvTransform shift;
        shift.Translate(400.0f, 0.0f);
        if (c.transformed)
            g.PushTransform(&shift);
        button.x = c.x;
        button.Draw(&g, 1.0f);
        EXPECT_EQ(g.writes.size(), c.writes) << c.x << (c.transformed ? " transformed" : "");
        if (c.transformed)
            g.PopTransform();
    }
}
