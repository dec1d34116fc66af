/*
 * Checks the engine log and the linked object list. The log tests write through a KLog of their
 * own, then read back its file, its early text or standard error, mostly comparing message bodies
 * once the time stamp is checked and removed. Lines written while no file is open collect as early
 * text, and a successful open moves them into the file behind the start line. The list test links
 * objects by constructing them and unlinks them by deleting them.
 */
#include "engine/core/KObjectListable.h"
#include "engine/core/log.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sstream>
#include <vector>

namespace {

std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every line starts with the "hh:mm:ss: " time stamp.
bool hasStamp(const std::string &line)
{
    const char *shape = "00:00:00: ";
    if (line.size() < 10)
        return false;
    // A 0 in the shape accepts any digit, so 99:99:99 passes as well; other characters must match
    // exactly. The cast is needed because isdigit is undefined for negative char values.
    for (size_t i = 0; i < 10; ++i)
        if (shape[i] == '0' ? !isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i])
            return false;
    return true;
}

std::string body(const std::string &line)
{
    // A missing stamp fails the test but does not stop it, so the next line still has to cope with
    // a line too short for substr.
    EXPECT_TRUE(hasStamp(line)) << line;
    return line.size() >= 10 ? line.substr(10) : std::string();
}

} // namespace

TEST(Log, EarlyLinesFollowTheStartLineInOrder)
{
    testsupport::TempDir dir;
    KLog log;
    log.write("first %d", 1);
    log.write("second");
    ASSERT_TRUE(log.open((dir / "log.txt").c_str(), "Title", "1.0"));
    log.write("after");
    // Closing writes the "End log" line, so it has to come before the file is read.
    log.close();

    auto lines = splitLines(testsupport::readFile(dir / "log.txt"));
    std::vector<std::string> bodies;
    for (const auto &l : lines)
        bodies.push_back(body(l));
    EXPECT_EQ(bodies, (std::vector<std::string>{"Start log: Title 1.0", "first 1", "second", "after", "End log"}));
    EXPECT_TRUE(log.earlyText().empty());
}

TEST(Log, BufferAndLineLimits)
{
    struct Case {
        const char *name;
        std::vector<size_t> messageLengths; // lines logged before the file opens
        size_t expectedEarlyBytes;
        bool lastLineCut;
    };
    // Each early line is "hh:mm:ss: " + message + "\n" = message + 11 bytes.
    const Case cases[] = {
        {"fits", {100, 200}, 111 + 211, false},
        {"ten kilobytes keep 8192, cut mid-line", std::vector<size_t>(10, 1000), 8192, true},
        {"a full buffer drops later lines whole", std::vector<size_t>(9, 1013), 8192, false},
    };
    for (const auto &c : cases) {
        KLog log;
        for (size_t len : c.messageLengths)
            log.write("%s", std::string(len, 'x').c_str());
        std::string early = log.earlyText();
        EXPECT_EQ(early.size(), c.expectedEarlyBytes) << c.name;
        EXPECT_EQ(!early.empty() && early.back() != '\n', c.lastLineCut) << c.name;
    }

    KLog log;
    log.write("%s", std::string(3000, 'y').c_str());
    std::string line = log.earlyText();
    ASSERT_FALSE(line.empty());
    // A message is cut to 2047 characters, but its newline is still added; substr takes that off
    // before the comparison.
    EXPECT_EQ(body(line.substr(0, line.size() - 1)), std::string(2047, 'y'));
}

TEST(Log, SecondOpenEndsTheFirstFile)
{
    testsupport::TempDir dir;
    KLog log;
    ASSERT_TRUE(log.open((dir / "a.txt").c_str(), "A", "1"));
    ASSERT_TRUE(log.open((dir / "b.txt").c_str(), "B", "2"));
    log.close();
    auto a = splitLines(testsupport::readFile(dir / "a.txt"));
    auto b = splitLines(testsupport::readFile(dir / "b.txt"));
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(body(a.back()), "End log");
    EXPECT_EQ(body(b.front()), "Start log: B 2");
}

TEST(Log, FailedOpenKeepsEarlyLines)
{
    KLog log;
    log.write("kept");
    EXPECT_EQ(log.open("/nonexistent-folder/x/log.txt", "A", "1"), 0);
    EXPECT_FALSE(log.isOpen());
    EXPECT_NE(log.earlyText().find("kept"), std::string::npos);
}

// A log that cannot be opened or written is reported once on standard error,
// never waited for, and the program logs on without it.
TEST(Log, UnwritableFileIsReportedOnceAndNeverBlocks)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "folder.txt");
    // Nobody reads from this pipe. A plain open for writing would wait for a reader, while a
    // non-blocking one fails at once with ENXIO.
    ASSERT_EQ(mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
    const std::pair<const char *, int> cases[] = {{"folder.txt", EISDIR}, {"fifo.txt", ENXIO}, {"missing/log.txt", ENOENT}};
    for (const auto &[name, error] : cases) {
        KLog log;
        testing::internal::CaptureStderr();
        EXPECT_EQ(log.open((dir / name).c_str(), "A", "1"), 0) << name;
        // The second failure must add nothing: the whole of standard error is compared below with
        // a single message. A new KLog per case reports afresh.
        EXPECT_EQ(log.open((dir / name).c_str(), "A", "1"), 0) << name;
        log.write("runs on");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "The log file " + (dir / name).string() + " cannot be written (" + std::strerror(error) +
                            "); the program runs on without it.\n");
        EXPECT_NE(log.earlyText().find("runs on"), std::string::npos);
    }

    // A full disk: the file opens, its lines fail.
    KLog log;
    // Opened before the limit is set, so that only the later writes fail.
    ASSERT_TRUE(log.open((dir / "full.txt").c_str(), "A", "1"));
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit limited = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    limited.rlim_cur = 4096; // the captured standard error has room for its line
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with EFBIG instead.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStderr();
    setrlimit(RLIMIT_FSIZE, &limited);
    // The lines are 60 or 61 bytes long with stamp and newline, 6090 bytes in total, well past the
    // 4096 allowed.
    for (int i = 0; i < 100; ++i)
        log.write("a line of text that soon fills the allowed size %d", i);
    // The limit goes back before the signal handler, so no write can meet the limit with the
    // default action in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "The log file " + (dir / "full.txt").string() + " cannot be written (" + std::strerror(EFBIG) +
                        "); the program runs on without it.\n");
}

namespace {
struct Listed : KObjectListable {
    static KObjectList list;
    Listed() : KObjectListable(list) {}
};
KObjectList Listed::list;

std::vector<const KObjectListable *> walk(const KObjectList &list)
{
    // Follows only head and next, so count, tail and prev need checks of their own.
    std::vector<const KObjectListable *> out;
    for (const KObjectListable *p = list.head; p; p = p->next())
        out.push_back(p);
    return out;
}
} // namespace

TEST(ObjectList, UnlinksFromMiddleHeadAndTail)
{
    // The three are built from left to right, so the list runs a, b, c and b is the middle one.
    auto *a = new Listed, *b = new Listed, *c = new Listed;
    EXPECT_EQ(Listed::list.count, 3);
    delete b;
    EXPECT_EQ(walk(Listed::list), (std::vector<const KObjectListable *>{a, c}));
    EXPECT_EQ(Listed::list.count, 2);
    delete a;
    EXPECT_EQ(Listed::list.head, c);
    EXPECT_EQ(c->prev(), nullptr);
    // d joins at the end, so deleting it must hand the tail back to c.
    auto *d = new Listed;
    delete d;
    EXPECT_EQ(Listed::list.tail, c);
    EXPECT_EQ(c->next(), nullptr);
    delete c;
    EXPECT_EQ(Listed::list.count, 0);
    EXPECT_EQ(Listed::list.head, nullptr);
    EXPECT_EQ(Listed::list.tail, nullptr);
}
