#include "framework/game/minigame/MinigameManagerBase.h"

#include "engine/core/log.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"

namespace QVGame {

void MinigameManagerBase::ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset)
{
    GetServiceTrace().Record(L"Minigames", L"ShowMinigame", {id, data, TraceArg(reset)});
    logMessage("[MinigameManager::ShowMinigame] No minigame \"%ls\".", id.c_str());
}

bool MinigameManagerBase::HasActiveMinigame() const
{
    return m_active && !m_active->disposed;
}

bool MinigameManagerBase::ActiveCapturesMouse(int x, int y) const
{
    return HasActiveMinigame() && m_active->IsShown() && m_active->CapturesMouse(x, y);
}

bool MinigameManagerBase::IsActiveInCurrentScene() const
{
    if (!HasActiveMinigame())
        return false;
    return m_active->scene.empty() || (m_container && m_container->GetCurrentSceneName() == m_active->scene);
}

bool MinigameManagerBase::CanSkipActive() const
{
    return HasActiveMinigame() && m_active->CanSkip() && !m_active->IsWaitingForItem() && !m_active->IsFinished();
}

bool MinigameManagerBase::CanSkipActiveNow() const
{
    return CanSkipActive() && m_active->skipRemaining <= 0;
}

bool MinigameManagerBase::GetHintTargets(std::vector<HintTargetRect> &targets) const
{
    (void)targets;
    return false;
}

void MinigameManagerBase::Update(int ms)
{
    if (HasActiveMinigame())
        m_active->Update(ms);
}

void MinigameManagerBase::Draw(QVCommon::Graphics *g)
{
    if (HasActiveMinigame() && m_active->IsShown())
        m_active->Draw(g);
}

void MinigameManagerBase::MouseMove(int x, int y)
{
    if (HasActiveMinigame())
        m_active->MouseMove(x, y);
}

void MinigameManagerBase::MouseDown(int x, int y, int button, int clicks)
{
    if (HasActiveMinigame())
        m_active->MouseDown(x, y, button, clicks);
}

void MinigameManagerBase::MouseUp(int x, int y, int button, int clicks)
{
    if (HasActiveMinigame())
        m_active->MouseUp(x, y, button, clicks);
}

void MinigameManagerBase::MouseDrag(int x, int y)
{
    if (HasActiveMinigame())
        m_active->MouseDrag(x, y);
}

void MinigameManagerBase::KeyDown(int key)
{
    if (HasActiveMinigame())
        m_active->KeyDown(key);
}

void MinigameManagerBase::KeyChar(wchar_t character)
{
    if (HasActiveMinigame())
        m_active->KeyChar(character);
}

void MinigameManagerBase::Load(QVCommon::CDataContainer *node)
{
    (void)node;
}

void MinigameManagerBase::Save(QVCommon::CDataContainer *node)
{
    if (node)
        node->AddContainer(L"Minigames", true);
}

} // namespace QVGame
