#pragma once
// Derives hint targets from a scene's scripted logic: every object's
// LeftMouse events are followed through their actions and operations (seven
// levels at most), and each click that takes an item, uses one, starts a
// minigame or a task, opens a close-up or leads to an unvisited scene, or
// that the designer marked with a "hint" variable, becomes a target holding
// snapshots of the conditions the click needs. "_debug" objects and actions
// with the property "NoHint" are passed over.
#include "framework/game/play/hints/CCachedHintTarget.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CAction;
class CEvent;
class CGameContainer;
class CObject;
class COperation;
class CScene;

using HintTargetList = std::vector<std::unique_ptr<CCachedHintTarget>>;

class HintTargetSearch {
public:
    // Action and operation levels followed below an event.
    static constexpr int kMaxDepth = 7;

    explicit HintTargetSearch(CGameContainer *container) : m_container(container) {}

    // Appends the targets of every object of the scene, in order.
    void FindHintTargets(HintTargetList &list, CScene *scene);

private:
    // What the walk below one event carries along.
    struct Click {
        CScene *scene;
        CObject *object;
        int hintValue;
        CEvent *event;
    };

    void SearchObjectHintTargets(HintTargetList &list, CScene *scene, CObject *object);
    void SearchEventHintTargets(HintTargetList &list, const Click &click);
    void SearchActionHintTargets(HintTargetList &list, const Click &click, CAction *action, int depth);
    void SearchOperationHintTargets(HintTargetList &list, const Click &click, CAction *action,
                                    COperation *operation, int depth);
    void SearchSceneChange(HintTargetList &list, const Click &click, CAction *action, COperation *operation);
    // The first condition that compares texts for equality makes use targets:
    // one for its first text, one per text for an "or".
    void AddConditionTexts(HintTargetList &list, const Click &click, CAction *action, COperation *operation,
                           const std::vector<class CCondition *> &conditions);
    std::unique_ptr<CCachedHintTarget> MakeTarget(const Click &click, int kind, const std::wstring &argument) const;

    CGameContainer *m_container; // not owned
};

// Appends the snapshots of the event's, the action's and the operation's
// conditions, for each that is given.
void AddCachedConditions(CCachedHintTarget &target, CEvent *event, CAction *action, COperation *operation);

} // namespace QVGame
