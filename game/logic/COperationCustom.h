#pragma once
// The game's meaning of the scripts' "ExecuteCustomCode" operation: argument
// 0 names one of six game operations (ChangeMap, ChangeHud, Owl,
// CollectibleFigure, GotoBonusItem, Goal), which send a message through the
// play screen to the HUD, the map or the figure collection, post an
// achievement event, hide a collected object with a sound or open the
// bonus-item close-up. Each acts once, on the call that ends the operation,
// and only with the least number of arguments its word needs.
#include "framework/game/logic/COperation.h"

namespace Game {

// Where the game's script operations send their messages.
enum ScriptMessage {
    kScriptSender = 8,
    kScriptTargetHud = 2,
    kScriptTargetMap = 4,
    kScriptTargetCollections = 15,
};

// The achievement events of collected bonus objects.
enum ScriptAchievementEvent { kEventOwlFound = 202, kEventFigureFound = 203 };

class COperationCustom : public QVGame::COperation {
public:
    using COperation::COperation;

    void ExecuteCustomCode(int elapsed, bool starting, bool finishing) override;

private:
    void ChangeMap();
    void ChangeHud();
    void CollectOwl();
    void CollectFigure();
    void GotoBonusItem();
    void Goal();

    void Send(int target, int subtype, int value, const std::wstring &text);
    void PostAchievement(int code);
    // Disables the owner object, makes its state transparent at once and
    // plays the collect sound at its middle; false without an owner object.
    bool HideCollectedOwner();
};

} // namespace Game
