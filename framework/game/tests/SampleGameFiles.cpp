/*
 * Loads the game description, reads each scene file it names, and indexes scenes, objects and
 * actions by name or dotted path. The constructor drives it all: ReadFile passes each top scene to
 * ReadScene, which descends into sub-scenes and hands their objects to ReadObjects. The records
 * point into the parsed trees, so the documents in m_documents must outlive them. Unreadable files
 * and duplicate names are noted in m_problems and reading goes on.
 */
#include "framework/game/tests/SampleGameFiles.h"

#include <algorithm>
#include <set>

namespace samplegame {

std::wstring NameOf(const XmlNode *element)
{
    // The size is passed because rapidxml does not promise zero-terminated names.
    return std::wstring(element->name(), element->name_size());
}

std::wstring Attribute(const XmlNode *element, const wchar_t *name)
{
    const auto *attribute = element ? element->first_attribute(name) : nullptr;
    // A null element, a missing attribute and an empty value all give the same empty text.
    return attribute ? std::wstring(attribute->value(), attribute->value_size()) : std::wstring();
}

// Values keep document order. Unlike in Attribute, neither pointer may be null here.
std::vector<std::wstring> Arguments(const XmlNode *element, const wchar_t *skip)
{
    std::vector<std::wstring> values;
    for (const auto *attribute = element->first_attribute(); attribute; attribute = attribute->next_attribute()) {
        if (std::wstring(attribute->name(), attribute->name_size()) != skip)
            values.emplace_back(attribute->value(), attribute->value_size());
    }
    return values;
}

std::vector<const XmlNode *> Children(const XmlNode *element)
{
    std::vector<const XmlNode *> children;
    // A null element gives an empty list, so callers can pass on the result of Child unchecked.
    for (const XmlNode *child = element ? element->first_node() : nullptr; child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element)
            children.push_back(child);
    }
    return children;
}

const XmlNode *Child(const XmlNode *element, const wchar_t *name)
{
    for (const XmlNode *child : Children(element)) {
        if (NameOf(child) == name)
            return child;
    }
    return nullptr;
}

std::wstring SampleGameFiles::ObjectPath(const std::wstring &scene, const std::wstring &name)
{
    return name.find(L'.') == std::wstring::npos ? scene + L"." + name : name;
}

std::wstring SampleGameFiles::ActionPath(const std::wstring &object, const std::wstring &name)
{
    // The dots tell how much of the path is given. For object "S.door", "open" becomes
    // "S.door.open", "lamp.on" becomes "S.lamp.on", and "T.lamp.on" stays as it is.
    const size_t dots = static_cast<size_t>(std::count(name.begin(), name.end(), L'.'));
    if (dots == 0)
        return object + L"." + name;
    if (dots == 1)
        return object.substr(0, object.find(L'.')) + L"." + name;
    return name;
}

SampleGameFiles::SampleGameFiles()
{
    QVCommon::XMLDocument description;
    const QVCommon::XmlDocumentTree *tree = description.LoadFile(L"properties/invariant/game_desc.xml", -1);
    const XmlNode *root = tree ? tree->first_node() : nullptr;
    std::set<std::wstring> files;
    for (const XmlNode *element : Children(root)) {
        if (NameOf(element) != L"Scene")
            continue;
        m_described.push_back({Attribute(element, L"Name"), Attribute(element, L"File"), Attribute(element, L"Parent")});
        // Scenes may share a file; reading it again would report everything in it as declared
        // twice.
        if (!m_described.back().file.empty() && files.insert(m_described.back().file).second)
            ReadFile(m_described.back().file);
    }
}

void SampleGameFiles::ReadFile(const std::wstring &file)
{
    auto &document = m_documents.emplace_back(std::make_unique<QVCommon::XMLDocument>());
    const QVCommon::XmlDocumentTree *tree = document->LoadFile(file, -1);
    const XmlNode *root = tree ? tree->first_node(L"Scenes") : nullptr;
    if (!root) {
        m_problems.push_back(L"no scene tree in " + file);
        return;
    }
    for (const XmlNode *scene : Children(root))
        ReadScene(scene, file, NameOf(scene));
}

void SampleGameFiles::ReadScene(const XmlNode *element, const std::wstring &file, const std::wstring &topScene)
{
    const std::wstring name = NameOf(element);
    // The first record wins, but the children of a duplicate are still read.
    if (!m_scenes.emplace(name, SceneRecord{file, topScene, element}).second)
        m_problems.push_back(L"scene declared twice: " + name);
    for (const XmlNode *sub : Children(Child(element, L"Scenes")))
        ReadScene(sub, file, topScene);
    ReadObjects(Child(element, L"Objects"), name);
}

void SampleGameFiles::ReadObjects(const XmlNode *objects, const std::wstring &scene)
{
    for (const XmlNode *object : Children(objects)) {
        const std::wstring path = scene + L"." + NameOf(object);
        // Nesting adds nothing to the path, so equal names at different depths of one scene
        // collide here.
        if (!m_objects.emplace(path, ObjectRecord{scene, object}).second)
            m_problems.push_back(L"object declared twice: " + path);
        for (const XmlNode *action : Children(Child(object, L"Actions"))) {
            const std::wstring actionPath = path + L"." + NameOf(action);
            if (!m_actions.emplace(actionPath, ActionRecord{scene, path, action}).second)
                m_problems.push_back(L"action declared twice: " + actionPath);
        }
        // Child objects have paths of their scene too.
        ReadObjects(Child(object, L"Objects"), scene);
    }
}

} // namespace samplegame
