/*
 * Evaluates conditions against live values: a leaf compares two operands, a logical node combines
 * its children by and, or, not. ResolveConditionOperands turns operand texts into full names and a
 * scope, which tells whether the first operand stands for a variable, an object's state or a panel
 * count. Setup builds the operand objects for a scope, so it has to come before evaluation.
 * EvaluateNode then descends to EvaluateLeaf, which reads the current values through VariableOf,
 * Text1 and Text2 and leaves the decision to CompareIntegers or CompareTexts.
 */
#include "framework/game/logic/CCondition.h"

#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/logic/decimal_text.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

namespace QVGame {

namespace {

const std::wstring kObjectStatePrefix = L"#ObjectState:";
const std::wstring kPanelCountPrefix = L"#PanelItemCount:";

bool StartsWithText(const std::wstring &text, const std::wstring &prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWithText(const std::wstring &text, const std::wstring &suffix)
{
    // The size test must come first: with a suffix longer than the text, the unsigned subtraction
    // would wrap round to a huge position.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ContainsText(const std::wstring &text, const std::wstring &needle)
{
    return text.find(needle) != std::wstring::npos;
}

// The object that owns an entry: the nearest object up its parent chain.
const CObject *OwnerObject(const CEntryBase *entry)
{
    // The search begins at the parent, so an entry that is itself an object does not count as its
    // own owner.
    for (const CEntryBase *up = entry ? entry->GetParent() : nullptr; up; up = up->GetParent()) {
        if (const auto *object = dynamic_cast<const CObject *>(up))
            return object;
    }
    return nullptr;
}

// What follows the first colon of a special operand; the owner object's name
// when nothing does.
std::wstring SpecialOperandName(const CEntryBase *context, const std::wstring &operand)
{
    const size_t colon = operand.find(L':');
    // "#ObjectState:Door" gives "Door". "#ObjectState:" ends at its colon, so the name of the
    // owner object is used, or an empty text when there is no owner.
    if (colon != std::wstring::npos && colon != 0 && colon + 1 < operand.size())
        return operand.substr(colon + 1);
    const CObject *owner = OwnerObject(context);
    return owner ? owner->GetName() : std::wstring();
}

} // namespace

bool IsConstantArgument(const std::wstring &operand)
{
    // The dollar sign is looked for in the last path part, so a constant is still recognised when
    // a path stands before it.
    const std::wstring last = GetLastPathPart(operand);
    return !last.empty() && last[0] == L'$';
}

int ClassifyConditionArgument(const std::wstring &operand)
{
    if (operand.empty() || operand[0] != L'#')
        return kScopeNone;
    if (StartsWithText(operand, kObjectStatePrefix))
        return kScopeObjectState;
    if (StartsWithText(operand, kPanelCountPrefix))
        return kScopePanelCount;
    return kScopeNone;
}

ResolvedOperands ResolveConditionOperands(const CEntryBase *context, int op, const std::wstring &text1,
                                          const std::wstring &text2)
{
    (void)op;
    ResolvedOperands result;
    // The first text is tried before the second. If both are special, the first decides the scope
    // and the second is resolved like an ordinary entry name.
    int special = ClassifyConditionArgument(text1);
    bool carriedBySecond = false;
    if (special == kScopeNone) {
        special = ClassifyConditionArgument(text2);
        carriedBySecond = special != kScopeNone;
    }
    if (special == kScopeNone) {
        result.text1 = ResolveEntryName(context, text1, CEntryPath::KindEntry);
        result.text2 = ResolveEntryName(context, text2, CEntryPath::KindEntry);
        result.scope = kScopeEntries;
        return result;
    }
    // The special operand ends up in text1 whichever side it came from, because Setup and
    // EvaluateLeaf expect the object or panel item there. With "$Open" first and
    // "#ObjectState:Door" second, text1 comes from "Door" and text2 from "$Open".
    const std::wstring &specialText = carriedBySecond ? text2 : text1;
    const std::wstring &otherText = carriedBySecond ? text1 : text2;
    const std::wstring name = SpecialOperandName(context, specialText);
    result.scope = special;
    // An object's name is resolved from the parent scene and not from the condition's own place in
    // the tree; a panel item's name is kept as it is.
    result.text1 = special == kScopeObjectState
                       ? ResolveEntryName(context ? context->GetParentScene() : nullptr, name, CEntryPath::KindObject)
                       : name;
    result.text2 = ResolveEntryName(context, otherText, CEntryPath::KindEntry);
    return result;
}

bool CompareTextsOfIntegers(int op, int a, int b)
{
    // Going through text gives the text operators a meaning for numbers: 123 contains 2 and starts
    // with 12. Order operators get back to integers inside CompareTexts.
    return CompareTexts(op, std::to_wstring(a), std::to_wstring(b));
}

bool CompareTexts(int op, const std::wstring &a, const std::wstring &b)
{
    // Order operators compare by value when both texts are numbers, so "9" and "10" compare as 9
    // and 10. Otherwise the lengths are compared: "abc" and "10" count as 3 and 2. The range test
    // needs these operators to stay next to each other in the enumeration.
    if (op >= kOpLs && op <= kOpGte) {
        int numberA = 0, numberB = 0;
        if (ParseDecimalInt(a, numberA) && ParseDecimalInt(b, numberB))
            return CompareIntegers(op, numberA, numberB);
        return CompareIntegers(op, static_cast<int>(a.size()), static_cast<int>(b.size()));
    }
    switch (op) {
    case kOpEq:
        return a == b;
    case kOpNeq:
        return a != b;
    case kOpStarts:
        return StartsWithText(a, b);
    case kOpEnds:
        return EndsWithText(a, b);
    case kOpContains:
        return ContainsText(a, b);
    // The reversed operators swap the two sides: with a "ab" and b "abc" this one holds, while
    // kOpStarts does not.
    case kOpRStarts:
        return StartsWithText(b, a);
    case kOpREnds:
        return EndsWithText(b, a);
    case kOpRContains:
        return ContainsText(b, a);
    default:
        return false;
    }
}

CCondition::CCondition(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CNamedEntryBase(name, parent, database)
{
}

CCondition::~CCondition() = default;

void CCondition::Setup(const std::wstring &text1, const std::wstring &text2, int op, int scope)
{
    m_text1 = text1;
    m_text2 = text2;
    m_operator = op;
    m_scope = scope;
    m_logical = op >= kOpAnd && op <= kOpNot;
    // The operands and the cached variables belong to the previous setup. A stale cached pointer
    // would be used in place of the new operand, since VariableOf looks there first.
    m_operand1.reset();
    m_operand2.reset();
    m_variables[0] = m_variables[1] = nullptr;
    if (m_logical)
        return;
    m_constant1 = IsConstantArgument(text1);
    m_constant2 = IsConstantArgument(text2);
    if (m_constant1)
        m_operand1 = std::make_unique<CLogicConstant>(text1, m_database);
    if (m_constant2)
        m_operand2 = std::make_unique<CLogicConstant>(text2, m_database);
    // A panel count gets no first operand object here, because EvaluateLeaf hands m_text1 itself
    // to the game container as the item's name.
    if (!m_constant1 && (scope == kScopeEntries || scope == kScopeObjectState))
        m_operand1 = std::make_unique<CLogicPointer>(
            text1, scope == kScopeObjectState ? kLookupObject : kLookupVariable, m_database);
    if (!m_constant2 && scope >= kScopeEntries && scope <= kScopePanelCount)
        m_operand2 = std::make_unique<CLogicPointer>(text2, kLookupVariable, m_database);
}

CVariable *CCondition::VariableOf(int index)
{
    // The index is 1 or 2. The reference writes a found variable back into the cache, where it
    // stays until the next Setup, so the variable must live that long. A failed lookup is not
    // remembered and is tried again on the next call.
    CVariable *&cached = m_variables[index - 1];
    if (!cached) {
        CLogicPointer *operand = index == 1 ? m_operand1.get() : m_operand2.get();
        cached = operand ? dynamic_cast<CVariable *>(operand->Get()) : nullptr;
    }
    return cached;
}

int CCondition::OperandType(int index)
{
    // Outside the entries scope the type follows from the scope alone, whatever the index, so the
    // type check in EvaluateLeaf passes there without looking at the second variable.
    if (m_scope == kScopeObjectState)
        return CVariable::kTypeText;
    if (m_scope == kScopePanelCount)
        return CVariable::kTypeInt;
    if (m_scope != kScopeEntries)
        return CVariable::kTypeNone;
    const CVariable *variable = VariableOf(index);
    return variable ? variable->type : CVariable::kTypeNone;
}

std::wstring CCondition::Text1()
{
    if (m_scope == kScopeObjectState) {
        const auto *object = m_operand1 ? dynamic_cast<CObject *>(m_operand1->Get()) : nullptr;
        // The object's state name is read anew on each call, so a state change shows at once. An
        // object that is not found gives an empty text.
        return object ? object->GetCurrentStateName() : std::wstring();
    }
    const CVariable *variable = VariableOf(1);
    return variable && variable->type == CVariable::kTypeText ? variable->textValue : std::wstring();
}

std::wstring CCondition::Text2()
{
    const CVariable *variable = VariableOf(2);
    return variable && variable->type == CVariable::kTypeText ? variable->textValue : std::wstring();
}

bool CCondition::EvaluateLeaf(const std::wstring *argument)
{
    if (m_scope == kScopeEntries) {
        // The common case, variables and constants, read each operand once.
        const CVariable *first = VariableOf(1);
        const CVariable *second = VariableOf(2);
        const int type = first ? first->type : CVariable::kTypeNone;
        // Operands of different types never match, not even for "not equal". Two operands that
        // both find no variable have the same type and go on to be compared as empty texts.
        if (type != (second ? second->type : CVariable::kTypeNone))
            return false;
        if (type == CVariable::kTypeInt)
            return CompareIntegers(m_operator, first->intValue, second->intValue);
    } else {
        const int type1 = OperandType(1);
        if (type1 != OperandType(2))
            return false;
        if (type1 == CVariable::kTypeInt) {
            CGameContainer *container = m_database ? m_database->GetGameContainer() : nullptr;
            // Without a game container the count is 0, and a second operand that is missing or no
            // integer counts as 0 too.
            const int a = container ? container->GetPanelItemCount(m_text1) : 0;
            const CVariable *second = VariableOf(2);
            const int b = second && second->type == CVariable::kTypeInt ? second->intValue : 0;
            return CompareIntegers(m_operator, a, b);
        }
    }
    const std::wstring second = Text2();
    // The constant text "arg" stands for the argument the caller passed. Without an argument it is
    // compared literally.
    if (argument && second == L"arg" && OperandType(1) == CVariable::kTypeText)
        return CompareTexts(m_operator, Text1(), *argument);
    return CompareTexts(m_operator, Text1(), second);
}

bool CCondition::EvaluateNode(const std::wstring *argument)
{
    if (!m_logical)
        return EvaluateLeaf(argument);
    // The loop stops at the first child that settles the result. "Not" holds when none of its
    // children does, so with several children it means "none of these". Without children, "and"
    // and "not" are true and "or" is false.
    for (CCondition *child : m_children) {
        const bool holds = argument ? child->EvaluateWithArgument(*argument) : child->Evaluate();
        if (m_operator == kOpAnd && !holds)
            return false;
        if (m_operator == kOpOr && holds)
            return true;
        if (m_operator == kOpNot && holds)
            return false;
    }
    return m_operator != kOpOr;
}

bool CCondition::EvaluateWithArgument(const std::wstring &argument)
{
    return EvaluateNode(&argument);
}

bool CCondition::UsesArgument(const std::wstring &name)
{
    if (m_logical) {
        for (CCondition *child : m_children) {
            if (child->UsesArgument(name))
                return true;
        }
        return false;
    }
    if (m_scope != kScopeEntries || OperandType(1) != CVariable::kTypeText || OperandType(2) != CVariable::kTypeText)
        return false;
    // The name is matched against the current texts of both operands, so the answer can change
    // when a text variable does.
    return name == Text1() || name == Text2();
}

void CCondition::CollectTargetValues(std::vector<std::wstring> &values, int op, bool skipEmpty)
{
    if (m_logical) {
        for (CCondition *child : m_children)
            child->CollectTargetValues(values, op, skipEmpty);
        return;
    }
    // A leaf adds the current text of its first operand when its second is a constant, its
    // operator is the one asked for and both are texts. Logical nodes pass the request on whatever
    // their own operator is, and duplicates are kept.
    if (!m_constant2 || m_operator != op || m_scope != kScopeEntries || OperandType(1) != CVariable::kTypeText ||
        OperandType(2) != CVariable::kTypeText)
        return;
    const std::wstring value = Text1();
    if (!(skipEmpty && value == L"empty"))
        values.push_back(value);
}

bool AllConditionsHold(const std::vector<CCondition *> &conditions, const std::wstring &argument)
{
    for (CCondition *condition : conditions) {
        // An empty argument counts as none, so "arg" is then compared literally. An empty list of
        // conditions holds, which lets an action without conditions start.
        if (!(argument.empty() ? condition->Evaluate() : condition->EvaluateWithArgument(argument)))
            return false;
    }
    return true;
}

} // namespace QVGame
