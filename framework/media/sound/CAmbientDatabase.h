#pragma once
// The workbook form of the ambient sets ("sfx/ambient/ambient.xml"), which
// can hold every set in one table. After a heading row, a row with a name in
// its first column names a set (or, named "default", only changes the
// defaults) and gives the defaults of the sound rows after it: their lists
// when a row leaves a column empty, and a prefix for their file names.
// Columns: name, file, volume, pan, delay, pause, loop, fade, state.
#include "framework/media/sound/CAmbientSetFile.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace QVCommon {

struct WorkbookRow;

class CAmbientDatabase {
public:
    CAmbientDatabase();
    ~CAmbientDatabase();
    CAmbientDatabase(const CAmbientDatabase &) = delete;
    CAmbientDatabase &operator=(const CAmbientDatabase &) = delete;

    // Adds the sets of the workbook; a file that does not parse adds none,
    // with a log line.
    void Load(const std::wstring &path);
    bool HasSet(const std::wstring &name) const;
    // The set of that name, made empty when there is none.
    CAmbientSetFile &GetSet(const std::wstring &name);
    const std::map<std::wstring, CAmbientSetFile> &GetSets() const { return m_sets; }

private:
    void ReadRow(const WorkbookRow &row);

    std::map<std::wstring, CAmbientSetFile> m_sets;
    std::unique_ptr<CAmbientSound> m_defaults;
    std::wstring m_currentSet;
    std::set<std::wstring> m_cappedSets; // logged once each
};

} // namespace QVCommon
