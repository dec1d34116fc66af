// The plain XML form of the sound design, read in two passes: the defaults
// first, wherever they stand, then the events.
#include "engine/core/log.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/XMLReader.h"
#include "framework/media/sound/CSoundDesign.h"

namespace QVCommon {

namespace {

const wchar_t kDefaultsPath[] = L"Sound_Design/Sounds";
const wchar_t kEventsPath[] = L"Sound_Design/Sounds/Events";

bool IsStart(const XMLElement &element, const wchar_t *path)
{
    return element.kind == XMLElement::KindStartElement && element.path == path;
}

// Attributes that are missing (or, with keepWhenEmpty, empty) keep the value
// in parameters; present ones are numbers, any non-zero integer a true flag.
void ReadParameters(const XMLElement &element, bool keepWhenEmpty, SoundEventParameters &parameters)
{
    auto given = [&](const wchar_t *name) {
        return element.HasAttribute(name) && !(keepWhenEmpty && element.GetAttribute(name).empty());
    };
    auto readFlag = [&](const wchar_t *name, bool &flag) {
        if (given(name))
            flag = element.GetAttributeInt(name, 0) != 0;
    };
    if (given(L"volume"))
        parameters.volume = element.GetAttributeFloat(L"volume", 0.0);
    if (given(L"pan"))
        parameters.pan = element.GetAttributeFloat(L"pan", 0.0);
    if (given(L"once"))
        parameters.once = element.GetAttributeInt(L"once", 0);
    if (given(L"scope"))
        parameters.scope = element.GetAttributeInt(L"scope", 0);
    readFlag(L"loop", parameters.loop);
    readFlag(L"is_dynamic", parameters.dynamic);
    readFlag(L"is_stream", parameters.stream);
}

} // namespace

void CSoundDesign::ReadPlain(const std::wstring &path)
{
    ReadPlainDefaults(path);
    ReadPlainEvents(path);
}

void CSoundDesign::ReadPlainDefaults(const std::wstring &path)
{
    XMLReader reader;
    reader.SetReportPaths(true);
    if (!reader.OpenFile(path))
        return; // no table: the game is silent for these names
    XMLElement element;
    while (reader.NextElement(element)) {
        if (IsStart(element, kDefaultsPath) && element.name == L"Default_Parameters") {
            m_global = SoundEventParameters();
            ReadParameters(element, false, m_global);
            m_globalPath = element.GetAttribute(L"path");
        }
    }
    if (reader.HasError())
        logMessage("[CSoundDesign::CSoundDesign] !!! %s, line %d: %ls; the events before it are kept.",
                   reader.GetFileName().c_str(), reader.GetLine(), reader.GetErrorMessage().c_str());
    m_defaultsRead = true;
}

void CSoundDesign::ReadPlainEvents(const std::wstring &path)
{
    XMLReader reader;
    reader.SetReportPaths(true);
    if (!reader.OpenFile(path))
        return;
    XMLElement element, files;
    while (reader.NextElement(element)) {
        if (!IsStart(element, kEventsPath))
            continue;
        SoundEventParameters parameters = m_global;
        ReadParameters(element, true, parameters);
        auto event = std::make_unique<CSoundEvent>(m_manager, element.name, parameters);
        // The element after the event is taken whatever it is: the "file"
        // child is written first.
        if (reader.NextElement(files) && files.kind == XMLElement::KindStartElement && files.name == L"file") {
            const size_t count = files.attributes.size();
            for (size_t i = 1; i <= count; ++i)
                event->AddFile(m_globalPath + files.GetAttribute(L"file" + std::to_wstring(i)));
        }
        StoreEvent(std::move(event));
    }
}

} // namespace QVCommon
