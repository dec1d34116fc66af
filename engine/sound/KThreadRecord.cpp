#include "engine/sound/KThreadRecord.h"

#include "platform/signal_stack.h"

#include <system_error>

int runThreadProc(KThreadRecord *record)
{
    // A stack overflow on a worker is reported like one on the main thread.
    platform::ThreadSignalStack signalStack;
    record->function(record->userData, record->argument);
    record->done = true;
    return 0;
}

bool KThreadRecord::start()
{
    done = false;
    try {
        handle = std::thread(runThreadProc, this);
    } catch (const std::system_error &) {
        return false;
    }
    return true;
}

void KThreadRecord::join()
{
    if (handle.joinable())
        handle.join();
}
