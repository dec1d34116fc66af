#pragma once
// A condition of the scene logic: a tree whose leaves compare two operands
// (variables, constants, an object's current state, a count on the play
// screen's panel) and whose inner nodes combine their children with and, or
// and not. Events, actions and operations run only while theirs hold.
#include "framework/game/logic/CVariable.h"
#include "framework/game/scene/CEntryBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CCachedCondition;
class CLogicPointer;

enum ConditionOperator {
    kOpEq = 0,
    kOpNeq = 1,
    kOpLs = 2,
    kOpGt = 3,
    kOpLse = 4,
    kOpGte = 5,
    kOpStarts = 6,
    kOpEnds = 7,
    kOpContains = 8,
    kOpRStarts = 9,
    kOpREnds = 10,
    kOpRContains = 11,
    kOpAnd = 12,
    kOpOr = 13,
    kOpNot = 14,
};

// What the operands of a condition are.
enum ConditionScope {
    kScopeNone = 0,
    kScopeLogical = 1,
    kScopeEntries = 2,     // variables and constants
    kScopeObjectState = 3, // "#ObjectState:" the current state's name of an object
    kScopePanelCount = 4,  // "#PanelItemCount:" the count of an item on the play screen's panel
};

struct ResolvedOperands {
    std::wstring text1;
    std::wstring text2;
    int scope = kScopeNone;
};

// The last dotted part of the operand begins with "$".
bool IsConstantArgument(const std::wstring &operand);
// 3 for "#ObjectState:...", 4 for "#PanelItemCount:...", else 0.
int ClassifyConditionArgument(const std::wstring &operand);
// Turns the two operand texts of a leaf into full entry paths seen from the
// context entry; a special operand is always moved to the first place.
ResolvedOperands ResolveConditionOperands(const CEntryBase *context, int op, const std::wstring &text1,
                                          const std::wstring &text2);
// Texts are ordered by number when both are decimal integers, else by length.
bool CompareTexts(int op, const std::wstring &a, const std::wstring &b);

// Integers under the text operators compare as their decimal texts.
bool CompareTextsOfIntegers(int op, int a, int b);

inline bool CompareIntegers(int op, int a, int b)
{
    switch (op) {
    case kOpEq:
        return a == b;
    case kOpNeq:
        return a != b;
    case kOpLs:
        return a < b;
    case kOpGt:
        return a > b;
    case kOpLse:
        return a <= b;
    case kOpGte:
        return a >= b;
    default:
        return CompareTextsOfIntegers(op, a, b);
    }
}

class CCondition : public CNamedEntryBase {
public:
    CCondition(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);
    ~CCondition() override;

    // Stores the resolved operands and builds their references or constants.
    void Setup(const std::wstring &text1, const std::wstring &text2, int op, int scope);
    // A child of a logical node (the node does not own it).
    void AddChild(CCondition *child) { m_children.push_back(child); }

    bool Evaluate()
    {
        // Integer variables and constants once resolved: compared without further lookups.
        const CVariable *first = m_variables[0], *second = m_variables[1];
        if (m_scope == kScopeEntries && first && second && first->type == CVariable::kTypeInt &&
            second->type == CVariable::kTypeInt)
            return CompareIntegers(m_operator, first->intValue, second->intValue);
        return EvaluateNode(nullptr);
    }
    // A text leaf whose second operand is the text "arg" compares with the argument.
    bool EvaluateWithArgument(const std::wstring &argument);
    // Whether a text leaf compares with that name.
    bool UsesArgument(const std::wstring &name);
    // Appends the first operand's text of each text leaf that compares with a
    // constant by the operator (without "empty" when asked).
    void CollectTargetValues(std::vector<std::wstring> &values, int op, bool skipEmpty);
    // A snapshot of the values the condition compares now, for the hint system.
    std::unique_ptr<CCachedCondition> CreateCachedCondition();

    int GetOperator() const { return m_operator; }
    int GetScope() const { return m_scope; }
    bool IsLogical() const { return m_logical; }
    const std::wstring &GetText1() const { return m_text1; }
    const std::wstring &GetText2() const { return m_text2; }
    bool IsConstant1() const { return m_constant1; }
    bool IsConstant2() const { return m_constant2; }
    CLogicPointer *GetOperand1() const { return m_operand1.get(); }
    CLogicPointer *GetOperand2() const { return m_operand2.get(); }
    const std::vector<CCondition *> &GetChildren() const { return m_children; }

private:
    bool EvaluateNode(const std::wstring *argument);
    bool EvaluateLeaf(const std::wstring *argument);
    // 1 text, 2 integer, 0 none, as the scope reads the operand.
    int OperandType(int index);
    // The variable an operand resolves to, kept once found (references never change).
    CVariable *VariableOf(int index);
    std::wstring Text1();
    std::wstring Text2();

    int m_operator = kOpEq;
    int m_scope = kScopeNone;
    // Next to the operator and scope, which the integer comparison reads with them.
    CVariable *m_variables[2] = {nullptr, nullptr};
    std::unique_ptr<CLogicPointer> m_operand1;
    std::unique_ptr<CLogicPointer> m_operand2;
    bool m_constant1 = false;
    bool m_constant2 = false;
    std::wstring m_text1;
    std::wstring m_text2;
    std::vector<CCondition *> m_children;
    bool m_logical = false;
};

// Every condition holds, each evaluated with the argument unless it is empty;
// true for none.
bool AllConditionsHold(const std::vector<CCondition *> &conditions, const std::wstring &argument);

} // namespace QVGame
