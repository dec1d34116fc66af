// The game cursor's ask glare, as the game's factory gives it to the cursor:
// a band 10 px wide, at 0.1 px per ms over "IMAGE_CURSOR_ASK_GLARE", one
// sweep of 3000 ms every 3000 ms, at the pointer, only in the ask form.
#include "game/flow/CursorAskGlare.h"
#include "game/tests/GameAppFixture.h"

#include <gtest/gtest.h>

namespace {

class CursorAskGlareTest : public gametest::GameAppFixture {};

} // namespace

TEST_F(CursorAskGlareTest, SweepsOverTheAskPictureAtThePointer)
{
    auto app = Start();
    auto *cursor = dynamic_cast<Game::CursorImpl *>(QVGame::GetGameCursor());
    ASSERT_NE(cursor, nullptr);
    auto *ask = dynamic_cast<Game::CursorAskGlare *>(cursor->GetAskGlare());
    ASSERT_NE(ask, nullptr);
    const QVGame::CEffectGlareStandalone &glare = ask->GetGlare();
    EXPECT_TRUE(glare.running);
    EXPECT_EQ(glare.imageId, L"IMAGE_CURSOR_ASK_GLARE");
    EXPECT_EQ(glare.bandWidth, 10);
    EXPECT_EQ(glare.period, 3000);
    EXPECT_EQ(glare.duration, 3000);
    EXPECT_FLOAT_EQ(glare.speed, 0.1f);

    cursor->SetCursorKind(QVGame::CursorImplBase::kHand);
    cursor->Update(3001);
    EXPECT_EQ(glare.sweep, nullptr); // runs only in the ask form
    cursor->SetCursorKind(QVGame::CursorImplBase::kAsk);
    cursor->Update(3001);
    ASSERT_NE(glare.sweep, nullptr);
    EXPECT_EQ(glare.sweep->remaining, 3000);
    cursor->Update(100);
    EXPECT_FLOAT_EQ(glare.sweep->progress, 10.0f);
    EXPECT_FLOAT_EQ(glare.positionX, static_cast<float>(cursor->mouseX));
    EXPECT_FLOAT_EQ(glare.positionY, static_cast<float>(cursor->mouseY));
    app->Run();
}
