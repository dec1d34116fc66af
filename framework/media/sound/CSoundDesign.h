#pragma once
// The sound design table: the sound events by which the game asks for a sound
// effect ("global_button_click", ...), read once from "sound_design.xml" in
// either of two forms. The plain form is a "Sound_Design" root holding
// "Sounds" with one "Default_Parameters" element and "Events", whose children
// are the events, each with a "file" child first that carries the numbered
// attributes "file1", "file2", ... The workbook form has a sheet
// "default_parameters" (name, value rows) followed by a sheet "events" with
// one row per event, where rows named "default" open a section with defaults
// and a sub-folder of their own.
#include "framework/media/sound/CSoundEvent.h"

#include <map>
#include <memory>
#include <string>

namespace QVCommon {

class CSoundManagerBase;
struct WorkbookRow;
struct WorkbookSheet;

class CSoundDesign {
public:
    // A missing file gives an empty table silently, a malformed one the events
    // read before the fault and a log line.
    CSoundDesign(const std::wstring &path, CSoundManagerBase &manager);
    ~CSoundDesign();
    CSoundDesign(const CSoundDesign &) = delete;
    CSoundDesign &operator=(const CSoundDesign &) = delete;

    CSoundEvent *FindEvent(const std::wstring &name) const;
    // A volume of 0 or more (0-100) becomes every event's master volume; every
    // instance then gets its event's master volume times the event's volume.
    void SetVolume(double volume);
    void StopAll();

    const std::map<std::wstring, std::unique_ptr<CSoundEvent>> &GetEvents() const { return m_events; }

private:
    void ReadPlain(const std::wstring &path);
    void ReadPlainDefaults(const std::wstring &path);
    void ReadPlainEvents(const std::wstring &path);
    void ReadWorkbookForm(const std::wstring &path);
    void ReadDefaultParametersRow(const WorkbookRow &row);
    void ReadEventsSheet(const WorkbookSheet &sheet);
    void ReadEventRow(const WorkbookRow &row);
    // Stores the event, replacing one of the same name.
    void StoreEvent(std::unique_ptr<CSoundEvent> event);

    CSoundManagerBase &m_manager;
    std::wstring m_defaultFile;
    std::wstring m_globalPath;
    SoundEventParameters m_global;
    std::map<std::wstring, std::unique_ptr<CSoundEvent>> m_events;
    // The section defaults of the workbook's event rows.
    std::wstring m_currentPath;
    SoundEventParameters m_current;
    bool m_defaultsRead = false;
};

} // namespace QVCommon
