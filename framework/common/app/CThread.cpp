#include "framework/common/app/CThread.h"

namespace QVCommon {

// The worker is not raised above the main thread's priority: an ordinary
// process cannot raise a thread's priority here, and the main thread only
// sleeps and pumps messages while a worker runs.
CThread::CThread(Body body, void *argument, CThreadListener *listener, int spare)
    : m_record(std::make_unique<KThreadRecord>()), m_listener(listener), m_body(body), m_argument(argument),
      m_spare(spare)
{
    m_record->function = &CThread::Trampoline;
    m_record->userData = this;
    m_record->argument = nullptr;
    m_started = m_record->start();
}

CThread::~CThread()
{
    m_record->join();
}

bool CThread::IsFinished() const
{
    return !m_started || m_record->done;
}

void CThread::Trampoline(void *thread, void *)
{
    auto *self = static_cast<CThread *>(thread);
    self->m_body(self->m_argument, self->m_spare);
    if (self->m_listener)
        self->m_listener->OnThreadFinished(self->m_record.get());
}

} // namespace QVCommon
