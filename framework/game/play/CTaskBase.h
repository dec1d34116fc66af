#pragma once
// Task lists of a scene (hidden-object clues and quests) as the scene model
// sees them: items naming the objects they wait for, an active flag, and the
// item that may be on the cursor. The panels and their drawing come with the
// play screen; every call is recorded in the service trace.
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/common/xml/XMLDocument.h"
#include "framework/game/scene/CEntryBase.h"

#include <string>
#include <vector>

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class CObject;
class CTaskBase;

class CTaskItemBase : public CNamedEntryBase {
public:
    CTaskItemBase(const std::wstring &name, CEntryBase *task, CSceneDatabase *database)
        : CNamedEntryBase(name, task, database)
    {
    }

    virtual void SetDisplayName(const std::wstring &text) { m_displayName = text; }
    virtual void AddObject(const std::wstring &objectPath) { m_objects.push_back(objectPath); }
    // Items of the game's own types read their element themselves.
    virtual void ReadElement(const QVCommon::XmlNode *element) { (void)element; }

    const std::wstring &GetDisplayName() const { return m_displayName; }
    const std::vector<std::wstring> &GetObjects() const { return m_objects; }
    // Whether the item still waits for the object; a found object is struck off.
    bool WaitsFor(const std::wstring &objectPath) const;
    bool StrikeOff(const std::wstring &objectPath);

private:
    std::wstring m_displayName;
    std::vector<std::wstring> m_objects;
};

class CTaskItemClue : public CTaskItemBase {
public:
    using CTaskItemBase::CTaskItemBase;
    // A further object whose click counts as a click on the item's object.
    void AddLinkedObject(const std::wstring &objectPath, const std::wstring &linkedPath);
};

class CTaskItemQuest : public CTaskItemBase {
public:
    using CTaskItemBase::CTaskItemBase;
    void SetUsable(bool usable) { m_usable = usable; }
    void SetCountable(bool countable) { m_countable = countable; }
    bool IsUsable() const { return m_usable; }
    bool IsCountable() const { return m_countable; }

private:
    bool m_usable = true;
    bool m_countable = false;
};

class CTaskBase : public CNamedEntryBase, public QVCommon::CProgressKeeper {
public:
    enum Kind { kClue = 0, kQuest = 1, kOther = 2 };

    CTaskBase(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database);

    virtual int GetKind() const { return kOther; }
    virtual void LoadFromXml(const QVCommon::XmlNode *element) { (void)element; }
    virtual void LoadSettings() {}
    virtual void AddItem(CTaskItemBase *item) { m_items.push_back(item); }
    // Makes the task active and tells the entry tree.
    virtual void Activate();
    virtual bool IsActive() const { return m_active; }
    // Whether an item waited for the object (it is struck off then).
    virtual bool OnObjectFound(CObject *object);
    virtual bool HasObject(CObject *object) const;
    virtual bool CollectHintTargets(CObject *object, std::vector<CObject *> &targets);
    virtual void RemoveItem(const std::wstring &name);
    virtual void TakeItemToCursor(const std::wstring &name, bool animated);
    virtual void ReleaseCursorItem(bool animated);
    virtual void Update(int ms) { (void)ms; }
    virtual void Draw(QVCommon::Graphics *g) { (void)g; }
    void Load(QVCommon::CDataContainer *node) override { (void)node; }
    void Save(QVCommon::CDataContainer *node) override { (void)node; }

    const std::vector<CTaskItemBase *> &GetItems() const { return m_items; }
    // The item on the cursor; empty when none.
    const std::wstring &GetCursorItem() const { return m_cursorItem; }

protected:
    std::vector<CTaskItemBase *> m_items;
    bool m_active = false;
    std::wstring m_cursorItem;
};

class CTaskClue : public CTaskBase {
public:
    using CTaskBase::CTaskBase;
    int GetKind() const override { return kClue; }
};

class CTaskQuest : public CTaskBase {
public:
    using CTaskBase::CTaskBase;
    int GetKind() const override { return kQuest; }
    void RemoveItem(const std::wstring &name) override;
    void TakeItemToCursor(const std::wstring &name, bool animated) override;
};

} // namespace QVGame
