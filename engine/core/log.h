#pragma once
// The engine log: one text file that every layer writes through logMessage.
// Lines logged before the file is open wait in an 8 KB early-line buffer and are
// written right after the "Start log" line once openLogFile succeeds.
#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>

class KLog {
public:
    static constexpr size_t kEarlyBufferSize = 8192;
    static constexpr size_t kMessageBufferSize = 2048; // 2,047 characters + terminator
    static constexpr size_t kLineBufferSize = 2060;    // 2,059 characters + terminator

    KLog() = default;
    ~KLog();
    KLog(const KLog &) = delete;
    KLog &operator=(const KLog &) = delete;

    // Nonzero on success; on failure the early lines are kept for a later
    // attempt. A file that cannot be opened (a read-only folder, a folder or
    // FIFO in its place) or written (a full disk) is reported once on
    // standard error; logging then goes on without it.
    int open(const char *path, const char *text1, const char *text2);
    void close();
    void write(const char *format, ...) __attribute__((format(printf, 2, 3)));
    void writeV(const char *format, va_list args);

    bool isOpen() const;
    // The open file's descriptor, -1 when none. Lock-free, so that a crash
    // handler can write its report straight to the file.
    int fileDescriptor() const { return m_fd.load(std::memory_order_acquire); }
    // Text collected while no file is open (for diagnostics and tests).
    std::string earlyText() const;

private:
    void writeLocked(const char *format, va_list args);
    void closeLocked();
    void writeLineLocked(const char *format, ...) __attribute__((format(printf, 2, 3)));
    void reportUnwritable(const std::string &path, const char *reason);

    mutable std::mutex m_lock;
    FILE *m_file = nullptr;
    std::string m_path;
    bool m_reported = false;
    std::atomic<int> m_fd{-1};
    char m_early[kEarlyBufferSize] = {};
    size_t m_earlyFill = 0;
    char m_message[kMessageBufferSize] = {};
    char m_line[kLineBufferSize] = {};
};

// The process-wide log used by logMessage and friends.
KLog &engineLog();

void logMessage(const char *format, ...) __attribute__((format(printf, 1, 2)));
void logMessageV(const char *format, va_list args);
int openLogFile(const char *path, const char *text1, const char *text2);
void closeLogFile();
// The engine log's file descriptor, -1 while no file is open; async-signal-safe.
int logFileDescriptor();
