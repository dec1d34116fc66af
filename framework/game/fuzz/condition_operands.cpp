// Condition operands over arbitrary text: the input is an operator name, then
// the two operand texts, one per line. They are resolved from an action of a
// small scene, made into references and constants, and evaluated every way.
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CEntryAllocator.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace QVGame;

namespace {

// A minimal scene, one object with a state, three variables and an action, that gives operand
// names something to resolve against.
struct World {
    World() : controller(nullptr, nullptr)
    {
        SetController(&controller);
        container = std::make_unique<CGameContainer>(L"ChapterSE", 1);
        CSceneDatabase *db = container->GetDatabase();
        CEntryAllocator *allocator = db->GetAllocator();
        auto *scene = allocator->Add(new CScene(L"S", nullptr, db));
        db->AddTopScene(scene);
        CObject *lamp = allocator->NewObject(L"S.lamp", scene);
        scene->AddObject(lamp);
        auto *state = allocator->New<CObjectState>(L"S.lamp.on", lamp);
        lamp->AddState(state);
        lamp->FinishLoad(L"", L"", L"");
        // One variable holds a number, one a text and one nothing, so an operand such as
        // "S.lamp.num" can name each sort of value.
        for (const auto &[name, value] : {std::pair<const wchar_t *, const wchar_t *>{L"num", L"5"},
                                          {L"text", L"abc"},
                                          {L"empty", L""}}) {
            CVariable *variable = allocator->NewVariable(std::wstring(L"S.lamp.") + name, lamp);
            variable->Assign(value);
            lamp->AddVariable(variable);
        }
        action = allocator->New<CAction>(L"S.lamp.use", lamp);
        lamp->AddAction(action);
    }

    // Declared before the container and therefore destroyed after it.
    CController controller;
    std::unique_ptr<CGameContainer> container;
    // The context from which operand names are resolved.
    CAction *action = nullptr;
};

std::vector<std::wstring> Lines(const std::wstring &text)
{
    // Three entries whatever the text holds, so the caller can index them without checking.
    std::vector<std::wstring> lines(3);
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // The third entry takes all that remains, line feeds included: "a", "b", "c", "d" on four
        // lines give "a", "b" and "c\nd".
        const size_t end = i < 2 ? text.find(L'\n', start) : std::wstring::npos;
        // When no line feed is left, start goes one past the size, and the entries after that stay
        // empty. Without this test substr would throw: for "ab" the second round begins at 3,
        // beyond the size of 2.
        lines[i] = start <= text.size()
                       ? text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start)
                       : std::wstring();
        start = end == std::wstring::npos ? text.size() + 1 : end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built on the first input and kept for all later ones, so the scene is not set up again for
    // each run.
    static World world;
    const std::vector<std::wstring> lines =
        Lines(QVCommon::StringToWString(std::string(reinterpret_cast<const char *>(data), size)));
    const int op = ParseConditionOperator(lines[0]);
    const ResolvedOperands operands = ResolveConditionOperands(world.action, op, lines[1], lines[2]);
    CCondition condition(lines[0], nullptr, world.container->GetDatabase());
    // Operators from kOpAnd upwards take the logical scope in place of the one the operands
    // resolved to.
    condition.Setup(operands.text1, operands.text2, op, op >= kOpAnd ? kScopeLogical : operands.scope);
    // The results from here on are dropped: the target looks for crashes, not for right answers.
    condition.Evaluate();
    condition.EvaluateWithArgument(lines[1]);
    condition.UsesArgument(lines[2]);
    std::vector<std::wstring> values;
    condition.CollectTargetValues(values, op, true);
    // Compares the raw lines, without the resolving done above, so the operator also meets texts
    // that name nothing.
    CompareTexts(op, lines[1], lines[2]);
    CLogicConstant constant(lines[1], nullptr);
    IsConstantArgument(lines[2]);
    return 0;
}
