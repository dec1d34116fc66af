/*
 * Fills a sprite layout from XML and frees it again. Read finds the root element, ParseRoot sends
 * each section to its own parser, and all of them pull from one shared reader, so each parser must
 * consume its section's nodes before returning. Sprites are built recursively as a tree, actions
 * become descriptions, and bindings store plain names that are not checked against the other two
 * maps here. Repeated loads add to the same maps, and a name already present keeps its first
 * entry.
 */
#include "framework/common/fx/CSpriteLayout.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/CFxSpriteActionDescription.h"
#include "framework/common/fx/xml_nesting.h"
#include "framework/common/sprites/xml_read_errors.h"
#include "framework/common/xml/XMLReader.h"

namespace QVCommon {

namespace {

bool IsStart(const XMLElement &node)
{
    return node.kind == XMLElement::KindStartElement;
}

bool IsEndOf(const XMLElement &node, const wchar_t *name)
{
    return node.kind == XMLElement::KindEndElement && node.name == name;
}

} // namespace

CSpriteLayout::~CSpriteLayout()
{
    Clear();
}

void CSpriteLayout::Load(const std::wstring &path)
{
    XMLReader reader;
    if (reader.OpenFile(path))
        Read(reader);
}

void CSpriteLayout::Read(XMLReader &reader)
{
    XMLElement node;
    while (reader.NextElement(node))
        if (IsStart(node) && node.name == L"SpriteLayout")
            ParseRoot(reader);
    LogXmlReadError("CSpriteLayout::Load", reader);
}

void CSpriteLayout::Update(int ms)
{
    for (CFxSprite *sprite : sprites)
        if (sprite)
            sprite->Update(ms);
}

// The list is emptied first because it holds the same pointers the map is about to delete. Only
// top-level sprites are deleted here, as each sprite deletes its own children.
void CSpriteLayout::Clear()
{
    sprites.clear();
    for (auto &[name, sprite] : spritesByName)
        delete sprite;
    spritesByName.clear();
    for (auto &[name, description] : descriptions)
        delete description;
    descriptions.clear();
    bindings.clear();
}

void CSpriteLayout::ParseRoot(XMLReader &reader)
{
    // The rest of the file, not only the root's content.
    XMLElement node;
    while (reader.NextElement(node)) {
        if (!IsStart(node))
            continue;
        if (node.name == L"Sprites")
            ParseSprites(reader);
        else if (node.name == L"Actions")
            ParseActions(reader);
        else if (node.name == L"Bindings")
            ParseBindings(reader);
    }
}

void CSpriteLayout::ParseSprites(XMLReader &reader)
{
    XMLElement node;
    while (reader.NextElement(node) && !IsEndOf(node, L"Sprites"))
        if (IsStart(node))
            ParseSprite(reader, node, nullptr, 0);
}

// Every element inside a sprite is a child sprite, named after its tag. Each recursive call
// consumes its own end node, so the first end node seen in this loop closes this sprite.
void CSpriteLayout::ParseSprite(XMLReader &reader, const XMLElement &element, CFxSprite *parent, int depth)
{
    // Only the exact text "Add" makes the sprite additive; any other DrawMode, "add" included,
    // draws normally.
    auto *sprite = new CFxSprite(element.GetAttribute(L"Image"), element.GetAttribute(L"DrawMode", L"Normal") == L"Add");
    sprite->name = element.name;
    sprite->SetPosition(element.GetAttributeInt(L"X", 0), element.GetAttributeInt(L"Y", 0));
    sprite->SetCenter(element.GetAttributeInt(L"CenterX", 0), element.GetAttributeInt(L"CenterY", 0));
    sprite->SetAngle(static_cast<float>(element.GetAttributeInt(L"Angle", 0)));
    sprite->SetAlpha(static_cast<float>(element.GetAttributeFloat(L"Alpha", 1.0)));
    sprite->SetScale(static_cast<float>(element.GetAttributeFloat(L"ScaleX", 1.0)),
                     static_cast<float>(element.GetAttributeFloat(L"ScaleY", 1.0)));

    CFxSprite *kept = sprite;
    // Child names are not registered, so children may repeat names and cannot be found through
    // spritesByName.
    if (parent) {
        parent->AddChild(sprite);
    } else if (!sprite->name.empty() && spritesByName.count(sprite->name) == 0) {
        spritesByName[sprite->name] = sprite;
        sprites.push_back(sprite);
    } else {
        kept = nullptr;
    }

    XMLElement node;
    while (reader.NextElement(node)) {
        if (node.kind == XMLElement::KindEndElement)
            break;
        if (!IsStart(node))
            continue;
        if (RefuseXmlNesting("CSpriteLayout::ParseSprite", depth + 1))
            SkipXmlElement(reader);
        else
            ParseSprite(reader, node, sprite, depth + 1);
    }
    // A discarded sprite is read to its end all the same, then deleted with
    // its children.
    if (!kept)
        delete sprite;
}

// Each entry's tag is the name under which its action is stored, and the node right after the
// entry's start is taken as the action element.
void CSpriteLayout::ParseActions(XMLReader &reader)
{
    XMLElement entry;
    while (reader.NextElement(entry) && !IsEndOf(entry, L"Actions")) {
        if (!IsStart(entry))
            continue;
        XMLElement node;
        if (!reader.NextElement(node))
            return;
        CFxSpriteActionDescriptionBase *description = CFxSpriteActionDescriptionBase::CreateFromName(node.name);
        if (!description)
            continue;
        description->ParseXml(&reader, &node);
        description->name = entry.name;
        // Tested after parsing, so the reader has already passed the action's content when a
        // duplicate is deleted.
        if (!entry.name.empty() && descriptions.count(entry.name) == 0)
            descriptions[entry.name] = description;
        else
            delete description;
    }
}

// An entry Open holding a Door element with Action "Swing" stores the pair ("Swing", "Door") under
// "Open". Elements without an Action are left out, and an entry with no pairs is not stored, so it
// does not claim the name.
void CSpriteLayout::ParseBindings(XMLReader &reader)
{
    XMLElement entry;
    while (reader.NextElement(entry) && !IsEndOf(entry, L"Bindings")) {
        if (!IsStart(entry))
            continue;
        std::vector<Binding> pairs;
        XMLElement node;
        while (reader.NextElement(node) && !IsEndOf(node, entry.name.c_str())) {
            if (!IsStart(node))
                continue;
            const std::wstring action = node.GetAttribute(L"Action");
            if (!action.empty() && !node.name.empty())
                pairs.emplace_back(action, node.name);
        }
        if (!entry.name.empty() && !pairs.empty() && bindings.count(entry.name) == 0)
            bindings[entry.name] = std::move(pairs);
    }
}

} // namespace QVCommon
