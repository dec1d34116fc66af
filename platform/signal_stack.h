#pragma once
// Fatal signals are handled on a stack of their own, so that a thread whose
// stack overflowed can still report its crash. Alternate stacks belong to
// threads: every thread the program starts holds one of these for as long
// as it runs.
#include <cstddef>

namespace platform {

class ThreadSignalStack {
public:
    static constexpr size_t kSize = 64 * 1024;

    // Gives the calling thread a fresh alternate stack (the one it had, if
    // any, is put back by the destructor).
    ThreadSignalStack();
    ~ThreadSignalStack();
    ThreadSignalStack(const ThreadSignalStack &) = delete;
    ThreadSignalStack &operator=(const ThreadSignalStack &) = delete;

    bool active() const { return m_memory != nullptr; }

private:
    void *m_memory = nullptr;
    void *m_previousStack = nullptr;
    size_t m_previousSize = 0;
    int m_previousFlags = 0;
};

} // namespace platform
