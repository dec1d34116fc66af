// The scene loader's readers of objects, child objects, their variables,
// states and the effects of states.
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/CEffectManager.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneLoader.h"
#include "framework/game/scene/scene_vocabulary.h"
#include "framework/game/scene/xml_elements.h"

namespace QVGame {

using QVCommon::XmlNode;

namespace {

// What an object element holds besides its attributes, for objects and child objects alike.
template <typename Loader> void ReadObjectBody(Loader &loader, const XmlNode *element, CObject *object)
{
    // Sections are read in the order they stand in the file, and elements with other names are
    // ignored. A reader called here can't count on another section having been read before it.
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (ElementIs(child, L"Objects"))
            loader.ReadChildObjects(child, object);
        else if (ElementIs(child, L"Variables"))
            loader.ReadVariables(child, object);
        else if (ElementIs(child, L"States"))
            loader.ReadStates(child, object);
        else if (ElementIs(child, L"Actions"))
            loader.ReadActions(child, object);
        else if (ElementIs(child, L"Events"))
            loader.ReadEvents(child, object);
        else if (ElementIs(child, L"Properties"))
            loader.ReadProperties(child, object);
    });
    // FinishLoad comes after the loop so that the child objects, variables and states are already
    // attached when the object receives the name of its state and of the object to sync with.
    object->FinishLoad(ReadTextAttribute(element, L"DisplayName"), ReadTextAttribute(element, L"State"),
                       ReadTextAttribute(element, L"SyncWith"));
}

} // namespace

void CSceneLoader::ReadObjects(const XmlNode *element, CScene *scene)
{
    // Debug elements and those that fail the inclusion test are skipped with everything inside
    // them, so no entry is created for them.
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (!IsDebugElement(child) && IsIncluded(child))
            ReadObject(child, scene);
    });
}

void CSceneLoader::ReadObject(const XmlNode *element, CScene *scene)
{
    CObject *object = m_allocator->NewObject(ResolveEntryName(scene, ElementName(element), 1), scene);
    // The object is attached to its scene before its body is read, so children found in the body
    // are added to an object that already has its place in the tree.
    scene->AddObject(object);
    ReadObjectBody(*this, element, object);
}

void CSceneLoader::ReadChildObjects(const XmlNode *element, CObject *parent)
{
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (!IsDebugElement(child) && IsIncluded(child))
            ReadChildObject(child, parent);
    });
}

// ReadObjectBody leads back to ReadChildObjects, so objects can nest to any depth; each level
// resolves its names from its own parent and not from the scene.
void CSceneLoader::ReadChildObject(const XmlNode *element, CObject *parent)
{
    CObject *object = m_allocator->NewObject(ResolveEntryName(parent, ElementName(element), 1), parent);
    parent->AddChild(object);
    ReadObjectBody(*this, element, object);
}

void CSceneLoader::ReadVariables(const XmlNode *element, CObject *object)
{
    // One element holds all the variables, one per attribute: Score="5" makes a variable named
    // from the object's path and Score, and assigns it the text "5".
    ForEachAttribute(element, [&](const std::wstring &name, const std::wstring &value) {
        CVariable *variable = m_allocator->NewVariable(ResolveEntryName(object, name, 2), object);
        variable->Assign(value);
        object->AddVariable(variable);
    });
}

void CSceneLoader::ReadStates(const XmlNode *element, CObject *object)
{
    ForEachChildElement(element, [&](const XmlNode *child) { ReadState(child, object); });
}

void CSceneLoader::ReadState(const XmlNode *element, CObject *object)
{
    auto *state = m_allocator->Add(
        new CObjectState(ResolveEntryName(object, ElementName(element), 2), object, m_allocator->GetDatabase()));
    // Without an application the resource manager is passed as null. The attributes are still
    // read, but image and movie resources then give no placement defaults and unknown names are
    // not logged.
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    // The state is filled in before the object gets it, whereas its effects are added afterwards.
    state->Init(ReadObjectStateAttributes(element, application ? application->GetResourceManager() : nullptr));
    object->AddState(state);
    ForEachChildElement(element, [&](const XmlNode *child) {
        if (ElementIs(child, L"Effects"))
            ReadEffects(child, state);
    });
}

void CSceneLoader::ReadEffects(const XmlNode *element, CObjectState *state)
{
    ForEachChildElement(element, [&](const XmlNode *child) { ReadEffect(child, state); });
}

void CSceneLoader::ReadEffect(const XmlNode *element, CObjectState *state)
{
    const std::wstring kind = ElementName(element);
    const std::wstring settings = ReadTextAttribute(element, L"Settings");
    // The built-in effects are tried first and the custom entries only when they give nothing, so
    // a custom effect can't replace a built-in one of the same name.
    CEffectLogicBase *effect = CreateEffect(m_allocator, kind, settings, kind, state);
    if (!effect)
        effect = dynamic_cast<CEffectLogicBase *>(CreateCustomEntry(kind, state, 2, settings));
    // A kind that neither source knows leaves the state without this effect, and its attributes
    // are not read.
    if (!effect)
        return;
    state->AddEffect(effect);
    // Settings was already handed over at creation, so it must not appear again among the
    // arguments. The others are added in the order they are written.
    ForEachAttribute(element, [&](const std::wstring &name, const std::wstring &value) {
        if (name == L"Settings")
            return;
        // The argument keeps the bare attribute name, unlike an object's variable, whose name is
        // resolved to a path.
        CVariable *argument = m_allocator->NewVariable(name, state);
        AssignEffectArgument(*argument, value);
        effect->AddArgument(argument);
    });
}

} // namespace QVGame
