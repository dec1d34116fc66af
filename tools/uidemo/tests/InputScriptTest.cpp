// Reading input scripts: every verb, the defaults, and lines that cannot be
// read (reported with their numbers and skipped).
#include "tools/uidemo/InputScript.h"

#include "engine/window/KEvent.h"

#include <gtest/gtest.h>

using namespace uidemo;

namespace {

// "type x,y button key char wheel" of each step; waits as "wait ms".
std::vector<std::string> describe(const std::vector<ScriptStep> &steps)
{
    std::vector<std::string> lines;
    for (const ScriptStep &step : steps) {
        const auto &e = step.event;
        // For a wait the event is left out, as it carries nothing. For an event every field is
        // written, so a value set by mistake in an unrelated field also fails the comparison.
        lines.push_back(step.waitMs > 0 ? "wait " + std::to_string(step.waitMs)
                                        : std::to_string(e.type) + " " + std::to_string(e.x) + "," +
                                              std::to_string(e.y) + " " + std::to_string(e.button) + " " +
                                              std::to_string(e.keyCode) + " " + std::to_string(e.character) + " " +
                                              std::to_string(e.wheelDelta));
    }
    return lines;
}

} // namespace

// Runs each line as a script of its own. The 100 in the key column of pointer, character and wheel
// steps is the event's default key code, which the parser leaves alone there; likewise key steps
// keep button 0, while pointer steps without a button name get 1.
TEST(InputScript, EveryVerb)
{
    const struct {
        const char *line;
        std::vector<std::string> steps;
    } cases[] = {
        {"move 10 20", {"1 10,20 1 100 0 0"}},
        {"down 10 20 right", {"3 10,20 2 100 0 0"}},
        {"up 10 20 middle", {"2 10,20 3 100 0 0"}},
        {"click 5 6", {"3 5,6 1 100 0 0", "2 5,6 1 100 0 0"}},
        {"double 5 6", {"3 5,6 1 100 0 0", "2 5,6 1 100 0 0", "8 5,6 1 100 0 0", "2 5,6 1 100 0 0"}},
        {"key tab", {"6 0,0 0 23 0 0", "7 0,0 0 23 0 0"}},
        {"keydown shift", {"6 0,0 0 5 0 0"}},
        {"keyup 95", {"7 0,0 0 95 0 0"}},
        {"key c", {"6 0,0 0 27 0 0", "7 0,0 0 27 0 0"}},
        {"type Hi there", {"50 0,0 0 100 72 0", "50 0,0 0 100 105 0", "50 0,0 0 100 32 0", "50 0,0 0 100 116 0",
                           "50 0,0 0 100 104 0", "50 0,0 0 100 101 0", "50 0,0 0 100 114 0", "50 0,0 0 100 101 0"}},
        {"char 22", {"50 0,0 0 100 22 0"}},
        {"wheel -240", {"11 0,0 0 100 0 -240"}},
        {"wait 550", {"wait 550"}},
        {"  # a comment", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        // A fresh list for each case, since the parser only appends to it.
        std::vector<ScriptError> errors;
        EXPECT_EQ(describe(ParseInputScript(c.line, errors)), c.steps) << c.line;
        EXPECT_TRUE(errors.empty()) << c.line;
    }
}

TEST(InputScript, UnreadableLinesAreReportedAndSkipped)
{
    const std::string script = "move 1 2\n"
                               "move one two\n"
                               "click 1 2 thumb\n"
                               "key nothing\n"
                               "wait -5\n"
                               "wait 99999999\n"
                               "fly 3\n"
                               "char\n"
                               "move 3 4 left extra\n"
                               "move 5 6\n";
    std::vector<ScriptError> errors;
    std::vector<ScriptStep> steps = ParseInputScript(script, errors);
    // The first and last lines survive, which shows that the bad lines between them neither stop
    // the reading nor leave partial steps behind.
    EXPECT_EQ(describe(steps), (std::vector<std::string>{"1 1,2 1 100 0 0", "1 5,6 1 100 0 0"}));
    std::vector<int> lines;
    for (const ScriptError &error : errors) {
        lines.push_back(error.line);
        EXPECT_FALSE(error.message.empty());
    }
    // Only the numbers are compared and the messages just have to be non-empty, so their wording
    // can change freely.
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
}
