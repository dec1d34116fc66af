/*
 * Holds one scene file's text in memory for editing. SetScene finds the file of a scene and loads
 * its text, attribute changes are rewritten in that text, and SaveSceneText is the step that
 * writes it back. An attribute operation keeps an old and a new value, so applying and reverting
 * are the same rewrite with a different value.
 */
#include "framework/game/editor/CEditorLevelBase.h"

#include "engine/core/log.h"
#include "framework/common/util/logged_name.h"
#include "framework/game/editor/scene_text_file.h"
#include "framework/game/editor/scene_text_search.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"

namespace QVGame {

void CEditorLevelBase::SetScene(CScene *scene)
{
    if (!scene)
        return;
    m_scene = scene;
    const std::wstring &id = scene->GetPath().GetSceneName();
    // Cleared first so that, without a controller or a description, the load below drops the
    // former scene's text instead of keeping it for the new scene.
    m_path.clear();
    CController *controller = GetController();
    if (CGameDescription *description = controller ? controller->GetGameDescription() : nullptr) {
        const std::wstring parent = description->GetSceneParent(id);
        m_path = description->GetSceneFile(parent.empty() ? id : parent);
    }
    LoadSceneText();
}

void CEditorLevelBase::SetTopScene()
{
    SetScene(m_container ? m_container->GetActiveScenes().GetFromTop(0) : nullptr);
}

void CEditorLevelBase::LoadSceneText()
{
    if (m_path.empty()) {
        logMessage("[Editor] The scene has no file in the game description: nothing will be saved.");
        m_readPath.clear();
        m_text.clear();
        return;
    }
    ReadSceneText(m_path, m_readPath, m_text);
}

bool CEditorLevelBase::SaveSceneText()
{
    return WriteSceneText(m_readPath, m_text);
}

void CEditorLevelBase::SetStateAttribute(const std::wstring &path, const std::wstring &name, const std::wstring &value)
{
    // With no text loaded there is nothing to rewrite, so the change is dropped without a log line
    // for each attempt.
    if (path.empty() || m_text.empty())
        return;
    if (!RewriteStateAttribute(m_text, path, name, value))
        logMessage("[Editor] No start tag with attributes for %s in the scene text: %s stays live only.",
                   QVCommon::LoggedName(path).c_str(), QVCommon::LoggedName(name).c_str());
}

void CEditorLevelOperationChangeAttribute::SetData(const std::wstring &path, const std::wstring &name,
                                                   const std::wstring &oldValue, const std::wstring &newValue)
{
    m_path = path;
    m_name = name;
    m_oldValue = oldValue;
    m_newValue = newValue;
}

void CEditorLevelOperationChangeAttribute::Apply()
{
    // The cast is not checked at run time: the constructor accepts any CEditorBase, but it must be
    // given a CEditorLevelBase.
    static_cast<CEditorLevelBase *>(m_editor)->SetStateAttribute(m_path, m_name, m_newValue);
}

// Writes the old value without comparing what the text holds now, so several changes of one
// attribute must be reverted latest first.
void CEditorLevelOperationChangeAttribute::Revert()
{
    static_cast<CEditorLevelBase *>(m_editor)->SetStateAttribute(m_path, m_name, m_oldValue);
}

} // namespace QVGame
