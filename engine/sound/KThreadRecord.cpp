#include "engine/sound/KThreadRecord.h"

#include <system_error>

int runThreadProc(KThreadRecord *record)
{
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
