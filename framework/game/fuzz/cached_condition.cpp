// A cached condition from a damaged save: the input is a save tree whose root
// is a snapshot. It is evaluated, updated, saved, loaded again and saved
// again; the two saves must agree.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CCachedCondition.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using QVCommon::CDataContainer;
using QVGame::CCachedCondition;

namespace {

bool SameTree(const CDataContainer &a, const CDataContainer &b)
{
    if (a.Ints() != b.Ints() || a.Strings() != b.Strings() || a.Children().size() != b.Children().size())
        return false;
    for (const auto &[name, child] : a.Children()) {
        const CDataContainer *other = b.GetContainer(name);
        if (!other || !SameTree(*child, *other))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::unique_ptr<CDataContainer> tree = CDataContainer::LoadFromBytes(data, size, "fuzz input");
    CCachedCondition snapshot;
    snapshot.Load(tree.get());
    snapshot.Evaluate();
    snapshot.EvaluateWithArgument(L"key");
    snapshot.UpdateIntValue(snapshot.argument1, 7);
    snapshot.UpdateStringValue(snapshot.argument2, L"open");
    snapshot.UpdatePanelItemCounts(nullptr);
    CDataContainer first(L"Root");
    snapshot.Save(&first);
    CCachedCondition reread;
    reread.Load(&first);
    CDataContainer second(L"Root");
    reread.Save(&second);
    if (!SameTree(first, second) || reread.Evaluate() != snapshot.Evaluate())
        abort();
    return 0;
}
