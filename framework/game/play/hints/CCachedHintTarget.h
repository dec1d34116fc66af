#pragma once
// One place the hint system may point at, found once in a scene's logic and
// then kept current by game notices: what it asks of the player, the object
// to click, snapshots of the conditions under which the click works, and a
// small state machine (inactive, active, suspended for a while, done). The
// targets of a close-up hang as children under the mask that opens it.
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/logic/CCachedCondition.h"
#include "framework/game/play/hints/CBenderPlayerTarget.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CEntryBase;
class CGameContainer;
class CObject;
class CScene;

// Where each item named by use targets stands during one refresh of many
// targets: looking an item up on the panel and in the scene is the costly
// part of a refresh, and many targets name the same item.
class ItemAvailability {
public:
    struct Entry {
        bool onPanel = false;
        CObject *pickUp = nullptr;
    };
    using Map = std::map<std::wstring, Entry>;

    ItemAvailability() = default;
    ItemAvailability(const ItemAvailability &) = delete;
    ItemAvailability &operator=(const ItemAvailability &) = delete;

    // The item's entry when it was looked up already; else null.
    const Entry *Find(const std::wstring &item);
    void Add(const std::wstring &item, const Entry &entry);

private:
    Map m_items;
    // The entry found or added last: the targets of one item come in a row,
    // and comparing one name is cheaper than a search of the map.
    Map::const_iterator m_last = m_items.end();
};

class CCachedHintTarget final : public QVCommon::CProgressKeeper {
public:
    enum State { kInactive = 0, kActive = 1, kSuspended = 2, kDone = 3 };
    // Kinds of the game notices the targets listen to.
    enum Notice {
        kNoticeVariable = 0,
        kNoticeEnabled = 1,
        kNoticeItem = 2,
        kNoticeTask = 3,
        kNoticeMinigame = 4,
        kNoticeScene = 5,
        kNoticeObjectState = 6,
    };
    static constexpr int kNoHintValue = -9999;
    // How long a panel item may be gone before its use target is dropped.
    static constexpr int kItemAbsenceMs = 30000;

    // An empty target to be loaded.
    explicit CCachedHintTarget(const std::wstring &entryPath);
    CCachedHintTarget(CGameContainer *container, const std::wstring &scene, const std::wstring &entryPath,
                      bool enabled, int hintValue, int kind, const std::wstring &argument);
    ~CCachedHintTarget();
    CCachedHintTarget(const CCachedHintTarget &) = delete;
    CCachedHintTarget &operator=(const CCachedHintTarget &) = delete;

    // Recomputes the state from the conditions, the object's flags and the
    // children; the scene (or none) is where a pick-up for the item is sought.
    void Refresh(CScene *scene, ItemAvailability *known = nullptr);
    void OnGameEvent(CEntryBase *source, int notice, const std::wstring &name, int value);
    // Kinds 0 (a text variable) and 6 (an object's new state name).
    void OnValueChanged(CEntryBase *source, int notice, const std::wstring &name, const std::wstring &text);

    void Activate();
    // 0: done at once. More: suspended that long, unless inactive-or-active
    // is not where it stands or the object is enabled with hint value 1.
    void Retire(int ms);
    void Resume();
    void Tick(int ms);
    bool HasScene(const std::wstring &name) const;
    // With children: only the active ones, each with its own.
    CBenderPlayerTarget Describe(bool withChildren) const;
    // The paths whose variable notices can change this target or a child:
    // its hint variable and every operand its conditions read.
    void CollectNoticePaths(std::vector<std::wstring> &paths) const;
    // Deletes the done descendants, keeping the order of the rest.
    void PruneChildren();

    void SetKind(int newKind);
    void AddCondition(std::unique_ptr<CCachedCondition> condition);
    void AddChild(std::unique_ptr<CCachedHintTarget> child);

    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;
    // Save into a new child node of the parent named by index and entry path.
    void SaveAsChild(QVCommon::CDataContainer *parent, int index);
    // The entry path a saved node name stands for: the digits of the index
    // and their "_" dropped. Also the order key, so that more than a thousand
    // targets load in the order they were saved.
    static std::wstring EntryPathFromNodeName(const std::wstring &nodeName, long long *index);
    // The child nodes of a saved list in saved order.
    static std::vector<QVCommon::CDataContainer *> SavedOrder(const QVCommon::CDataContainer *list);

    CGameContainer *container = nullptr; // not owned
    int kind = kHintVariable;
    std::wstring kindText;
    std::wstring entryPath;
    bool enabled = false;
    int hintValue = kNoHintValue;
    std::wstring scene;
    std::vector<std::unique_ptr<CCachedCondition>> conditions;
    std::vector<std::unique_ptr<CCachedHintTarget>> children;
    std::wstring argument;
    bool argActive = false;
    int state = kInactive;
    int prevState = kInactive;
    int stateTime = 0;
    int stateFullTime = 0;

private:
    // Every change of state ends a running suspension.
    void SetState(int newState);
    bool ConditionsHold() const;
    // Whether the item to use is on the panel or can be picked up, and
    // brings a suspended target back when its pick-up is found.
    void RefreshItemAvailability(CScene *scene, ItemAvailability *known);
    void LoadLevel(QVCommon::CDataContainer *node, int depth);
};

} // namespace QVGame
