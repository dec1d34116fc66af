#pragma once
// The crash report: fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT)
// are caught on an alternate stack, named by the exception codes the game's
// logs have always used, written with a stack walk into the log and the
// process ends with a non-zero status. Everything that runs inside the
// handler is async-signal-safe: modules are found by reading /proc/self/maps
// with read(2), and the report is written with write(2) straight to the log's
// file descriptor (stderr while no log is open). Every thread the program
// starts has an alternate stack of its own (platform/signal_stack.h). The
// first thread to crash reports while any other waits for the end; a fault
// inside the report ends the process at once with what was written.
#include <cstdint>

namespace QVCommon {

constexpr int kMaxCrashFrames = 40;
constexpr uint32_t kAccessViolation = 0xC0000005;

using CrashReportCallback = void (*)(bool isAssert, uint32_t code, const char *text, bool accessViolation,
                                     uintptr_t accessAddress, const char *file, int line, int frameCount,
                                     const uintptr_t *addresses, const char *const *moduleNames);

// Set to LogExceptionReport by InstallCrashFilter.
extern CrashReportCallback g_crashReportCallback;

// Installs the handlers (last step of the application's start-up).
void InstallCrashFilter();

// Writes the report into the log; async-signal-safe. Each frame gives the
// module's file name, the address and, for the symbol, the address's offset
// in that file ("+0x1a2b"), which addr2line turns into a name afterwards.
void LogExceptionReport(bool isAssert, uint32_t code, const char *text, bool accessViolation, uintptr_t accessAddress,
                        const char *file, int line, int frameCount, const uintptr_t *addresses,
                        const char *const *moduleNames);

// "EXCEPTION_ACCESS_VIOLATION" and the others; "UNKNOWN" for codes not in the table.
const char *ExceptionName(uint32_t code);
// The exception code for a signal and its si_code (SIGSEGV is an access
// violation, SIGFPE a division by zero or the floating-point code, ...).
uint32_t ExceptionCodeForSignal(int signal, int signalCode);

} // namespace QVCommon
