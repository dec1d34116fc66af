// The operation kinds that drive the script itself: pauses, starting and
// stopping actions, changing variables, the game's own code and reading
// properties of the running game.
#include "framework/common/app/CQvAppBase.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/flow/CController.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObject.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace QVGame {

namespace {

// The generator's value as the unsigned number the modulo is taken on.
unsigned RandomBelow(int bound)
{
    // The bound must not be 0, as a modulo by 0 is undefined; both callers see to that first. The
    // cast keeps the result from going negative: -1 becomes 4294967295, which below 10 gives 5.
    return static_cast<unsigned>(QVCommon::Random()) % static_cast<unsigned>(bound);
}

std::wstring CurrentLanguage()
{
    // The cast gives null when there is no application or it is of another type; the static reader
    // then supplies the language.
    const auto *application = dynamic_cast<const QVCommon::CQvAppBase *>(QVCommon::GetAppBase());
    return application ? application->GetLanguage() : QVCommon::CQvAppBase::ReadLanguage();
}

} // namespace

void COperation::RunPause(int, bool starting, bool)
{
    if (!starting)
        return;
    // A negative time waits for nothing; a time near the int limit waits as
    // long as an int can say.
    const auto pause = [](int time, int spread) {
        // The sum is taken in 64 bits, as INT_MAX plus a spread would overflow an int. With time
        // 200 and spread 100 the pause is 200 to 299; with time -50 it is 0 to 99.
        const int64_t total = std::max(0, time) + (spread > 0 ? int64_t{RandomBelow(spread)} : 0);
        return static_cast<int>(std::min<int64_t>(total, INT_MAX));
    };
    // When the operation has a duration, argument 0 is the spread; without one, argument 0 is the
    // time and argument 1 the spread.
    remaining = duration != 0 ? pause(duration, GetIntArg(0)) : pause(GetIntArg(0), GetIntArg(1));
}

void COperation::RunExecuteAction(int, bool, bool finishing)
{
    if (!finishing)
        return;
    CAction *own = GetAction();
    CAction *target = TargetAction(0);
    if (!target || !own)
        return;
    const std::wstring passed = GetStringArg(1) == L"#route" ? own->argument : GetStringArg(1);
    // An action that names itself is flagged to restart instead of being executed from inside its
    // own operation; the passed text is then dropped.
    if (target == own)
        own->restart = true;
    else
        target->Execute(passed, 0);
}

void COperation::RunExecuteActionEx(int, bool, bool finishing)
{
    if (!finishing)
        return;
    CAction *own = GetAction();
    // No arguments at all means the action this operation belongs to.
    CAction *target = m_arguments.empty() ? own : ResolveAction(ExpandName(GetStringArg(0)));
    if (!target || !own)
        return;
    const std::wstring text = GetStringArg(1);
    std::wstring passed = text;
    // "#route" is tested first, so a variable of that name cannot take its place. A text that
    // names no variable is passed on as written.
    if (text == L"#route") {
        passed = own->argument;
    } else if (const CVariable *variable = ResolveVariable(ExpandName(text))) {
        passed = variable->ValueText();
    }
    if (target == own)
        own->restart = true;
    else
        target->Execute(passed, 0);
}

void COperation::RunExecuteRandomAction(int, bool, bool finishing)
{
    // Without arguments there is nothing to choose from.
    if (!finishing || m_arguments.empty())
        return;
    // The pick is made over the argument positions, so a name listed twice has two chances.
    if (CAction *target = ResolveAction(GetStringArg(RandomBelow(static_cast<int>(m_arguments.size())))))
        target->Execute(std::wstring(), 0);
}

void COperation::RunStopAction(int, bool, bool finishing)
{
    if (!finishing)
        return;
    if (CAction *target = TargetAction(0))
        target->Reset();
}

void COperation::RunChangeVariableValue(int, bool, bool finishing)
{
    if (!finishing)
        return;
    CVariable *target = ResolveVariable(ExpandName(GetStringArg(0)));
    if (!target)
        return;
    const CVariable *source = nullptr;
    // A text argument is first tried as a variable name, and if none answers it is used as the
    // value itself. An argument of another type is taken as a literal straight away.
    if (m_arguments.size() >= 2 && m_arguments[1]->type == CVariable::kTypeText) {
        source = ResolveVariable(ExpandName(GetStringArg(1)));
        // A source of another type leaves the target as it was; nothing is converted.
        if (source && source->type != target->type)
            return;
    }
    const bool withOperator = m_arguments.size() >= 3;
    if (target->type == CVariable::kTypeInt) {
        const int value = source ? source->intValue : GetIntArg(1);
        if (withOperator)
            target->ChangeInt(value, GetStringArg(2));
        else
            target->SetInt(value);
    } else if (target->type == CVariable::kTypeText) {
        const std::wstring value = source ? source->textValue : GetStringArg(1);
        if (withOperator)
            target->ChangeString(value, GetStringArg(2));
        else
            target->SetString(value);
    }
}

void COperation::RunExecuteCustomCode(int elapsed, bool starting, bool finishing)
{
    ExecuteCustomCode(elapsed, starting, finishing);
}

void COperation::RunReadProperty(int, bool, bool finishing)
{
    CGameContainer *container = Container();
    const CObject *owner = GetOwnerObject();
    if (!finishing || m_arguments.size() < 2 || !container || !owner)
        return;
    const std::wstring property = GetStringArg(0);
    const std::wstring path = CombineEntryPath(owner->GetPathText(), GetStringArg(1), 2);
    if (property == L"Version") {
        const CController *controller = GetController();
        // Without a controller the version is written as 0.
        container->SetVariable(path, controller ? controller->GetEditionCode() : 0);
    } else if (property == L"Locale") {
        if (CVariable *variable = container->FindVariable(path))
            variable->SetString(CurrentLanguage());
    } else if (property == L"Scene") {
        if (CVariable *variable = container->FindVariable(path))
            variable->SetString(container->GetCurrentSceneName());
    }
}

} // namespace QVGame
