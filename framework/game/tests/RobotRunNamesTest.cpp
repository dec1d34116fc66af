#include "framework/game/play/robot/robot_run_names.h"

#include <gtest/gtest.h>

using namespace QVGame;

// Names of files the robot writes are made of scene names from the data and
// of the locale's time text: none may climb out of the run folder.
TEST(RobotRunNames, HostilePartsStayInsideTheRunFolder)
{
    EXPECT_EQ(RobotSnapshotName(L"_bender_s_p7/", 12, L"S_2_STREET"), L"_bender_s_p7/_bender_000012_pre_S_2_STREET.xml");
    EXPECT_EQ(RobotRunFolderName(L"2026-12-16-17-05-00", 0), L"_bender_2026-12-16-17-05-00/");
    struct {
        const wchar_t *part, *safe;
    } const cases[] = {
        {L"../../etc/passwd", L"____etc_passwd"},
        {L"..\\x", L"__x"},
        {L"a:b", L"a_b"},
        {L"line\nbreak\x7f", L"line_break_"},
        {L"...", L"_."},
        {L"S_1_BARN", L"S_1_BARN"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SafeNamePart(c.part), c.safe) << c.part;
        const std::wstring name = RobotSnapshotName(L"_bender_x/", 1, c.part);
        EXPECT_EQ(SafeNamePart(c.part).find(L".."), std::wstring::npos) << c.part;
        EXPECT_EQ(name.find(L'/'), name.rfind(L'/')) << name;
    }
    const std::wstring folder = RobotRunFolderName(L"12:00:00 ../x", 3);
    EXPECT_EQ(folder.find(L".."), std::wstring::npos);
    EXPECT_EQ(folder.find(L'/'), folder.size() - 1);
    EXPECT_EQ(RobotRunStamp().find_first_of(L":./\\"), std::wstring::npos);
}
