// The widget manager's drawing on a real OpenGL window: only dirty
// top-level widgets are drawn, each moved to its place and its children
// clipped to it.
#include "framework/common/tests/GraphicsOnGL.h"
#include "framework/common/ui/Widget.h"
#include "framework/common/ui/WidgetManager.h"

using namespace QVCommon;

namespace {

// Draws coloured rectangles through a WidgetManager and reads pixels back to see which widgets
// were painted. FilledWidget fills from (0, 0) because the manager moves the origin to the widget
// before calling Draw. DrawScreen clears the dirty flags as it goes, so a second call paints
// nothing until MarkAllDirty.
class FilledWidget : public Widget {
public:
    FilledWidget(Rect rect, Color fill) : m_fill(fill) { ResizeRect(rect); }
    void Draw(Graphics *g) override
    {
        g->SetColor(m_fill);
        g->FillRect(0, 0, width, height);
    }

private:
    Color m_fill;
};

} // namespace

TEST_F(GraphicsOnGL, WidgetManagerDrawsDirtyTopLevelWidgets)
{
    WidgetManager manager(nullptr);
    manager.SetScreenRect({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight});
    FilledWidget red({10, 10, 40, 40}, Color(255, 0, 0, 255));
    FilledWidget blue({30, 30, 40, 40}, Color(0, 0, 255, 255));
    // Blue covers (40, 40) to (80, 80) on the screen, but red ends at 50: (45, 45) shows blue and
    // (55, 55) stays black.
    FilledWidget green({100, 10, 40, 40}, Color(0, 255, 0, 255));
    red.AddWidget(&blue);
    manager.AddWidget(&red);
    manager.AddWidget(&green);
    green.dirty = false;

    EXPECT_TRUE(manager.DrawScreen(screen.get()));
    expectPixels({{15, 15, kRed}, {45, 45, kBlue}, {55, 55, kBlack}, {105, 15, kBlack}}, "dirty ones, clipped");
    EXPECT_FALSE(red.dirty);
    EXPECT_FALSE(blue.dirty);

    clearTo(kBlack);
    EXPECT_FALSE(manager.DrawScreen(screen.get())) << "nothing is dirty any more";
    manager.MarkAllDirty();
    EXPECT_TRUE(manager.DrawScreen(screen.get()));
    expectPixels({{15, 15, kRed}, {105, 15, kGreen}}, "all marked");
}
