#include "framework/common/app/crash_filter.h"

#include "engine/core/log.h"
#include "framework/common/app/CThread.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace QVCommon;

TEST(CrashFilter, ExceptionNames)
{
    EXPECT_STREQ(ExceptionName(0xC0000005), "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_STREQ(ExceptionName(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
    EXPECT_STREQ(ExceptionName(0x80000004), "EXCEPTION_SINGLE_STEP");
    EXPECT_STREQ(ExceptionName(0x40000015), "UNKNOWN");
    EXPECT_STREQ(ExceptionName(0), "UNKNOWN");
}

TEST(CrashFilter, SignalsMapToTheirExceptionCodes)
{
    struct Case {
        int signal, signalCode;
        uint32_t expected;
    } cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0xC0000005}, {SIGSEGV, SEGV_ACCERR, 0xC0000005}, {SIGFPE, FPE_INTDIV, 0xC0000094},
        {SIGFPE, FPE_INTOVF, 0xC0000095},   {SIGFPE, FPE_FLTDIV, 0xC000008E},   {SIGFPE, FPE_FLTINV, 0xC0000090},
        {SIGFPE, FPE_FLTUND, 0xC0000093},   {SIGFPE, SI_USER, 0xC0000094},      {SIGILL, ILL_ILLOPC, 0xC000001D},
        {SIGILL, ILL_PRVOPC, 0xC0000096},   {SIGBUS, BUS_ADRERR, 0xC0000006},   {SIGBUS, BUS_ADRALN, 0x80000002},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExceptionCodeForSignal(c.signal, c.signalCode), c.expected) << c.signal << "/" << c.signalCode;
    EXPECT_STREQ(ExceptionName(ExceptionCodeForSignal(SIGABRT, SI_USER)), "UNKNOWN");
}

namespace {

// A write to a page that may not be touched.
[[gnu::noinline]] void writeToProtectedPage()
{
    void *page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int *>(page) = 1;
}

// Far deeper than any stack; the compiler cannot tell that it never ends.
volatile long g_recursionLimit = 1L << 40;

[[gnu::noinline]] int recurse(volatile char *previous, long depth)
{
    volatile char frame[1024];
    frame[0] = previous ? static_cast<char>(previous[0] + 1) : 0;
    if (depth == g_recursionLimit)
        return 0;
    return recurse(frame, depth + 1) + frame[1];
}

// A worker whose stack overflows: it has an alternate stack of its own.
void overflowOnAWorker()
{
    CThread worker([](void *, int) { recurse(nullptr, 0); }, nullptr);
    while (!worker.IsFinished())
        usleep(1000);
}

// Crashes a child that has its log open at path, reporting through the
// given callback when there is one; returns its wait status. A child still
// alive after ten seconds is ended by SIGALRM.
int crashInChild(const std::string &logPath, void (*crash)(), CrashReportCallback report = nullptr)
{
    pid_t child = fork();
    if (child == 0) {
        openLogFile(logPath.c_str(), "Crash", "1.0");
        logMessage("before the crash");
        InstallCrashFilter();
        if (report)
            g_crashReportCallback = report;
        alarm(10);
        crash();
        _exit(0); // not reached
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

} // namespace

TEST(CrashFilter, ReportGoesToTheLogAndTheProcessFails)
{
    struct Case {
        void (*crash)();
        const char *name;
        const char *code;
    } cases[] = {
        {writeToProtectedPage, "EXCEPTION_ACCESS_VIOLATION", "Exception Code: C0000005\n"},
        {[] { std::abort(); }, "UNKNOWN", "Exception Code: 40000015\n"},
        {overflowOnAWorker, "EXCEPTION_ACCESS_VIOLATION", "Exception Code: C0000005\n"},
    };
    for (const Case &c : cases) {
        testsupport::TempDir dir;
        std::string path = (dir / "log.txt").string();
        int status = crashInChild(path, c.crash);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_NE(WEXITSTATUS(status), 0) << c.name;

        std::string log = testsupport::readFile(path);
        size_t report = log.find(": QVCommon: EXCEPTION CAUGHT: \n\tIsAssert = false\n\t");
        ASSERT_NE(report, std::string::npos) << log;
        EXPECT_LT(log.find("before the crash"), report);
        EXPECT_NE(log.find(c.code, report), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("\n\t") + c.name + "\n\tOccurred in (null)\n\tOn Line: 0\n", report),
                  std::string::npos)
            << log;
        size_t dump = log.find(": Begin Stack Dump:\n", report);
        ASSERT_NE(dump, std::string::npos) << log;
        EXPECT_NE(log.find(" @ (", dump), std::string::npos) << "no frame listed: " << log;
        EXPECT_NE(log.find(") (+0x", dump), std::string::npos) << "no frame placed in its file: " << log;
        EXPECT_EQ(log.find("End log"), std::string::npos) << "exit handlers must not run";
    }
}

namespace {

// Writes the report's head, then faults as a walk over a damaged stack would.
void reportThatFaults(bool isAssert, uint32_t code, const char *text, bool accessViolation, uintptr_t accessAddress,
                      const char *file, int line, int, const uintptr_t *addresses, const char *const *moduleNames)
{
    LogExceptionReport(isAssert, code, text, accessViolation, accessAddress, file, line, 0, addresses, moduleNames);
    writeToProtectedPage();
}

} // namespace

// A fault inside the report, after an abort or after another access
// violation, ends the process at once with a failure status; what was
// written stays, and one line says why the rest is missing.
TEST(CrashFilter, AFaultWhileReportingEndsTheProcessAtOnce)
{
    for (void (*crash)() : {+[] { std::abort(); }, writeToProtectedPage}) {
        testsupport::TempDir dir;
        std::string path = (dir / "log.txt").string();
        int status = crashInChild(path, crash, reportThatFaults);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);

        std::string log = testsupport::readFile(path);
        size_t report = log.find(": QVCommon: EXCEPTION CAUGHT: ");
        ASSERT_NE(report, std::string::npos) << log;
        EXPECT_NE(log.find(": QVCommon: a second fault (signal 11) while writing the crash report; the report ends "
                           "here\n",
                           report),
                  std::string::npos)
            << log;
    }
}
