/*
 * Reads music events from either form of the file into one map. ReadMusicDefinitions steps through
 * the XML and, on meeting the spreadsheet's processing instruction, hands the path to
 * ReadWorkbookForm instead. Both feed a DefinitionBuilder, whose current event and operation
 * decide where the next piece belongs, so pieces must reach it in file order.
 */
#include "framework/media/sound/music_definitions.h"

#include "engine/core/log.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/media/sound/workbook_table.h"

namespace QVCommon {

namespace {

// The index into names is the operation type itself, so both kTypes tables must keep the order
// pause, play, start, loop (0 to 3). The match is exact, including case, and other text still adds
// an operation, of type kMusicUnknown.
int OperationType(const std::wstring &text, const wchar_t *const names[4])
{
    for (int type = kMusicPause; type <= kMusicLoop; ++type)
        if (text == names[type])
            return type;
    return kMusicUnknown;
}

// Events and their operations in file order, with the event and operation
// most recently added.
class DefinitionBuilder {
public:
    explicit DefinitionBuilder(MusicDefinitions &definitions) : m_definitions(definitions) {}

    void StartEvent(const std::wstring &name)
    {
        // Finds the event when the name was seen before, so its operations grow, and creates it
        // otherwise. Adding to a map does not move its elements, which keeps m_event valid.
        MusicEventDefinition &event = m_definitions[name];
        event.name = name;
        event.group = name == kMenuEvent ? 2 : 1;
        m_event = &event;
    }

    // Null before the first event: such an operation belongs to no event.
    MusicOperationDefinition *AddOperation(int type)
    {
        if (!m_event)
            return nullptr;
        MusicOperationDefinition &operation = m_event->operations.emplace_back();
        operation.group = m_event->group;
        operation.type = type;
        // Holds only until the next operation is added to the same event, as the vector may then
        // move its elements; that call sets the pointer anew.
        m_operation = &operation;
        return m_operation;
    }

    MusicOperationDefinition *LastOperation() const { return m_operation; }

private:
    MusicDefinitions &m_definitions;
    MusicEventDefinition *m_event = nullptr;
    MusicOperationDefinition *m_operation = nullptr;
};

void SetParameter(MusicOperationDefinition &operation, const std::wstring &text)
{
    if (operation.type == kMusicPlay)
        operation.text = text;
    else if (operation.type == kMusicPause)
        StringToInt(text, operation.number); // 0 when it is not a number
}

void ReadWorkbookForm(const std::wstring &path, MusicDefinitions &definitions)
{
    static const wchar_t *const kTypes[4] = {L"pause", L"play", L"start", L"loop"};
    std::vector<WorkbookSheet> sheets;
    if (!ReadWorkbook(path, sheets)) {
        logMessage("[CMusicSystem::CMusicSystem] !!! %s holds no workbook; no music events.",
                   WStringToString(path).c_str());
        return;
    }
    DefinitionBuilder builder(definitions);
    for (const WorkbookSheet &sheet : sheets) {
        for (size_t i = 1; i < sheet.rows.size(); ++i) { // the first row is a heading
            const WorkbookRow &row = sheet.rows[i];
            const std::wstring name = TrimString(row.Cell(1));
            const std::wstring type = TrimString(row.Cell(2));
            const std::wstring parameter = TrimString(row.Cell(3));
            // Cells may be left empty: a row without a name continues the event above, and a
            // parameter without a type goes to the operation added last.
            if (!name.empty())
                builder.StartEvent(name);
            if (!type.empty())
                builder.AddOperation(OperationType(type, kTypes));
            if (!parameter.empty() && builder.LastOperation())
                SetParameter(*builder.LastOperation(), parameter);
        }
    }
}

} // namespace

void ReadMusicDefinitions(const std::wstring &path, MusicDefinitions &definitions)
{
    static const wchar_t *const kTypes[4] = {L"PAUSE", L"PLAY", L"START", L"LOOP"};
    XMLReader reader;
    // The path tests below rely on this; a path names the enclosing elements, so an Event directly
    // under the root has "Events".
    reader.SetReportPaths(true);
    if (!reader.OpenFile(path))
        return;
    DefinitionBuilder builder(definitions);
    XMLElement element;
    while (reader.NextElement(element)) {
        // The instruction normally stands ahead of the root element, so the builder has added
        // nothing yet when the workbook reader opens the file again from its start.
        if (element.kind == XMLElement::KindProcessingInstruction && element.name == L"mso-application") {
            ReadWorkbookForm(path, definitions);
            return;
        }
        if (element.kind != XMLElement::KindStartElement)
            continue;
        if (element.name == L"Event" && element.path == L"Events") {
            builder.StartEvent(element.GetAttribute(L"Name"));
        } else if (element.name == L"Operation" && element.path == L"Events/Event") {
            if (MusicOperationDefinition *operation = builder.AddOperation(
                    OperationType(element.GetAttribute(L"Type"), kTypes))) {
                if (operation->type == kMusicPause)
                    operation->number = element.GetAttributeInt(L"Parameter", 0);
                else if (operation->type == kMusicPlay)
                    operation->text = element.GetAttribute(L"Parameter");
            }
        }
    }
    // The loop also ends on malformed text, so only this check tells a fault from the normal end
    // of the file.
    if (reader.HasError())
        logMessage("[CMusicSystem::CMusicSystem] !!! %s, line %d: %ls; the events before it are kept.",
                   reader.GetFileName().c_str(), reader.GetLine(), reader.GetErrorMessage().c_str());
}

} // namespace QVCommon
