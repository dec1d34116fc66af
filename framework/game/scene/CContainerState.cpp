#include "framework/game/scene/CContainerState.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "platform/fs/AtomicFile.h"

namespace QVGame {

using QVCommon::CDataContainer;

namespace {

const wchar_t kLastChapterKey[] = L"LastSelectedChapter";

// A save file that yields no tree is kept beside itself as "<file>.damaged",
// so that the next save, which starts from a fresh tree, loses nothing.
void SetAsideUnreadable(const std::wstring &path)
{
    unsigned char *bytes = nullptr;
    size_t size = 0;
    if (!QVCommon::ReadFileRaw(path, bytes, size)) {
        logMessage("[ContainerState::Load] !!! %ls cannot be read; the game starts afresh.", path.c_str());
        return;
    }
    const std::wstring aside = path + L".damaged";
    const bool kept = platform::fs::writeFileAtomically(QVCommon::WStringToString(aside), bytes, size);
    delete[] bytes;
    if (kept)
        logMessage("[ContainerState::Load] !!! %ls holds no saved game; it is kept as %ls and the game starts afresh.",
                   path.c_str(), aside.c_str());
    else
        logMessage("[ContainerState::Load] !!! %ls holds no saved game and could not be kept as %ls; the game "
                   "starts afresh.",
                   path.c_str(), aside.c_str());
}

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

void CContainerState::Load(const std::wstring &path)
{
    m_chapterRoot = nullptr;
    m_tree = CDataContainer::Load(path);
    if (!m_tree) {
        SetAsideUnreadable(path);
        m_tree = std::make_unique<CDataContainer>(L"Root");
    }
    if (m_chapter.empty())
        m_chapter = m_tree->GetString(kLastChapterKey);
    else
        m_tree->SetString(kLastChapterKey, m_chapter);
    AttachChapter(false);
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
