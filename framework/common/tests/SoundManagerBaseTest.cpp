/*
 * Checks the manager that hands out sound and music instances, ticks them, pauses them by group
 * and passes the global volumes to the engine. The tests act on the manager and watch the
 * instances through the raw pointers it returned, which they never delete. Destroying the manager
 * also ends the sound system, so the fixture does that before the rest is torn down.
 */
#include "framework/common/media/CSoundManagerBase.h"

#include "framework/common/tests/SoundInstanceFixture.h"

#include <memory>

using namespace soundinstancetest;
using QVCommon::CMusicInstanceDidor;
using QVCommon::CSoundInstanceDidor;
using QVCommon::CSoundManagerBase;

namespace {

class SoundManagerTest : public SoundInstanceTest {
protected:
    void SetUp() override
    {
        SoundInstanceTest::SetUp();
        put("sfx/tone.wav", toneWav(20000));
        put("music/theme.ogg", soundtest::gameFile("sfx/sound/test_loop.ogg"));
    }

    void TearDown() override
    {
        manager.reset();
        SoundInstanceTest::TearDown();
    }

    std::unique_ptr<CSoundManagerBase> manager = std::make_unique<CSoundManagerBase>();
};

} // namespace

TEST_F(SoundManagerTest, HandsOutOneInstancePerNameWithoutLoadingIt)
{
    CSoundInstanceDidor *sound = manager->GetSound(1, L"tone", L"sfx/tone", 70, true, 2);
    // The name alone decides: the other group, path, volume and loop flag are ignored, and the
    // group 1 and volume 70 of the first call stay.
    EXPECT_EQ(manager->GetSound(2, L"tone", L"sfx/other", 10, false, 1), sound);
    EXPECT_NE(manager->GetSound(1, L"tone2", L"sfx/tone", 70, true, 2), sound);
    EXPECT_EQ(sound->GetGroup(), 1);
    EXPECT_EQ(sound->GetVolume(), 70);
    EXPECT_FALSE(sound->IsLoaded());

    CMusicInstanceDidor *music = manager->GetMusic(4, L"music/theme", 75, false);
    // Music has no separate name and is known by its path.
    EXPECT_EQ(manager->GetMusic(1, L"music/theme", 100, true), music);
    EXPECT_EQ(music->GetGroup(), 4);
    EXPECT_FALSE(music->IsLooped());
    EXPECT_FALSE(music->IsLoaded());
}

// Instances hear of 200 ms on every tenth call: a fade of -60 from 100 ends
// on the music's second update, the manager's 20th call; a silent sound,
// refreshed on its own tenth update, is freed on its sixtieth, the 600th call.
TEST_F(SoundManagerTest, TicksEveryInstanceOnEveryTenthUpdate)
{
    put("sfx/click.wav", toneWav(100));
    CSoundInstanceDidor *sound = manager->GetSound(1, L"click", L"sfx/click", 100, false, 1);
    CMusicInstanceDidor *music = manager->GetMusic(1, L"music/theme", 100, true);
    sound->Play();
    music->Play(0.0f);
    music->Stop(-60.0f);
    render(1000);
    // Of these 19 calls only the tenth reaches the music: its volume is down from 100 to 40 and
    // still heard.
    for (int call = 1; call < 20; ++call)
        manager->Update();
    EXPECT_GT(peak(render(1000)), 0);
    manager->Update();
    EXPECT_EQ(peak(render(1000)), 0);

    // 579 more calls bring the total to 599, one short of the sound's sixtieth update.
    for (int call = 21; call < 600; ++call)
        manager->Update();
    EXPECT_TRUE(sound->IsLoaded());
    manager->Update();
    EXPECT_FALSE(sound->IsLoaded());
}

// An instance held by several masks plays again only when all are lifted;
// one mask held twice needs one lift.
TEST_F(SoundManagerTest, PausesByGroupMasksAndResumesWhenNoMaskIsLeft)
{
    // Group 3 has the bits 1 and 2, so both masks below hold this sound; group 4 shares no bit
    // with either.
    CSoundInstanceDidor *both = manager->GetSound(3, L"both", L"sfx/tone", 100, true, 1);
    CSoundInstanceDidor *other = manager->GetSound(4, L"other", L"sfx/tone", 100, true, 1);
    CMusicInstanceDidor *music = manager->GetMusic(1, L"music/theme", 100, true);
    both->Play();
    other->Play();
    music->Play(0.0f);

    manager->PauseGroups(1);
    manager->PauseGroups(2);
    EXPECT_TRUE(both->IsPaused());
    EXPECT_TRUE(music->IsPaused());
    EXPECT_FALSE(other->IsPaused());
    manager->ResumeGroups(1);
    EXPECT_TRUE(both->IsPaused());
    EXPECT_FALSE(music->IsPaused());
    manager->ResumeGroups(2);
    EXPECT_FALSE(both->IsPaused());

    // All bits are set in -1, so it meets the groups of all three instances.
    manager->PauseGroups(-1);
    manager->PauseGroups(-1);
    EXPECT_TRUE(other->IsPaused());
    EXPECT_EQ(peak(render(2000)), 0);
    manager->ResumeGroups(-1);
    EXPECT_FALSE(both->IsPaused() || other->IsPaused() || music->IsPaused());
    EXPECT_GT(peak(render(2000)), 0);
}

TEST_F(SoundManagerTest, GlobalVolumesReachTheEngineAndDestructionEndsTheSoundSystem)
{
    CSoundInstanceDidor *sound = manager->GetSound(1, L"tone", L"sfx/tone", 100, true, 1);
    CMusicInstanceDidor *music = manager->GetMusic(1, L"music/theme", 100, true);
    sound->Play();
    // The first number is for music, the second for sounds: the playing tone falls silent, while
    // the music started next is heard.
    manager->SetGlobalVolume(100, 0);
    EXPECT_EQ(peak(render(1000)), 0);
    music->Play(0.0f);
    EXPECT_GT(peak(render(4000)), 0);
    manager->GetEngineAccessInstance()->SetGlobalVolume(0, 100);
    // The tone would be audible again at 100, so it is stopped; the silence below then tells of
    // the music's 0.
    sound->Stop();
    render(1000);
    EXPECT_EQ(peak(render(1000)), 0);

    ASSERT_TRUE(KSound::isSoundSystemAvailable());
    manager.reset();
    EXPECT_FALSE(KSound::isSoundSystemAvailable());
    EXPECT_TRUE(logHas("Sound: DirectSound released"));
}
