// The adventure application's start-up puts the one stage into the widget
// tree; its shut-down pops every screen, deletes the stage and the screens
// made for one use.
#include "framework/game/tests/FlowTestApp.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/WidgetManager.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

// Counts its own destruction in an int of the caller, which must outlive the screen. With
// deleteOnRemove set, removal also frees the screen, so the test never deletes it itself.
struct OneUseScreen : WidgetWrapper {
    explicit OneUseScreen(int &deletions) : m_deletions(deletions) { deleteOnRemove = true; }
    ~OneUseScreen() override { ++m_deletions; }

private:
    int &m_deletions;
};

} // namespace

TEST(GameAppStage, StartUpAddsTheStageAndShutDownRemovesIt)
{
    g_useRenderBuffer = false;
    testsupport::TempDir home;
    ScopedEnv dataHome{"XDG_DATA_HOME", (home / "data").string()};
    testsupport::TempDir data;
    testsupport::writeFile(data / "properties/invariant/resources.xml",
                           "<ResourceManifest><Resources id=\"ui\"></Resources></ResourceManifest>");
    // Declared outside the block because the screen's destructor writes to it by reference. The
    // block also ends the application before the temporary folders go.
    int deletions = 0;
    {
        FlowTestApp app(data.path(), L"Stage Test", 640, 480);
        EXPECT_EQ(QVGame::GetStage(), nullptr);
        ASSERT_TRUE(app.Init());
        Stage *stage = QVGame::GetStage();
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->GetParent(), app.GetWidgetManager());
        EXPECT_EQ(stage->GetRect(), Rect(0, 0, 640, 480));
        // The stage takes a bare pointer here, and the count of 1 below shows the shut-down freed
        // it exactly once.
        stage->PushActor(L"Logo", new OneUseScreen(deletions), nullptr, false, 0);
        // Run() comes back after the shut-down, so the pointer in stage is dead from here on and
        // the checks ask GetStage() again.
        app.Run();
        EXPECT_EQ(QVGame::GetStage(), nullptr);
        EXPECT_TRUE(app.GetWidgetManager()->GetChildren().empty());
        EXPECT_EQ(deletions, 1);
    }
}
