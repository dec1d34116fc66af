#pragma once
// One entry of a task's list: a name the player searches for, standing for
// one or more scene objects. The base answers "nothing here" to everything;
// the hidden-object name, the quest cell and the game's own item kinds fill
// it in. Items are entries of the scene database, which deletes them.
#include "framework/common/ui/IDrawable.h"
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/common/xml/XMLDocument.h"
#include "framework/game/scene/CEntryBase.h"

#include <string>

namespace QVGame {

class CObject;

class CTaskItemBase : public CNamedEntryBase,
                      public QVCommon::CProgressKeeper,
                      public QVCommon::IUpdateable,
                      public QVCommon::IDrawable,
                      public QVCommon::IMouseTarget {
public:
    CTaskItemBase(const std::wstring &name, CEntryBase *task, CSceneDatabase *database)
        : CNamedEntryBase(name, task, database)
    {
    }

    // Items of the game's own kinds read their attributes themselves.
    virtual void LoadFromXml(const QVCommon::XmlNode *element) { (void)element; }
    virtual void AddObject(const std::wstring &objectPath) { (void)objectPath; }
    // Whether the item took the object as one of its own.
    virtual bool OnObjectFound(CObject *object)
    {
        (void)object;
        return false;
    }
    virtual bool HasObject(CObject *object)
    {
        (void)object;
        return false;
    }
    virtual bool HasObjectName(const std::wstring &name)
    {
        (void)name;
        return false;
    }
    virtual bool IsCompleted() { return false; }
    virtual void Complete() {}

    void Load(QVCommon::CDataContainer *node) override { (void)node; }
    void Save(QVCommon::CDataContainer *node) override { (void)node; }
    void Update(int ms) override { (void)ms; }
    void Draw(QVCommon::Graphics *g) override { (void)g; }
    void MouseMove(int x, int y) override { (void)x, (void)y; }
    void MouseDown(int x, int y, int button, int clicks) override { (void)x, (void)y, (void)button, (void)clicks; }
    void MouseUp(int x, int y, int button, int clicks) override { (void)x, (void)y, (void)button, (void)clicks; }
    void MouseDrag(int x, int y) override { (void)x, (void)y; }
};

} // namespace QVGame
