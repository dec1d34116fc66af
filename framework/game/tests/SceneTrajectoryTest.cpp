// Trajectories, entry transformers and sync groups.
#include "framework/common/tests/DataFolder.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/scene/CEntryTransformer.h"
#include "framework/game/scene/CSyncGroups.h"
#include "framework/game/scene/CTrajectory.h"
#include "framework/game/scene/CTransformTransition.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace QVGame;

namespace {

// A transformable that keeps its record as the setters give it.
class Target : public ITransformable {
public:
    // Each coordinate is checked by itself, so a value that fails the range check leaves its own
    // axis as it was while the other one still moves.
    void SetPosition(float x, float y) override
    {
        if (IsTransformValueInRange(x))
            record.x = x;
        if (IsTransformValueInRange(y))
            record.y = y;
    }
    // The centre is stored as given, without the range check that position and angle go through.
    void SetCenter(float x, float y) override
    {
        record.centerX = x;
        record.centerY = y;
    }
    // Scale and colour go through the record's own setters, so which values are accepted is
    // decided there and not in this class.
    void SetScale(float x, float y) override { record.SetScale(x, y); }
    void SetAngle(float angle) override
    {
        if (IsTransformValueInRange(angle))
            record.angle = angle;
    }
    void SetColor(int r, int g, int b, int a) override { record.SetColor(r, g, b, a); }
    // Hands out the live record by reference, so a caller that keeps it sees later changes made
    // through the setters.
    const CTransformParams &GetTransform() override { return record; }

    // Public so that a test can preset and read properties without passing through the setters
    // above.
    CTransformParams record;
};

// Keys are written as {time, value}, while AddPoint takes the value first, then the channel, then
// the time. A swap would still compile, because int and double convert into each other. {500, 2}
// is the value 2 at 500 ms. The tests add their keys before they call Finish.
void AddKeys(CTrajectory &trajectory, int channel, std::initializer_list<std::pair<int, double>> keys)
{
    for (const auto &[time, value] : keys)
        trajectory.AddPoint(value, channel, time);
}

} // namespace

TEST(SceneTrajectory, AChannelAloneMovesOnlyItsProperty)
{
    CTrajectory path(L"S.path", nullptr, nullptr);
    AddKeys(path, kChannelX, {{0, 0}, {1000, 100}});
    path.Finish(false, false);
    Target target;
    // Values other than the defaults tell an untouched property from one that was reset: a stray
    // write of y, angle or alpha would replace 7, 30 or 99.
    target.record.y = 7;
    target.record.angle = 30;
    target.record.a = 99;
    path.Apply(&target, 1000, 10);
    EXPECT_FLOAT_EQ(target.record.x, 100);
    EXPECT_FLOAT_EQ(target.record.y, 7);
    EXPECT_FLOAT_EQ(target.record.angle, 30);
    EXPECT_EQ(target.record.a, 99);
    EXPECT_FLOAT_EQ(target.record.scaleX, 1);
    // Sampling beyond the keys is held at the ends.
    path.Apply(&target, 5000, 10);
    EXPECT_FLOAT_EQ(target.record.x, 100);
    EXPECT_EQ(path.GetDuration(), 1000);
    // kUnsetValue is how Sample reports a channel without keys, which keeps that case apart from a
    // key whose value is 0.
    EXPECT_EQ(path.Sample(kChannelY, 0), kUnsetValue);
}

// With one key there is nothing to interpolate, so the key at 200 ms gives 64 before its time (0
// and 50) as well as after it (900).
TEST(SceneTrajectory, ASingleKeyIsAConstant)
{
    CTrajectory path(L"S.path", nullptr, nullptr);
    AddKeys(path, kChannelAlpha, {{200, 64}});
    path.Finish(false, false);
    EXPECT_DOUBLE_EQ(path.Sample(kChannelAlpha, 0), 64);
    EXPECT_DOUBLE_EQ(path.Sample(kChannelAlpha, 900), 64);
    Target target;
    path.Apply(&target, 50, 10);
    EXPECT_EQ(target.record.a, 64);
}

TEST(SceneTrajectory, RelativeMovesByTheChangeSinceTheLastSample)
{
    CTrajectory path(L"S.path", nullptr, nullptr);
    AddKeys(path, kChannelX, {{0, 0}, {100, 10}, {200, 20}});
    AddKeys(path, kChannelAngle, {{0, 0}, {200, 90}});
    // The first flag of Finish makes the path relative, the second turns on rotation along the
    // heading.
    path.Finish(true, false);
    Target target;
    // The start of 500 lies far from the path's own values, so an absolute write, which would give
    // 10 or 20, cannot pass for a relative move.
    target.record.x = 500;
    target.record.angle = 10;
    // With 0 as the last argument there is no change to add, so the object stays where it is
    // although the path already stands at 10.
    path.Apply(&target, 100, 0);
    EXPECT_FLOAT_EQ(target.record.x, 500);
    EXPECT_FLOAT_EQ(target.record.angle, 10);
    // From 100 to 200 ms the channel goes from 10 to 20. The difference of 10 is added to the
    // object's own 500, which gives 510.
    path.Apply(&target, 200, 100);
    EXPECT_NEAR(target.record.x, 510, 1e-3);
}

TEST(SceneTrajectory, AutoRotationFollowsTheHeading)
{
    CTrajectory flat(L"S.flat", nullptr, nullptr);
    AddKeys(flat, kChannelX, {{0, 0}, {100, 100}});
    AddKeys(flat, kChannelY, {{0, 50}, {100, 50}});
    flat.Finish(false, true);
    Target target;
    target.record.angle = 12;
    flat.Apply(&target, 50, 10);
    EXPECT_FLOAT_EQ(target.record.angle, 12); // y did not move

    CTrajectory diagonal(L"S.diagonal", nullptr, nullptr);
    AddKeys(diagonal, kChannelX, {{0, 0}, {100, 100}});
    AddKeys(diagonal, kChannelY, {{0, 0}, {100, 100}});
    diagonal.Finish(false, true);
    diagonal.Apply(&target, 50, 10);
    // Both coordinates grow equally, so the heading lies halfway between down (pi) and right (3 pi
    // / 2). That is 5 pi / 4, or 225 in the degrees the record holds.
    EXPECT_NEAR(target.record.angle, 225, 0.01);
}

// The result is in radians for the direction from the first point to the second. It is 0 towards
// smaller y and, on a screen whose y grows downwards, rises counterclockwise: left is pi / 2, down
// is pi, right is 3 pi / 2.
TEST(SceneTrajectory, DirectionAngles)
{
    const float pi = 3.14159265f;
    EXPECT_NEAR(DirectionAngle(0, 0, 0, -5), 0, 1e-5);
    EXPECT_NEAR(DirectionAngle(0, 0, 5, 0), 3 * pi / 2, 1e-5);
    EXPECT_NEAR(DirectionAngle(0, 0, 0, 5), pi, 1e-5);
    EXPECT_NEAR(DirectionAngle(0, 0, -5, 0), pi / 2, 1e-5);
}

TEST(SceneTrajectory, KeyChangesSurviveTheSaveFile)
{
    DataFolder folder;
    CTrajectory path(L"S.path", nullptr, nullptr);
    AddKeys(path, kChannelScaleX, {{0, 1}, {500, 2}});
    AddKeys(path, kChannelRed, {{0, 1}, {500, 2}});
    path.Finish(false, false);
    // The arguments stand in AddPoint's order: value, channel, time. The key at 500 ms held 2
    // until now.
    path.SetPoint(1.25, kChannelScaleX, 500);
    path.SetPoint(3, kChannelX, 700); // no such key: recorded, nothing moves
    path.SetPoint(9, kChannelRed, 500); // not a saved channel
    // Rebuild comes after the last change and before sampling, and again after Load below.
    path.Rebuild();
    EXPECT_DOUBLE_EQ(path.Sample(kChannelScaleX, 500), 1.25);
    EXPECT_EQ(path.Sample(kChannelX, 700), kUnsetValue);

    QVCommon::CDataContainer root(L"Trajectories");
    path.Save(&root);
    // The trajectory's full name is S.path, but its node carries just the last part.
    const QVCommon::CDataContainer *node = root.GetContainer(L"path");
    ASSERT_NE(node, nullptr);
    // Inside the trajectory's node there is one child per key time, and values are stored as whole
    // thousandths: 1.25 becomes 1250 and 3 becomes 3000.
    EXPECT_EQ(node->GetContainer(L"500")->GetInt(L"ScaleX"), 1250);
    EXPECT_EQ(node->GetContainer(L"700")->GetInt(L"X"), 3000);
    EXPECT_FALSE(node->GetContainer(L"500")->HasInt(L"CR"));
    ASSERT_TRUE(root.Save(L"trajectories.xml"));

    const std::unique_ptr<QVCommon::CDataContainer> read = QVCommon::CDataContainer::Load(L"trajectories.xml");
    ASSERT_NE(read, nullptr);
    // The fresh trajectory starts with the unchanged value 2 at 500 ms, so a sample of 1.25 can
    // come only from the loaded file.
    CTrajectory fresh(L"S.path", nullptr, nullptr);
    AddKeys(fresh, kChannelScaleX, {{0, 1}, {500, 2}});
    fresh.Finish(false, false);
    fresh.Load(read.get());
    fresh.Rebuild();
    EXPECT_DOUBLE_EQ(fresh.Sample(kChannelScaleX, 500), 1.25);
    EXPECT_TRUE(fresh.IsChanged());
    // The two changes are ScaleX at 500 and X at 700. The one without a key is kept through the
    // file as well, while the red one never got into it.
    EXPECT_EQ(fresh.GetChanges().size(), 2u);
}

// AreLinked knows only pairs that were added directly, in either order, while GetId gives one
// number to everything reachable over such pairs. Here a and c share an id through b without being
// linked to each other.
TEST(SceneTrajectory, SyncIdsReachEveryLinkedName)
{
    CSyncGroups groups;
    groups.AddPair(L"S.a", L"S.b");
    groups.AddPair(L"S.c", L"S.b");
    EXPECT_TRUE(groups.AreLinked(L"S.b", L"S.a"));
    EXPECT_FALSE(groups.AreLinked(L"S.a", L"S.c"));
    const int id = groups.GetId(L"S.a");
    EXPECT_GE(id, 0);
    EXPECT_EQ(groups.GetId(L"S.c"), id);
    EXPECT_EQ(groups.GetId(L"S.b"), id);
    EXPECT_EQ(groups.GetId(L"S.lonely"), -1);
    // The second question makes sure that the first one did not leave an entry behind that gives
    // the unknown name an id.
    EXPECT_EQ(groups.GetId(L"S.lonely"), -1);
    // S.a already has its id by now, so a different one is refused.
    EXPECT_FALSE(groups.AssignId(L"S.a", 5));
}

TEST(SceneTrajectory, ObjectsRegisterTheirSyncPartners)
{
    SceneWorld world;
    CScene *scene = world.TopScene(L"S");
    CObject *left = world.Object(scene, L"left");
    // Both objects exist before either FinishLoad runs, since each names the other as its partner.
    CObject *right = world.Object(scene, L"right");
    // The third text names the sync partner by its full path. Both sides name each other, so the
    // same link is registered twice and must still give one shared id.
    left->FinishLoad(L"", L"", L"S.right");
    right->FinishLoad(L"", L"", L"S.left");
    CSyncGroups &groups = world.container->GetSyncGroups();
    EXPECT_TRUE(groups.AreLinked(L"S.left", L"S.right"));
    EXPECT_EQ(groups.GetId(L"S.left"), groups.GetId(L"S.right"));
}

TEST(SceneEntryTransformer, InterpolatesAndLandsEvenWithoutDuration)
{
    CTransformParams start, end;
    end.x = 100;
    end.a = 0;
    end.scaleX = 2;
    start.centerX = 40;
    Target target;
    CEntryTransformer instant(&target, CTransformTransition(start, end, 0));
    // Read before the first Update: the constructor alone has already put the start transform on
    // the target.
    EXPECT_FLOAT_EQ(target.record.centerX, 40);
    // With a duration of 0 there is no fraction of the way to compute, so the first update has to
    // put the end values in place directly.
    instant.Update(10);
    EXPECT_FLOAT_EQ(target.record.x, 100);
    EXPECT_EQ(target.record.a, 0);
    EXPECT_FLOAT_EQ(target.record.scaleX, 2);

    Target halfway;
    CEntryTransformer timed(&halfway, CTransformTransition(start, end, 200));
    // Half of the 200 ms gives x = 50. Alpha goes from 255 to 0, and its midpoint of 127.5 is cut
    // to 127.
    timed.Update(100);
    EXPECT_FLOAT_EQ(halfway.record.x, 50);
    EXPECT_EQ(halfway.record.a, 127);
    EXPECT_FALSE(timed.IsFinished());
    // The time now adds up to 600 ms, well past 200, and the position is held at the end value
    // instead of running on.
    timed.Update(500);
    EXPECT_TRUE(timed.IsFinished());
    EXPECT_FLOAT_EQ(halfway.record.x, 100);
}

TEST(SceneEntryTransformer, FollowsATrajectoryForItsLongestChannel)
{
    CTrajectory path(L"S.zoom", nullptr, nullptr);
    AddKeys(path, kChannelX, {{0, 0}, {800, 80}});
    AddKeys(path, kChannelY, {{0, 0}, {1200, 120}});
    path.Finish(false, false);
    // The duration is that of the longest channel: X ends at 800 ms and Y at 1200, so 1200 is
    // taken and Y is not cut off early.
    const CTransformTransition transition = CTransformTransition::FromTrajectory(5, 6, &path);
    EXPECT_EQ(transition.duration, 1200);
    Target target;
    CEntryTransformer transformer(&target, transition);
    EXPECT_FLOAT_EQ(target.record.centerY, 6);
    // One step past the end leaves each channel on its own last key, 80 and 120.
    transformer.Update(2000);
    EXPECT_FLOAT_EQ(target.record.x, 80);
    EXPECT_NEAR(target.record.y, 120, 1e-3);
    EXPECT_TRUE(transformer.IsFinished());
}

// A scene of a hundred thousand objects, each moving in step with the one
// before (as the loader registers them), loads and links them all.
TEST(SceneTrajectory, AHundredThousandLinkedObjectsShareOneId)
{
    constexpr int kObjects = 100000;
    const auto name = [](int i) { return L"S.o" + std::to_wstring(i); };
    CSyncGroups groups;
    for (int i = 1; i < kObjects; ++i) {
        // Asks before adding, so a link that is already known is not registered again. With this
        // many objects the question itself has to be cheap.
        if (!groups.AreLinked(name(i), name(i - 1)))
            groups.AddPair(name(i), name(i - 1));
    }
    // Neighbours are linked directly, and the order of the names does not matter. 3 and 5 meet
    // only through 4, so they are not.
    EXPECT_TRUE(groups.AreLinked(name(4), name(5)));
    EXPECT_FALSE(groups.AreLinked(name(3), name(5)));
    // Starting from the middle makes the id travel in both directions, to the first and to the
    // last name. A walk that called itself once per link would nest about 50000 calls deep here.
    const int id = groups.GetId(name(kObjects / 2));
    EXPECT_GE(id, 0);
    EXPECT_EQ(groups.GetId(name(0)), id);
    EXPECT_EQ(groups.GetId(name(kObjects - 1)), id);
}
