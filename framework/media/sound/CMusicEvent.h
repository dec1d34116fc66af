#pragma once
// A music event while it runs: its operations advance one at a time on the
// music system's 100 ms ticks; PLAY operations play their file through a
// music instance of the sound manager and end with it.
#include "framework/media/sound/music_definitions.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {

class CMusicEvent;
class CMusicInstanceDidor;
class CSoundManagerBase;

class CMusicOperation {
public:
    CMusicOperation(const MusicOperationDefinition &definition, CMusicEvent &owner, CSoundManagerBase &manager);

    // One 100 ms tick while the operation is current.
    void Update();
    // Writes the completion line, once.
    void Complete();
    // A started PLAY stops its file: faded out with a negative step, at once with 0.
    void StopPlaying(float fadeStep);
    // Not started again, its time at 0 (the file is not stopped here).
    void Clear();
    // Freezes a started operation; a PLAY fades its file out.
    void Pause();
    // Thaws it; a PLAY starts its file again from the beginning.
    void Resume();
    void SetVolume(int volume);

    // "PAUSE=3000", "PLAY=file", "START", "LOOP", or empty for an unknown type.
    std::wstring GetText() const;
    int GetType() const { return m_definition.type; }
    bool IsStarted() const { return m_started; }
    bool IsDone() const { return m_done; }
    bool IsPaused() const { return m_paused; }
    int GetElapsed() const { return m_elapsed; }
    CMusicInstanceDidor *GetInstance() const { return m_instance; }

private:
    void Start();
    bool FileHasEnded();

    MusicOperationDefinition m_definition;
    CMusicEvent &m_owner;
    int m_elapsed = 0;
    bool m_started = false;
    bool m_done = false;
    bool m_paused = false;
    CMusicInstanceDidor *m_instance = nullptr; // PLAY only; the manager owns it
    int m_volume = 0;
};

class CMusicEvent {
public:
    CMusicEvent(const MusicEventDefinition &definition, CSoundManagerBase &manager);
    CMusicEvent(const CMusicEvent &) = delete;
    CMusicEvent &operator=(const CMusicEvent &) = delete;

    // One 100 ms tick: the current operation runs and, once done, the next
    // one becomes current (it starts at the next tick). Past the last
    // operation the event is done.
    void Update();
    // The current operation, unless done, fades its file out and completes.
    void StopCurrentOperation();
    // Every file stops at once and every operation is cleared; the event
    // starts again from its first operation.
    void Reset();
    // After a LOOP: the event starts again at its START operation (or its first).
    void RestartAtStartMark();
    // Makes the operation at index current, from its beginning.
    void JumpTo(int index);
    // Every operation that has not completed fades out and completes.
    void FadeOutAndComplete();
    void Pause();
    void Resume();
    // Heard at once: every file gets the volume.
    void SetVolume(int volume);

    const std::wstring &GetName() const { return m_name; }
    int GetGroup() const { return m_group; }
    int GetIndex() const { return m_index; }
    bool IsDone() const { return m_done; }
    bool IsPaused() const { return m_paused; }
    const std::vector<std::unique_ptr<CMusicOperation>> &GetOperations() const { return m_operations; }

private:
    CMusicOperation *Current() const;

    int m_group;
    std::wstring m_name;
    std::vector<std::unique_ptr<CMusicOperation>> m_operations;
    int m_index = 0;
    bool m_done = false;
    bool m_paused = false;
};

} // namespace QVCommon
