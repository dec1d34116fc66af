// Grid animations: timing of the frames, files that key too few or too many
// points, hostile sizes, the grid effects' paths through the resolver, and
// the state's grid following its state.
#include "engine/tests/LogCapture.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/game/effects/CEffectGrid.h"
#include "framework/game/effects/CGridAnimation.h"
#include "testsupport/DrawRecorder.h"
#include "framework/game/tests/EffectFixture.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

// A one-vertex grid keyed at x = 0, 100, 200 ... over the frames given.
std::string OneVertexGrid(const std::string &attributes, int frames)
{
    std::string text = "<grid width=\"1\" height=\"1\" " + attributes + "><frames>";
    for (int f = 0; f < frames; ++f)
        text += "<f><p x=\"" + std::to_string(100 * f) + "\" y=\"7\" u=\"0.5\" v=\"1\"/></f>";
    return text + "</frames></grid>";
}

class EffectGridTest : public ::testing::Test {
protected:
    CGridAnimation &Load(const std::string &text)
    {
        folder.writeText("grid.xml", text);
        grid = std::make_unique<CGridAnimation>(nullptr, QVCommon::Rect());
        grid->Load(L"grid.xml");
        return *grid;
    }
    float X(int vertex = 0) const { return grid->GetMesh()[vertex].x; }

    DataFolder folder;
    std::unique_ptr<CGridAnimation> grid;
};

} // namespace

TEST_F(EffectGridTest, FramesFollowTheCycleOfTheFile)
{
    const struct {
        const char *attributes;
        int frames;
        int totalTime;
        int elapsed;
        float x;
    } cases[] = {
        {"framedelay=\"0\"", 2, 0, 150, 0.0f},                       // no time: the first key
        {"framedelay=\"100\"", 0, 0, 150, 0.0f},                     // no frames
        {"framedelay=\"100\"", 2, 200, 150, 50.0f},                  // halfway back from frame 1 to 0
        {"framedelay=\"100\" last2first=\"0\"", 2, 100, 110, 100.0f}, // holds frame 1
        {"framedelay=\"100\" last2first=\"0\" loop=\"true\"", 2, 100, 130, 100.0f}, // only "1" loops
        {"framedelay=\"100\" last2first=\"0\" loop=\"1\"", 2, 100, 130, 30.0f},
        {"framedelay=\"100\" interpolate=\"1\"", 3, 300, 100, 100.0f}, // the spline meets its keys
    };
    for (const auto &c : cases) {
        Load(OneVertexGrid(c.attributes, c.frames));
        EXPECT_EQ(grid->totalTime, c.totalTime) << c.attributes;
        grid->Update(c.elapsed);
        if (c.frames > 0) {
            EXPECT_FLOAT_EQ(X(), c.x) << c.attributes << " at " << c.elapsed;
        }
    }
    EXPECT_EQ(grid->GetMesh()[0].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(grid->GetMesh()[0].u, 0.5f);
}

TEST_F(EffectGridTest, OffsetsApplyOnlyToLoadedTracks)
{
    grid = std::make_unique<CGridAnimation>(nullptr, QVCommon::Rect());
    grid->SetPosition(79, 85); // before Load: no tracks yet
    folder.writeText("grid.xml", OneVertexGrid("framedelay=\"100\"", 1));
    grid->Load(L"grid.xml");
    grid->Update(10);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    grid->SetPosition(79, 85);
    grid->Update(10);
    EXPECT_FLOAT_EQ(X(), 79.0f);
    EXPECT_FLOAT_EQ(grid->GetMesh()[0].y, 92.0f);
}

TEST_F(EffectGridTest, KeysAreTurnedAboutThePivotWhenLoading)
{
    grid = std::make_unique<CGridAnimation>(nullptr, QVCommon::Rect());
    grid->scaleX = grid->scaleY = 2.0f;
    grid->pivotX = 10.0f;
    folder.writeText("grid.xml", OneVertexGrid("", 2));
    grid->Load(L"grid.xml");
    grid->Update(0);
    EXPECT_FLOAT_EQ(X(), -10.0f); // 10 + (0 - 10) x 2
    EXPECT_FLOAT_EQ(grid->GetMesh()[0].y, 14.0f);
}

TEST_F(EffectGridTest, PointsBeyondTheFileAreHandledSafely)
{
    // A 2-vertex grid: vertex 1 is keyed only in the first of two frames, and
    // the second frame has an extra point that goes to vertex 0.
    Load(R"(<grid width="2" height="1" framedelay="100" last2first="0" interpolate="1"><frames>
        <f><p x="0"/><p x="50"/></f>
        <f><p x="100"/><p x="400"/><p x="900"/></f></frames></grid>)");
    ASSERT_EQ(grid->tracks[0]->keys.size(), 3u);
    ASSERT_EQ(grid->tracks[1]->keys.size(), 2u);
    grid->Update(150); // holds the last frame
    EXPECT_FLOAT_EQ(X(1), 400.0f);
    // A vertex with one key interpolates nothing and stays there.
    Load(R"(<grid width="2" height="1" framedelay="100" interpolate="1"><frames>
        <f><p x="5"/><p x="50"/></f><f><p x="6"/></f></frames></grid>)");
    grid->Update(150);
    EXPECT_FLOAT_EQ(X(1), 50.0f);

    LogCapture log;
    for (const char *size : {"width=\"300\" height=\"300\"", "width=\"-2\" height=\"-2\"",
                             "width=\"65537\" height=\"1\""}) {
        Load(std::string("<grid ") + size + "><frames><f><p x=\"1\"/></f></frames></grid>");
        EXPECT_EQ(grid->GetMesh(), nullptr) << size;
        EXPECT_FALSE(grid->loaded);
    }
    EXPECT_TRUE(log.text().find("[CGridAnimation::Load] grid.xml: a grid of 300 by 300 vertices is refused") !=
                std::string::npos);
    // An empty grid keys nothing, however many points its frames hold.
    Load("<grid width=\"0\" height=\"5\" framedelay=\"10\"><frames><f><p x=\"1\"/></f></frames></grid>");
    grid->Update(5);
    EXPECT_TRUE(grid->tracks.empty());
}

TEST_F(EffectGridTest, PathsOutsideTheDataFolderAreRefused)
{
    folder.writeText("inside/grid.xml", OneVertexGrid("framedelay=\"10\"", 2));
    LogCapture log;
    for (const wchar_t *path : {L"/etc/passwd", L"inside/../../grid.xml"}) {
        CGridAnimation refused(nullptr, QVCommon::Rect());
        refused.Load(path);
        EXPECT_FALSE(refused.loaded);
    }
    EXPECT_TRUE(log.text().find("Resource: refused path '/etc/passwd'") != std::string::npos);
    EXPECT_TRUE(log.text().find("Resource: refused path 'inside/../../grid.xml'") != std::string::npos);
}

class EffectGridOnState : public SpriteFixture {};

TEST_F(EffectGridOnState, DrawsThePictureThroughTheGridWhereTheStateIsInItsColour)
{
    folder.writeFilled("gfx/water.png", 20, 20, 0xFF4060A0u);
    Declare("<Image id=\"WATER\" path=\"gfx/water.png\"/>");
    // One frame of a 2 x 2 grid: the corners of a 10-pixel square.
    folder.writeText("effects/wave.xml", "<grid width=\"2\" height=\"2\"><frames><f>"
                                         "<p x=\"0\" y=\"0\" u=\"0\" v=\"0\"/><p x=\"10\" y=\"0\" u=\"1\" v=\"0\"/>"
                                         "<p x=\"0\" y=\"10\" u=\"0\" v=\"1\"/><p x=\"10\" y=\"10\" u=\"1\" v=\"1\"/>"
                                         "</f></frames></grid>");
    EffectWorld world;
    CObjectStateAttributes look = SceneWorld::Enabled();
    look.image = L"WATER";
    look.transform.x = 30.0f;
    look.transform.y = 40.0f;
    look.transform.a = 128;
    CObjectState *water = world.State(world.Object(world.TopScene(L"S"), L"fountain"), L"s", look);
    auto *grid = world.MakeEffect<CEffectGrid>(water, {L"effects/wave.xml"}, kEffectGrid);
    EXPECT_TRUE(grid->DrawsInsteadOfState());
    for (const QVCommon::Vector2 &at : {QVCommon::Vector2(30.0f, 40.0f), QVCommon::Vector2(80.0f, 65.0f)}) {
        water->SetPosition(at.x, at.y);
        grid->Update(10);
        DrawRecorder g;
        grid->Draw(&g);
        ASSERT_EQ(g.mesh.size(), 4u);
        EXPECT_FLOAT_EQ(g.mesh[3].x, at.x + 10.0f);
        EXPECT_FLOAT_EQ(g.mesh[3].y, at.y + 10.0f);
        EXPECT_FLOAT_EQ(g.mesh[3].u, 1.0f);
        EXPECT_EQ(g.meshColour.a, 128);
    }
}
