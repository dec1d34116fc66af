#pragma once
// What every puzzle of the game shares on top of the game's minigame base: a
// state number with its own clock, the start items the puzzle waits for in
// state 0, the hint towards them or towards the reward, a skip that only
// acts while the puzzle is played, and a save node that rebuilds the puzzle
// by replaying the way into its saved state.
//
// A state changes only along the pairs (current, next) the game lists; the
// clock counts the state's time down to 0 and stays there. The update runs
// the clock, the expiry of the state's time, the sprites and pieces, the
// game's checks and, in the final state with its time run out, the close.
#include "game/minigames/MinigameBaseEwk3.h"

#include <string>
#include <utility>
#include <vector>

namespace QVCommon {
class CFxSprite;
}

namespace Game {

class MinigameWithStates : public MinigameBaseEwk3 {
public:
    using Transition = std::pair<int, int>;

    // The panel lock a game may ask of the HUD while it is played.
    static constexpr int kPanelLockSender = 8;
    static constexpr int kPanelLockTarget = 2;
    static constexpr int kPanelLockMessage = 4;
    static constexpr int kPanelLock = 0;
    static constexpr int kPanelUnlock = 1;

    struct Rules {
        // The states are 0 .. stateCount - 1; 0 waits for the start items.
        int stateCount = 1;
        int playState = 1;
        int finalState = 0;
        // The state whose target is the reward sprite; -1 for none.
        int rewardState = -1;
        std::vector<Transition> transitions;
        // The items that start the game, in the order the hint offers them.
        std::vector<std::wstring> startItems;
        std::wstring trySound;
        // Asks the HUD to lock its panel while the game is shown in play.
        bool locksPanelInPlay = false;
    };

    MinigameWithStates(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id,
                       Rules rules);

    // Acts only on a listed pair: the state and both times, then the entry.
    bool SetState(int next, int time);
    const Rules &GetRules() const { return m_rules; }

    bool IsWaitingForItem() const override { return GameState == 0; }
    void UpdateGame(int ms) override;
    // In the play state only: the base's skip, then the solved arrangement.
    void Skip() override;
    bool GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName) override;
    // The reset button restarts a game that allows it, in play and at rest.
    void OnButtonPressed(int id) override;
    void OnShow() override;
    void OnHide() override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    int GameState = 0;
    int GameTime = 0;
    int GameTimeFull = 0;

protected:
    // The entry actions of the listed pair (from, to).
    virtual void EnterState(int from, int to) = 0;
    // Every update while the state's time is 0.
    virtual void OnStateExpired() {}
    // After the owned sprites were updated.
    virtual void UpdatePieces(int ms) { (void)ms; }
    virtual void CheckGame() {}
    virtual void SolveAtOnce() = 0;
    // A piece moves: the reset button waits for it.
    virtual bool PiecesMoving() const { return false; }
    // The reset button's restart; games without one leave it empty.
    virtual void RestartPuzzle() {}
    // A start item went in (it already left the inventory).
    virtual void PlaceStartItem(const std::wstring &item) = 0;
    virtual std::wstring AboutText() const = 0;
    // Where the hint shows a start item: the whole screen unless the game
    // knows better.
    virtual QVGame::HintTargetRect StartItemHint(const std::wstring &item) const;
    virtual QVCommon::CFxSprite *RewardSprite() const { return nullptr; }
    // The saved state as the game resumes it (times may change with it).
    virtual void MendLoadedState(int &state, int &time, int &timeFull) const
    {
        (void)state, (void)time, (void)timeFull;
    }
    // The state a load replays the way into state from.
    virtual int StateBeforeLoaded(int state) const { return state > 0 ? state - 1 : state; }
    virtual void ReadOwnKeys(QVCommon::CDataContainer &node) { (void)node; }
    virtual void WriteOwnKeys(QVCommon::CDataContainer &node) { (void)node; }
    // The game's fix-ups once the saved state and times are back.
    virtual void AfterLoad(int state) { (void)state; }

    // The click of state 0 by what the player holds: a start item goes in,
    // nothing held tells what the game wants, anything else goes back.
    void TakeStartItem(int x);
    // A window the size of the back picture, centred on the screen with its
    // top at top; input, sounds and glints are local to it.
    void OpenWindowOverBack(QVCommon::CFxSprite *back, int top);
    void OpenCentredWindow(int width, int height, int top);
    // The sprite's rectangle in screen coordinates.
    QVGame::HintTargetRect SpriteRect(QVCommon::CFxSprite *sprite) const;
    // Half the screen's width, where the games' own sounds play.
    static int ScreenCentreX();
    // Writes 1 or removes the key.
    static void WriteFlag(QVCommon::CDataContainer &node, const wchar_t *key, bool set);
    static bool ReadFlag(QVCommon::CDataContainer &node, const wchar_t *key);

private:
    void SendPanelLock(int value);
    // A state outside the game's would never close: it loads as state 0.
    void CheckLoadedState(int &state, int &time, int &timeFull) const;

    Rules m_rules;
};

} // namespace Game
