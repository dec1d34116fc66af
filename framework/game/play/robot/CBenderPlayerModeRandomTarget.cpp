/*
 * Holds one target at a time and answers the robot's requests for steps by planning towards it.
 * OnEvent draws a target only when none is held; PlanTarget then sends the steps as messages, or
 * clears the target when there are none, so that the next request draws afresh.
 */
#include "framework/game/play/robot/CBenderPlayerModeRandomTarget.h"

#include "framework/common/ui/Stage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/HintStepList.h"
#include "framework/game/play/robot/CBenderPlayer.h"

namespace QVGame {

namespace {

bool SceneCursorBusy()
{
    // A busy cursor counts only while the "Game" stage is on top.
    QVCommon::Stage *stage = GetStage();
    const CursorImplBase *cursor = GetGameCursor();
    return stage && stage->GetTopName() == L"Game" && cursor && (cursor->GetModifiers() & CursorImplBase::kBusy);
}

size_t RandomIndex(size_t count)
{
    // The count must not be 0, as a remainder by zero is undefined; both callers test for an empty
    // container first.
    return static_cast<size_t>(QVCommon::Random()) % count;
}

} // namespace

CBenderPlayerModeRandomTarget::CBenderPlayerModeRandomTarget(CBenderPlayer *player, CGameContainer *container,
                                                             int kind, int value, const std::wstring &text)
    : CBenderPlayerMode(player, container, kind, value, text), m_hint(player ? player->GetHint() : nullptr)
{
}

int CBenderPlayerModeRandomTarget::OnEvent(int type, int, const std::wstring &)
{
    if (type != kNeedSteps || m_kind != kRandomTargets)
        return 0;
    if (m_target.IsEmpty() && !SelectTarget())
        return 0;
    return PlanTarget() ? 1 : 0;
}

bool CBenderPlayerModeRandomTarget::SelectTarget()
{
    if (!m_target.children.empty()) {
        // The child lives inside m_target's own list, so it is copied out first; assigning it
        // directly would overwrite the list while its element is being read.
        CBenderPlayerTarget child = m_target.children[RandomIndex(m_target.children.size())];
        m_target = std::move(child);
        m_player->Log(L"New child target was selected: " + m_target.Describe());
        return true;
    }
    if (!m_hint)
        return false;
    const std::map<std::wstring, CBenderPlayerTarget> byScene = m_hint->GetTargetsByScene();
    if (byScene.empty())
        return false;
    auto chosen = byScene.begin();
    // A map has no access by index, so the iterator is walked forward; the index is below the size
    // and never reaches end().
    std::advance(chosen, static_cast<long>(RandomIndex(byScene.size())));
    m_target = chosen->second;
    m_player->Log(L"New root target was selected: " + m_target.Describe());
    return true;
}

bool CBenderPlayerModeRandomTarget::PlanTarget()
{
    if (m_target.IsEmpty())
        return false;
    // Counts as handled although nothing is sent: the target stays for a later request, when the
    // cursor may be free.
    if (SceneCursorBusy())
        return true;
    const MinigameManagerBase *minigames = m_container ? m_container->GetMinigameManager() : nullptr;
    // OnEvent answers 0 here, yet the target is kept, unlike at the end of this method.
    if (minigames && minigames->GetActive() && minigames->CanSkipActiveNow())
        return false;
    HintStepList list;
    if (m_hint && m_container && m_hint->BuildStepsForTarget(m_container->GetTopScene(), m_target, list) &&
        !list.steps.empty()) {
        bool first = true;
        for (const CBenderPlayerStep &step : list.steps) {
            const std::wstring text = step.Serialize();
            // Only the first message carries 1 as its fourth argument: three steps send 1, 0, 0.
            // The text lives for this pass of the loop alone, so its address is valid only during
            // the call.
            m_player->SendMessage(14, 14, 0, first ? 1 : 0, &text, nullptr);
            first = false;
        }
        return true;
    }
    m_player->Log(L"No more steps for target: " + m_target.Describe());
    m_target = CBenderPlayerTarget();
    return false;
}

} // namespace QVGame
