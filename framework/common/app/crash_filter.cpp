#include "framework/common/app/crash_filter.h"

#include "engine/core/log.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace QVCommon {

CrashReportCallback g_crashReportCallback = nullptr;

namespace {

struct ExceptionEntry {
    uint32_t code;
    const char *name;
};

constexpr ExceptionEntry kExceptionNames[] = {
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
};

// What abort() reports on the system the codes come from; not in the table.
constexpr uint32_t kFatalAppExit = 0x40000015;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Room for the handler: a stack overflow leaves no stack to report on.
alignas(16) char g_alternateStack[64 * 1024];
long g_utcOffsetSeconds = 0;
// The thread writing the report; 0 while nothing has crashed.
std::atomic<long> g_reportingThread{0};
// Set once a fault inside the report was told.
std::atomic<bool> g_nestedFaultTold{false};
char g_moduleNames[kMaxCrashFrames][260];

// A fixed buffer filled without allocating or locking.
class SignalSafeText {
public:
    void add(const char *text)
    {
        for (; text && *text && m_length < sizeof m_text; ++text)
            m_text[m_length++] = *text;
    }
    void addNumber(unsigned long long value, unsigned base, int minDigits, bool upper)
    {
        char digits[32];
        int count = 0;
        const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        do {
            digits[count++] = set[value % base];
            value /= base;
        } while (value != 0 && count < 32);
        while (count < minDigits && count < 32)
            digits[count++] = '0';
        char reversed[33];
        for (int i = 0; i < count; ++i)
            reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        add(reversed);
    }
    void addInt(int value)
    {
        if (value < 0)
            add("-");
        addNumber(value < 0 ? 0ull - static_cast<long long>(value) : static_cast<unsigned long long>(value), 10, 1,
                  false);
    }
    // Starts a log line: "hh:mm:ss: ", as every line of the log begins.
    void startLine()
    {
        m_length = 0;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        long seconds = static_cast<long>((now.tv_sec + g_utcOffsetSeconds) % 86400);
        if (seconds < 0)
            seconds += 86400;
        addNumber(static_cast<unsigned long long>(seconds / 3600), 10, 2, false);
        add(":");
        addNumber(static_cast<unsigned long long>(seconds / 60 % 60), 10, 2, false);
        add(":");
        addNumber(static_cast<unsigned long long>(seconds % 60), 10, 2, false);
        add(": ");
    }
    void writeLine()
    {
        add("\n");
        int fd = logFileDescriptor();
        if (fd < 0)
            fd = STDERR_FILENO;
        size_t done = 0;
        while (done < m_length) {
            ssize_t written = write(fd, m_text + done, m_length - done);
            if (written <= 0)
                break;
            done += static_cast<size_t>(written);
        }
    }

private:
    char m_text[1024];
    size_t m_length = 0;
};

const char *fileNamePart(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool readHex(const char *&text, uintptr_t &value)
{
    value = 0;
    const char *start = text;
    for (;; ++text) {
        const char c = *text;
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return text != start;
        value = value * 16 + static_cast<uintptr_t>(digit);
    }
}

// The module of one line of /proc/self/maps ("start-end perms offset dev
// inode path") when it maps the address: its file name and the address's
// offset in the file, which addr2line resolves after the crash.
bool matchMapping(const char *line, uintptr_t address, char *moduleName, size_t nameSize, uintptr_t &fileOffset)
{
    uintptr_t start = 0, end = 0, offset = 0;
    if (!readHex(line, start) || *line++ != '-' || !readHex(line, end) || address < start || address >= end)
        return false;
    for (int field = 0; field < 4 && *line; ++field) { // perms, offset, dev, inode
        while (*line == ' ')
            ++line;
        if (field == 1 && !readHex(line, offset))
            return false;
        while (*line && *line != ' ')
            ++line;
    }
    while (*line == ' ')
        ++line;
    fileOffset = address - start + offset;
    const char *name = *line ? fileNamePart(line) : "????";
    size_t length = 0;
    for (; name[length] && length + 1 < nameSize; ++length)
        moduleName[length] = name[length];
    moduleName[length] = '\0';
    return true;
}

// Finds the mapping of an address with read(2) alone: dladdr and the C
// library's streams may take locks that the crashed code holds.
bool findModule(uintptr_t address, char *moduleName, size_t nameSize, uintptr_t &fileOffset)
{
    const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char chunk[4096];
    char line[512];
    size_t lineLength = 0;
    bool found = false;
    ssize_t count = 0;
    while (!found && (count = read(fd, chunk, sizeof chunk)) > 0) {
        for (ssize_t i = 0; i < count && !found; ++i) {
            if (chunk[i] != '\n') {
                if (lineLength + 1 < sizeof line)
                    line[lineLength++] = chunk[i];
                continue;
            }
            line[lineLength] = '\0';
            found = matchMapping(line, address, moduleName, nameSize, fileOffset);
            lineLength = 0;
        }
    }
    close(fd);
    return found;
}

long currentThreadId()
{
    return syscall(SYS_gettid);
}

// A fault while the report is written (the stack walk of a damaged stack,
// say): what was written stays, one line tells why the rest is missing, and
// the process ends at once. A fault while writing that line ends it silently.
[[noreturn]] void endAfterNestedFault(int signal)
{
    if (!g_nestedFaultTold.exchange(true)) {
        SignalSafeText out;
        out.startLine();
        out.add("QVCommon: a second fault (signal ");
        out.addInt(signal);
        out.add(") while writing the crash report; the report ends here");
        out.writeLine();
    }
    _exit(128 + signal);
}

void crashHandler(int signal, siginfo_t *info, void *)
{
    // The first thread to crash reports; any other waits for the exit.
    const long self = currentThreadId();
    long reporter = 0;
    if (!g_reportingThread.compare_exchange_strong(reporter, self)) {
        if (reporter == self)
            endAfterNestedFault(signal);
        for (;;)
            pause();
    }
    uint32_t code = ExceptionCodeForSignal(signal, info ? info->si_code : 0);
    bool accessViolation = code == kAccessViolation;
    uintptr_t accessAddress = accessViolation && info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;

    void *frames[kMaxCrashFrames];
    int frameCount = backtrace(frames, kMaxCrashFrames);
    uintptr_t addresses[kMaxCrashFrames];
    const char *moduleNames[kMaxCrashFrames];
    for (int i = 0; i < frameCount; ++i) {
        addresses[i] = reinterpret_cast<uintptr_t>(frames[i]);
        uintptr_t offset = 0;
        if (!findModule(addresses[i], g_moduleNames[i], sizeof g_moduleNames[i], offset))
            std::strcpy(g_moduleNames[i], "????");
        moduleNames[i] = g_moduleNames[i];
    }
    if (g_crashReportCallback)
        g_crashReportCallback(false, code, ExceptionName(code), accessViolation, accessAddress, nullptr, 0, frameCount,
                              addresses, moduleNames);
    // No exit handlers: they take locks the crashed code may hold.
    _exit(128 + signal);
}

} // namespace

const char *ExceptionName(uint32_t code)
{
    for (const ExceptionEntry &entry : kExceptionNames)
        if (entry.code == code)
            return entry.name;
    return "UNKNOWN";
}

uint32_t ExceptionCodeForSignal(int signal, int signalCode)
{
    switch (signal) {
    case SIGSEGV:
        return 0xC0000005;
    case SIGBUS:
        return signalCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL:
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (signalCode) {
        case FPE_INTOVF:
            return 0xC0000095;
        case FPE_FLTDIV:
            return 0xC000008E;
        case FPE_FLTOVF:
            return 0xC0000091;
        case FPE_FLTUND:
            return 0xC0000093;
        case FPE_FLTRES:
            return 0xC000008F;
        case FPE_FLTINV:
            return 0xC0000090;
        case FPE_FLTSUB:
            return 0xC000008C;
        default:
            return 0xC0000094;
        }
    default:
        return kFatalAppExit;
    }
}

void LogExceptionReport(bool isAssert, uint32_t code, const char *text, bool, uintptr_t, const char *file, int line,
                        int frameCount, const uintptr_t *addresses, const char *const *moduleNames)
{
    SignalSafeText out;
    out.startLine();
    out.add("QVCommon: EXCEPTION CAUGHT: \n\tIsAssert = ");
    out.add(isAssert ? "true" : "false");
    out.add("\n\tException Code: ");
    out.addNumber(code, 16, 1, true);
    out.add("\n\t");
    out.add(text ? text : "(null)");
    out.add("\n\tOccurred in ");
    out.add(file ? file : "(null)");
    out.add("\n\tOn Line: ");
    out.addInt(line);
    out.add("\n\t");
    out.writeLine();

    out.startLine();
    out.add("Begin Stack Dump:");
    out.writeLine();
    for (int i = 0; i < frameCount; ++i) {
        // Symbols are not looked up in a crashed process; the frame's offset
        // in its file names the place for addr2line.
        char module[260];
        uintptr_t offset = 0;
        const bool mapped = findModule(addresses[i], module, sizeof module, offset);
        out.startLine();
        out.add("\n\t");
        out.add(moduleNames[i]);
        out.add(" @ (");
        out.addNumber(addresses[i], 16, 8, false);
        out.add(") (");
        if (mapped) {
            out.add("+0x");
            out.addNumber(offset, 16, 1, false);
        }
        out.add(")");
        out.writeLine();
    }
}

void InstallCrashFilter()
{
    g_crashReportCallback = LogExceptionReport;

    // backtrace loads its unwinder on first use, which is not safe in a handler.
    void *warmUp[1];
    backtrace(warmUp, 1);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    g_utcOffsetSeconds = local.tm_gmtoff;

    stack_t stack{};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = crashHandler;
    // Not deferred: a fault of the same kind inside the report must reach
    // the handler again, which then ends the process.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace QVCommon
