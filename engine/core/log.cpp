/*
 * Writes time-stamped lines to a log file, holding them in a fixed buffer until a file is open.
 * The free functions pass their calls to one shared KLog, whose public entry points take m_lock
 * and leave the work to the Locked helpers. Opening a file writes a start line, then the buffered
 * text; closing adds an end line, after which new lines go to the buffer again.
 */
#include "engine/core/log.h"

#include "platform/fs/file_system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

KLog::~KLog()
{
    std::lock_guard<std::mutex> guard(m_lock);
    closeLocked();
}

int KLog::open(const char *path, const char *text1, const char *text2)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A log that is still open gets its end line and is closed before the new file is created.
    closeLocked();
    FILE *file = path ? platform::fs::createRegularFile(path) : nullptr;
    if (!file) {
        reportUnwritable(path ? path : "", std::strerror(errno));
        return 0;
    }
    m_file = file;
    m_path = path;
    m_fd.store(fileno(file), std::memory_order_release);
    // m_file is already set, so this line goes straight to the file and stands above the early
    // lines, although their times are older.
    writeLineLocked("Start log: %s %s", text1 ? text1 : "", text2 ? text2 : "");
    if (m_earlyFill > 0) {
        std::fwrite(m_early, 1, m_earlyFill, m_file);
        std::fflush(m_file);
        m_earlyFill = 0;
    }
    return 1;
}

void KLog::reportUnwritable(const std::string &path, const char *reason)
{
    // The one place the player can still be told; said once, not for every line.
    if (m_reported)
        return;
    m_reported = true;
    std::fprintf(stderr, "The log file %s cannot be written (%s); the program runs on without it.\n", path.c_str(),
                 reason);
}

void KLog::close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    closeLocked();
}

// The caller must hold m_lock, which is not recursive: locking it again in here would hang.
// Without an open file nothing happens, so repeated closing is harmless.
void KLog::closeLocked()
{
    if (!m_file)
        return;
    // Has to come while m_file is set, or the line would land in the early buffer.
    writeLineLocked("End log");
    // Withdrawn before fclose, because the system may give the same number to another file
    // afterwards.
    m_fd.store(-1, std::memory_order_release);
    std::fclose(m_file);
    m_file = nullptr;
}

void KLog::write(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    writeV(format, args);
    va_end(args);
}

void KLog::writeV(const char *format, va_list args)
{
    std::lock_guard<std::mutex> guard(m_lock);
    writeLocked(format, args);
}

void KLog::writeLineLocked(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    writeLocked(format, args);
    va_end(args);
}

void KLog::writeLocked(const char *format, va_list args)
{
    std::vsnprintf(m_message, sizeof m_message, format, args);

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int length = std::snprintf(m_line, sizeof m_line, "%02d:%02d:%02d: %s\n", local.tm_hour, local.tm_min,
                               local.tm_sec, m_message);
    // snprintf returns the length the full line would have had, so a cut line is limited to the
    // characters really stored; an error counts as an empty line.
    size_t lineLength = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof m_line - 1);

    if (m_file) {
        const bool written = std::fwrite(m_line, 1, lineLength, m_file) == lineLength;
        // Each line is flushed at once, so it has left the program's buffer even if the process
        // dies next. fflush stands first in the test so that it also runs after a short write.
        if ((std::fflush(m_file) != 0 || !written) && !m_reported) {
            reportUnwritable(m_path, std::strerror(errno));
            std::clearerr(m_file);
        }
        return;
    }
    // Early lines: keep what fits, cut the line that overflows, drop the rest.
    size_t room = sizeof m_early - m_earlyFill;
    size_t kept = std::min(room, lineLength);
    std::memcpy(m_early + m_earlyFill, m_line, kept);
    m_earlyFill += kept;
}

bool KLog::isOpen() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_file != nullptr;
}

std::string KLog::earlyText() const
{
    // Empty once a file has been opened, since open() moves the buffered text into it.
    std::lock_guard<std::mutex> guard(m_lock);
    return std::string(m_early, m_earlyFill);
}

KLog &engineLog()
{
    // Never destroyed: other static objects may still log while the process exits.
    static KLog *log = new KLog;
    return *log;
}

void logMessage(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    engineLog().writeV(format, args);
    va_end(args);
}

void logMessageV(const char *format, va_list args)
{
    engineLog().writeV(format, args);
}

int openLogFile(const char *path, const char *text1, const char *text2)
{
    int ok = engineLog().open(path, text1, text2);
    // The shared log is never destroyed, so this exit handler is what writes the end line. Opening
    // again registers it again, and the extra calls find no open file.
    if (ok)
        std::atexit(closeLogFile);
    return ok;
}

void closeLogFile()
{
    engineLog().close();
}

int logFileDescriptor()
{
    return engineLog().fileDescriptor();
}
