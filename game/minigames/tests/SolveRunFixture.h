#pragma once
// What a run of the game on its folder needs around it in a test: a user
// data folder of its own and the media factory with sound (a test that
// plays clips adds video to it).
#include "framework/common/media/media_factory.h"
#include "framework/media/sound/sound_factory.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace minigametest {

class SolveRunFixture : public ::testing::Test {
protected:
    SolveRunFixture() : m_env{"XDG_DATA_HOME", (m_home / "data").string()}
    {
        QVCommon::AddSoundToMediaFactory(m_media);
        QVCommon::SetMediaFactory(m_media);
    }
    ~SolveRunFixture() override { QVCommon::SetMediaFactory({}); }

    testsupport::TempDir m_home;
    ScopedEnv m_env;
    QVCommon::MediaFactory m_media;
};

} // namespace minigametest
