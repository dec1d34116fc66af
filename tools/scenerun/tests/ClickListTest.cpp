// Reading click lists: every command, comments, and lines that cannot be read.
#include "testsupport/clicklist/ClickList.h"

#include <gtest/gtest.h>

using clicklist::Command;

// Feeds one list of good and bad lines to the parser and checks both results: the commands in
// their order, and the line numbers of the errors. A bad line must not stop the reading, so good
// lines follow the bad ones.
TEST(ClickList, ReadsEveryCommandAndReportsBadLines)
{
    std::vector<clicklist::ClickListError> errors;
    // The list has 21 lines: one is empty, seven are bad and 13 give a command. The bad ones have
    // a missing, extra or negative argument, or an unknown word. Adding a line in the middle
    // shifts the indices and line numbers expected below.
    const std::vector<Command> commands = clicklist::ParseClickList("click 1 2   # a comment\n"
                                                                   "rclick 3 4\n"
                                                                   "\n"
                                                                   "move 5 6\n"
                                                                   "key 24\n"
                                                                   "hold key\n"
                                                                   "wait 250\n"
                                                                   "close\n"
                                                                   "click 1\n"
                                                                   "wait -5\n"
                                                                   "hold a b\n"
                                                                   "jump 1 2\n"
                                                                   "move 1 2 3\n"
                                                                   "down 7 8\n"
                                                                   "up 9 10\n"
                                                                   "drag 11 12\n"
                                                                   "drag 1\n"
                                                                   "skip\n"
                                                                   "skip 1 2\n"
                                                                   "keydown 9\n"
                                                                   "keyup 9\n",
                                                                   errors);
    // Has to be an ASSERT: the loop below indexes kinds, which has 13 entries, by the number of
    // commands, and later checks read up to commands[11].
    ASSERT_EQ(commands.size(), 13u);
    const Command::Kind kinds[] = {Command::kClick, Command::kRightClick, Command::kMove, Command::kKey,
                                   Command::kHold,  Command::kWait,       Command::kClose, Command::kDown,
                                   Command::kUp,    Command::kDrag,       Command::kSkip,  Command::kKeyDown,
                                   Command::kKeyUp};
    for (size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(commands[1].x, 3);
    EXPECT_EQ(commands[1].y, 4);
    EXPECT_EQ(commands[3].value, 24);
    EXPECT_EQ(commands[4].item, L"key");
    EXPECT_EQ(commands[5].value, 250);
    EXPECT_EQ(commands[9].x, 11);
    EXPECT_EQ(commands[9].y, 12);
    EXPECT_EQ(commands[11].value, 9);
    std::vector<int> lines;
    for (const auto &error : errors)
        lines.push_back(error.line);
    EXPECT_EQ(lines, (std::vector<int>{9, 10, 11, 12, 13, 17, 19}));
}
