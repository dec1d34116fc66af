#pragma once
// The game's meaning of the script operation ExecuteCustomCode: argument 0
// names a game operation, which acts once, on the call that ends the
// operation, and only with enough arguments. This form carries the HUD's
// words: "ChangeMap" (lock or unlock the map button; lock or unlock one of
// the map's locations), "ChangeHud" (lock the panel shut or open it again,
// with the rectangle that stands for it) and "Goal" (add or complete a main
// goal and its optional sub-goal). The collection words ("Owl",
// "CollectibleFigure", "GotoBonusItem") do nothing yet.
#include "framework/game/logic/COperation.h"

namespace Game {

class COperationCustom : public QVGame::COperation {
public:
    using COperation::COperation;

    void ExecuteCustomCode(int elapsed, bool starting, bool finishing) override;

private:
    void ChangeMap();
    void ChangeHud();
    void Goal();
    void Send(int target, int subtype, int value, const std::wstring &text);
};

} // namespace Game
