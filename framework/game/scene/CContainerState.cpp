#include "framework/game/scene/CContainerState.h"

#include "framework/game/flow/CController.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"

namespace QVGame {

using QVCommon::CDataContainer;

CContainerState::CContainerState(const std::wstring &chapter)
    : m_chapter(chapter), m_tree(std::make_unique<CDataContainer>(L"Root"))
{
    if (CController *controller = GetController())
        m_globalScene = controller->GetGameDescription()->GetGlobalScene();
    m_tree->SetString(L"LastSelectedChapter", m_chapter);
    if (!m_chapter.empty())
        m_chapterRoot = m_tree->AddContainer(m_chapter, true)->AddContainer(L"Root", true);
}

CDataContainer *CContainerState::PlaceOf(const CScene *scene) const
{
    return scene->GetPath().GetSceneName() == m_globalScene ? m_tree.get() : m_chapterRoot;
}

void CContainerState::RestoreScene(CScene *scene)
{
    if (!scene || scene->IsSubScene() || !m_chapterRoot)
        return;
    if (CDataContainer *scenes = PlaceOf(scene)->GetContainer(L"Scenes"))
        scene->Load(scenes);
}

void CContainerState::SaveScene(CScene *scene)
{
    if (!scene || !m_chapterRoot)
        return;
    scene->Save(PlaceOf(scene)->AddContainer(L"Scenes"));
}

} // namespace QVGame
