/*
 * Maps an alternate signal stack for the calling thread and later restores the previous one.
 * sigaltstack acts on its caller, so construction and destruction must happen on the same thread.
 */
#include "platform/signal_stack.h"

#include <csignal>
#include <sys/mman.h>

namespace platform {

ThreadSignalStack::ThreadSignalStack()
{
    void *memory = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kSize;
    stack_t previous{};
    if (sigaltstack(&stack, &previous) != 0) {
        munmap(memory, kSize);
        return;
    }
    // Set only on success, so after a failure the destructor does nothing.
    m_memory = memory;
    m_previousStack = previous.ss_sp;
    m_previousSize = previous.ss_size;
    m_previousFlags = previous.ss_flags & SS_DISABLE;
}

ThreadSignalStack::~ThreadSignalStack()
{
    if (!m_memory)
        return;
    stack_t previous{};
    previous.ss_sp = m_previousStack;
    previous.ss_size = m_previousSize;
    previous.ss_flags = m_previousFlags;
    // Must precede the unmapping, or the thread's signal stack would briefly be unmapped memory.
    sigaltstack(&previous, nullptr);
    munmap(m_memory, kSize);
}

} // namespace platform
