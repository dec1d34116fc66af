/*
 * Turns the rows of a workbook into ambient sets. Load passes the rows of each sheet in order to
 * ReadRow, which keeps two things between calls: the current set name and the current defaults. A
 * row's meaning therefore depends on the rows above it, also across sheets, since neither is reset
 * between them.
 */
#include "framework/media/sound/CAmbientDatabase.h"

#include "engine/core/log.h"
#include "framework/common/util/string_helpers.h"
#include "framework/media/sound/workbook_table.h"

#include <vector>

namespace QVCommon {

namespace {

enum AmbientColumn {
    kAmbientName = 1,
    kAmbientFile,
    kAmbientVolume,
    kAmbientPan,
    kAmbientDelay,
    kAmbientPause,
    kAmbientLoop,
    kAmbientFade,
    kAmbientState
};

struct ListColumn {
    AmbientColumn column;
    AmbientValueList CAmbientSound::*list;
};

// The file column is absent because its default is joined in front of the text, not put in its
// place.
const ListColumn kListColumns[] = {
    {kAmbientVolume, &CAmbientSound::volume}, {kAmbientPan, &CAmbientSound::pan},
    {kAmbientDelay, &CAmbientSound::delay},   {kAmbientPause, &CAmbientSound::pause},
    {kAmbientLoop, &CAmbientSound::loop},     {kAmbientFade, &CAmbientSound::fade},
    {kAmbientState, &CAmbientSound::state},
};

} // namespace

CAmbientDatabase::CAmbientDatabase() = default;
CAmbientDatabase::~CAmbientDatabase() = default;

void CAmbientDatabase::Load(const std::wstring &path)
{
    std::vector<WorkbookSheet> sheets;
    if (!ReadWorkbook(path, sheets)) {
        logMessage("[CAmbientDatabase::Load] !!! %s holds no workbook; the sets come from their ini files.",
                   WStringToString(path).c_str());
        return;
    }
    for (const WorkbookSheet &sheet : sheets)
        for (size_t i = 1; i < sheet.rows.size(); ++i) // the first row is a heading
            ReadRow(sheet.rows[i]);
}

void CAmbientDatabase::ReadRow(const WorkbookRow &row)
{
    auto cell = [&](int column) { return TrimString(row.Cell(column)); };
    const std::wstring name = cell(kAmbientName);
    const bool defaultsRow = !name.empty();
    CAmbientSound record;
    record.defaultFile = cell(kAmbientFile);
    for (const ListColumn &entry : kListColumns) {
        const std::wstring text = cell(entry.column);
        // An empty cell in a row of defaults is not filled from the earlier defaults: the new
        // record replaces them whole, so its list stays empty.
        if (!text.empty())
            record.*entry.list = ParseAmbientValueList(text);
        else if (!defaultsRow && m_defaults)
            record.*entry.list = (*m_defaults).*entry.list;
    }

    if (defaultsRow) {
        if (name != L"default")
            m_currentSet = name;
        m_defaults = std::make_unique<CAmbientSound>(record);
        return;
    }
    // Defaults with the file cell "rain/" turn a sound's "drops.ogg" into "rain/drops.ogg".
    if (m_defaults)
        record.defaultFile = m_defaults->defaultFile + record.defaultFile;
    // Sound rows before the first set name belong to no set.
    if (m_currentSet.empty())
        return;
    // The first sound row creates the set, so HasSet stays false for a name without sound rows
    // until GetSet is called with it.
    std::vector<CAmbientSound> &sounds = m_sets[m_currentSet].sounds;
    if (sounds.size() < kMaxAmbientSetSounds)
        sounds.push_back(std::move(record));
    else if (m_cappedSets.insert(m_currentSet).second)
        logMessage("[CAmbientDatabase::Load] !!! The set %s holds more than %d sounds; the rest are left out.",
                   WStringToString(m_currentSet).c_str(), static_cast<int>(kMaxAmbientSetSounds));
}

bool CAmbientDatabase::HasSet(const std::wstring &name) const
{
    return m_sets.count(name) != 0;
}

CAmbientSetFile &CAmbientDatabase::GetSet(const std::wstring &name)
{
    return m_sets[name];
}

} // namespace QVCommon
