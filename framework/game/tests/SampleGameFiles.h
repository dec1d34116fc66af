#pragma once
// The sample game's scene files read as plain documents, for checks that go
// over every scene, object, action and operation of the shipped data: which
// file holds each scene, and each object and action by its entry path.
#include "framework/common/xml/XMLDocument.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace samplegame {

using QVCommon::XmlNode;

struct SceneRecord {
    std::wstring file;
    std::wstring topScene; // the scene itself for a top scene
    const XmlNode *element = nullptr;
};

struct ObjectRecord {
    std::wstring scene;
    const XmlNode *element = nullptr;
};

struct ActionRecord {
    std::wstring scene;
    std::wstring object; // "scene.object"
    const XmlNode *element = nullptr;
};

// Reads the scene files of game_desc.xml in the current folder (the game folder).
class SampleGameFiles {
public:
    SampleGameFiles();

    // Scene elements of game_desc.xml in file order: name, file and parent.
    struct Described {
        std::wstring name, file, parent;
    };
    const std::vector<Described> &Description() const { return m_described; }

    const std::map<std::wstring, SceneRecord> &Scenes() const { return m_scenes; }
    const std::map<std::wstring, ObjectRecord> &Objects() const { return m_objects; }
    const std::map<std::wstring, ActionRecord> &Actions() const { return m_actions; }
    // "what path": things declared twice and files that hold no scene tree.
    const std::vector<std::wstring> &Problems() const { return m_problems; }

    // The object a scene file names from an action of `scene`: a plain name
    // lies in that scene, a dotted one is a full path.
    static std::wstring ObjectPath(const std::wstring &scene, const std::wstring &name);
    // The action an event or operation names from `object` ("scene.object").
    static std::wstring ActionPath(const std::wstring &object, const std::wstring &name);

private:
    void ReadFile(const std::wstring &file);
    void ReadScene(const XmlNode *element, const std::wstring &file, const std::wstring &topScene);
    void ReadObjects(const XmlNode *objects, const std::wstring &scene);

    std::vector<Described> m_described;
    std::vector<std::unique_ptr<QVCommon::XMLDocument>> m_documents;
    std::map<std::wstring, SceneRecord> m_scenes;
    std::map<std::wstring, ObjectRecord> m_objects;
    std::map<std::wstring, ActionRecord> m_actions;
    std::vector<std::wstring> m_problems;
};

// Element helpers over the documents.
std::wstring NameOf(const XmlNode *element);
// The attribute's value; empty when it or the element is missing.
std::wstring Attribute(const XmlNode *element, const wchar_t *name);
// The attribute values in document order, except those named `skip`.
std::vector<std::wstring> Arguments(const XmlNode *element, const wchar_t *skip = L"Time");
// The child element of that name, or null.
const XmlNode *Child(const XmlNode *element, const wchar_t *name);
// The child elements, in order.
std::vector<const XmlNode *> Children(const XmlNode *element);

} // namespace samplegame
