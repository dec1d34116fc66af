/*
 * Keeps the list of goals, changes their state and has the last one announced by sending its text
 * to the HUD through the container. Adding a goal announces at once, while a loaded game waits for
 * Announce to see enough time pass. The dialog gets a copy of the active goals. Save and Load
 * share the rule that a goal without a stored state is completed, so the two must change together.
 */
#include "game/play/hud/HudGoals.h"

#include "engine/core/log.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/dialogs/dialog_text.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CGameContainer.h"
#include "game/play/hud/HudGoalsDialog.h"

namespace Game {

namespace {

const wchar_t *const kGoalsNode = L"Goals";
const wchar_t *const kSubSeparator = L"__";

// An empty sub matches every goal of the main goal: "A" with no sub matches both "A" alone and "A"
// with "x".
bool Matches(const sGoal &goal, const std::wstring &main, const std::wstring &sub)
{
    return goal.Main == main && (sub.empty() || goal.Sub == sub);
}

} // namespace

int CHudGoals::FindGoal(const std::wstring &main, const std::wstring &sub) const
{
    for (size_t i = 0; i < goals.size(); ++i)
        if (Matches(goals[i], main, sub))
            return static_cast<int>(i);
    return -1;
}

// Adding "A" without a sub when "A" with "x" is listed pushes nothing and makes that goal active
// again. A goal already listed keeps its place.
void CHudGoals::AddGoal(const std::wstring &main, const std::wstring &sub)
{
    if (FindGoal(main, sub) < 0)
        goals.push_back({sGoal::kActive, main, sub});
    ActivateGoals(main, sub);
    SendAnnouncement();
}

// Marks only the first match, while ActivateGoals changes every match. An unknown goal is ignored.
void CHudGoals::CompleteGoal(const std::wstring &main, const std::wstring &sub)
{
    const int index = FindGoal(main, sub);
    if (index >= 0)
        goals[static_cast<size_t>(index)].State = sGoal::kCompleted;
}

void CHudGoals::ActivateGoals(const std::wstring &main, const std::wstring &sub)
{
    if (main.empty())
        return;
    for (sGoal &goal : goals)
        if (Matches(goal, main, sub))
            goal.State = sGoal::kActive;
}

std::vector<sGoal> CHudGoals::GetActiveGoals() const
{
    std::vector<sGoal> active;
    for (const sGoal &goal : goals)
        if (goal.State == sGoal::kActive)
            active.push_back(goal);
    return active;
}

std::wstring CHudGoals::LastGoalText() const
{
    if (goals.empty())
        return std::wstring();
    const sGoal &last = goals.back();
    return QVGame::GetLocalText(last.Sub.empty() ? last.Main : last.Sub);
}

void CHudGoals::SendAnnouncement() const
{
    if (!container || goals.empty())
        return;
    // The message carries a pointer to this local string, which is gone once the method returns.
    const std::wstring text = LastGoalText();
    container->SendMessage(kSenderScripts, kTargetHud, kAnnounceMessage, 0, &text, nullptr);
}

void CHudGoals::Announce()
{
    // At 40 ms it still waits and at 41 it runs. The flag is set before the check for active
    // goals, so a list without any also uses up the single run.
    if (announced || time <= kAnnounceDelayMs)
        return;
    announced = true;
    if (!GetActiveGoals().empty())
        SendAnnouncement();
}

void CHudGoals::ShowDialog()
{
    QVCommon::Stage *stage = QVGame::GetStage();
    if (!stage)
        return;
    // Any goals dialog still on the stage is closed first, as the new one uses the same name.
    QVGame::CController::CloseDialog(CHudGoalsDialog::kStageName);
    auto *dialog = new CHudGoalsDialog(this);
    dialog->container = container;
    dialog->SetGoals(GetActiveGoals());
    stage->PushActor(CHudGoalsDialog::kStageName, dialog, this, false, 0);
}

void CHudGoals::Save(QVCommon::CDataContainer *hudNode)
{
    if (!hudNode)
        return;
    QVCommon::CDataContainer *node = hudNode->AddContainer(kGoalsNode, true);
    for (const sGoal &goal : goals) {
        QVCommon::CDataContainer *child =
            node->AddContainer(goal.Sub.empty() ? goal.Main : goal.Main + kSubSeparator + goal.Sub);
        child->SetString(L"Main", goal.Main);
        child->SetString(L"Sub", goal.Sub);
        // Completed goals get no state, which Load reads as its default.
        if (goal.State != sGoal::kCompleted)
            child->SetInt(L"State", goal.State);
    }
}

// Appends to the list without clearing it, so it expects an empty one. A state such as 7 is logged
// and becomes completed. Loading counts as done even when there is no goals node.
void CHudGoals::Load(QVCommon::CDataContainer *hudNode)
{
    const QVCommon::CDataContainer *node = hudNode ? hudNode->GetContainer(kGoalsNode) : nullptr;
    if (node) {
        for (const auto &[name, child] : node->Children()) {
            int state = child->GetInt(L"State", sGoal::kCompleted);
            if (state != sGoal::kActive && state != sGoal::kCompleted) {
                logMessage("[HudGoals] Goal %ls has state %d; it counts as completed", name.c_str(), state);
                state = sGoal::kCompleted;
            }
            goals.push_back({state, child->GetString(L"Main"), child->GetString(L"Sub")});
        }
    }
    SetLoaded(true);
}

} // namespace Game
