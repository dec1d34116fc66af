#pragma once
// A snapshot of a condition for the hint system: the values the condition
// compared when it was taken, kept current by change notices (variables,
// object states, panel contents), evaluated without the scene database and
// saved in the profile's save tree, so that scenes that are not loaded can
// still be judged.
#include "framework/common/xml/CProgressKeeper.h"

#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CSceneDatabase;

class CCachedCondition final : public QVCommon::CProgressKeeper {
public:
    enum ArgumentType { kLogicalNode = 0, kTextComparison = 1, kIntegerComparison = 2 };

    // Empty, for loading: a text comparison of two empty texts by eq.
    CCachedCondition();
    CCachedCondition(const std::wstring &argument1, const std::wstring &argument2, int type, int scope,
                     const std::wstring &text1, const std::wstring &text2, bool constant1, bool constant2);
    CCachedCondition(const std::wstring &argument1, const std::wstring &argument2, int type, int scope, int integer1,
                     int integer2, bool constant1, bool constant2);
    // A logical node (and, or, not) that owns its children.
    CCachedCondition(int type, int scope);
    ~CCachedCondition();
    CCachedCondition(const CCachedCondition &) = delete;
    CCachedCondition &operator=(const CCachedCondition &) = delete;

    bool Evaluate() const;
    // A text leaf whose constant second operand is "arg" compares with the argument.
    bool EvaluateWithArgument(const std::wstring &argument) const;
    // Takes a changed value of the entry at the path; whether this snapshot
    // (or a child) used it. Constant operands never change.
    bool UpdateIntValue(const std::wstring &path, int value);
    bool UpdateStringValue(const std::wstring &path, const std::wstring &text);
    // Reads the panel counts of the items that panel-count leaves compare.
    bool UpdatePanelItemCounts(CSceneDatabase *database);

    // Into the node itself: only what differs from the empty snapshot.
    void Save(QVCommon::CDataContainer *node) override;
    void Load(QVCommon::CDataContainer *node) override;

    void AddChild(std::unique_ptr<CCachedCondition> child) { children.push_back(std::move(child)); }

    std::wstring argument1;
    std::wstring argument2;
    bool constant1 = false;
    bool constant2 = false;
    int integer1;
    int integer2;
    std::wstring text1;
    std::wstring text2;
    int argumentType = kTextComparison;
    int type = 0;
    int scope;
    std::vector<std::unique_ptr<CCachedCondition>> children;
    bool container = false;

private:
    // Evaluates with the argument when there is one.
    bool EvaluateNode(const std::wstring *argument) const;
    // Whether any child took a value (every child is asked).
    template <typename Call> bool AnyChildTakes(Call call);
    // A leaf's first or second operand takes the value when it names the path.
    template <typename Value>
    bool TakeValue(const std::wstring &path, const Value &value, Value &first, Value &second);
};

} // namespace QVGame
