/*
 * Reads the game's two XML files at construction and answers lookups from memory afterwards. The
 * description file fills the scene table, the global scene and the start scene of each chapter;
 * the information file is kept as a data container that the GetInfo methods read by section and
 * key. Failures to read are logged and not reported to the caller, and lookups that find nothing
 * give empty strings or zero.
 */
#include "framework/game/scene/CGameDescription.h"

#include "engine/core/log.h"
#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/logged_name.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/XMLReader.h"

namespace QVGame {

using namespace QVCommon;

namespace {

std::wstring PropertyFilePath(const std::wstring &file)
{
    // Without an application, or with one that is not a CQvAppBase, the cast gives null and the
    // fixed folder below is used.
    if (auto *application = dynamic_cast<CQvAppBase *>(GetAppBase()))
        return application->GetPropertyFilePath(file);
    return L"properties/invariant/" + file;
}

} // namespace

CGameDescription::CGameDescription()
    : CGameDescription(PropertyFilePath(L"game_desc.xml"), PropertyFilePath(L"game_info.xml"))
{
}

CGameDescription::CGameDescription(const std::wstring &descriptionPath, const std::wstring &infoPath)
{
    // An empty path skips its file without a log line, so either file can be read alone.
    if (!descriptionPath.empty())
        ReadGameDesc(descriptionPath);
    if (!infoPath.empty())
        ReadGameInfo(infoPath);
}

void CGameDescription::ReadGameDesc(const std::wstring &path)
{
    XMLReader reader;
    if (!reader.OpenFile(path)) {
        logMessage("[GameDescription::ReadGameDesc] !!! %ls: %ls", path.c_str(), reader.GetErrorMessage().c_str());
        return;
    }
    XMLElement element;
    while (reader.NextElement(element)) {
        // Elements are recognised by name alone, whatever their nesting, so only the start of each
        // matters.
        if (element.kind != XMLElement::KindStartElement)
            continue;
        if (element.name == L"Scene") {
            const std::wstring name = element.GetAttribute(L"Name");
            // emplace leaves an existing record alone and reports that in second, which is how a
            // repeated name is noticed.
            if (!m_scenes.emplace(name, SceneRecord{name, element.GetAttribute(L"Parent"), element.GetAttribute(L"File")})
                     .second)
                logMessage("[GameDescription::ReadGameDesc] !!! Scene %s is declared again; the first declaration "
                           "stays.",
                           QVCommon::LoggedName(name).c_str());
        } else if (element.name == L"Game") {
            // Plain assignment, so a later Game element replaces the value of an earlier one,
            // unlike the two tables.
            m_globalScene = element.GetAttribute(L"GlobalScene");
        } else if (element.name == L"StartScene") {
            // The first start scene of a chapter stays; a repeated one is dropped without a log
            // line.
            m_startScenes.emplace(element.GetAttribute(L"Chapter"), element.GetAttribute(L"Name"));
        }
    }
    // The loop ends in the same way at the end of the file and on a parse error, so the two are
    // told apart only here.
    if (reader.HasError())
        logMessage("[GameDescription::ReadGameDesc] !!! %s, line %d: %ls; the scenes before it are kept.",
                   reader.GetFileName().c_str(), reader.GetLine(), reader.GetErrorMessage().c_str());
}

void CGameDescription::ReadGameInfo(const std::wstring &path)
{
    // A failed load leaves m_info null, which Section checks on behalf of the lookups.
    m_info = CDataContainer::Load(path);
    if (!m_info)
        logMessage("[GameDescription::ReadGameInfo] !!! No game information in %ls; its values read as empty.",
                   path.c_str());
}

std::wstring CGameDescription::GetSceneFile(const std::wstring &name) const
{
    // find is used so that asking for an unknown scene does not add an empty record to the table.
    const auto found = m_scenes.find(name);
    return found == m_scenes.end() ? std::wstring() : found->second.file;
}

std::wstring CGameDescription::GetSceneParent(const std::wstring &name) const
{
    const auto found = m_scenes.find(name);
    return found == m_scenes.end() ? std::wstring() : found->second.parent;
}

std::wstring CGameDescription::GetStartScene(const std::wstring &chapter) const
{
    const auto found = m_startScenes.find(chapter);
    return found == m_startScenes.end() ? std::wstring() : found->second;
}

const CDataContainer *CGameDescription::Section(const std::wstring &section) const
{
    // A missing file and a missing section both come out as null, so callers have a single case to
    // test.
    return m_info ? m_info->GetContainer(section) : nullptr;
}

bool CGameDescription::HasInfo(const std::wstring &section, const std::wstring &key) const
{
    const CDataContainer *node = Section(section);
    // Points, rectangles and colours are read from strings, so the string test covers them as
    // well.
    return node && (node->HasInt(key) || node->HasString(key));
}

int CGameDescription::GetInfoInt(const std::wstring &section, const std::wstring &key) const
{
    const CDataContainer *node = Section(section);
    // An absent key also reads as 0; HasInfo tells it from a stored 0.
    return node ? node->GetInt(key, 0) : 0;
}

std::wstring CGameDescription::GetInfoString(const std::wstring &section, const std::wstring &key) const
{
    const CDataContainer *node = Section(section);
    return node ? node->GetString(key) : std::wstring();
}

Point CGameDescription::GetInfoPoint(const std::wstring &section, const std::wstring &key) const
{
    // The text is parsed again on each call, and a missing value reaches the parser as an empty
    // string; the rectangle and colour getters work alike.
    return StringToPoint(GetInfoString(section, key));
}

Rect CGameDescription::GetInfoRect(const std::wstring &section, const std::wstring &key) const
{
    return StringToRect(GetInfoString(section, key));
}

Color CGameDescription::GetInfoColor(const std::wstring &section, const std::wstring &key) const
{
    return StringToColor(GetInfoString(section, key));
}

} // namespace QVGame
