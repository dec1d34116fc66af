// The workbook form of the sound design: a "default_parameters" sheet of name
// and value rows, then an "events" sheet whose rows after two headings are
// events, or section defaults when named "default".
#include "engine/core/log.h"
#include "framework/common/util/string_helpers.h"
#include "framework/media/sound/CSoundDesign.h"
#include "framework/media/sound/workbook_table.h"

#include <vector>

namespace QVCommon {

namespace {

constexpr size_t kEventHeadingRows = 2;

enum EventColumn {
    kName = 1,
    kFiles,
    kVolume,
    kPan,
    kLoop,
    kDynamic,
    kOnce,
    kScope,
    kStream,
};

// Sets value only when the text is a number: a cell that does not parse
// counts as not given.
void ReadDouble(const std::wstring &text, double &value)
{
    double parsed = 0.0;
    if (StringToDouble(text, parsed))
        value = parsed;
}

void ReadInt(const std::wstring &text, int &value)
{
    int parsed = 0;
    if (StringToInt(text, parsed))
        value = parsed;
}

// Flags are given by a non-empty cell and true only for the exact text.
void ReadFlag(const std::wstring &text, const wchar_t *trueText, bool &flag)
{
    if (!text.empty())
        flag = text == trueText;
}

// The values an event row gives, over the defaults it starts from.
SoundEventParameters ReadEventParameters(const WorkbookRow &row, SoundEventParameters parameters)
{
    auto cell = [&](int column) { return TrimString(row.Cell(column)); };
    ReadDouble(cell(kVolume), parameters.volume);
    ReadDouble(cell(kPan), parameters.pan);
    ReadFlag(cell(kLoop), L"1", parameters.loop);
    ReadFlag(cell(kDynamic), L"1", parameters.dynamic);
    ReadInt(cell(kOnce), parameters.once);
    ReadInt(cell(kScope), parameters.scope);
    ReadFlag(cell(kStream), L"true", parameters.stream);
    return parameters;
}

} // namespace

void CSoundDesign::ReadWorkbookForm(const std::wstring &path)
{
    std::vector<WorkbookSheet> sheets;
    if (!ReadWorkbook(path, sheets)) {
        logMessage("[CSoundDesign::CSoundDesign] !!! %s holds no workbook; no sound events.",
                   WStringToString(path).c_str());
        return;
    }
    for (const WorkbookSheet &sheet : sheets) {
        if (sheet.name == L"default_parameters") {
            for (const WorkbookRow &row : sheet.rows)
                ReadDefaultParametersRow(row);
            m_defaultsRead = true;
        } else if (sheet.name == L"events" && m_defaultsRead) {
            ReadEventsSheet(sheet);
        }
    }
}

void CSoundDesign::ReadDefaultParametersRow(const WorkbookRow &row)
{
    const std::wstring name = TrimString(row.Cell(1));
    const std::wstring value = TrimString(row.Cell(2));
    if (name == L"volume")
        ReadDouble(value, m_global.volume);
    else if (name == L"pan")
        ReadDouble(value, m_global.pan);
    else if (name == L"loop")
        m_global.loop = value == L"1";
    else if (name == L"is_dynamic")
        m_global.dynamic = value == L"1";
    else if (name == L"once")
        ReadInt(value, m_global.once);
    else if (name == L"file")
        m_defaultFile = value;
    else if (name == L"path")
        m_globalPath = value;
    else if (name == L"scope")
        ReadInt(value, m_global.scope);
    m_current = m_global;
    m_currentPath = m_globalPath;
}

void CSoundDesign::ReadEventsSheet(const WorkbookSheet &sheet)
{
    for (size_t i = kEventHeadingRows; i < sheet.rows.size(); ++i)
        ReadEventRow(sheet.rows[i]);
}

void CSoundDesign::ReadEventRow(const WorkbookRow &row)
{
    const std::wstring name = TrimString(row.Cell(kName));
    if (name.empty())
        return;
    const std::vector<std::wstring> files = SplitString(row.Cell(kFiles), L"\n");
    if (name == L"default") {
        // A section starts from the global values, not from the section before.
        m_current = ReadEventParameters(row, m_global);
        if (files.empty())
            m_currentPath = m_globalPath;
        else if (files.size() == 1)
            m_currentPath = m_globalPath + files.front();
        return;
    }
    auto event = std::make_unique<CSoundEvent>(m_manager, name, ReadEventParameters(row, m_current));
    for (const std::wstring &line : files.empty() ? std::vector<std::wstring>{m_defaultFile} : files) {
        const std::wstring file = TrimString(line);
        if (!file.empty())
            event->AddFile(m_currentPath + file);
    }
    StoreEvent(std::move(event));
}

} // namespace QVCommon
