// The scene loader: finding and reading the file, the scene elements, their
// properties and the conditional attributes. The readers of objects and
// states, of the script (actions, operations, events, conditions) and of
// trajectories and tasks are in scene_loader_*.cpp.
#include "framework/game/scene/CSceneLoader.h"

#include "framework/common/app/CAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/scene/xml_elements.h"

namespace QVGame {

using QVCommon::XmlNode;

// Finds the file through the game description, loads it and hands its Scenes element to
// ReadScenes, which builds the entries. Null comes back when there is no controller, no file for
// the scene, a document that does not load, or no scene in it. The scene returned is the first top
// scene of the file, so for a sub-scene it is not the one that was asked for.
CScene *CSceneLoader::Load(const std::wstring &sceneName, int gameMode, const std::wstring &chapter)
{
    m_gameMode = gameMode;
    m_gameModeName = GetGameModeName(gameMode);
    m_chapter = chapter;
    const CController *controller = GetController();
    if (!controller)
        return nullptr;
    // These are set before an element is read, because IsIncluded compares elements with them.
    m_inclusion.chapter = m_chapter;
    m_inclusion.gameModeName = m_gameModeName;
    m_inclusion.editionCode = controller->GetEditionCode();
    const CGameDescription *description = controller->GetGameDescription();
    const std::wstring parent = description->GetSceneParent(sceneName);
    const std::wstring file = description->GetSceneFile(parent.empty() ? sceneName : parent);
    if (file.empty())
        return nullptr;
    QVCommon::XMLDocument document;
    QVCommon::XmlDocumentTree *tree = document.LoadFile(file, -1);
    if (!tree)
        return nullptr;
    // Stops at the first top-level Scenes element; a second one in the same file would not be
    // read.
    for (const XmlNode *element = tree->first_node(); element; element = element->next_sibling()) {
        if (element->type() == rapidxml::node_element && ElementIs(element, L"Scenes")) {
            ReadScenes(element, nullptr);
            break;
        }
    }
    document.Clear();
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->ProcessWindowMessages();
    // Load does not reset this pointer, so a second Load on the same loader would still return the
    // first file's scene.
    return m_firstTopScene;
}

bool CSceneLoader::IsIncluded(const XmlNode *element) const
{
    return IsElementIncluded(element, m_inclusion);
}

CEntryBase *CSceneLoader::CreateCustomEntry(const std::wstring &name, CEntryBase *parent, int kind,
                                            const std::wstring &typeName)
{
    return m_allocator->Add(CurrentStaffCreator().CreateCustomEntry(name, parent, m_allocator->GetDatabase(), kind, 0, typeName));
}

// ReadScenes and ReadScene call each other, so scenes can nest to any depth. A null parent marks
// the top level of the file.
void CSceneLoader::ReadScenes(const XmlNode *element, CScene *parent)
{
    ForEachChildElement(element, [&](const XmlNode *child) { ReadScene(child, parent); });
}

void CSceneLoader::ReadScene(const XmlNode *element, CScene *parent)
{
    // The scene is recorded before its children are read, because the readers below take it as the
    // owner of what they create.
    auto *scene = m_allocator->Add(new CScene(ElementName(element), parent, m_allocator->GetDatabase()));
    // Later top scenes are recorded in the allocator as well, but do not replace the first one as
    // the result of Load.
    if (parent)
        parent->AddSubScene(scene);
    else if (!m_firstTopScene)
        m_firstTopScene = scene;
    // Children are handled in file order, and elements with other names are passed over.
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (ElementIs(child, L"Scenes"))
            ReadScenes(child, scene);
        else if (ElementIs(child, L"Objects"))
            ReadObjects(child, scene);
        else if (ElementIs(child, L"Trajectories"))
            ReadTrajectories(child, scene);
        else if (ElementIs(child, L"Tasks"))
            ReadTasks(child, scene);
        else if (ElementIs(child, L"Properties"))
            ReadProperties(child, scene);
    });
    scene->ambient = ReadTextAttribute(element, L"Ambient");
    scene->borderStyle = CZoomBorderBase::ParseBorderStyle(ReadTextAttribute(element, L"Border"));
}

// Values are handed on as text: an attribute Speed="5" arrives as SetProperty(L"Speed", L"5").
void CSceneLoader::ReadProperties(const XmlNode *element, CEntryBase *entry)
{
    ForEachAttribute(element, [&](const std::wstring &name, const std::wstring &value) { entry->SetProperty(name, value); });
}

} // namespace QVGame
