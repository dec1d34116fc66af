/*
 * Loads the table of sound events in whichever form the file's text reveals, hands out events by
 * name and passes volume changes and stops on to all of them.
 */
#include "framework/media/sound/CSoundDesign.h"

#include "framework/common/util/file_helpers.h"

namespace QVCommon {

namespace {

const wchar_t kWorkbookMarker[] = L"<?mso-application progid=\"Excel.Sheet\"?>";

} // namespace

CSoundDesign::CSoundDesign(const std::wstring &path, CSoundManagerBase &manager) : m_manager(manager)
{
    if (LoadTextFile(path, -1).find(kWorkbookMarker) != std::wstring::npos)
        ReadWorkbookForm(path);
    else
        ReadPlain(path);
}

CSoundDesign::~CSoundDesign() = default;

CSoundEvent *CSoundDesign::FindEvent(const std::wstring &name) const
{
    // The table keeps ownership, so the pointer is good only as long as the design lives; an
    // unknown name gives null.
    auto found = m_events.find(name);
    return found == m_events.end() ? nullptr : found->second.get();
}

void CSoundDesign::SetVolume(double volume)
{
    for (auto &entry : m_events)
        entry.second->ApplyMasterVolume(volume);
}

void CSoundDesign::StopAll()
{
    for (auto &entry : m_events)
        entry.second->Stop();
}

void CSoundDesign::StoreEvent(std::unique_ptr<CSoundEvent> event)
{
    const std::wstring name = event->GetName();
    m_events[name] = std::move(event);
}

} // namespace QVCommon
