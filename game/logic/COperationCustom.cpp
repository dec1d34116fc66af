/*
 * Turns a script's argument list into a call of one handler: ExecuteCustomCode looks argument 0 up
 * in a table of member function pointers, and the handlers read the later arguments themselves.
 * Messages and achievement events leave through Send and PostAchievement, which do nothing when
 * the operation has no container. The two collecting handlers share HideCollectedOwner for the
 * visible part of a pick-up.
 */
#include "game/logic/COperationCustom.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/text_forms.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "game/extras/CSearchBonusItemDialog.h"

namespace Game {

namespace {

// One row of the word table. leastArguments counts the word itself, so Goal with 3 needs the word
// and two more arguments.
struct CustomWord {
    const wchar_t *word;
    size_t leastArguments;
    void (COperationCustom::*run)();
};

// HUD message subtypes the scripts use.
enum HudSubtype { kHudMapButton = 0, kHudPanel = 4, kHudGoalAdd = 10, kHudGoalComplete = 11 };
// Map message subtypes.
enum MapSubtype { kMapOwlFound = 1, kMapSceneLock = 2 };

const std::wstring kCollectSound = L"global_collectible";

} // namespace

// Runs the handler only when finishing is set; earlier calls of the same operation pass through
// without effect.
void COperationCustom::ExecuteCustomCode(int, bool, bool finishing)
{
    static const CustomWord kWords[] = {
        {L"ChangeMap", 2, &COperationCustom::ChangeMap},
        {L"ChangeHud", 3, &COperationCustom::ChangeHud},
        {L"Owl", 2, &COperationCustom::CollectOwl},
        {L"CollectibleFigure", 3, &COperationCustom::CollectFigure},
        {L"GotoBonusItem", 2, &COperationCustom::GotoBonusItem},
        {L"Goal", 3, &COperationCustom::Goal},
    };
    // Argument 0 is read next, so an empty list has to leave first.
    if (m_arguments.empty())
        return;
    const std::wstring word = GetStringArg(0);
    for (const CustomWord &entry : kWords) {
        if (word != entry.word)
            continue;
        if (finishing && m_arguments.size() >= entry.leastArguments)
            (this->*entry.run)();
        // A known word ends the search even when it was not run, be it too early or short of
        // arguments; unknown words fall out of the loop silently.
        return;
    }
}

// The message carries a pointer to the caller's text, which is alive for the duration of the
// SendMessage call.
void COperationCustom::Send(int target, int subtype, int value, const std::wstring &text)
{
    if (QVGame::CGameContainer *container = Container())
        container->SendMessage(kScriptSender, target, subtype, value, &text, nullptr);
}

void COperationCustom::PostAchievement(int code)
{
    QVGame::CGameContainer *container = Container();
    if (QVGame::CAchievementManagerBase *achievements = container ? container->GetAchievementManager() : nullptr)
        achievements->HandleEvent(code, 0, std::wstring());
}

void COperationCustom::ChangeMap()
{
    const std::wstring word = GetStringArg(1);
    if (word == L"lock" || word == L"unlock")
        Send(kScriptTargetHud, kHudMapButton, word == L"unlock" ? 1 : 0, std::wstring());
    else if (word == L"lock_scene" || word == L"unlock_scene")
        Send(kScriptTargetMap, kMapSceneLock, word == L"unlock_scene" ? 1 : 0, GetStringArg(2));
}

void COperationCustom::ChangeHud()
{
    const std::wstring word = GetStringArg(1);
    if (word == L"panel")
        Send(kScriptTargetHud, kHudPanel, GetIntArg(2), std::wstring());
    else if (word == L"panel_rect")
        Send(kScriptTargetHud, kHudPanel, GetIntArg(2), GetStringArg(3));
}

bool COperationCustom::HideCollectedOwner()
{
    QVGame::CObject *owner = GetOwnerObject();
    if (!owner)
        return false;
    owner->SetEnabled(false);
    float centreX = 0.0f;
    // Without a current state centreX stays 0 and the sound still plays, placed at 0.
    if (QVGame::CObjectState *state = owner->GetCurrentState()) {
        int r = 0, g = 0, b = 0, a = 0;
        // The colour is read first so that only alpha changes and red, green and blue keep their
        // values.
        state->GetColor(r, g, b, a);
        state->SetColor(r, g, b, 0);
        float centreY = 0.0f, extentX = 0.0f, extentY = 0.0f;
        state->GetScreenBounds(centreX, centreY, extentX, extentY, true);
    }
    QVGame::PlaySceneSound(kCollectSound, QVCommon::TruncateToInt(centreX));
    return true;
}

// The event is posted even without an owner object, but the map hears of the owl only when there
// is one, because the message carries the name of the owner's root entry.
void COperationCustom::CollectOwl()
{
    if (GetStringArg(1) != L"collect")
        return;
    PostAchievement(kEventOwlFound);
    if (!HideCollectedOwner())
        return;
    // The owner is known to exist here, since HideCollectedOwner returned true.
    if (auto *top = dynamic_cast<QVGame::CNamedEntryBase *>(GetOwnerObject()->GetRoot()))
        Send(kScriptTargetMap, kMapOwlFound, 0, top->GetName());
}

void COperationCustom::CollectFigure()
{
    PostAchievement(kEventFigureFound);
    if (GetStringArg(1) != L"collect")
        return;
    const int figure = GetIntArg(2);
    // The result is not needed: the collection is told the figure's number from argument 2, which
    // does not depend on the owner.
    HideCollectedOwner();
    Send(kScriptTargetCollections, 0, figure, std::wstring());
}

void COperationCustom::GotoBonusItem()
{
    // Both are checked before the dialog is allocated, so an early return leaves no dialog behind.
    QVGame::CGameContainer *container = Container();
    QVCommon::Stage *stage = QVGame::GetStage();
    if (!container || !stage)
        return;
    auto *dialog = new CSearchBonusItemDialog(container);
    dialog->SetBonusItem(GetStringArg(1), CSearchBonusItemDialog::kOwl);
    stage->PushActor(L"SearchBonusItem", dialog, nullptr, false, 0);
}

void COperationCustom::Goal()
{
    const std::wstring word = GetStringArg(1);
    // The fourth argument is optional: with only three, sub is empty and the list still has two
    // elements.
    const std::wstring sub = m_arguments.size() >= 4 ? GetStringArg(3) : std::wstring();
    const std::wstring joined = QVCommon::ListToString({GetStringArg(2), sub});
    if (word == L"add")
        Send(kScriptTargetHud, kHudGoalAdd, 0, joined);
    else if (word == L"complete")
        Send(kScriptTargetHud, kHudGoalComplete, 0, joined);
}

} // namespace Game
