#pragma once
// A sprite layout: an XML document that declares a tree of FX sprites with
// their pictures and starting properties ("Sprites"), named action
// descriptions ("Actions") and named bindings of actions to sprites
// ("Bindings"). The layout keeps them by name; its owner draws the sprites
// and runs the actions. A name is never stored twice: the first one wins.
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace QVCommon {

class CFxSprite;
class CFxSpriteActionDescriptionBase;
class XMLReader;
struct XMLElement;

class CSpriteLayout {
public:
    // {action name, sprite name}
    using Binding = std::pair<std::wstring, std::wstring>;

    CSpriteLayout() = default;
    ~CSpriteLayout();
    CSpriteLayout(const CSpriteLayout &) = delete;
    CSpriteLayout &operator=(const CSpriteLayout &) = delete;

    // Adds what the file declares to what the layout holds; nothing when the
    // file cannot be opened.
    void Load(const std::wstring &path);
    // The same over an opened document.
    void Read(XMLReader &reader);
    // Advances every top-level sprite (each advances its children).
    void Update(int ms);
    void Clear();

    // Top-level sprites in document order; the name map owns them.
    std::list<CFxSprite *> sprites;
    std::map<std::wstring, CFxSprite *> spritesByName;
    std::map<std::wstring, CFxSpriteActionDescriptionBase *> descriptions;
    std::map<std::wstring, std::vector<Binding>> bindings;

private:
    void ParseRoot(XMLReader &reader);
    void ParseSprites(XMLReader &reader);
    void ParseSprite(XMLReader &reader, const XMLElement &element, CFxSprite *parent, int depth);
    void ParseActions(XMLReader &reader);
    void ParseBindings(XMLReader &reader);
};

} // namespace QVCommon
