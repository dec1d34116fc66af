#pragma once
// The player's goals: a main goal with an optional sub-goal, both string
// keys, added and completed by the scene scripts through the HUD. A goal is
// never removed; adding it again makes it active again, and adding a main
// goal again makes all its sub-goals active. Each new goal is announced by
// the HUD (a message back to it through the container); the goals button
// opens the list of the active ones.
//
// Saved in the HUD's node as "Goals", one child per goal named Main or
// Main + "__" + Sub, with "State" only when the goal is still active. Goals
// come back from a save in the order of those names, not in the order they
// were added, and a loaded game announces its last goal again.
#include "framework/common/ui/StageActor.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/dialogs/IGameDialogListener.h"

#include <string>
#include <vector>

namespace QVGame {
class CGameContainer;
}

namespace Game {

struct sGoal {
    enum { kActive = 1, kCompleted = 2 };
    int State = kActive;
    std::wstring Main;
    std::wstring Sub;

    bool operator==(const sGoal &other) const = default;
};

class CHudGoals : public QVCommon::CProgressKeeper,
                  public QVCommon::StageListener,
                  public QVGame::IGameDialogListener {
public:
    // Messages to the HUD, and how long a loaded game waits before it
    // announces its last goal again.
    static constexpr int kSenderScripts = 8;
    static constexpr int kTargetHud = 2;
    static constexpr int kAnnounceMessage = 13;
    static constexpr int kAnnounceDelayMs = 40;

    // The first goal of that main goal and, unless sub is empty, that sub-goal; -1.
    int FindGoal(const std::wstring &main, const std::wstring &sub) const;
    void AddGoal(const std::wstring &main, const std::wstring &sub);
    void CompleteGoal(const std::wstring &main, const std::wstring &sub);
    // Every goal of the main goal (and of the sub-goal, unless empty) becomes active.
    void ActivateGoals(const std::wstring &main, const std::wstring &sub);
    std::vector<sGoal> GetActiveGoals() const;
    // The goals dialog with the active goals, over the game.
    void ShowDialog();
    // Once the time counter has passed 40 ms: the last goal is announced
    // when any goal is active. Runs once.
    void Announce();

    void SetContainer(QVGame::CGameContainer *newContainer) { container = newContainer; }
    void Load(QVCommon::CDataContainer *hudNode) override;
    void Save(QVCommon::CDataContainer *hudNode) override;
    void OnDialogResult(const std::wstring &, int, const std::wstring &) override {}

    std::vector<sGoal> goals;
    QVGame::CGameContainer *container = nullptr; // not owned
    int time = 0;
    bool announced = false;

private:
    // The text of the last goal: its sub-goal's, else its main goal's.
    std::wstring LastGoalText() const;
    void SendAnnouncement() const;
};

} // namespace Game
