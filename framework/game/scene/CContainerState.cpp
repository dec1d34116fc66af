/*
 * Keeps a save tree together with a raw pointer to the played chapter's root inside it.
 * Construction, loading and resetting each end in AttachChapter, which finds that pointer again
 * after the tree or branch has changed. Restoring and saving a scene then choose its place by
 * scene name and use the "Scenes" container there.
 */
#include "framework/game/scene/CContainerState.h"

#include "framework/game/flow/CController.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"

namespace QVGame {

using QVCommon::CDataContainer;

namespace {

const wchar_t kLastChapterKey[] = L"LastSelectedChapter";

} // namespace

CContainerState::CContainerState(const std::wstring &chapter)
    : m_chapter(chapter), m_tree(std::make_unique<CDataContainer>(L"Root"))
{
    if (CController *controller = GetController())
        m_globalScene = controller->GetGameDescription()->GetGlobalScene();
    m_tree->SetString(kLastChapterKey, m_chapter);
    AttachChapter(true);
}

void CContainerState::AttachChapter(bool afresh)
{
    // Cleared first, so no pointer into a replaced tree is left when the chapter is empty.
    m_chapterRoot = nullptr;
    if (m_chapter.empty())
        return;
    CDataContainer *branch = m_tree->GetContainer(m_chapter);
    if (afresh || !branch)
        branch = m_tree->AddContainer(m_chapter, true);
    m_chapterRoot = branch->GetContainer(L"Root");
    if (!m_chapterRoot)
        m_chapterRoot = branch->AddContainer(L"Root", true);
}

bool CContainerState::Load(const std::wstring &path)
{
    // Read into a local first, so that a failed load leaves the current tree and chapter root
    // usable.
    std::unique_ptr<CDataContainer> tree = CDataContainer::Load(path);
    if (!tree)
        return false;
    // This destroys the old tree; m_chapterRoot must not be used from here until AttachChapter has
    // run.
    m_tree = std::move(tree);
    if (m_chapter.empty())
        m_chapter = m_tree->GetString(kLastChapterKey);
    else
        m_tree->SetString(kLastChapterKey, m_chapter);
    AttachChapter(false);
    return true;
}

void CContainerState::ResetChapter()
{
    AttachChapter(true);
}

CDataContainer *CContainerState::PlaceOf(const CScene *scene) const
{
    return scene->GetPath().GetSceneName() == m_globalScene ? m_tree.get() : m_chapterRoot;
}

void CContainerState::RestoreScene(CScene *scene)
{
    // The chapter is required even for the global scene, whose state lies outside the chapter's
    // branch.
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
