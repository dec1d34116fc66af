/*
 * Keeps the parameters of the chosen game mode as named integers in one data container. LoadMode
 * fills it from an element of the mode file and Load from a save, and both replace the whole set.
 * Reads and writes go through an index that is turned into a name, with 0 for whatever is absent.
 */
#include "framework/game/play/CGameMode.h"

#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/game/scene/saved_value_reader.h"

#include <climits>
#include <memory>

namespace QVGame {

namespace {

const wchar_t kGameModeNode[] = L"GameMode";

// The position is the parameter's index, and the text is its key in the mode file and in saves.
// Reordering would mix up parameters, and renaming would lose stored values.
const wchar_t *const kParamNames[CGameMode::kParamCount] = {
    L"ModeId",           L"HintReloadTime",     L"HintCount",        L"SkipReloadTime",   L"SkipCount",
    L"CommonHintAvailable", L"SparklesAvailable", L"GlintsAvailable", L"HoComplexity",     L"HoItemCount",
    L"MinigameComplexity", L"MapHintAvailable",  L"MapGotoAvailable", L"TutorialAvailable", L"CursorFormChange",
};

// Indexed by mode id: 0 is "Debug", 1 is "Easy".
const wchar_t *const kModeNames[CGameMode::kModeCount] = {L"Debug", L"Easy", L"Normal", L"Hard", L"Custom"};

} // namespace

CGameMode::CGameMode() : m_data(kGameModeNode)
{
}

const wchar_t *CGameMode::GetParamName(int index)
{
    return index >= 0 && index < kParamCount ? kParamNames[index] : nullptr;
}

const wchar_t *CGameMode::GetModeName(int id)
{
    return id >= 0 && id < kModeCount ? kModeNames[id] : nullptr;
}

std::wstring CGameMode::GetModeFilePath()
{
    const std::wstring file = L"game_mode.xml";
    if (auto *app = dynamic_cast<QVCommon::CQvAppBase *>(QVCommon::GetAppBase()))
        return app->GetPropertyFilePath(file);
    return L"properties/invariant/" + file;
}

// Returns the mode in force afterwards. An unknown id, an unreadable file or a missing element
// leaves the current parameters untouched, since they are cleared only once the element is found.
int CGameMode::LoadMode(int id)
{
    const wchar_t *element = GetModeName(id);
    if (!element)
        return GetParam(kModeId);
    std::unique_ptr<QVCommon::CDataContainer> modes = QVCommon::CDataContainer::Load(GetModeFilePath());
    const QVCommon::CDataContainer *mode = modes ? modes->GetContainer(element) : nullptr;
    if (mode) {
        m_data.Clear();
        QVCommon::CDataContainer::Copy(mode, &m_data);
        // Written after the copy, so the requested id wins over a ModeId in the element.
        SetParam(kModeId, id);
    }
    return GetParam(kModeId);
}

void CGameMode::SetMode(int id)
{
    if (id == GetParam(kModeId))
        return;
    // Custom changes only the id: going from Easy to Custom keeps Easy's values as the starting
    // point.
    if (id == kCustom)
        SetParam(kModeId, id);
    else
        LoadMode(id);
}

int CGameMode::GetParam(int index)
{
    const wchar_t *name = GetParamName(index);
    return name ? m_data.GetInt(name, 0) : 0;
}

void CGameMode::SetParam(int index, int value)
{
    if (const wchar_t *name = GetParamName(index))
        m_data.SetInt(name, value);
}

void CGameMode::Load(QVCommon::CDataContainer *node)
{
    const QVCommon::CDataContainer *saved = node ? node->GetContainer(kGameModeNode) : nullptr;
    if (!saved)
        return;
    // Clearing first means a parameter the save lacks reads as 0 instead of keeping its earlier
    // value.
    m_data.Clear();
    QVCommon::CDataContainer::Copy(saved, &m_data);
    // A mode that exists; no count, time or switch is negative.
    SavedValueReader values(*saved, "GameMode::Load");
    // The copy above is unchecked, so each value present is read again within its bounds and
    // written over it.
    for (int index = 0; index < kParamCount; ++index) {
        if (values.Has(kParamNames[index]))
            SetParam(index, values.Int(kParamNames[index], 0, index == kModeId ? kModeCount - 1 : INT_MAX));
    }
}

void CGameMode::Save(QVCommon::CDataContainer *node)
{
    if (node)
        QVCommon::CDataContainer::Copy(&m_data, node->AddContainer(kGameModeNode, true));
}

} // namespace QVGame
