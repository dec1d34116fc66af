#include "framework/game/flow/CController.h"

#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/scene/CContainerState.h"
#include "framework/game/scene/CGameDescription.h"

namespace QVGame {

namespace {

CController *g_controller = nullptr;

} // namespace

CController::CController(std::unique_ptr<CGameDescription> description,
                         std::unique_ptr<CGameStaffCreatorBase> staffCreator)
    : m_description(std::move(description)), m_staffCreator(std::move(staffCreator))
{
    if (!m_description)
        m_description = std::make_unique<CGameDescription>(std::wstring(), std::wstring());
    if (!m_staffCreator)
        m_staffCreator = std::make_unique<CGameStaffCreatorBase>();
}

CController::~CController()
{
    if (g_controller == this)
        g_controller = nullptr;
}

int CController::GetEditionCode() const
{
    return m_description->GetEditionCode();
}

bool CController::IsCollectorsEdition() const
{
    const int code = GetEditionCode();
    return code >= 101 && code <= 103;
}

bool CController::IsStandardEdition() const
{
    const int code = GetEditionCode();
    return code >= 104 && code <= 106;
}

int CController::ChapterBit(const std::wstring &chapter)
{
    if (chapter == L"ChapterSE")
        return 1;
    if (chapter == L"ChapterCE")
        return 2;
    if (chapter == L"ChapterHE")
        return 4;
    return 0;
}

void CController::SetChapterCompleted(const std::wstring &chapter, bool completed)
{
    GetServiceTrace().Record(L"Controller", L"SetChapterCompleted", {chapter, TraceArg(completed)});
    const int bit = ChapterBit(chapter);
    const int bits = GetProfileCompleted();
    SetProfileCompleted(completed ? (bits | bit) : (bits & ~bit));
    SaveProfileList();
}

void CController::SetProfileExtras(int value)
{
    GetServiceTrace().Record(L"Profiles", L"SetExtras", {TraceArg(value)});
    m_profileExtras = value;
    if (m_profiles)
        m_profiles->SetExtras(value != 0);
}

int CController::GetProfileCompleted() const
{
    return m_profiles ? m_profiles->GetCompleted() : m_profileCompleted;
}

void CController::SetProfileCompleted(int bits)
{
    GetServiceTrace().Record(L"Profiles", L"SetCompleted", {TraceArg(bits)});
    m_profileCompleted = bits;
    if (m_profiles)
        m_profiles->SetCompleted(bits);
}

void CController::SaveProfileList()
{
    GetServiceTrace().Record(L"Profiles", L"SaveProfiles", {});
    GetServiceTrace().Record(L"Profiles", L"WriteCrcFiles", {});
    if (m_profiles && m_profiles->SaveProfiles())
        m_profiles->WriteCrcFiles();
}

void CController::SetContainerState(std::unique_ptr<CContainerState> state)
{
    m_containerState = std::move(state);
}

CController *GetController()
{
    return g_controller;
}

void SetController(CController *controller)
{
    g_controller = controller;
}

} // namespace QVGame
