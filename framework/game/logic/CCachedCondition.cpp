/*
 * Judges a tree of conditions from stored operand values, without looking entries up. A container
 * node combines its children by and, or, not; a leaf compares two integers or two texts, as
 * argumentType says. The update methods walk the whole tree and overwrite operands that name the
 * changed path, so the next evaluation sees the new value. Save leaves out fields that hold their
 * default and Load fills the same defaults in, so the two have to change together.
 */
#include "framework/game/logic/CCachedCondition.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/decimal_text.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace QVGame {

using QVCommon::CDataContainer;

namespace {

const wchar_t kChildren[] = L"Chldrn";

// The child nodes in the order of the numbers their names hold ("00", "01",
// ... and on past "99"); names that are no number follow in text order.
std::vector<CDataContainer *> ChildrenInIndexOrder(const CDataContainer &parent)
{
    // The first element is true for names that are no number, which puts them last, and the stable
    // sort keeps their existing order. Comparing by number matters from the hundredth child on: as
    // text, "100" would come before "99".
    std::vector<std::tuple<bool, int, CDataContainer *>> order;
    for (const auto &[name, child] : parent.Children()) {
        int index = 0;
        const bool numbered = ParseDecimalInt(name, index);
        order.emplace_back(!numbered, numbered ? index : 0, child.get());
    }
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    std::vector<CDataContainer *> nodes;
    for (const auto &entry : order)
        nodes.push_back(std::get<2>(entry));
    return nodes;
}

void SaveText(CDataContainer *node, const wchar_t *key, const std::wstring &value)
{
    if (!value.empty())
        node->SetString(key, value);
}

// The default given here has to equal the one Load passes to GetInt for the same key; otherwise a
// value that was left out comes back as another one.
void SaveInt(CDataContainer *node, const wchar_t *key, int value, int defaultValue)
{
    if (value != defaultValue)
        node->SetInt(key, value);
}

} // namespace

// These values match the defaults in Load, so an empty node loads as a snapshot equal to a new
// one.
CCachedCondition::CCachedCondition() : integer1(kUnsetValue), integer2(kUnsetValue), scope(kScopeEntries) {}

CCachedCondition::CCachedCondition(const std::wstring &arg1, const std::wstring &arg2, int op, int conditionScope,
                                   const std::wstring &textValue1, const std::wstring &textValue2, bool isConstant1,
                                   bool isConstant2)
    : argument1(arg1), argument2(arg2), constant1(isConstant1), constant2(isConstant2), integer1(kUnsetValue),
      integer2(kUnsetValue), text1(textValue1), text2(textValue2), type(op), scope(conditionScope)
{
}

CCachedCondition::CCachedCondition(const std::wstring &arg1, const std::wstring &arg2, int op, int conditionScope,
                                   int integerValue1, int integerValue2, bool isConstant1, bool isConstant2)
    : argument1(arg1), argument2(arg2), constant1(isConstant1), constant2(isConstant2), integer1(integerValue1),
      integer2(integerValue2), argumentType(kIntegerComparison), type(op), scope(conditionScope)
{
}

CCachedCondition::CCachedCondition(int op, int conditionScope)
    : integer1(0), integer2(0), argumentType(kLogicalNode), type(op), scope(conditionScope), container(true)
{
}

CCachedCondition::~CCachedCondition() = default;

// A null argument means there is none, and a second text of "arg" is then compared as it stands.
// An operator other than and, or, not makes a container false, whatever its children hold.
bool CCachedCondition::EvaluateNode(const std::wstring *argument) const
{
    if (!container) {
        if (argumentType == kIntegerComparison)
            return CompareIntegers(type, integer1, integer2);
        if (argument && argumentType == kTextComparison && constant2 && text2 == L"arg")
            return CompareTexts(type, text1, *argument);
        return CompareTexts(type, text1, text2);
    }
    if (type != kOpAnd && type != kOpOr && type != kOpNot)
        return false;
    for (const auto &child : children) {
        const bool holds = child->EvaluateNode(argument);
        if (type == kOpAnd && !holds)
            return false;
        if (type == kOpOr && holds)
            return true;
        if (type == kOpNot && holds)
            return false;
    }
    // Reaching this point means that no child decided the result. For "and" none failed and for
    // "not" none held, so both are true, also without children; for "or" none held, so it is
    // false.
    return type != kOpOr;
}

bool CCachedCondition::Evaluate() const
{
    return EvaluateNode(nullptr);
}

bool CCachedCondition::EvaluateWithArgument(const std::wstring &argument) const
{
    return EvaluateNode(&argument);
}

template <typename Call> bool CCachedCondition::AnyChildTakes(Call call)
{
    bool used = false;
    // The call stands before "|| used" so that it runs for every child. The other way round, the
    // first child that took the value would keep the later ones from being updated.
    for (const auto &child : children)
        used = call(*child) || used;
    return used;
}

template <typename Value>
bool CCachedCondition::TakeValue(const std::wstring &path, const Value &value, Value &first, Value &second)
{
    // Only one operand takes it when both name the path; constants never change.
    if (!constant1 && argument1 == path) {
        first = value;
        return true;
    }
    if (!constant2 && argument2 == path) {
        second = value;
        return true;
    }
    return false;
}

bool CCachedCondition::UpdateIntValue(const std::wstring &path, int value)
{
    if (container)
        return AnyChildTakes([&](CCachedCondition &child) { return child.UpdateIntValue(path, value); });
    // The type check comes first, so an integer notice cannot write into a text leaf that names
    // the same path. The result tells that an operand took the value, not that the value differs
    // from the old one.
    return argumentType == kIntegerComparison && TakeValue(path, value, integer1, integer2);
}

bool CCachedCondition::UpdateStringValue(const std::wstring &path, const std::wstring &text)
{
    if (container)
        return AnyChildTakes([&](CCachedCondition &child) { return child.UpdateStringValue(path, text); });
    return argumentType == kTextComparison && TakeValue(path, text, text1, text2);
}

bool CCachedCondition::UpdatePanelItemCounts(CSceneDatabase *database)
{
    if (container)
        return AnyChildTakes([&](CCachedCondition &child) { return child.UpdatePanelItemCounts(database); });
    CGameContainer *game = database ? database->GetGameContainer() : nullptr;
    if (scope != kScopePanelCount || !game)
        return false;
    // The first operand holds the item's name, which serves both to ask for the count and as the
    // path to update. Going through UpdateIntValue keeps its checks: a text leaf or a constant
    // first operand takes nothing.
    return UpdateIntValue(argument1, game->GetPanelItemCount(argument1));
}

void CCachedCondition::Save(CDataContainer *node)
{
    if (!node)
        return;
    SaveText(node, L"Arg1", argument1);
    SaveText(node, L"Arg2", argument2);
    SaveInt(node, L"Con1", constant1 ? 1 : 0, 0);
    SaveInt(node, L"Con2", constant2 ? 1 : 0, 0);
    SaveInt(node, L"Int1", integer1, kUnsetValue);
    SaveInt(node, L"Int2", integer2, kUnsetValue);
    SaveText(node, L"Str1", text1);
    SaveText(node, L"Str2", text2);
    SaveInt(node, L"ArgType", argumentType, kTextComparison);
    SaveInt(node, L"Type", type, 0);
    SaveInt(node, L"Scope", scope, kScopeEntries);
    if (!container)
        return;
    node->SetInt(L"Cont", 1);
    CDataContainer *list = node->AddContainer(kChildren, true);
    for (size_t i = 0; i < children.size(); ++i) {
        wchar_t name[16];
        // The index is padded to at least two digits: 7 becomes "07" and 100 stays "100". Load
        // reads the names back as numbers to restore the order.
        std::swprintf(name, 16, L"%02zu", i);
        children[i]->Save(list->AddContainer(name));
    }
}

void CCachedCondition::Load(CDataContainer *node)
{
    if (!node)
        return;
    argument1 = node->GetString(L"Arg1");
    argument2 = node->GetString(L"Arg2");
    constant1 = node->GetInt(L"Con1", 0) == 1;
    constant2 = node->GetInt(L"Con2", 0) == 1;
    integer1 = node->GetInt(L"Int1", kUnsetValue);
    integer2 = node->GetInt(L"Int2", kUnsetValue);
    text1 = node->GetString(L"Str1");
    text2 = node->GetString(L"Str2");
    argumentType = node->GetInt(L"ArgType", kTextComparison);
    type = node->GetInt(L"Type", 0);
    scope = node->GetInt(L"Scope", kScopeEntries);
    container = node->GetInt(L"Cont", 0) == 1;
    // Old children go before the early return, so loading into a used snapshot leaves none of them
    // behind. A container saved without a child list ends up with no children.
    children.clear();
    const CDataContainer *list = container ? node->GetContainer(kChildren) : nullptr;
    if (!list)
        return;
    for (CDataContainer *childNode : ChildrenInIndexOrder(*list)) {
        // Each child loads itself from its own node, which rebuilds nested containers to whatever
        // depth was saved.
        auto child = std::make_unique<CCachedCondition>();
        child->Load(childNode);
        children.push_back(std::move(child));
    }
}

} // namespace QVGame
