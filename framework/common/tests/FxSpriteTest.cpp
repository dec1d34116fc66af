// FX sprites, their actions and action descriptions, layouts, particle
// systems and the Voronoi diagram.
#include "framework/common/fx/CFxParticleSystemQuad.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/CFxSpriteActionDescription.h"
#include "framework/common/fx/CSpriteLayout.h"
#include "framework/common/fx/CVoronoiDiagram.h"
#include "framework/common/fx/FxSpriteActionMoveByTrajectory.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/tests/SpriteFixture.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/xml/XMLReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace QVCommon;

namespace {

// Reads the placement from the sprite's own matrix, so a test can check positions without drawing
// anything.
Vector2 ScreenOf(CFxSprite &sprite, float x, float y)
{
    Vector2 out;
    sprite.GetTransform().GetMatrix().Apply(x, y, out.x, out.y);
    return out;
}

} // namespace

// Where the picture's pixels land: the transform maps a point relative to
// the picture's centre (100 x 50 picture: its top-left is (-50, -25)).
TEST_F(SpriteFixture, FxSpritePlacementPivotParentScaleAndAlpha)
{
    folder.writeFilled("gfx/box.png", 100, 50, 0xFFFFFFFFu);
    Declare("<Image id=\"BOX\" path=\"gfx/box.png\"/>");
    CFxSprite box(L"BOX", false);
    // With no centre set, the position is where the picture's top-left lands: -50 + 50 + 200 =
    // 200. The last pixel, (49, 24) from the middle, lands at (299, 149), and the hit area ends
    // with it: x = 300 is already outside.
    box.SetPosition(200, 100);
    EXPECT_EQ(ScreenOf(box, -50, -25), Vector2(200, 100));
    EXPECT_EQ(ScreenOf(box, 49, 24), Vector2(299, 149));
    EXPECT_TRUE(box.HitTest(200, 100, 1));
    EXPECT_TRUE(box.HitTest(299, 149, 1));
    EXPECT_FALSE(box.HitTest(300, 100, 1));

    // The centre becomes the pivot placed at the position, so the picture's middle now lands at
    // (200, 100). At 90 degrees an offset (x, y) from the pivot turns into (y, -x): (-50, -25)
    // becomes (-25, 50), hence (175, 150) below.
    box.SetCenter(50, 25);
    EXPECT_EQ(ScreenOf(box, 0, 0), Vector2(200, 100));
    box.SetAngle(90);
    const Vector2 corner = ScreenOf(box, -50, -25);
    EXPECT_NEAR(corner.x, 175.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 150.0f, 1e-3f);

    // Angles are stored from 0 up to, but not including, 360: -90 wraps to 270 and 720 to 0. Huge
    // values go through the same remainder; NaN and infinity, which have no remainder, are stored
    // as 0.
    const struct {
        float in, stored;
    } angles[] = {{-90, 270}, {720, 0}, {359.5f, 359.5f}, {1e30f, std::fmod(1e30f, 360.0f)}, {NAN, 0}, {INFINITY, 0}};
    for (const auto &a : angles) {
        box.SetAngle(a.in);
        EXPECT_FLOAT_EQ(box.GetAngle(), a.stored) << a.in;
    }

    auto *parent = new CFxSprite(std::wstring(), false);
    CFxSprite root(std::wstring(), false);
    root.AddChild(parent);
    parent->SetPosition(100, 100);
    parent->SetScale(2, 2);
    // 0.5 * 255 = 127.5 is cut to 127. The child keeps its own full alpha, so its accumulated
    // alpha below is just the parent's 127.
    parent->SetAlpha(0.5f);
    EXPECT_EQ(parent->GetColor().a, 127);
    auto *child = new CFxSprite(sprites->GetImageSprite(L"BOX", true, true), false);
    parent->AddChild(child);
    // The parent's scale applies to the child's offset as well as to its picture: the child's
    // top-left lands at 100 + 2 * 10 = 120.
    child->SetPosition(10, 0);
    EXPECT_EQ(ScreenOf(*child, -50, -25), Vector2(120, 100));
    EXPECT_EQ(child->GetAccumulatedColor().a, 127);

    // Alpha 0 hides the subtree and its hits, unless asked to test anyway.
    parent->SetAlpha(0.0f);
    root.Update(0);
    EXPECT_EQ(child->GetAccumulatedColor().a, 0);
    EXPECT_FALSE(child->HitTest(120, 100, 1));
    EXPECT_TRUE(child->HitTestEx(120, 100, 1, true));
    // box was never added to root, so removing it must change nothing: parent stays the one child.
    root.RemoveChild(&box, false);
    EXPECT_EQ(root.children.size(), 1u);
}

TEST_F(SpriteFixture, FxSpriteHitsTheCellChosenByTheAnimationTime)
{
    // Four cels 100 pixels wide; only cel 1's left half is opaque.
    std::vector<uint32_t> pixels = transparentPicture(400, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 100; x < 150; ++x)
            pixels[static_cast<size_t>(y) * 400 + x] = 0xFFFFFFFFu;
    folder.writePicture("gfx/cels.png", 400, 10, pixels);
    Declare("<Image id=\"CELS\" path=\"gfx/cels.png\" cols=\"4\" anim=\"loop\" framedelay=\"100\"/>");
    CFxSprite cels(L"CELS", false);
    cels.Update(0);
    // Placement uses the size of one cel, 100 x 10, and not that of the 400-pixel strip, so the
    // top-left is (-50, -5) from the middle.
    EXPECT_EQ(ScreenOf(cels, -50, -5), Vector2(0, 0));
    // With 1 as the last argument the cel's rectangle decides: (99, 5) hits although cel 0 is
    // transparent there. With 0 the pixel under the point decides, so (10, 5) misses.
    EXPECT_TRUE(cels.HitTest(99, 5, 1));
    EXPECT_FALSE(cels.HitTest(100, 5, 1));
    EXPECT_FALSE(cels.HitTest(10, 5, 0));
    // At 100 ms per frame, time 100 selects cel 1. Its x = 10 is column 110 of the strip, which is
    // opaque; x = 60 is column 160, which is clear.
    cels.animationTime = 100;
    EXPECT_TRUE(cels.HitTest(10, 5, 0));
    EXPECT_FALSE(cels.HitTest(60, 5, 0));
}

namespace {

// One scripted run of an action on a fresh sprite. make returns a new action that the test loop
// deletes. values and done are read with the index of steps, so the three lists must have the same
// length.
struct ActionCase {
    const char *name;
    std::function<IFxSpriteActionBase *()> make;
    std::function<void(CFxSprite &)> prepare;
    // Milliseconds given to successive Update calls; they add up, so four steps of 250 finish an
    // action of 1000.
    std::vector<int> steps;
    // What the sprite shows after each step, and whether the action is done.
    std::function<float(CFxSprite &)> read;
    std::vector<float> values;
    std::vector<bool> done;
};

float X(CFxSprite &s)
{
    // GetPosition accepts null for the coordinate that is not wanted.
    float x = 0;
    s.GetPosition(&x, nullptr);
    return x;
}

// A trajectory through x keys {time, value}, its curves built.
FxSpriteActionMoveByTrajectory *XPath(bool relative, std::initializer_list<std::pair<int, float>> keys,
                                      float alpha = -1.0f)
{
    auto *path = new FxSpriteActionMoveByTrajectory(relative);
    for (const auto &[time, value] : keys)
        path->AddKey(FxSpriteActionMoveByTrajectory::CurveX, time, value);
    // A negative alpha means no alpha key. Otherwise a single key at time 0 holds the alpha
    // constant along the whole path.
    if (alpha >= 0.0f)
        path->AddKey(FxSpriteActionMoveByTrajectory::CurveAlpha, 0, alpha);
    // The curves are built once all keys are in. They are smooth, not straight lines: keys 0, 100,
    // 0 at 0, 500 and 1000 ms give 68.75 at 250 ms, as a natural cubic spline does, where a line
    // would give 50. Hence the 108.75 expected of the relative path that starts at 40.
    path->BuildCurves();
    return path;
}

} // namespace

TEST(FxSpriteActions, StepByStep)
{
    // These build the prepare callbacks. The value is captured by copy because the returned lambda
    // outlives the call that made it.
    auto at = [](float x) { return [x](CFxSprite &s) { s.SetPositionF(x, 0); }; };
    auto angle = [](float a) { return [a](CFxSprite &s) { s.SetAngle(a); }; };
    auto nothing = [](CFxSprite &) {};
    auto rotation = [](CFxSprite &s) { return s.GetAngle(); };
    // Rotations follow the requested direction, not the shortest way: 350 to 10 clockwise is 20
    // degrees, or 5 per quarter, while 10 to 350 clockwise is 340, or 85 per quarter. The colour
    // case packs two channels into one number, r * 1000 + a: halfway from opaque white to (0, 0,
    // 0, 55), r is 127 and a is 155, giving 127155; at the end r is 0 and 55 remains.
    const ActionCase cases[] = {
        {"move", [] { return new FxSpriteActionMoveTo(100, 0, 1000, false); }, at(0), {250, 250, 250, 250}, X,
         {25, 50, 75, 100}, {false, false, false, true}},
        {"move past the end", [] { return new FxSpriteActionMoveTo(100, 0, 1000, false); }, at(0), {1500}, X,
         {100}, {true}},
        {"relative move", [] { return new FxSpriteActionMoveTo(100, 0, 1000, true); }, at(40), {1000}, X, {140},
         {true}},
        {"a negative duration counts as 0", [] { return new FxSpriteActionMoveTo(100, 0, -50, false); }, at(0), {10},
         X, {100}, {true}},
        {"clockwise across 0", [] { return new FxSpriteActionRotateTo(10, true, 1000); }, angle(350),
         {250, 250, 250, 250}, rotation, {355, 0, 5, 10}, {false, false, false, true}},
        {"back across 0", [] { return new FxSpriteActionRotateTo(350, false, 1000); }, angle(10),
         {250, 250, 250, 250}, rotation, {5, 0, 355, 350}, {false, false, false, true}},
        {"clockwise the long way", [] { return new FxSpriteActionRotateTo(350, true, 1000); }, angle(10),
         {250, 250, 250, 250}, rotation, {95, 180, 265, 350}, {false, false, false, true}},
        {"fade at once", [] { return new FxSpriteActionFadeTo(0.5f, 0); }, nothing, {0},
         [](CFxSprite &s) { return static_cast<float>(s.GetColor().a); }, {127}, {true}},
        {"scale at once", [] { return new FxSpriteActionScaleTo(2, 3, 0); }, nothing, {16},
         [](CFxSprite &s) {
             float y = 0;
             s.GetScale(nullptr, &y);
             return y;
         },
         {3}, {true}},
        {"colour", [] { return new FxSpriteActionColorTo(Color(0, 0, 0, 55), 100); }, nothing, {50, 50},
         [](CFxSprite &s) { return static_cast<float>(s.GetColor().r * 1000 + s.GetColor().a); },
         {127155, 55}, {false, true}},
        {"frames backwards", [] { return new FxSpriteActionAnimTo(1000, 0); }, nothing, {300},
         [](CFxSprite &s) { return static_cast<float>(s.animationTime); }, {700}, {false}},
        {"sequence drops leftovers",
         [] {
             // The wait takes 100 of the first 150 ms and the other 50 are not passed on, so x is
             // still 0. The move starts with the second step, whose 150 ms cover its 100.
             auto *sequence = new FxSpriteActionSequence;
             sequence->AddAction(new FxSpriteActionWait(100));
             sequence->AddAction(new FxSpriteActionMoveTo(100, 0, 100, false));
             return sequence;
         },
         at(0), {150, 150}, X, {0, 100}, {false, true}},
        {"loop of one iteration runs twice",
         [] {
             // The relative move takes its start from where the previous run left the sprite, so
             // the runs add up: 10, then 20.
             auto *loop = new FxSpriteActionLoop(1);
             loop->AddAction(new FxSpriteActionMoveTo(10, 0, 100, true));
             return loop;
         },
         at(0), {100, 100}, X, {10, 20}, {false, true}},
        {"parallel waits for the longest",
         [] {
             // The wait is over after the first step, but the group is not done until the move has
             // had its 300 ms.
             auto *parallel = new FxSpriteActionParallel;
             parallel->AddAction(new FxSpriteActionWait(100));
             parallel->AddAction(new FxSpriteActionMoveTo(30, 0, 300, false));
             return parallel;
         },
         at(0), {100, 100, 100}, X, {10, 20, 30}, {false, false, true}},
        {"trajectory", [] { return XPath(false, {{0, 0}, {500, 100}, {1000, 0}}, 0.25f); }, at(7), {500, 500}, X,
         {100, 0}, {false, true}},
        {"relative trajectory adds the curve's changes", [] { return XPath(true, {{0, 0}, {500, 100}, {1000, 0}}); },
         at(40), {250, 250, 500}, X, {108.75f, 140, 40}, {false, false, true}},
        {"a finished relative trajectory in a parallel adds its last step again",
         [] {
             auto *parallel = new FxSpriteActionParallel;
             parallel->AddAction(XPath(true, {{0, 0}, {500, 100}}));
             parallel->AddAction(new FxSpriteActionWait(1000));
             return parallel;
         },
         at(40), {500, 500}, X, {140, 240}, {false, true}},
    };
    for (const ActionCase &c : cases) {
        CFxSprite sprite(std::wstring(), false);
        c.prepare(sprite);
        // The action is updated directly and not handed to the sprite through RunAction, so the
        // test owns it and deletes it after the last step.
        IFxSpriteActionBase *action = c.make();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            action->Update(&sprite, c.steps[i]);
            EXPECT_NEAR(c.read(sprite), c.values[i], 1e-3) << c.name << " step " << i;
            EXPECT_EQ(action->IsDone(), c.done[i]) << c.name << " step " << i;
        }
        delete action;
    }
}

TEST(FxSpriteActions, ResetsAndTheSpritesOwnership)
{
    CFxSprite sprite(std::wstring(), false);
    FxSpriteActionMoveTo relative(100, 0, 1000, true);
    sprite.SetPositionF(40, 0);
    relative.Update(&sprite, 1000);
    // Reset makes the next update take a new start from the sprite's present position: 40 + 100 =
    // 140, then 140 + 100 = 240. Had the old start been kept, x would be 140 again.
    relative.Reset();
    relative.Update(&sprite, 1000);
    EXPECT_EQ(X(sprite), 240);
    // An update without a sprite must be harmless.
    relative.Update(nullptr, 1000);

    // With no children the group is done from the start. Reset clears that state, and it takes
    // another update to find that there is nothing left to wait for.
    FxSpriteActionParallel empty;
    EXPECT_TRUE(empty.IsDone());
    empty.Reset();
    EXPECT_FALSE(empty.IsDone());
    empty.Update(&sprite, 1);
    EXPECT_TRUE(empty.IsDone());

    // A finished action goes in the update that finishes it.
    sprite.RunAction(new FxSpriteActionWait(10));
    sprite.Update(5);
    EXPECT_FALSE(sprite.IsActionDone());
    sprite.Update(5);
    EXPECT_EQ(sprite.GetAction(), nullptr);
    EXPECT_TRUE(sprite.IsActionDone());

    // A single key is a constant; a lone key keeps the sprite at it.
    FxSpriteActionMoveByTrajectory still(false);
    still.AddKey(FxSpriteActionMoveByTrajectory::CurveY, 300, 42);
    still.BuildCurves();
    // A lone key's duration is its own time. With several keys it is the span from first to last,
    // as the 100 to 500 path in the description cases shows with its 400.
    EXPECT_EQ(still.GetDuration(), 300);
    still.Update(&sprite, 100);
    float y = 0;
    sprite.GetPosition(nullptr, &y);
    EXPECT_EQ(y, 42);
}

namespace {

CFxSpriteActionDescriptionBase *ParseAction(const std::string &xml)
{
    XMLReader reader;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(reader.OpenBytes(reinterpret_cast<const unsigned char *>(xml.data()), xml.size()));
    XMLElement element;
    EXPECT_TRUE(reader.NextElement(element));
    // The element's name chooses the description type, and an unknown name gives null. ParseXml
    // then reads on from the same reader, which stands just after the start tag. The caller owns
    // the result.
    CFxSpriteActionDescriptionBase *description = CFxSpriteActionDescriptionBase::CreateFromName(element.name);
    if (description)
        description->ParseXml(&reader, &element);
    return description;
}

} // namespace

TEST(FxSpriteActionDescriptions, DefaultsDurationsAndBuiltActions)
{
    const struct {
        const char *xml;
        // A sequence adds its children's durations and a parallel takes the longest: 300 + 1000 +
        // 500 = 1800. A loop multiplies by its iterations; without that attribute it reports 0 and
        // is still running after 1000 ms. Negative durations count as 0. An unknown element is
        // skipped but its children are kept, so the Wait inside Bogus still gives 7.
        int duration;
        int updateMs;
        // A fresh sprite starts at 0. Turning to 90 against the clock covers 270 degrees, so half
        // the time gives -135, stored as 225.
        float angle; // after one update of the built action on a fresh sprite
        bool done;
    } cases[] = {
        {"<RotateTo Angle=\"90\"/>", 0, 0, 90, true},
        {"<RotateTo Angle=\"90\" Clockwise=\"0\" Duration=\"100\"/>", 100, 50, 225, false},
        {"<Loop Iterations=\"2\"><Wait Duration=\"100\"/></Loop>", 200, 100, 0, false},
        {"<Loop><Wait Duration=\"100\"/></Loop>", 0, 1000, 0, false},
        {"<Sequence><Parallel><MoveTo X=\"0\" Y=\"40\" Duration=\"300\" Relative=\"1\"/>"
         "<FadeTo Alpha=\"1\" Duration=\"300\"/></Parallel><Wait Duration=\"1000\"/>"
         "<FadeTo Alpha=\"0\" Duration=\"500\"/></Sequence>",
         1800, 300, 0, false},
        {"<MoveByTrajectory><Point Time=\"100\" Angle=\"10\"/><Point Time=\"500\" Angle=\"50\"/></MoveByTrajectory>", 400,
         500, 50, true},
        {"<MoveByTrajectory/>", 999999, 0, 0, true},
        {"<AnimTo Start=\"5\" End=\"-5\"/>", 10, 10, 0, true},
        {"<Sequence><Bogus><Wait Duration=\"7\"/></Bogus></Sequence>", 7, 7, 0, true},
        {"<Parallel/>", 0, 0, 0, true},
        {"<RotateTo Angle=\"90\" Duration=\"-100\"/>", 0, 0, 90, true},
        {"<Sequence><Wait Duration=\"-5\"/><Wait Duration=\"7\"/></Sequence>", 7, 0, 0, false},
    };
    for (const auto &c : cases) {
        CFxSpriteActionDescriptionBase *description = ParseAction(c.xml);
        ASSERT_NE(description, nullptr) << c.xml;
        EXPECT_EQ(description->GetDuration(), c.duration) << c.xml;
        CFxSprite sprite(std::wstring(), false);
        // CreateAction returns a new action that the caller owns; the description can be used
        // again for the next one.
        IFxSpriteActionBase *action = description->CreateAction();
        action->Update(&sprite, c.updateMs);
        EXPECT_FLOAT_EQ(sprite.GetAngle(), c.angle) << c.xml;
        EXPECT_EQ(action->IsDone(), c.done) << c.xml;
        // A second action starts from the beginning, whatever the first did.
        IFxSpriteActionBase *second = description->CreateAction();
        CFxSprite other(std::wstring(), false);
        second->Update(&other, c.updateMs);
        EXPECT_FLOAT_EQ(other.GetAngle(), c.angle) << c.xml;
        EXPECT_EQ(second->IsDone(), c.done) << c.xml;
        delete second;
        delete action;
        delete description;
    }
    // The cast relies on "ColorTo" creating this very type. Three components do not make a colour,
    // so the result is all zeros and not (1, 2, 3) with some default alpha.
    auto *colour = static_cast<FxSpriteActionColorToDescription *>(ParseAction("<ColorTo Color=\"1,2,3\"/>"));
    EXPECT_EQ(colour->colour, Color(0, 0, 0, 0));
    delete colour;
    // Names are case-sensitive: "MoveTo" is known, "moveto" is not.
    EXPECT_EQ(CFxSpriteActionDescriptionBase::CreateFromName(L"moveto"), nullptr);
}

TEST(FxSpriteActionDescriptions, DeepNestingIsRefusedWithALogLine)
{
    // Must exist before the parsing starts, or the line logged by the parser would be missed.
    LogCapture log;
    std::string xml;
    for (int i = 0; i < 400; ++i)
        xml += "<Sequence>";
    xml += "<Wait Duration=\"5\"/>";
    for (int i = 0; i < 400; ++i)
        xml += "</Sequence>";
    CFxSpriteActionDescriptionBase *description = ParseAction(xml);
    ASSERT_NE(description, nullptr);
    // The outermost sequence is still returned, but the Wait sits below 400 levels, past the
    // limit, and adds nothing: 0 and not 5.
    EXPECT_EQ(description->GetDuration(), 0);
    EXPECT_TRUE(log.mentions("nested deeper than 256 levels"));
    delete description;
}
