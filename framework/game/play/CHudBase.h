#pragma once
// The HUD as the scene scripts see it: its panel can be kept shown for a
// while, and its mode says which panel holds what the player carries
// (0 and 1 the inventory, 2 a hidden-object list, 3 a quest panel).
namespace QVGame {

class CHudBase {
public:
    virtual ~CHudBase() = default;

    virtual void ShowPanelFor(int ms);
    virtual void Show(bool show, int ms);

    int mode = 0;
    int forcedVisibleTime = 0;
    bool shown = true;
};

} // namespace QVGame
