#include "framework/game/play/robot/CBenderPlayerStep.h"
#include "framework/game/play/hints/HintKind.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

CBenderPlayerStep TextStep(int kind, int x, int y, const wchar_t *object, int targetType, const wchar_t *argument)
{
    CBenderPlayerStep step;
    step.kind = kind;
    step.x = x;
    step.y = y;
    step.object = object;
    step.targetType = targetType;
    step.argument = argument;
    return step;
}

} // namespace

// Steps cross between the hint system and the robot as text: every kind of
// step, with and without texts, must come back as it went.
TEST(RobotStep, TextRoundTrip)
{
    struct {
        CBenderPlayerStep step;
        const wchar_t *text;
    } const cases[] = {
        {CBenderPlayerStep::Wait(), L";4;0;0;#;-1;#;"},
        {CBenderPlayerStep::Scroll(L"lamp"), L";5;0;0;lamp;-1;#;"},
        {TextStep(1, 100, 780, L"S_1_BARN.key", kHintTakeToPanel, L""), L";1;100;780;S_1_BARN.key;1;#;"},
        {TextStep(3, -5, 7, L"S_1_BARN.door", kHintUnvisitedScene, L"S_2_STREET"),
         L";3;-5;7;S_1_BARN.door;8;S_2_STREET;"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.step.Serialize(), c.text);
        EXPECT_EQ(CBenderPlayerStep::Parse(c.text), c.step) << c.text;
    }
}

// Only a text of exactly six pieces is a step; anything else, a message from
// a newer or damaged sender included, is the empty step that does nothing.
TEST(RobotStep, MalformedTextGivesEmptyStep)
{
    const wchar_t *const texts[] = {
        L"", L";", L";3;1;2;obj;-1;", L";3;1;2;obj;-1;#;extra;", L"3;1;2;obj;-1", L";;;;;;",
    };
    for (const wchar_t *text : texts)
        EXPECT_EQ(CBenderPlayerStep::Parse(text), CBenderPlayerStep()) << text;
    // Empty pieces between semicolons are skipped, not counted.
    EXPECT_EQ(CBenderPlayerStep::Parse(L";;3;;1;2;obj;-1;#;;"), TextStep(3, 1, 2, L"obj", -1, L""));
    // A number that does not parse reads as 0 rather than failing the step.
    EXPECT_EQ(CBenderPlayerStep::Parse(L";x;1;2;obj;-1;#;").kind, 0);
}

TEST(RobotStep, RectangleAimsAtItsMiddle)
{
    CBenderPlayerStep step(CBenderPlayerStep::CLICK, L"door", 10, 20, 31, 41);
    EXPECT_EQ(step.x, 25);
    EXPECT_EQ(step.y, 40);
    EXPECT_EQ(step.targetType, -1);
}

TEST(RobotStep, LogTextNamesTheTargetKind)
{
    EXPECT_EQ(TextStep(3, 0, 0, L"S_1_BARN.door", kHintUnvisitedScene, L"S_2_STREET").LogText(),
              L"UNVISITED_SCENE:S_1_BARN.door:S_2_STREET");
    EXPECT_EQ(TextStep(3, 0, 0, L"obj", 42, L"").LogText(), L"UNKNOWN:obj:");
    // Waits, scrolls and the robot's own clicks serve no target: no log line.
    EXPECT_EQ(CBenderPlayerStep::Wait().LogText(), L"");
    EXPECT_EQ(CBenderPlayerStep::Scroll(L"lamp").LogText(), L"");
}
