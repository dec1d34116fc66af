#pragma once
// The record of a worker thread started through runThreadProc: the thread
// calls function(userData, argument) and then sets done, with an alternate
// signal stack of its own meanwhile so that its crashes are reported too. The
// sound streaming thread and the framework's thread objects use it.
#include <atomic>
#include <thread>

struct KThreadRecord {
    std::thread handle;
    void (*function)(void *userData, void *argument) = nullptr;
    void *userData = nullptr;
    void *argument = nullptr;
    std::atomic<bool> done{false};

    // Starts the thread on runThreadProc; false when it cannot be created.
    bool start();
    // Waits for the thread to end; nothing when it never started.
    void join();
};

// The thread entry: runs the record's function, then marks it done.
int runThreadProc(KThreadRecord *record);
