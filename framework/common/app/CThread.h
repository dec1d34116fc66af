#pragma once
// A worker thread that runs one function on one argument. It starts in the
// constructor on the engine's thread entry, which marks the start record done
// when the body returns; deleting the object waits for the thread without a
// time limit, so the argument must outlive it.
#include "engine/sound/KThreadRecord.h"

#include <memory>

namespace QVCommon {

// Told on the worker thread, right after the body returned.
class CThreadListener {
public:
    virtual ~CThreadListener() = default;
    virtual void OnThreadFinished(KThreadRecord *record) = 0;
};

class CThread {
public:
    using Body = void (*)(void *argument, int spare);

    CThread(Body body, void *argument, CThreadListener *listener = nullptr, int spare = 0);
    ~CThread();
    CThread(const CThread &) = delete;
    CThread &operator=(const CThread &) = delete;

    // True when no thread runs or the body has returned.
    bool IsFinished() const;

private:
    static void Trampoline(void *thread, void *unused);

    std::unique_ptr<KThreadRecord> m_record;
    CThreadListener *m_listener;
    Body m_body;
    void *m_argument;
    int m_spare;
    bool m_started = false;
};

} // namespace QVCommon
