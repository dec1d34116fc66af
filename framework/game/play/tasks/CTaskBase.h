#pragma once
// A task of a scene: the list of things the player must find there, shown
// in the HUD's task panel while it is the scene's active task. It is
// declared in the scene file, switched on by a script, reports its start
// and its completion up the entry tree (the container turns those into
// scene events, achievements and hint notices) and saves with its scene.
//
// States: 0 inactive, 1 active, 2 completed for good. Only 0 to 1 and 1 to
// 2 happen; any other request is ignored, so an inactive task cannot
// complete and a completed one never starts again.
//
// Item kinds: 0 hidden-object names, 1 quest cells, 2 items the game's
// factory makes. The container asks for HUD mode 2 for kind 0, 3 for kind
// 1 and hudMode for kind 2.
#include "framework/common/ui/IDrawable.h"
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"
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
class CTaskItemBase;

class CTaskBase : public CNamedEntryBase,
                  public QVCommon::CProgressKeeper,
                  public QVCommon::IUpdateable,
                  public QVCommon::IDrawable,
                  public QVCommon::IMouseTarget {
public:
    enum State { kInactive = 0, kActive = 1, kCompleted = 2 };
    enum ItemKind { kClueItems = 0, kQuestItems = 1, kFactoryItems = 2 };
    static constexpr int kDefaultHudMode = 3;
    // What GetCursorItemName answers when nothing is held.
    static inline const std::wstring kEmptyName = L"empty";

    CTaskBase(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database);
    // Frees only the list: the items belong to the scene database.
    ~CTaskBase() override;

    virtual void SetState(int requested);
    // True for a task without items.
    virtual bool AreAllItemsCompleted();
    // "SndFound" and "SndDrop" replace the default sounds when present.
    virtual void LoadFromXml(const QVCommon::XmlNode *element);
    // Called by the loader after each group of items has been read.
    virtual void LoadSettings() {}
    virtual void AddItem(CTaskItemBase *item);
    // Exact, case-sensitive match of an item's own name; null when none.
    virtual CTaskItemBase *FindItem(const std::wstring &name);
    virtual void DrawOverlay(QVCommon::Graphics *g) { (void)g; }
    virtual void DrawCursorItems(QVCommon::Graphics *g) { (void)g; }
    // A click on the scene that hit nothing while nothing was held.
    virtual void OnWrongClick(int x, int y) { (void)x, (void)y; }
    virtual bool GetItemRect(const std::wstring &name, int &x, int &y, int &w, int &h);
    virtual void ScrollToItemNamed(const std::wstring &name) { (void)name; }
    virtual void GetVisibleRange(int &first, int &last) { (void)first, (void)last; }
    virtual bool GetScrollState(bool &canLeft, bool &canRight);
    virtual bool CanScroll() { return false; }
    virtual std::wstring GetItemNameForObject(const std::wstring &name);
    // 0 no such item, 1 still being collected, 2 ready to use.
    virtual int GetItemState(const std::wstring &name);
    virtual void Activate() { SetState(kActive); }
    virtual bool IsActive() { return state == kActive; }
    virtual bool IsCompleted() { return state == kCompleted; }
    // Offered to the items in order; whether one took it.
    virtual bool OnObjectFound(CObject *object);
    virtual bool HasObject(CObject *object);
    virtual bool CollectHintTargets(CObject *object, std::vector<CObject *> &targets);
    virtual void RemoveItem(const std::wstring &name) { (void)name; }
    virtual void TakeItemToCursor(const std::wstring &name, bool animated) { (void)name, (void)animated; }
    // Whether an item was held and goes back.
    virtual bool ReleaseCursorItem(bool animated);
    // "empty" when nothing is held.
    virtual std::wstring GetCursorItemName();
    // Completes an active task at once (a developer action).
    virtual void CompleteAll();
    virtual void ScrollItems(int cells) { (void)cells; }

    // The items' updates, then completion once every item is done.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override { (void)x, (void)y; }
    void MouseDown(int x, int y, int button, int clicks) override { (void)x, (void)y, (void)button, (void)clicks; }
    void MouseUp(int x, int y, int button, int clicks) override { (void)x, (void)y, (void)button, (void)clicks; }
    void MouseDrag(int x, int y) override { (void)x, (void)y; }
    // Written only once the task was activated or loaded.
    void Save(QVCommon::CDataContainer *node) override;
    // Takes the saved state as it stands: no notice is sent again.
    void Load(QVCommon::CDataContainer *node) override;

    const std::vector<CTaskItemBase *> &GetItems() const { return items; }
    // The HUD mode the container shows for this task.
    int GetHudMode() const;

    int itemKind = kFactoryItems;
    int hudMode = kDefaultHudMode;
    int state = kInactive;
    int stateTime = 0;
    std::wstring sndFound = L"global_hog_found";
    std::wstring sndDrop = L"global_hog_found";
    std::vector<CTaskItemBase *> items;
};

// The first task up the entry's parent chain (the entry itself included); null when none.
CTaskBase *FindOwningTask(CEntryBase *entry);

} // namespace QVGame
