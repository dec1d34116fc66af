// The scene loader: finding and reading the file, the scene elements, their
// properties and the conditional attributes. The readers of the other
// elements are declared in the header and defined with the script engine.
#include "framework/game/scene/CSceneLoader.h"

#include "framework/common/app/CAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CZoomBorderBase.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/scene_vocabulary.h"

namespace QVGame {

using QVCommon::XmlNode;

namespace {

std::wstring NameOf(const XmlNode *element)
{
    return std::wstring(element->name(), element->name_size());
}

} // namespace

CScene *CSceneLoader::Load(const std::wstring &sceneName, int gameMode, const std::wstring &chapter)
{
    m_gameMode = gameMode;
    m_gameModeName = GetGameModeName(gameMode);
    m_chapter = chapter;
    const CController *controller = GetController();
    if (!controller)
        return nullptr;
    const CGameDescription *description = controller->GetGameDescription();
    const std::wstring parent = description->GetSceneParent(sceneName);
    const std::wstring file = description->GetSceneFile(parent.empty() ? sceneName : parent);
    if (file.empty())
        return nullptr;
    QVCommon::XMLDocument document;
    QVCommon::XmlDocumentTree *tree = document.LoadFile(file, -1);
    if (!tree)
        return nullptr;
    for (const XmlNode *element = tree->first_node(); element; element = element->next_sibling()) {
        if (element->type() == rapidxml::node_element && NameOf(element) == L"Scenes") {
            ReadScenes(element, nullptr);
            break;
        }
    }
    document.Clear();
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase())
        application->ProcessWindowMessages();
    return m_firstTopScene;
}

bool CSceneLoader::IsIncluded(const XmlNode *element) const
{
    InclusionContext context;
    context.chapter = m_chapter;
    context.gameModeName = m_gameModeName;
    if (const CController *controller = GetController())
        context.editionCode = controller->GetEditionCode();
    return IsElementIncluded(element, context);
}

void CSceneLoader::ReadScenes(const XmlNode *element, CScene *parent)
{
    for (const XmlNode *child = element->first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            ReadScene(child, parent);
    }
}

void CSceneLoader::ReadScene(const XmlNode *element, CScene *parent)
{
    auto *scene = m_allocator->Add(new CScene(NameOf(element), parent, m_allocator->GetDatabase()));
    if (parent)
        parent->AddSubScene(scene);
    else if (!m_firstTopScene)
        m_firstTopScene = scene;
    for (const XmlNode *child = element->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        const std::wstring name = NameOf(child);
        if (name == L"Scenes")
            ReadScenes(child, scene);
        else if (name == L"Properties")
            ReadProperties(child, scene);
    }
    scene->ambient = ReadTextAttribute(element, L"Ambient");
    scene->borderStyle = CZoomBorderBase::ParseBorderStyle(ReadTextAttribute(element, L"Border"));
}

void CSceneLoader::ReadProperties(const XmlNode *element, CEntryBase *entry)
{
    for (const auto *attribute = element->first_attribute(); attribute; attribute = attribute->next_attribute())
        entry->SetProperty(std::wstring(attribute->name(), attribute->name_size()),
                           std::wstring(attribute->value(), attribute->value_size()));
}

} // namespace QVGame
