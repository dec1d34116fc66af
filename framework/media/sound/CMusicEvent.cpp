/*
 * Plays music as a list of operations, one after another. The event's Update ticks the operation
 * at m_index and moves on once that is done; an operation starts in its first tick and looks for
 * its end in the later ones. A LOOP calls back into the event, which clears the operations and
 * returns to the START mark. When the index has passed the last operation, the event is done.
 */
#include "framework/media/sound/CMusicEvent.h"

#include "framework/common/app/debug_print.h"
#include "framework/common/media/CMusicInstanceDidor.h"
#include "framework/common/media/CSoundManagerBase.h"

namespace QVCommon {

namespace {

constexpr int kTickMs = 100;
// Music that is left fades out by this many volume points per instance update.
constexpr float kFadeOutStep = -1.16f;

} // namespace

CMusicOperation::CMusicOperation(const MusicOperationDefinition &definition, CMusicEvent &owner,
                                 CSoundManagerBase &manager)
    : m_definition(definition), m_owner(owner)
{
    if (definition.type == kMusicPlay)
        m_instance = manager.GetMusic(definition.group, definition.text, 100, false);
}

std::wstring CMusicOperation::GetText() const
{
    switch (m_definition.type) {
    case kMusicPause:
        return L"PAUSE=" + std::to_wstring(m_definition.number);
    case kMusicPlay:
        return L"PLAY=" + m_definition.text;
    case kMusicStart:
        return L"START";
    case kMusicLoop:
        return L"LOOP";
    default:
        return L"";
    }
}

void CMusicOperation::Update()
{
    if (m_done || m_paused)
        return;
    if (!m_started) {
        Start();
        return;
    }
    // A PAUSE of 250 is started by the first Update, sees 0, 100 and 200 in the next three and
    // completes in the fifth at 300.
    if (m_definition.type == kMusicPause && m_elapsed >= m_definition.number)
        Complete();
    else if (m_definition.type == kMusicPlay && FileHasEnded())
        Complete();
    m_elapsed += kTickMs;
}

void CMusicOperation::Start()
{
    m_started = true;
    DebugPrint(L"[MusicOperation] Start %ls:%ls.\r\n", m_owner.GetName().c_str(), GetText().c_str());
    switch (m_definition.type) {
    case kMusicPlay:
        if (m_instance) {
            m_instance->SetVolume(m_volume);
            m_instance->Play(0.0f);
        }
        break;
    case kMusicPause:
        break;
    case kMusicLoop:
        // Completing has to come first: RestartAtStartMark clears the operations, and a LOOP
        // marked done after that would be stepped over in the next round instead of looping.
        Complete();
        m_owner.RestartAtStartMark();
        break;
    default: // START, and types nobody knows
        Complete();
        break;
    }
}

// The instance looks at the engine only every few seconds of its own
// updates: a file that ended just after a look would leave that long a
// silence before the next operation. The engine is asked on every tick.
bool CMusicOperation::FileHasEnded()
{
    // Without an instance the file counts as ended, so the list goes on; a paused one has not
    // ended.
    return !m_instance || !(m_instance->IsPaused() || m_instance->RefreshPlaying());
}

void CMusicOperation::Complete()
{
    if (m_done)
        return;
    DebugPrint(L"[MusicOperation] Completed %ls:%ls.\r\n", m_owner.GetName().c_str(), GetText().c_str());
    m_done = true;
}

void CMusicOperation::StopPlaying(float fadeStep)
{
    if (m_started && m_instance)
        m_instance->Stop(fadeStep);
}

void CMusicOperation::Clear()
{
    m_started = m_done = m_paused = false;
    m_elapsed = 0;
}

// Update returns while m_paused is set, so m_elapsed stands still and a PAUSE goes on from there
// after Resume.
void CMusicOperation::Pause()
{
    if (!m_started || m_done || m_paused)
        return;
    StopPlaying(kFadeOutStep);
    m_paused = true;
}

void CMusicOperation::Resume()
{
    if (!m_paused || !m_started || m_done)
        return;
    if (m_instance) {
        m_instance->SetVolume(m_volume);
        m_instance->Play(0.0f);
    }
    m_paused = false;
}

void CMusicOperation::SetVolume(int volume)
{
    // Kept for Start and Resume, which give it to the instance again before playing.
    m_volume = volume;
    if (m_instance) {
        m_instance->SetVolume(volume);
        m_instance->ApplyVolume(volume);
    }
}

CMusicEvent::CMusicEvent(const MusicEventDefinition &definition, CSoundManagerBase &manager)
    : m_group(definition.group), m_name(definition.name)
{
    // The operations refer back to this event, so it must stay at its address while they live.
    for (const MusicOperationDefinition &operation : definition.operations)
        m_operations.push_back(std::make_unique<CMusicOperation>(operation, *this, manager));
}

CMusicOperation *CMusicEvent::Current() const
{
    if (m_index < 0 || static_cast<size_t>(m_index) >= m_operations.size())
        return nullptr;
    return m_operations[static_cast<size_t>(m_index)].get();
}

void CMusicEvent::Update()
{
    if (m_done)
        return;
    CMusicOperation *operation = Current();
    if (!operation) {
        m_done = true;
        return;
    }
    operation->Update();
    // A LOOP has moved the index back to an operation that is not done.
    if (CMusicOperation *current = Current(); current && current->IsDone())
        ++m_index;
}

void CMusicEvent::StopCurrentOperation()
{
    CMusicOperation *operation = Current();
    if (!operation || operation->IsDone())
        return;
    operation->StopPlaying(kFadeOutStep);
    operation->Complete();
}

void CMusicEvent::Reset()
{
    for (auto &operation : m_operations) {
        // StopPlaying looks at m_started, so it has to run before Clear resets that.
        operation->StopPlaying(0.0f);
        operation->Clear();
    }
    m_index = 0;
    m_done = false;
}

void CMusicEvent::RestartAtStartMark()
{
    StopCurrentOperation();
    Reset();
    // With PLAY, START, PLAY, LOOP the index goes to 1, so the first PLAY is not repeated; without
    // a START it stays 0.
    for (size_t i = 0; i < m_operations.size(); ++i) {
        if (m_operations[i]->GetType() == kMusicStart) {
            m_index = static_cast<int>(i);
            break;
        }
    }
}

void CMusicEvent::JumpTo(int index)
{
    StopCurrentOperation();
    // An index out of range still ends the current operation, so the next Update moves on to the
    // one after it.
    if (index < 0 || static_cast<size_t>(index) >= m_operations.size())
        return;
    CMusicOperation &operation = *m_operations[static_cast<size_t>(index)];
    operation.StopPlaying(0.0f);
    operation.Clear();
    m_index = index;
}

void CMusicEvent::FadeOutAndComplete()
{
    // m_index is not moved: with four operations and index 1, three Updates step over the
    // completed ones and the fourth sets m_done.
    for (auto &operation : m_operations) {
        if (operation->IsDone())
            continue;
        operation->StopPlaying(kFadeOutStep);
        operation->Complete();
    }
}

void CMusicEvent::Pause()
{
    for (auto &operation : m_operations)
        operation->Pause();
    m_paused = true;
}

void CMusicEvent::Resume()
{
    for (auto &operation : m_operations)
        operation->Resume();
    m_paused = false;
}

void CMusicEvent::SetVolume(int volume)
{
    for (auto &operation : m_operations)
        operation->SetVolume(volume);
}

} // namespace QVCommon
